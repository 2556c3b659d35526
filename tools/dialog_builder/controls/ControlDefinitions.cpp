// Normalisation, parameters shown, edit flags and visitor dispatch of the fifteen definitions.
#include "tools/dialog_builder/controls/ControlDefinitions.h"

#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/controls/IControlVisitor.h"

namespace RavidiDorodur::Controls::Definition {

using KVFC::KVObjects::KVParametricObj;

namespace {

// The visit operation of each type a definition serves; a type outside the list calls nothing.
struct VisitRow {
    // The type name as stored in the control's data, matched without regard to case.
    const char* type;
    // The IControlVisitor member called for that type, given the control's data.
    void (IControlVisitor::*visit)(CControlData*);
};

// Scans the rows in order, calls the visit of the first row whose type matches the control's
// without regard to case, then stops. For a CPopupControl of type "kcolorpopup", the scan passes
// seven rows and calls VisitColorPopup once.
template <size_t N>
void Dispatch(CControlData& data, IControlVisitor* visitor, const VisitRow (&rows)[N]) {
    if (!visitor) return;
    for (const VisitRow& row : rows)
        if (data.type.CompareNoCase(row.type) == 0) {
            (visitor->*row.visit)(&data);
            return;
        }
}

}  // namespace

// ---- CSeparatorControl ------------------------------------------------------------------------

void CSeparatorControl::Normalize() { CCommonControl::Normalize(); }
// The base settings come first, so the calls after them decide the parameters they name. Every
// UpdateParamVisibility in this file keeps that order.
void CSeparatorControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "ctrlWidth", true);
}
SControlEditFlags CSeparatorControl::GetEditFlags() const { return {true, false}; }
// The separator visit is called for any type, without the type check Dispatch makes.
void CSeparatorControl::Accept(IControlVisitor* visitor) {
    if (visitor) visitor->VisitSeparator(&fData);
}

// ---- CStaticTextControl -----------------------------------------------------------------------

void CStaticTextControl::Normalize() { CCommonControl::Normalize(); }
// Width is shown for every static text. sizeToText is shown for kStaticText and kStyledStaticText,
// where turning it on disables the width, and hidden for any other type, kCenteredStaticText among
// them. Style and color are shown only for kStaticText, the style type only for kStyledStaticText.
void CStaticTextControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "ctrlWidth", true);
    if (IsType("kStaticText")) {
        ShowParam(object, "sizeToText", true);
        EnableParam(object, "ctrlWidth", !fData.sizeToText);
        ShowParam(object, "staticTextStyle", true);
        ShowParam(object, "staticTextColor", true);
    } else if (IsType("kStyledStaticText")) {
        ShowParam(object, "sizeToText", true);
        EnableParam(object, "ctrlWidth", !fData.sizeToText);
        ShowParam(object, "staticStyleType", true);
    } else {
        ShowParam(object, "sizeToText", false);
    }
}
SControlEditFlags CStaticTextControl::GetEditFlags() const { return {true, false}; }
void CStaticTextControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kStaticText", &IControlVisitor::VisitStaticText},
                                         {"kCenteredStaticText", &IControlVisitor::VisitCenteredStaticText},
                                         {"kStyledStaticText", &IControlVisitor::VisitStyledStaticText}};
    Dispatch(fData, visitor, kRows);
}

// ---- CPushButtonControl -----------------------------------------------------------------------

