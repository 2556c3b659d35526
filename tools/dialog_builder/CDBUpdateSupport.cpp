/*
 * Handles the host's selection-changed notifications while the active layer has layout data. Init
 * subscribes the context to those notifications, and OnNotification runs Notify inside
 * CallFromHostVoid. Notify reads the code and picks one of two paths. With several objects
 * selected, it drops links whose two named ends both exist. With one live link selected, it swaps
 * the selection for the control the link points to. Both paths invalidate and redraw the selection
 * bounds afterwards.
 */
#include "tools/dialog_builder/CDBUpdateSupport.h"

#include <vector>

#include "foundation/objects/KVDocument.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HostBoundary.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace RavidiDorodur {

CDBUpdateSupport::CDBUpdateSupport(HostCallbackPtr) {}

CDBUpdateSupport::~CDBUpdateSupport() = default;

bool CDBUpdateSupport::Init(Korvane::Extension::IObjUpdateSupportContext* context) {
    return CallFromHost(HostEntry::kUpdateSupport, false, [context] {
        // A null context or a refused subscription makes Init return false.
        return context && context->AcceptNotification(Korvane::Extension::kNotificationSelectionChanged);
    });
}

namespace {

using KVFC::KVObjects::KVObject;
using KVFC::KVObjects::KVParametricObj;

void RedrawSelectionBounds() {
    WorldRect bounds{-1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308, -1.7976931348623157e308};
    HX_GetSelectionBounds(gCurrentHostCallback, &bounds);
    HX_InvalidateRect(gCurrentHostCallback, &bounds);
    HX_RedrawRect(gCurrentHostCallback, &bounds, 1);
}

}  // namespace

// A notification that fails leaves the selection as far as it got: every step is a whole
// selection change of its own.
void CDBUpdateSupport::OnNotification(Korvane::Extension::IObjUpdateSupportContext* context) {
    CallFromHostVoid(HostEntry::kUpdateSupport, [context] { Notify(context); });
}

void CDBUpdateSupport::Notify(Korvane::Extension::IObjUpdateSupportContext* context) {
    uint32_t code = 0;
    intptr_t data = 0;
    // A null context leaves code at 0, which is not the selection-changed code, so Notify returns
    // early.
    if (context) context->GetNotification(&code, &data);
    if (code != Korvane::Extension::kNotificationSelectionChanged ||
        !Controls::CLayoutData::HasLayoutData(KVFC::KVObjects::KVLayerObj::GetActiveLayer()))
        return;
    const QNObjectHandle first = KVFC::KVObjects::KVDocument::GetFirstSelectedObject();
    if (!first) return;
    KVFC::KVObjects::KVObjectIterator it(first);
    // NextSelected finds a second selected object only when more than one is selected, and that
    // decides between the two paths.
    if (it.NextSelected())
        DeselectLinksInSelection(first);
    else
        SelectLinkedControl(first);
}

bool CDBUpdateSupport::HasLiveEnds(QNObjectHandle object) {
    // A link counts as live only if both its ParentObj and RelatedObj names resolve to existing
    // objects; a link with a deleted end is left alone.
    KVParametricObj link(object);
    return KVObject::GetNamedObject(link.GetParamString(TXString("ParentObj"))) != nullptr &&
           KVObject::GetNamedObject(link.GetParamString(TXString("RelatedObj"))) != nullptr;
}

void CDBUpdateSupport::DeselectLinksInSelection(QNObjectHandle firstSelected) {
    std::vector<QNObjectHandle> links;
    KVFC::KVObjects::KVObjectIterator it(firstSelected);
    // Links are collected first and deselected afterwards, so the selection is not changed while
    // it is being walked. Control objects are never collected.
    for (QNObjectHandle object = firstSelected; object; object = it.NextSelected())
        if (!KVParametricObj::IsParametricObject(object, Controls::kControlObjectName) && HasLiveEnds(object))
            links.push_back(object);
    WorldRect bounds{-1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308, -1.7976931348623157e308};
    // The bounds are read before the links are deselected, so the redraw still covers the area
    // they occupied.
    HX_GetSelectionBounds(gCurrentHostCallback, &bounds);
    for (QNObjectHandle link : links) KVObject(link).SetSelected(false);
    HX_InvalidateRect(gCurrentHostCallback, &bounds);
    HX_RedrawRect(gCurrentHostCallback, &bounds, 1);
}

void CDBUpdateSupport::SelectLinkedControl(QNObjectHandle selected) {
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    if (!KVParametricObj::IsParametricObject(selected, Controls::kLinkObjectName) || !HasLiveEnds(selected) ||
        !KVFC::KVObjects::KVLayerObj::IsLayerObject(layer))
        return;
    // The selection is cleared first, so if no control matches the link, nothing stays selected.
    KVFC::KVObjects::KVDocument::DeselectAll();
    const TXString parent = KVParametricObj(selected).GetParamString(static_cast<int16_t>(0));
    for (KVFC::KVObjects::KVObjectIterator it(KVFC::KVObjects::KVLayerObj(layer).GetFirstMember()); *it; ++it) {
        if (!KVParametricObj::IsParametricObject(*it, Controls::kControlObjectName)) continue;
        // Parameter 0 of the link is compared case-insensitively with each control's __UUID on the
        // active layer, and only the first match is selected.
        if (KVParametricObj(*it).GetParamString(TXString("__UUID")).CompareNoCase(parent.GetCharPtr()) == 0) {
            KVObject(*it).SetSelected(true);
            break;
        }
    }
    RedrawSelectionBounds();
}

void CDBUpdateSupport::OnRefCountZero() {
    if (fHostInterface) fHostInterface->Release();
    // Clearing the pointer makes a repeated call release nothing.
    fHostInterface = nullptr;
}

}  // namespace RavidiDorodur
