/*
 * Binds a host control object to a control definition and its data record, and keeps that record
 * consistent with the other controls on its layer. CDBControl::Load asks the factory for a
 * definition, loads the record the definition exposes and normalizes it. Save writes the record
 * back, hides the control-point parameters and has the definition save its layout. CDBControlObj
 * first collects sibling controls and the link objects that name this control, either from a
 * CLayerControlIndex or by walking the layer. It makes the name, UUID and id unique among the
 * siblings, and in UpdateLinks attaches the right and bottom handles to other controls, creating
 * or deleting link objects to match.
 */
#include "tools/dialog_builder/controls/CDBControl.h"

#include <algorithm>
#include <memory>

#include "foundation/math/KVPoint3D.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/tools/CUUID.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"
#include "tools/dialog_builder/ui/CCommonSettingsDialog.h"

namespace RavidiDorodur::Controls {

namespace {

using KVFC::KVObjects::KVLayerObj;
using KVFC::KVObjects::KVObjectIterator;
using KVFC::KVObjects::KVParametricObj;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVRectangle2D;

// Index of the builder string shown when a definition has no presentation values to edit.
constexpr short kNoPresentationValuesIndex = 23;

// Sub-requests of request 3463 that attach a link object to its control.
constexpr int16_t kAttachLinkFirst = 20;
// Sent after kAttachLinkFirst; MakeLink resets the link after each of the two requests.
constexpr int16_t kAttachLinkSecond = 19;
constexpr int32_t kAttachLinkValue = 4;

// Compares the bytes without regard to case; UUIDs are matched with it throughout this file.
bool SameNoCase(const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) == 0; }

// A link names a control by its UUID; the empty text names none.
bool NamesControl(const TXString& reference, const TXString& uuid) {
    // Worked: an empty reference never matches, even against an empty UUID, so a link with no
    // parent names no control.
    return reference.GetLength() != 0 && SameNoCase(reference, uuid);
}

KVPoint2D InsertionPoint(const KVParametricObj& object) {
    // Only the translation of the transform is read; any rotation is ignored.
    const KVFC::Math::KVPoint3D offset = object.GetTransformMatrix().GetOffset();
    return KVPoint2D(offset.x, offset.y);
}

void SendAttachRequest(int16_t subRequest, QNObjectHandle control, QNObjectHandle link) {
    ObjectLinkRequestData data{control, link, kAttachLinkValue};
    ObjectLinkRequest request{subRequest, &data};
    // The request's address goes to the host as the integer argument.
    HX_SendHostRequest(gCurrentHostCallback, kRequestObjectLink, reinterpret_cast<uint64_t>(&request), 0);
}

}  // namespace

// ---- CDBControl -------------------------------------------------------------------------------

CDBControl::CDBControl(QNObjectHandle object) : KVParametricObj(object) {}

CDBControl::~CDBControl() = default;

// fData comes from the definition, so it is cleared before the definition is replaced. If the
// factory gives no definition, fData stays null and every method that needs the record does
// nothing. This always returns true.
bool CDBControl::Load() {
    fData = nullptr;
    fDefinition.reset();
    fDefinition.reset(CControlFactory::GetInstance().CreateControl(this));
    if (!fDefinition) return true;
    fData = fDefinition->GetData();
    if (fData) fData->Load(GetHandle());
    // Normalize runs only after the record is loaded, so it works on the object's values.
    Normalize();
    return true;
}

void CDBControl::Save() {
    // The order is record parameters first, then visibility, then the definition's layout data.
    if (fData) fData->Save(GetHandle());
    UpdateParamVisibility();
    if (fDefinition) fDefinition->SaveLayoutData();
}

// A lone control has no links; CDBControlObj provides them.
void CDBControl::UpdateLinks() {}

void CDBControl::UpdateParamVisibility() {
    if (fDefinition) fDefinition->UpdateParamVisibility(*this);
    // These are hidden after the definition has set visibility, so a definition can never leave
    // the control-point parameters visible.
    for (const char* name :
         {"ControlPoint00X", "ControlPoint00Y", "ControlPoint01X", "ControlPoint01Y", "ControlPoint02X", "ControlPoint02Y"})
        SetParamVisible(GetParamIndex(TXString(name)), false);
}

void CDBControl::Normalize() {
    if (fDefinition) fDefinition->Normalize();
}