void CPushButtonControl::Normalize() {
    // The base normalisation runs before each definition's own label rules, so the code after it
    // can still overwrite the label. Every Normalize in this file keeps that order.
    CCommonControl::Normalize();
    // An icon button loses its label, whatever it held. Any other push button with an empty label
    // gets "None", and a label that is not empty is kept.
    if (IsType("kPushButtonIcon"))
        fData.label.Clear();
    else if (fData.label.GetLength() == 0)
        fData.label = "None";
}
void CPushButtonControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    // Push buttons that are not icon buttons keep the base visibility unchanged. An icon button
    // hides the label and shows width and value.
    if (!IsType("kPushButtonIcon")) return;
    ShowParam(object, "label", false);
    ShowParam(object, "ctrlWidth", true);
    ShowParam(object, "value", true);
}
// Push, check and radio buttons, image popups, sliders and image panels answer both flags false.
SControlEditFlags CPushButtonControl::GetEditFlags() const { return {false, false}; }
void CPushButtonControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kPushButton", &IControlVisitor::VisitPushButton},
                                         {"kColorButton", &IControlVisitor::VisitColorButton},
                                         {"kPushButtonIcon", &IControlVisitor::VisitPushButtonIcon}};
    Dispatch(fData, visitor, kRows);
}

// ---- CCheckButtonControl ----------------------------------------------------------------------

void CCheckButtonControl::Normalize() { CCommonControl::Normalize(); }
void CCheckButtonControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    // Both check box types show bValue; only their visit differs by type.
    ShowParam(object, "bValue", true);
}
SControlEditFlags CCheckButtonControl::GetEditFlags() const { return {false, false}; }
void CCheckButtonControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kCheckBox", &IControlVisitor::VisitCheckBox},
                                         {"kThreeStateCheckBox", &IControlVisitor::VisitThreeStateCheckBox}};
    Dispatch(fData, visitor, kRows);
}

// ---- CRadioButtonControl ----------------------------------------------------------------------

void CRadioButtonControl::Normalize() { CCommonControl::Normalize(); }
void CRadioButtonControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "bValue", true);
}
SControlEditFlags CRadioButtonControl::GetEditFlags() const { return {false, false}; }
void CRadioButtonControl::Accept(IControlVisitor* visitor) {
    // Like the separator, the radio button visit is called without looking at the type.
    if (visitor) visitor->VisitRadioButton(&fData);
}

// ---- CEditControl -----------------------------------------------------------------------------

void CEditControl::Normalize() {
    CCommonControl::Normalize();
    // The label is cleared for every edit type first. A text box then takes its value as its
    // label, so the two match after normalising, and the number boxes keep an empty label.
    fData.label.Clear();
    if (IsType("kEditIntegerBox")) {
        // A value that StartsWithNumber rejects is replaced: "0" in an integer box, "0.0" in a
        // real box. A value it accepts is kept as it is.
        if (!StartsWithNumber(fData.value)) fData.value = "0";
    } else if (IsType("kEditRealBox")) {
        if (!StartsWithNumber(fData.value)) fData.value = "0.0";
    } else if (IsType("kEditTextBox")) {
        fData.label = fData.value;
    }
}
void CEditControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    ShowParam(object, "value", true);
    ShowParam(object, "ctrlWidth", true);
    // The line count is shown only for the text box and realEditType only for the real box. The
    // integer box gets just the shared settings of label, value and width.
    if (IsType("kEditTextBox")) ShowParam(object, "ctrlLinesCnt", true);
    if (IsType("kEditRealBox")) ShowParam(object, "realEditType", true);
}
SControlEditFlags CEditControl::GetEditFlags() const { return {true, false}; }
void CEditControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kEditIntegerBox", &IControlVisitor::VisitEditIntegerBox},
                                         {"kEditRealBox", &IControlVisitor::VisitEditRealBox},
                                         {"kEditTextBox", &IControlVisitor::VisitEditTextBox}};
    Dispatch(fData, visitor, kRows);
}

// ---- CListControl -----------------------------------------------------------------------------

void CListControl::Normalize() {
    CCommonControl::Normalize();
    // List and popup controls keep no label, whatever they were given. Width is shown for both,
    // the line count only for lists.
    fData.label.Clear();
}
void CListControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    ShowParam(object, "ctrlWidth", true);
    ShowParam(object, "ctrlLinesCnt", true);
}
// Lists and popups answer both flags true. Among group types, only the pull-down menu group and
// the swap control do.
SControlEditFlags CListControl::GetEditFlags() const { return {true, true}; }
void CListControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kListBox", &IControlVisitor::VisitListBox},
                                         {"kListBrowser", &IControlVisitor::VisitListBrowser}};
    Dispatch(fData, visitor, kRows);
}

