// The entry over a module's registration table: each row answers register, create and release
// for its own class through one generic handler; the gate decides whether the gated rows and menu
// entries take part.

#include <cstdint>

#include "korvane/IMenuClassIDList.h"
#include "korvane/ISDK.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HostBoundary.h"
#include "sdk/InternalToolsGate.h"
#include "sdk/KCOM.h"
#include "sdk/ModuleRegistration.h"

namespace {

using Korvane::kActionCreate;
using Korvane::kActionQueryVersion;
using Korvane::kActionRegister;
using Korvane::kActionRelease;
using Korvane::kEntryFailed;
using Korvane::kEntryOk;

constexpr int32_t kQueryVersionAnswer = 32;
constexpr int32_t kRegistrationFlag = 1;

// The arguments of one entry call and what the rows have done with them so far.
struct EntryCall {
    int32_t action;
    void* moduleInfo;
    const KVIID* classID;
    IKVUnknown** iface;
    HostCallbackPtr callback;
    int32_t result = kEntryOk;
    bool objectMade = false;
};

// One row answering the action for its own class. A failure sets the result to 12 and later
// rows never set it back.
void HandleExtensionAction(const ExtensionRow& row, EntryCall& call) {
    switch (call.action) {
        case kActionRegister:
            KCOMRegisterClass(*row.classID(), *row.kind, call.moduleInfo, kRegistrationFlag);
            break;
        case kActionCreate:
            if (!IsEqualClassID(*call.classID, *row.classID())) break;
            *call.iface = row.create(call.callback);
            if (*call.iface)
                call.objectMade = true;
            else
                call.result = kEntryFailed;
            break;
        case kActionRelease:
            if (!IsEqualClassID(*call.classID, *row.classID())) break;
            if (!row.destroy(*call.iface)) call.result = kEntryFailed;
            break;
        default:
            break;
    }
}

// The main SDK interface is kept borrowed: its reference goes back at once.
void ConnectHostSDK() {
    void* sdk = nullptr;
    gSDK = KCOMQueryInterface(Korvane::IID_SDK, &sdk) == kKCOMOk ? static_cast<Korvane::ISDK*>(sdk) : nullptr;
    if (gSDK) gSDK->Release();
}

// A host that offers no menu list gets none.
void FillMenuList(std::span<const MenuListEntry> menuList, bool gateOn) {
    KCOMPtr<Korvane::IMenuClassIDList> list;
    if (list.Query(Korvane::IID_MenuClassIDList) != kKCOMOk) return;
    for (const MenuListEntry& entry : menuList)
        if (!entry.gated || gateOn) list->AddClassID(*entry.classID());
}

int32_t RunEntry(const ModuleRegistration& registration, EntryCall& call) {
    InitializeHostSDK(call.callback);
    SetCurrentHostCallback(call.callback);
    ConnectHostSDK();

    // Create and release read the class id and the interface pointer; without them there is
    // nothing to match and nowhere to answer, so neither a row nor the gate is asked.
    const bool needsObject = call.action == kActionCreate || call.action == kActionRelease;
    if (needsObject && (!call.classID || !call.iface)) return kEntryFailed;

    for (const ExtensionRow& row : registration.rows)
        if (!row.gated) HandleExtensionAction(row, call);

    const bool gateOn = IsInternalToolsEnabled();

    if (gateOn)
        for (const ExtensionRow& row : registration.rows)
            if (row.gated) HandleExtensionAction(row, call);

    if (call.action == kActionRegister) FillMenuList(registration.menuList, gateOn);
    if (call.action == kActionCreate && !call.objectMade && call.result == kEntryOk) call.result = kEntryFailed;
    if (call.action == kActionQueryVersion) return kQueryVersionAnswer;
    return call.result;
}

}  // namespace

int32_t RunModuleEntry(const ModuleRegistration& registration, int32_t action, void* moduleInfo, const KVIID* classID,
                       IKVUnknown** iface, HostCallbackPtr callback) {
    EntryCall call{action, moduleInfo, classID, iface, callback};
    return CallFromHost(HostEntry::kModuleEntry, kEntryFailed, [&registration, &call] { return RunEntry(registration, call); });
}