void CDBControl::GetBounds(KVRectangle2D& bounds) const {
    if (!fData) return;
    // The height is negated because the control extends downward from its position; the width and
    // height come from the record, not the object.
    bounds.SetOriginAndSize(fData->position, fData->__fVisControlWidth, -static_cast<double>(fData->__fVisControlHeight));
}

bool CDBControl::IsGroup() const { return fDefinition && fDefinition->IsGroup(); }

void CDBControl::Accept(IControlVisitor* visitor) {
    if (fDefinition && visitor) fDefinition->Accept(visitor);
}

void CDBControl::ShowCommonSettings() {
    if (!fDefinition || !fData) return;
    UI::CCommonSettingsDialog dialog(fDefinition.get(), fData);
    // The edits reach the record only when the dialog returns 1.
    if (UI::RunBuilderDialog(dialog, "DBShowCommonSettings") == 1) dialog.ApplyTo(*fData);
}

void CDBControl::EditPresentationValues() {
    // Only a definition whose second edit flag is set edits presentation values. For any other
    // definition the user is told there is nothing to edit, and nothing is shown when there is no
    // SDK.
    if (fDefinition && fDefinition->GetEditFlags().second) {
        fDefinition->EditPresentationValues();
        return;
    }
    if (!gSDK) return;
    TXString text;
    LoadResourceStringInto(text, kBuilderStrings, kNoPresentationValuesIndex, 2);
    gSDK->AlertInform(text, TXString(), false, TXString(), TXString(), TXString());
}

// ---- CDBControlObj ----------------------------------------------------------------------------

struct CDBControlObj::SNeighbours {
    // underRight and underBottom are the controls a dragged handle was dropped on; rightNamed and
    // bottomNamed are the controls the handles' UUIDs name.
    QNObjectHandle underRight = nullptr;
    QNObjectHandle underBottom = nullptr;
    QNObjectHandle rightNamed = nullptr;
    QNObjectHandle bottomNamed = nullptr;
};

CDBControlObj::CDBControlObj(QNObjectHandle object, CLayerControlIndex* index) : CDBControl(object), fIndex(index) {}

CDBControlObj::~CDBControlObj() = default;

bool CDBControlObj::Load() {
    fSiblings.clear();
    fRightLinks.clear();
    fBottomLinks.clear();
    fRelatedLinks.clear();
    // Parameter 0 is read as this control's UUID and used to find the links that name it.
    const TXString uuid = GetParamString(static_cast<int16_t>(0));
    // With an index, the index supplies the links and fSiblings stays empty; Normalize and
    // FindNeighbours then ask the index instead.
    if (fIndex) {
        fIndex->CollectLinks(uuid, fRightLinks, fBottomLinks, fRelatedLinks);
    } else if (QNObjectHandle layer = GetParentLayer()) {
        for (KVObjectIterator it = KVLayerObj(layer).GetMemberIterator(); *it; ++it) {
            QNObjectHandle object = *it;
            if (KVParametricObj::IsParametricObject(object, kControlObjectName)) {
                if (object != GetHandle()) fSiblings.push_back(object);
            } else if (KVParametricObj::IsParametricObject(object, kLinkObjectName)) {
                KVParametricObj link(object);
                const TXString parent = link.GetParamString(TXString("ParentObj"));
                const TXString related = link.GetParamString(TXString("RelatedObj"));
                // A link whose ParentMode is 0 belongs to the right handle and any other value to
                // the bottom handle. A link checks RelatedObj only when ParentObj does not name
                // this control.
                if (NamesControl(parent, uuid)) {
                    (link.GetParamLong(TXString("ParentMode")) == 0 ? fRightLinks : fBottomLinks).push_back(object);
                } else if (NamesControl(related, uuid)) {
                    fRelatedLinks.push_back(object);
                }
            }
        }
    }
    // Siblings and links are gathered before the base Load, because the Normalize that runs during
    // Load needs them.
    return CDBControl::Load();
}

