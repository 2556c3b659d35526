// CDBControl: the builder's wrapper of one "RavidiDorodurControl" plug-in object. It owns the
// control's definition, made from the object's type, and through it the control's record; it
// loads and saves the record, keeps the host's object properties showing only the parameters of
// the control's type, and gives the rest of the builder the record, the bounds, the group test
// and the visitor dispatch. CDBControlObj is the form used while the object itself is being
// recalculated or edited: it also knows the other controls of the layer and the link objects of
// the control, and with them keeps the name, UUID and id unique, draws the preview and attaches
// the right and bottom handles to neighbouring controls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/KVRectangle2D.h"
#include "foundation/objects/KVParametricObj.h"
#include "tools/dialog_builder/controls/CCommonControl.h"
#include "tools/dialog_builder/controls/CControlData.h"

namespace RavidiDorodur::Controls {

class IControlVisitor;
class CLayerControlIndex;

class CDBControl : public KVFC::KVObjects::KVParametricObj {
public:
    explicit CDBControl(QNObjectHandle object);
    CDBControl(const CDBControl&) = delete;
    CDBControl& operator=(const CDBControl&) = delete;
    ~CDBControl() override;

    // Makes the definition, loads and normalises the record; true also when the type names none.
    virtual bool Load();
    // Saves the record, updates the parameters shown, stores the layout data with the layer.
    virtual void Save();
    virtual void UpdateLinks();
    virtual void UpdateParamVisibility();
    virtual void Normalize();

    CControlData* GetData() const { return fData; }
    CCommonControl* GetDefinition() const { return fDefinition.get(); }
    // Position to position + (width, -height) of the preview; unchanged without a record.
    void GetBounds(KVFC::Math::KVRectangle2D& bounds) const;
    bool IsGroup() const;
    void Accept(IControlVisitor* visitor);

    // The object properties' two buttons.
    void ShowCommonSettings();
    void EditPresentationValues();

protected:
    std::unique_ptr<CCommonControl> fDefinition;
    CControlData* fData = nullptr;
};

class CDBControlObj : public CDBControl {
public:
    // With an index, the siblings and links come from it and the control's name, UUID and id are
    // normalised against it (a regeneration queued by a builder command).
    explicit CDBControlObj(QNObjectHandle object, CLayerControlIndex* index = nullptr);
    ~CDBControlObj() override;

    // Collects the siblings and the links of the control, then loads as the base does.
    bool Load() override;
    // Unique name, UUID and id among the siblings.
    void Normalize() override;
    void UpdateLinks() override;
    // False without a definition.
    bool DrawPreview();

    // Empty while an index serves.
    const std::vector<QNObjectHandle>& GetSiblings() const { return fSiblings; }
    const std::vector<QNObjectHandle>& GetRightLinks() const { return fRightLinks; }
    const std::vector<QNObjectHandle>& GetBottomLinks() const { return fBottomLinks; }
    const std::vector<QNObjectHandle>& GetRelatedLinks() const { return fRelatedLinks; }

private:
    struct SNeighbours;
    void NormalizeByIndex();
    void FindNeighbours(SNeighbours& found, bool underRight, bool underBottom) const;
    // Deletes every link of the list and empties it.
    void DeleteLinks(std::vector<QNObjectHandle>& links);
    // Makes a link object from this control to the one its right (mode 0) or bottom handle names.
    QNObjectHandle MakeLink(int32_t mode);
    // The right (mode 0) or bottom handle: kept on the control it names or moved onto the one it
    // was dragged to, with its links, or back to the middle of its edge.
    void UpdateHandle(int32_t mode, QNObjectHandle named, QNObjectHandle under);
    KVFC::Math::KVPoint2D AttachPoint(int32_t mode, QNObjectHandle control) const;

    std::vector<QNObjectHandle> fSiblings;
    std::vector<QNObjectHandle> fRightLinks;
    std::vector<QNObjectHandle> fBottomLinks;
    std::vector<QNObjectHandle> fRelatedLinks;
    CLayerControlIndex* fIndex = nullptr;
};

// Universal names of the builder's two plug-in objects.
inline constexpr const char* kControlObjectName = "RavidiDorodurControl";
inline constexpr const char* kLinkObjectName = "Ravidi Dorodur Link";

}  // namespace RavidiDorodur::Controls
