// IControlVisitor: one visit operation per control type, implemented by the code exporters. A
// control's definition calls exactly the operation of the control's type with the control's
// record, so an exporter receives each control already sorted by type. The record stays the
// definition's; a visit must not keep it beyond the call.
#pragma once

namespace RavidiDorodur::Controls {

class CControlData;

class IControlVisitor {
public:
    virtual ~IControlVisitor() = default;
    virtual void VisitSeparator(CControlData* data) = 0;
    virtual void VisitStaticText(CControlData* data) = 0;
    virtual void VisitCenteredStaticText(CControlData* data) = 0;
    virtual void VisitStyledStaticText(CControlData* data) = 0;
    virtual void VisitPushButton(CControlData* data) = 0;
    virtual void VisitColorButton(CControlData* data) = 0;
    virtual void VisitCheckBox(CControlData* data) = 0;
    virtual void VisitThreeStateCheckBox(CControlData* data) = 0;
    virtual void VisitRadioButton(CControlData* data) = 0;
    virtual void VisitEditIntegerBox(CControlData* data) = 0;
    virtual void VisitEditRealBox(CControlData* data) = 0;
    virtual void VisitEditTextBox(CControlData* data) = 0;
    virtual void VisitListBox(CControlData* data) = 0;
    virtual void VisitListBrowser(CControlData* data) = 0;
    virtual void VisitTextPopup(CControlData* data) = 0;
    virtual void VisitTextEnhancedPopup(CControlData* data) = 0;
    virtual void VisitMarkerPopup(CControlData* data) = 0;
    virtual void VisitPatternPopup(CControlData* data) = 0;
    virtual void VisitLWPopup(CControlData* data) = 0;
    virtual void VisitLSPopup(CControlData* data) = 0;
    virtual void VisitLineAttrPopup(CControlData* data) = 0;
    virtual void VisitColorPopup(CControlData* data) = 0;
    virtual void VisitImagePopup(CControlData* data) = 0;
    virtual void VisitSlider(CControlData* data) = 0;
    virtual void VisitGradientSlider(CControlData* data) = 0;
    virtual void VisitStaticTextGroup(CControlData* data) = 0;
    virtual void VisitCheckGroup(CControlData* data) = 0;
    virtual void VisitRadioGroup(CControlData* data) = 0;
    virtual void VisitPullDownMenuGroup(CControlData* data) = 0;
    virtual void VisitTabControl(CControlData* data) = 0;
    virtual void VisitTabPane(CControlData* data) = 0;
    virtual void VisitSwapControl(CControlData* data) = 0;
    virtual void VisitSwapPane(CControlData* data) = 0;
    virtual void VisitStandardIconControl(CControlData* data) = 0;
    virtual void VisitImagePanel(CControlData* data) = 0;
    virtual void VisitSymbolDisplayControl(CControlData* data) = 0;
    virtual void VisitCustomControl(CControlData* data) = 0;
    virtual void VisitTreeControl(CControlData* data) = 0;
    virtual void VisitPushButtonIcon(CControlData* data) = 0;
    virtual void VisitClassPopup(CControlData* data) = 0;
    virtual void VisitDesignLayerPopup(CControlData* data) = 0;
    virtual void VisitSheetLayerPopup(CControlData* data) = 0;
    virtual void VisitImageControlPath(CControlData* data) = 0;
};

}  // namespace RavidiDorodur::Controls