// Each sibling is read once per call; the name scan restarts over the records already read.
void CDBControlObj::Normalize() {
    if (!fData) return;
    if (fIndex) return NormalizeByIndex();
    // The id is captured before the base Normalize may change it, so a control that arrived with
    // id 0 is still recognized below.
    const uint64_t loadedID = fData->id;
    CDBControl::Normalize();
    const TXString baseName = fData->constName;
    // Worked: with siblings "Edit" and "Edit1" and the name "Edit", the first match gives "Edit1"
    // and restarts; the second gives "Edit2" and restarts; the last pass finds no match.
    int32_t counter = 1;

    std::vector<std::unique_ptr<SControlIdentity>> records(fSiblings.size());
    bool idTaken = false;
    int64_t largestID = INT64_MIN;
    for (size_t i = 0; i < fSiblings.size(); ++i) {
        if (fSiblings[i] == GetHandle()) continue;
        // Records are loaded on first need and kept across restarts, so each sibling's object is
        // read once per call.
        if (!records[i]) {
            records[i] = std::make_unique<SControlIdentity>();
            records[i]->Load(fSiblings[i]);
        }
        const SControlIdentity& sibling = *records[i];
        if (sibling.id == fData->id) idTaken = true;
        if (SameNameNoCase(sibling.constName, fData->constName)) {
            fData->constName = NumberedName(baseName, counter++);
            // The index wraps to the largest size_t, and the loop's ++i brings it back to 0.
            i = static_cast<size_t>(-1);  // from the first sibling again
            continue;
        }
        // A repeated UUID is cleared here and replaced with a fresh one after the loop.
        if (SameNoCase(sibling.__UUID, fData->__UUID)) fData->__UUID.Clear();
        // Every sibling is counted on the final pass, which runs to the end without a restart. Its
        // id is taken as signed 32-bit.
        largestID = std::max(largestID, static_cast<int64_t>(static_cast<int32_t>(sibling.id)));
    }
    if (fData->__UUID.GetLength() == 0) fData->__UUID = KVFC::Tools::CUUID().ToString();

    if (loadedID == 0) {
        // The number after the largest on the layer; when that would pass the 32-bit range, the
        // lowest number from 4 on that no sibling holds.
        if (largestID < INT32_MAX) {
            // With no siblings the result is 0, which is raised to 4. Worked: a largest id of 9
            // gives 10, and a largest id of 2 gives 4.
            const int64_t next = largestID == INT64_MIN ? 0 : largestID + 1;
            fData->id = static_cast<uint64_t>(next >= 4 ? next : 4);
        } else {
            // Worked: sorted ids {4, 5, 7} raise free from 4 to 6 and stop at 7; duplicates such
            // as {4, 4, 5} give 6, because the repeated 4 is below free and skipped.
            std::vector<int64_t> taken;
            taken.reserve(records.size());
            for (const auto& record : records)
                if (record) taken.push_back(static_cast<int32_t>(record->id));
            std::sort(taken.begin(), taken.end());
            int64_t free = 4;
            for (const int64_t id : taken)
                if (id == free) ++free;
                else if (id > free) break;
            fData->id = static_cast<uint64_t>(free);
        }
    } else if (idTaken) {
        // The siblings from this id on move up by one; one at the top of the range stays.
        const int32_t own = static_cast<int32_t>(fData->id);
        for (size_t i = 0; i < fSiblings.size(); ++i) {
            if (fSiblings[i] == GetHandle() || !records[i]) continue;
            const int32_t theirs = static_cast<int32_t>(records[i]->id);
            // The new id is written straight to the sibling's object; its cached record keeps the
            // old id.
            if (theirs >= own && theirs < INT32_MAX) KVParametricObj(fSiblings[i]).SetParamLong(TXString("id"), theirs + 1);
        }
    }
}

// The same rules as the walk above, asked of the index: the first of the name, the name and 1,
// the name and 2... that no other control holds; a fresh UUID for an empty or repeated one; the
// id after the largest for id 0, or the others from a repeated id on moved up by one.
void CDBControlObj::NormalizeByIndex() {
    const uint64_t loadedID = fData->id;
    CDBControl::Normalize();
    // This control's own entry is forgotten first, so its current name, UUID and id are not
    // counted as conflicts. Remember restores the entry with the final values.
    fIndex->Forget(GetHandle());
    if (fIndex->HasName(fData->constName)) fData->constName = fIndex->FirstFreeNumberedName(fData->constName);
    if (fData->__UUID.GetLength() == 0 || fIndex->HasUUID(fData->__UUID))
        fData->__UUID = KVFC::Tools::CUUID().ToString();
    if (loadedID == 0) {
        // As the walk: past the 32-bit range, the lowest free number from 4 on.
        const int64_t largestID = fIndex->LargestID();
        const int64_t next = largestID == INT64_MIN ? 0 : largestID + 1;
        // next passes INT32_MAX only when the largest id is INT32_MAX; the lowest free id from 4
        // is then used instead.
        fData->id = static_cast<uint64_t>(next > INT32_MAX ? fIndex->LowestFreeIDFrom(4) : next >= 4 ? next : 4);
    } else if (fIndex->HasID(fData->id)) {
        fIndex->ShiftIDsFrom(static_cast<int32_t>(fData->id));
    }
    SControlIdentity own;
    own.__UUID = fData->__UUID;
    own.id = fData->id;
    own.constName = fData->constName;
    fIndex->Remember(GetHandle(), own);
}

