/*
 * Implements the shared part of the control definitions and the factory that picks one. The
 * file-local helpers wrap host calls. One reads a box from an empty preset, so a box the host
 * leaves unset measures 0 by 0. Another makes text blocks at the control's corner and marks them
 * with the builder's two text-block values. The base members use these helpers to draw the red id
 * label, style frames, and measure or make captions; FinishPreview groups the label with the
 * caption and then updates the control's links. CreateControl reads the object's "type" and walks
 * a fixed table to the definition class for it.
 */
#include "tools/dialog_builder/controls/CCommonControl.h"

#include <limits>

#include "foundation/math/KVPoint2D.h"
#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVObjectAttr.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVTextBlockObj.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTextBlocks.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/HostCallback.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/ControlDefinitions.h"

namespace RavidiDorodur::Controls {

namespace {

using KVFC::KVObjects::KVObjectAttr;
using KVFC::KVObjects::KVParametricObj;
using KVFC::KVObjects::KVTextBlockObj;
using KVFC::Math::KVPoint2D;
using KVFC::Tools::CRGBColor;

// The box of an object as the host reports it, preset empty: top and right at the most negative
// double, left and bottom at the largest.
WorldRect HostBounds(QNObjectHandle object) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // If the host writes nothing, left stays at the largest double and right at its negative.
    // IsEmpty then holds, and measuring gives 0 by 0 instead of a huge width.
    WorldRect box{-kMax, kMax, kMax, -kMax};
    HX_GetObjectBounds(gCurrentHostCallback, object, &box);
    return box;
}

// Inverted either way counts as empty, e.g. bottom 5 with top 3.
bool IsEmpty(const WorldRect& box) { return box.left > box.right || box.bottom > box.top; }

// A text block with the text at the control's corner (0, 0).
QNObjectHandle NewTextBlock(const TXString& text) {
    const WorldPt corner{0, 0};
    // Returns the host's handle, which can be null; DrawIDLabel and MeasureCaption test it before
    // use.
    return HX_CreateTextBlock(gCurrentHostCallback, &text, &corner, 0, 0.0);
}

// The attributes the builder gives text blocks it draws: both whole-text values set to 1.
void MarkTextBlock(QNObjectHandle object) {
    KVTextBlockObj text(object);
    text.SetTextBlockValueOne(1);
    text.SetTextBlockValueThree(1);
}

}  // namespace

CRGBColor NearestPaletteColor(uint8_t red, uint8_t green, uint8_t blue) {
    // A round trip through the palette index: the colour returned is the palette entry's, which
    // need not equal the requested RGB.
    return CRGBColor(CRGBColor(red, green, blue).GetColorIndex(true));
}

CCommonControl::CCommonControl(CDBControl* control) : fControl(control) {
    // The layout data is read once, from the layer the control has at construction; a null control
    // passes a null layer.
    fLayout.LoadFromLayer(control ? control->GetParentLayer() : nullptr);
}

CCommonControl::~CCommonControl() = default;

void CCommonControl::Normalize() {
    // A definition without a data record leaves normalising undone.
    if (CControlData* data = GetData()) data->Normalize();
}

void CCommonControl::ShowParam(KVParametricObj& object, const char* name, bool visible) {
    object.SetParamVisible(object.GetParamIndex(TXString(name)), visible);
}

void CCommonControl::EnableParam(KVParametricObj& object, const char* name, bool enabled) {
    object.SetParamEnabled(object.GetParamIndex(TXString(name)), enabled);
}

void CCommonControl::UpdateParamVisibility(KVParametricObj& object) {
    // Seventeen parameters start hidden here; a parameter not listed keeps whatever visibility it
    // had.
    for (const char* name : {"value", "ctrlWidth", "ctrlHeight", "ctrlLinesCnt", "realEditType", "multiSelect",
                             "sizeToText", "bValue", "hasFrame", "imagePICT"})
        ShowParam(object, name, false);
    object.SetParamBoolProperty(2, false);  // "type"
    for (const char* name : {"margin", "renderMode", "viewMode", "staticStyleType", "staticTextStyle",
                             "staticTextColor", "popupResourceType"})
        ShowParam(object, name, false);
}

