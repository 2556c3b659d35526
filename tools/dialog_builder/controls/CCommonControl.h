// CCommonControl: the base of the fifteen control definitions. A definition is the type-specific
// behaviour of one control: which parameters the host shows for it, how its values normalise, how
// its preview is drawn, whether it is a group, whether it has presentation values to edit and
// which visit operation of the exporters it calls. The base holds the control it belongs to, the
// layout data of that control's layer, the handle of the id label it drew, and the drawing
// helpers the previews share. CControlFactory makes the definition of a control from its type.
#pragma once

#include <cstdint>

#include "foundation/objects/KVParametricObj.h"
#include "foundation/tools/CRGBColor.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace RavidiDorodur::Controls {

class CDBControl;
class IControlVisitor;

// The first flag enables item 41 of the common settings dialog; the second says the control has
// presentation values that the object's second button edits.
struct SControlEditFlags {
    bool first = false;
    bool second = false;
};

class CCommonControl {
public:
    explicit CCommonControl(CDBControl* control);
    CCommonControl(const CCommonControl&) = delete;
    CCommonControl& operator=(const CCommonControl&) = delete;
    virtual ~CCommonControl();

    virtual CControlData* GetData() = 0;
    virtual void Normalize();
    // Hides the parameters that only some types show; each definition then shows its own.
    virtual void UpdateParamVisibility(KVFC::KVObjects::KVParametricObj& object);
    virtual SControlEditFlags GetEditFlags() const { return {}; }
    virtual void EditPresentationValues() {}
    virtual bool IsGroup() const { return false; }
    virtual void Accept(IControlVisitor* visitor) = 0;
    // Draws the preview into the object being recalculated and ends with the control's links.
    virtual void DrawPreview() = 0;

    bool SaveLayoutData();
    CLayoutData& GetLayoutData() { return fLayout; }
    CDBControl* GetControl() const { return fControl; }
    QNObjectHandle GetIDLabel() const { return fLabel; }

    // The id label (when the layout shows ids): the id in red at the control's corner.
    void DrawIDLabel();
    // Filled: a solid light grey fill; else no fill. A solid black pen either way.
    void DrawFrame(QNObjectHandle object, bool filled);

protected:
    // Shows or enables a parameter by name.
    static void ShowParam(KVFC::KVObjects::KVParametricObj& object, const char* name, bool visible);
    static void EnableParam(KVFC::KVObjects::KVParametricObj& object, const char* name, bool enabled);

    // Width and height of a caption of the text, measured on a text block made and deleted again;
    // both 0 when the host reports an empty box.
    static void MeasureCaption(const TXString& text, double& w, double& h);
    // Width and height of an object's box; both 0 when the host reports an empty box.
    static void MeasureObject(QNObjectHandle object, double& w, double& h);
    // A caption that stays: a text block at the control's corner.
    static QNObjectHandle MakeCaption(const TXString& text);
    // The closed rectangle (0, 0), (W, 0), (W, -H), (0, -H).
    static QNObjectHandle MakeFrame(double width, double height);
    // A solid fill and a solid pen, colours unchanged; or no fill and a solid pen.
    static void StyleSolid(QNObjectHandle object);
    static void StylePlain(QNObjectHandle object);
    // Hands the id label and the caption that stays to the host, then attaches the links.
    void FinishPreview(QNObjectHandle caption);
    // Whether the record's type is the name (ignoring case).
    bool IsType(const char* name) const;

private:
    CDBControl* fControl;
    CLayoutData fLayout;
    QNObjectHandle fLabel = nullptr;
};

// Makes the definition of a control object from its "type" parameter.
class CControlFactory {
public:
    virtual ~CControlFactory();
    static CControlFactory& GetInstance();
    // A new definition owned by the caller; null for a type that names none.
    CCommonControl* CreateControl(CDBControl* control);
};

// The palette colour nearest to the colour, as the host's colour index gives it.
KVFC::Tools::CRGBColor NearestPaletteColor(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace RavidiDorodur::Controls