bool CDBControlObj::DrawPreview() {
    if (!fDefinition || !fData) return false;
    // Naming the object after its UUID happens before drawing. Every link is then reset so it
    // follows the redrawn control.
    SetObjectName(fData->__UUID);
    fDefinition->DrawPreview();
    for (const auto* list : {&fRightLinks, &fBottomLinks, &fRelatedLinks})
        for (QNObjectHandle link : *list) HX_ResetObject(gCurrentHostCallback, link);
    return true;
}

// The controls the handles name, through the index when one serves; the controls under the
// handles only for a handle the user dragged, the one case that needs them.
void CDBControlObj::FindNeighbours(SNeighbours& found, bool underRight, bool underBottom) const {
    // The index answers the named controls. When no handle was dragged, nothing else is needed and
    // no sibling is scanned.
    if (fIndex) {
        found.rightNamed = fIndex->FindControl(fData->__RightUUID, GetHandle());
        found.bottomNamed = fIndex->FindControl(fData->__BottomUUID, GetHandle());
        if (!underRight && !underBottom) return;
    }
    // The handle points are stored relative to the position and made absolute here, to be tested
    // against the siblings' bounds.
    const KVPoint2D rightPoint = fData->position + fData->controlPoint0;
    const KVPoint2D bottomPoint = fData->position + fData->controlPoint1;
    KVRectangle2D own;
    own.SetOriginAndSize(fData->position, fData->__fVisControlWidth, -static_cast<double>(fData->__fVisControlHeight));
    const std::vector<QNObjectHandle>& siblings = fIndex ? fIndex->GetControls() : fSiblings;
    for (QNObjectHandle sibling : siblings) {
        if (sibling == GetHandle()) continue;
        KVParametricObj other(sibling);
        if (underRight || underBottom) {
            KVRectangle2D bounds;
            bounds.SetOriginAndSize(InsertionPoint(other), other.GetParamReal(TXString("__fVisControlWidth")),
                                    -other.GetParamReal(TXString("__fVisControlHeight")));
            // A control that overlaps this one is never taken as the one a handle was dropped on.
            const bool apart = !bounds.IsIntersecting(own);
            if (underRight && !found.underRight && apart && bounds.IsPtInside(rightPoint)) found.underRight = sibling;
            if (underBottom && !found.underBottom && apart && bounds.IsPtInside(bottomPoint)) found.underBottom = sibling;
        }
        if (!fIndex) {
            const TXString uuid = other.GetParamString(TXString("__UUID"));
            if (NamesControl(fData->__RightUUID, uuid)) found.rightNamed = sibling;
            if (NamesControl(fData->__BottomUUID, uuid)) found.bottomNamed = sibling;
        }
        // The scan stops once every handle that needs a control under it has one and both named
        // controls are found.
        if ((found.underRight || !underRight) && (found.underBottom || !underBottom) && found.rightNamed &&
            found.bottomNamed)
            break;
    }
}

void CDBControlObj::DeleteLinks(std::vector<QNObjectHandle>& links) {
    for (QNObjectHandle link : links) {
        // Each link leaves the index before the host deletes it, so the index never holds a
        // deleted link.
        if (fIndex) fIndex->RemoveLink(link);
        HX_DeleteObject(gCurrentHostCallback, link, true);
    }
    links.clear();
}