// The layer is looked up again at save time rather than kept from construction.
bool CCommonControl::SaveLayoutData() { return fLayout.SaveToLayer(fControl ? fControl->GetParentLayer() : nullptr); }

void CCommonControl::DrawIDLabel() {
    CControlData* data = GetData();
    if (!data) return;
    // Cleared before the show-ids check, so with ids hidden GetIDLabel and FinishPreview see null
    // rather than an earlier label.
    fLabel = nullptr;
    if (!fLayout.GetShowControlIDs()) return;
    TXString text;
    text.Format("%d", static_cast<int32_t>(data->id));
    fLabel = NewTextBlock(text);
    if (!fLabel) return;
    MarkTextBlock(fLabel);
    const WorldRect box = HostBounds(fLabel);
    const double h = IsEmpty(box) ? 0 : box.top - box.bottom;
    // Moved left and up by half the label's height. A label 12 high moves by (-6, 6); an empty box
    // gives height 0 and no move.
    HX_MoveObject(gCurrentHostCallback, fLabel, -h / 2, h / 2);
    KVObjectAttr attr(fLabel);
    attr.SetPenSolid();
    attr.SetFillNone();
    attr.SetPenForeColor(NearestPaletteColor(255, 0, 0));
}

void CCommonControl::DrawFrame(QNObjectHandle object, bool filled) {
    KVObjectAttr attr(object);
    if (filled) {
        attr.SetFillSolid();
        attr.SetFillBackColor(NearestPaletteColor(200, 200, 200));
    } else {
        attr.SetFillNone();
    }
    attr.SetPenSolid();
    attr.SetPenForeColor(NearestPaletteColor(0, 0, 0));
    // Text blocks given as frames also receive the builder's text-block values.
    if (KVTextBlockObj::IsTextBlockObject(object)) MarkTextBlock(object);
}

void CCommonControl::MeasureObject(QNObjectHandle object, double& w, double& h) {
    const WorldRect box = HostBounds(object);
    w = IsEmpty(box) ? 0 : box.right - box.left;
    // Example: left 10, right 40, bottom -20, top 0 gives w = 30 and h = 20.
    h = IsEmpty(box) ? 0 : box.top - box.bottom;
}

void CCommonControl::MeasureCaption(const TXString& text, double& w, double& h) {
    const QNObjectHandle caption = NewTextBlock(text);
    // If the host made no block, the null handle is still measured and nothing is deleted.
    MeasureObject(caption, w, h);
    // The measuring caption goes at once.
    if (caption) HX_DeleteObject(gCurrentHostCallback, caption, false);
}

QNObjectHandle CCommonControl::MakeCaption(const TXString& text) { return NewTextBlock(text); }

QNObjectHandle CCommonControl::MakeFrame(double width, double height) {
    KVFC::KVObjects::KVPolygon2DObj frame;
    // The rectangle extends toward negative y from the corner where captions start; height 20
    // reaches y = -20.
    frame.AddCornerVertex(0, 0, false);
    frame.AddCornerVertex(width, 0, false);
    frame.AddCornerVertex(width, -height, false);
    frame.AddCornerVertex(0, -height, false);
    frame.SetClosed(true);
    return frame.GetHandle();
}

void CCommonControl::StyleSolid(QNObjectHandle object) {
    KVObjectAttr attr(object);
    attr.SetFillSolid();
    attr.SetPenSolid();
}

void CCommonControl::StylePlain(QNObjectHandle object) {
    KVObjectAttr attr(object);
    attr.SetFillNone();
    attr.SetPenSolid();
}

void CCommonControl::FinishPreview(QNObjectHandle caption) {
    // Grouping comes first, so the links are attached after the label and caption are joined;
    // fLabel is null when ids are hidden or no label was made.
    HX_AddObjectToGroup(gCurrentHostCallback, fLabel, caption);
    if (fControl) fControl->UpdateLinks();
}

bool CCommonControl::IsType(const char* name) const {
    // GetData is non-const, hence the cast; a definition without data matches no type.
    const CControlData* data = const_cast<CCommonControl*>(this)->GetData();
    return data && data->type.CompareNoCase(name) == 0;
}

// ---- the factory -----------------------------------------------------------------------------

