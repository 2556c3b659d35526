// IControlVisitor: one visit operation per control type, implemented by the code exporters. A
// control's definition calls exactly the operation of the control's type with the control's
// record, so an exporter receives each control already sorted by type. The record stays the
// definition's; a visit must not keep it beyond the call.
#pragma once

// Every control type a visitor has an operation for, listed once: X(kind) stands for
// VisitKind. A visitor that writes for every type declares its operations with
// QB_CONTROL_VISITS_DECLARED.
#define QB_FOR_EACH_CONTROL_KIND(X) \
    X(Separator) \
    X(StaticText) \
    X(CenteredStaticText) \
    X(StyledStaticText) \
    X(PushButton) \
    X(ColorButton) \
    X(CheckBox) \
    X(ThreeStateCheckBox) \
    X(RadioButton) \
    X(EditIntegerBox) \
    X(EditRealBox) \
    X(EditTextBox) \
    X(ListBox) \
    X(ListBrowser) \
    X(TextPopup) \
    X(TextEnhancedPopup) \
    X(MarkerPopup) \
    X(PatternPopup) \
    X(LWPopup) \
    X(LSPopup) \
    X(LineAttrPopup) \
    X(ColorPopup) \
    X(ImagePopup) \
    X(Slider) \
    X(GradientSlider) \
    X(StaticTextGroup) \
    X(CheckGroup) \
    X(RadioGroup) \
    X(PullDownMenuGroup) \
    X(TabControl) \
    X(TabPane) \
    X(SwapControl) \
    X(SwapPane) \
    X(StandardIconControl) \
    X(ImagePanel) \
    X(SymbolDisplayControl) \
    X(CustomControl) \
    X(TreeControl) \
    X(PushButtonIcon) \
    X(ClassPopup) \
    X(DesignLayerPopup) \
    X(SheetLayerPopup) \
    X(ImageControlPath)

#define QB_CONTROL_VISIT_DECLARED(kind) void Visit##kind(::RavidiDorodur::Controls::CControlData* data) override;
#define QB_CONTROL_VISITS_DECLARED QB_FOR_EACH_CONTROL_KIND(QB_CONTROL_VISIT_DECLARED)

namespace RavidiDorodur::Controls {

class CControlData;

class IControlVisitor {
public:
    virtual ~IControlVisitor() = default;
#define QB_VISIT_PURE(kind) virtual void Visit##kind(CControlData* data) = 0;
    QB_FOR_EACH_CONTROL_KIND(QB_VISIT_PURE)
#undef QB_VISIT_PURE
};

}  // namespace RavidiDorodur::Controls