QNObjectHandle CDBControlObj::MakeLink(int32_t mode) {
    // Creation failure returns nullptr before any parameter is set. Parameters 0 to 2 take this
    // control's UUID, the UUID the handle names and the mode; mode 0 draws the line from the right
    // handle's default position to controlPoint0.
    KVParametricObj link(TXString(kLinkObjectName), KVPoint2D(0, 0), 0);
    if (!link.GetHandle()) return nullptr;
    if (mode == 0)
        link.SetLinePoints(fData->GetRightHandleDefault(), fData->controlPoint0);
    else
        link.SetLinePoints(fData->GetBottomHandleDefault(), fData->controlPoint1);
    link.SetParamString(static_cast<int16_t>(0), fData->__UUID);
    link.SetParamString(static_cast<int16_t>(1), mode == 0 ? fData->__RightUUID : fData->__BottomUUID);
    link.SetParamLong(static_cast<int16_t>(2), mode);
    KVLayerObj(GetParentLayer()).AddObject(link.GetHandle());
    // The index records the UUIDs read back from the link rather than the ones passed in.
    if (fIndex) fIndex->AddLink(link.GetHandle(), link.GetParamString(static_cast<int16_t>(0)), link.GetParamString(static_cast<int16_t>(1)));
    SendAttachRequest(kAttachLinkFirst, GetHandle(), link.GetHandle());
    HX_ResetObject(gCurrentHostCallback, link.GetHandle());
    SendAttachRequest(kAttachLinkSecond, GetHandle(), link.GetHandle());
    HX_ResetObject(gCurrentHostCallback, link.GetHandle());
    link.SetSelected(false);
    return link.GetHandle();
}

// The point a handle attaches to on another control, relative to this control's position: the
// middle of its left edge for the right handle (mode 0), of its top edge for the bottom handle.
KVPoint2D CDBControlObj::AttachPoint(int32_t mode, QNObjectHandle control) const {
    // Worked: another control at (100, 50) with height 20 gives, in mode 0, an edge of (0, -10)
    // and the point (100, 40); for this control at (60, 50) the result is (40, -10).
    KVParametricObj other(control);
    const KVPoint2D edge = mode == 0 ? KVPoint2D(0, -other.GetParamReal(TXString("__fVisControlHeight")) / 2)
                                     : KVPoint2D(other.GetParamReal(TXString("__fVisControlWidth")) / 2, 0);
    return InsertionPoint(other) + edge - fData->position;
}

void CDBControlObj::UpdateHandle(int32_t mode, QNObjectHandle named, QNObjectHandle under) {
    const bool right = mode == 0;
    KVPoint2D& point = right ? fData->controlPoint0 : fData->controlPoint1;
    const KVPoint2D& saved = right ? fData->savedHandleRight : fData->savedHandleBottom;
    TXString& linked = right ? fData->__RightUUID : fData->__BottomUUID;
    std::vector<QNObjectHandle>& links = right ? fRightLinks : fBottomLinks;
    const KVPoint2D unattached = right ? fData->GetRightHandleDefault() : fData->GetBottomHandleDefault();
    // The handle equals its saved point when it has not moved since the last UpdateLinks.
    if (saved == point) {
        // Where the builder left it: it follows the control it names.
        if (named) {
            point = AttachPoint(mode, named);
            // A new link is made only when none exists, so repeated updates never stack links.
            if (links.empty()) MakeLink(mode);
        } else {
            DeleteLinks(links);
            linked.Clear();
            point = unattached;
        }
        return;
    }
    // The user dragged the handle: it attaches to the control it was dropped on, if any.
    DeleteLinks(links);
    // A handle dropped on nothing loses its named control and returns to its default place.
    if (under) {
        linked = KVParametricObj(under).GetParamString(TXString("__UUID"));
        point = AttachPoint(mode, under);
        MakeLink(mode);
    } else {
        linked.Clear();
        point = unattached;
    }
}

void CDBControlObj::UpdateLinks() {
    if (!fData || !GetParentLayer()) return;
    SNeighbours found;
    // A handle counts as dragged when it differs from its saved point; only then is the control
    // under it looked up.
    FindNeighbours(found, fData->savedHandleRight != fData->controlPoint0,
                   fData->savedHandleBottom != fData->controlPoint1);
    UpdateHandle(0, found.rightNamed, found.underRight);
    UpdateHandle(1, found.bottomNamed, found.underBottom);
    // When both handles name the same control, the right handle keeps it and the bottom handle's
    // name is cleared.
    if (fData->__RightUUID.GetLength() != 0 && SameNoCase(fData->__RightUUID, fData->__BottomUUID))
        fData->__BottomUUID.Clear();
    // The current points become the saved ones, so the next update treats both handles as not
    // dragged.
    fData->savedHandleRight = fData->controlPoint0;
    fData->savedHandleBottom = fData->controlPoint1;
}

}  // namespace RavidiDorodur::Controls