namespace {

template <class T>
CCommonControl* Make(CDBControl* control) {
    // The caller owns the new definition.
    return new T(control);
}

// Forty-three names map onto fifteen classes. The names are all distinct, so the table's order
// only sets how many comparisons a type costs.
struct FactoryRow {
    const char* type;
    CCommonControl* (*make)(CDBControl*);
};

// Compared in this order; the first match decides.
constexpr FactoryRow kFactoryRows[] = {
    {"kSeparator", &Make<Definition::CSeparatorControl>},
    {"kStaticText", &Make<Definition::CStaticTextControl>},
    {"kCenteredStaticText", &Make<Definition::CStaticTextControl>},
    {"kStyledStaticText", &Make<Definition::CStaticTextControl>},
    {"kPushButton", &Make<Definition::CPushButtonControl>},
    {"kPushButtonIcon", &Make<Definition::CPushButtonControl>},
    {"kColorButton", &Make<Definition::CPushButtonControl>},
    {"kCheckBox", &Make<Definition::CCheckButtonControl>},
    {"kThreeStateCheckBox", &Make<Definition::CCheckButtonControl>},
    {"kRadioButton", &Make<Definition::CRadioButtonControl>},
    {"kEditIntegerBox", &Make<Definition::CEditControl>},
    {"kEditRealBox", &Make<Definition::CEditControl>},
    {"kEditTextBox", &Make<Definition::CEditControl>},
    {"kListBox", &Make<Definition::CListControl>},
    {"kListBrowser", &Make<Definition::CListControl>},
    {"kTextPopup", &Make<Definition::CPopupControl>},
    {"kTextEnhancedPopup", &Make<Definition::CPopupControl>},
    {"kMarkerPopup", &Make<Definition::CPopupControl>},
    {"kPatternPopup", &Make<Definition::CPopupControl>},
    {"kLWPopup", &Make<Definition::CPopupControl>},
    {"kLSPopup", &Make<Definition::CPopupControl>},
    {"kLineAttrPopup", &Make<Definition::CPopupControl>},
    {"kColorPopup", &Make<Definition::CPopupControl>},
    {"kImagePopup", &Make<Definition::CImagePopupControl>},
    {"kClassPopup", &Make<Definition::CPopupControl>},
    {"kDesignLayerPopup", &Make<Definition::CPopupControl>},
    {"kSheetLayerPopup", &Make<Definition::CPopupControl>},
    {"kSlider", &Make<Definition::CSliderControl>},
    {"kGradientSlider", &Make<Definition::CSliderControl>},
    {"kStaticTextGroup", &Make<Definition::CGroupControl>},
    {"kCheckGroup", &Make<Definition::CGroupControl>},
    {"kRadioGroup", &Make<Definition::CGroupControl>},
    {"kPullDownMenuGroup", &Make<Definition::CGroupControl>},
    {"kTabControl", &Make<Definition::CGroupControl>},
    {"kTabPane", &Make<Definition::CGroupControl>},
    {"kSwapControl", &Make<Definition::CGroupControl>},
    {"kSwapPane", &Make<Definition::CGroupControl>},
    {"kStandardIconControl", &Make<Definition::CImagePanelControl>},
    {"kImagePanel", &Make<Definition::CImagePanelControl>},
    {"kImageControlPath", &Make<Definition::CImagePanelControl>},
    {"kSymbolDisplayControl", &Make<Definition::CSymbolDisplayControl>},
    {"kCustomControl", &Make<Definition::CCustomControl>},
    {"kTreeControl", &Make<Definition::CTreeControl>},
};

}  // namespace

CControlFactory::~CControlFactory() = default;

CControlFactory& CControlFactory::GetInstance() {
    // Created on the first call and kept for the program's life; it holds no state.
    static CControlFactory instance;
    return instance;
}

CCommonControl* CControlFactory::CreateControl(CDBControl* control) {
    if (!control) return nullptr;
    const TXString type = control->GetParamString(TXString("type"));
    // Whole names are compared, ignoring case: "kpushbuttonicon" matches the kPushButtonIcon row,
    // not kPushButton, and both make a CPushButtonControl. Each type the placing tools write has a
    // row here.
    for (const FactoryRow& row : kFactoryRows)
        if (type.CompareNoCase(row.type) == 0) return row.make(control);
    // An unknown or empty type gives null, so the control gets no definition.
    return nullptr;
}

}  // namespace RavidiDorodur::Controls