// ---- CPopupControl ----------------------------------------------------------------------------

void CPopupControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
}
void CPopupControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    ShowParam(object, "ctrlWidth", true);
}
SControlEditFlags CPopupControl::GetEditFlags() const { return {true, true}; }
void CPopupControl::Accept(IControlVisitor* visitor) {
    // Types are compared whole, so no row can shadow another; the order only sets how many
    // comparisons a visit costs.
    static constexpr VisitRow kRows[] = {
        {"kTextPopup", &IControlVisitor::VisitTextPopup},
        {"kTextEnhancedPopup", &IControlVisitor::VisitTextEnhancedPopup},
        {"kMarkerPopup", &IControlVisitor::VisitMarkerPopup},
        {"kPatternPopup", &IControlVisitor::VisitPatternPopup},
        {"kLWPopup", &IControlVisitor::VisitLWPopup},
        {"kLSPopup", &IControlVisitor::VisitLSPopup},
        {"kLineAttrPopup", &IControlVisitor::VisitLineAttrPopup},
        {"kColorPopup", &IControlVisitor::VisitColorPopup},
        {"kClassPopup", &IControlVisitor::VisitClassPopup},
        {"kDesignLayerPopup", &IControlVisitor::VisitDesignLayerPopup},
        {"kSheetLayerPopup", &IControlVisitor::VisitSheetLayerPopup},
    };
    Dispatch(fData, visitor, kRows);
}

// ---- CImagePopupControl -----------------------------------------------------------------------

void CImagePopupControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
}
void CImagePopupControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    // Image popups show the popup resource type in place of the label.
    ShowParam(object, "popupResourceType", true);
}
SControlEditFlags CImagePopupControl::GetEditFlags() const { return {false, false}; }
void CImagePopupControl::Accept(IControlVisitor* visitor) {
    // Called for any type, as for separators.
    if (visitor) visitor->VisitImagePopup(&fData);
}

// ---- CSliderControl ---------------------------------------------------------------------------

void CSliderControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
    // Only an empty value is replaced with "15"; any other text, numeric or not, stays.
    if (fData.value.GetLength() == 0) fData.value = "15";
}
void CSliderControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    ShowParam(object, "value", true);
}
SControlEditFlags CSliderControl::GetEditFlags() const { return {false, false}; }
void CSliderControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kSlider", &IControlVisitor::VisitSlider},
                                         {"kGradientSlider", &IControlVisitor::VisitGradientSlider}};
    Dispatch(fData, visitor, kRows);
}

// ---- CGroupControl ----------------------------------------------------------------------------

void CGroupControl::Normalize() {
    CCommonControl::Normalize();
    // Labels are cleared only for tab controls, swap controls and swap panes; the other group
    // types, tab panes among them, keep theirs.
    if (IsType("kTabControl") || IsType("kSwapControl") || IsType("kSwapPane")) fData.label.Clear();
}
void CGroupControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    // Check and radio groups show bValue. The pull-down menu group shows bValue and width. Tab and
    // swap controls hide the label, tab panes hide ControlPoint01X, and swap panes hide both. Any
    // other group type, such as kStaticTextGroup, changes nothing here; hasFrame is shown for all
    // of them.
    if (IsType("kCheckGroup") || IsType("kRadioGroup")) {
        ShowParam(object, "bValue", true);
    } else if (IsType("kPullDownMenuGroup")) {
        ShowParam(object, "bValue", true);
        ShowParam(object, "ctrlWidth", true);
    } else if (IsType("kTabControl") || IsType("kSwapControl")) {
        ShowParam(object, "label", false);
    } else if (IsType("kTabPane")) {
        ShowParam(object, "ControlPoint01X", false);
    } else if (IsType("kSwapPane")) {
        ShowParam(object, "label", false);
        ShowParam(object, "ControlPoint01X", false);
    }
    ShowParam(object, "hasFrame", true);
    object.SetParamBoolProperty(2, true);  // "type"
}
SControlEditFlags CGroupControl::GetEditFlags() const {
    // The first flag is true for every group type. The second is true only for the pull-down menu
    // group and the swap control.
    return {true, IsType("kPullDownMenuGroup") || IsType("kSwapControl")};
}
void CGroupControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {
        {"kStaticTextGroup", &IControlVisitor::VisitStaticTextGroup},
        {"kCheckGroup", &IControlVisitor::VisitCheckGroup},
        {"kRadioGroup", &IControlVisitor::VisitRadioGroup},
        {"kPullDownMenuGroup", &IControlVisitor::VisitPullDownMenuGroup},
        {"kTabControl", &IControlVisitor::VisitTabControl},
        {"kTabPane", &IControlVisitor::VisitTabPane},
        {"kSwapControl", &IControlVisitor::VisitSwapControl},
        {"kSwapPane", &IControlVisitor::VisitSwapPane},
    };
    Dispatch(fData, visitor, kRows);
}

