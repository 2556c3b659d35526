// The fifteen control definitions: each serves one or more control types of the control-type
// list, owns the control's record and decides what depends on the type (the parameters the host
// shows, the normalisation, the editor of presentation values, the group test, the visit operation
// of the exporters and the preview drawn into the plug-in object).
#pragma once

#include "tools/dialog_builder/controls/CCommonControl.h"

namespace RavidiDorodur::Controls::Definition {

// Its preview captions the record's type text, not the quoted label, and takes the measured
// caption size unchanged as the visible size: a caption 60 by 12 gives 60 by 12.
class CSeparatorControl : public CCommonControl {
public:
    // The control pointer is handed to the common base unchanged; GetControl reads it back there,
    // and the group preview tests it for null before updating links.
    explicit CSeparatorControl(CDBControl* control) : CCommonControl(control) {}
    // Returns the address of the embedded record, so the pointer stays valid only while this
    // definition lives, and callers edit the same record into which DrawPreview writes the visible
    // size.
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    void DrawPreview() override;

private:
    // Owned by this definition; each DrawPreview call overwrites its visible width and height.
    CControlData fData;
};

// The preview's visible size is the quoted label's measured size with no extra margin.
class CStaticTextControl : public CCommonControl {
public:
    explicit CStaticTextControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    void DrawPreview() override;

private:
    CControlData fData;
};

class CPushButtonControl : public CCommonControl {
public:
    explicit CPushButtonControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    // The eight-corner outline is created before the caption so the caption lies over it, and its
    // corners are set only after measuring. For a caption 40 by 12, the width is Whole(40 + 4.8) =
    // 44 and the height is 12. The caption shifts right 2.4, and each corner is cut by 12 / 3 = 4.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CCheckButtonControl : public CCommonControl {
public:
    explicit CCheckButtonControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    // The width is the caption width plus 1.5 caption heights, which leaves room for an h by h box
    // at the origin. A caption 40 by 10 gives 55 by 10 and is moved right 15. When bValue is set,
    // two diagonals inset by h/10 cross the box.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CRadioButtonControl : public CCommonControl {
public:
    explicit CRadioButtonControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    // Sized like the check button. The circle has radius h/2 and is centred at (h/2, -h/2). When
    // bValue is set, a disc of radius 0.3h inside it is filled with the palette colour nearest
    // black.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CEditControl : public CCommonControl {
public:
    explicit CEditControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    // The size comes from the type text. The height is five caption heights when ctrlLinesCnt
    // reads above 1, otherwise one: h 10 with 3 lines gives 50.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CListControl : public CCommonControl {
public:
    explicit CListControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    // List, popup and group are the only definitions here that override EditPresentationValues.
    void EditPresentationValues() override;
    void Accept(IControlVisitor* visitor) override;
    // The solid frame is twice the type caption's width and five times its height; symbol display,
    // custom and tree previews size theirs the same way.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CPopupControl : public CCommonControl {
public:
    explicit CPopupControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void EditPresentationValues() override;
    void Accept(IControlVisitor* visitor) override;
    // The frame equals the measured type caption exactly; the slider preview does the same.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CImagePopupControl : public CCommonControl {
public:
    explicit CImagePopupControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    // Measures the fixed text "<image popup>" instead of the record's type.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CSliderControl : public CCommonControl {
public:
    explicit CSliderControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    void DrawPreview() override;

private:
    CControlData fData;
};

class CGroupControl : public CCommonControl {
public:
    explicit CGroupControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void EditPresentationValues() override;
    // The only definition here that answers true.
    bool IsGroup() const override { return true; }
    void Accept(IControlVisitor* visitor) override;
    // With e as half the caption height, the frame is e plus controlPoint2's x and absolute y, but
    // never smaller than the caption. controlPoint2 is then reset to the frame corner inset by e.
    // A caption 30 by 10 with controlPoint2 (100, -50) gives 105 by 55 and leaves (100, -50).
    // Without hasFrame no caption is made; the frame turns solid red with no fill and only the
    // links are updated.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CImagePanelControl : public CCommonControl {
public:
    explicit CImagePanelControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    // Measures the fixed text "<image panel>" and sizes the frame to it exactly.
    void DrawPreview() override;

private:
    CControlData fData;
};

class CSymbolDisplayControl : public CCommonControl {
public:
    explicit CSymbolDisplayControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    void DrawPreview() override;

private:
    CControlData fData;
};

class CCustomControl : public CCommonControl {
public:
    explicit CCustomControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    void DrawPreview() override;

private:
    CControlData fData;
};

class CTreeControl : public CCommonControl {
public:
    explicit CTreeControl(CDBControl* control) : CCommonControl(control) {}
    CControlData* GetData() override { return &fData; }
    void Normalize() override;
    void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object) override;
    SControlEditFlags GetEditFlags() const override;
    void Accept(IControlVisitor* visitor) override;
    void DrawPreview() override;

private:
    CControlData fData;
};

}  // namespace RavidiDorodur::Controls::Definition