// ---- CImagePanelControl -----------------------------------------------------------------------

void CImagePanelControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
}
void CImagePanelControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    // Each call sets width and height from the current sizeToText: both are disabled while it is
    // on and enabled while it is off.
    for (const char* name : {"value", "sizeToText", "ctrlWidth", "ctrlHeight", "imagePICT"}) ShowParam(object, name, true);
    EnableParam(object, "ctrlWidth", !fData.sizeToText);
    EnableParam(object, "ctrlHeight", !fData.sizeToText);
}
SControlEditFlags CImagePanelControl::GetEditFlags() const { return {false, false}; }
void CImagePanelControl::Accept(IControlVisitor* visitor) {
    static constexpr VisitRow kRows[] = {{"kStandardIconControl", &IControlVisitor::VisitStandardIconControl},
                                         {"kImagePanel", &IControlVisitor::VisitImagePanel},
                                         {"kImageControlPath", &IControlVisitor::VisitImageControlPath}};
    Dispatch(fData, visitor, kRows);
}

// ---- CSymbolDisplayControl --------------------------------------------------------------------

void CSymbolDisplayControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
}
void CSymbolDisplayControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    // Of the symbol display, custom and tree controls, all hide the label, but only the symbol
    // display also shows margin, renderMode and viewMode.
    for (const char* name : {"ctrlWidth", "ctrlHeight", "margin", "renderMode", "viewMode"}) ShowParam(object, name, true);
}
SControlEditFlags CSymbolDisplayControl::GetEditFlags() const { return {true, false}; }
void CSymbolDisplayControl::Accept(IControlVisitor* visitor) {
    if (visitor) visitor->VisitSymbolDisplayControl(&fData);
}

// ---- CCustomControl ---------------------------------------------------------------------------

void CCustomControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
}
void CCustomControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    ShowParam(object, "ctrlWidth", true);
    ShowParam(object, "ctrlHeight", true);
}
SControlEditFlags CCustomControl::GetEditFlags() const { return {true, false}; }
void CCustomControl::Accept(IControlVisitor* visitor) {
    // The custom and tree visits, like the separator's, ignore the type.
    if (visitor) visitor->VisitCustomControl(&fData);
}

// ---- CTreeControl -----------------------------------------------------------------------------

void CTreeControl::Normalize() {
    CCommonControl::Normalize();
    fData.label.Clear();
}
void CTreeControl::UpdateParamVisibility(KVParametricObj& object) {
    CCommonControl::UpdateParamVisibility(object);
    ShowParam(object, "label", false);
    ShowParam(object, "ctrlWidth", true);
    ShowParam(object, "ctrlHeight", true);
}
SControlEditFlags CTreeControl::GetEditFlags() const { return {true, false}; }
void CTreeControl::Accept(IControlVisitor* visitor) {
    if (visitor) visitor->VisitTreeControl(&fData);
}

}  // namespace RavidiDorodur::Controls::Definition
