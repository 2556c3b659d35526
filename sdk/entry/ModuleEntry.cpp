// The module entry and the registration table: one row per extension class of the tools, each
// answering register, create and release for its own class through one generic handler.

#include "sdk/ModuleEntry.h"

#include <new>

#include "korvane/IMenuClassIDList.h"
#include "korvane/ISDK.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HostBoundary.h"
#include "sdk/InternalToolsGate.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/CDBUpdateSupport.h"
#include "tools/dialog_builder/CExtMenuDBMenu.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/CExtToolDBRenumber.h"
#include "tools/dialog_builder/CExtToolDBTools.h"
#include "tools/dialog_builder/CExtToolTestRun.h"
#include "tools/dialog_builder/ControlPlacingTools.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"
#include "tools/function_reference/CDVFuntionReferenceApp.h"
#include "tools/node_viewer/CExtMenuDebugListView.h"
#include "tools/utilities/help_ids/CListHelpIDsMenuCommand.h"
#include "tools/utilities/module_inspector/CExtMenuShowModules.h"
#include "tools/utilities/resource_catalog/CExtMenuResCatalogBuilder.h"
#include "tools/utilities/sdk_reference/CSDKFuntionReferenceApp.h"
#include "tools/utilities/textures/CExtMenuCreateTextures.h"
#include "tools/utilities/textures/CExtMenuResetTextures.h"
#include "tools/utilities/unit_test_runner/CUnitTestMenuApp.h"

namespace {

using Korvane::kActionCreate;
using Korvane::kActionQueryVersion;
using Korvane::kActionRegister;
using Korvane::kActionRelease;
using Korvane::kEntryFailed;
using Korvane::kEntryOk;

constexpr int32_t kQueryVersionAnswer = 32;
constexpr int32_t kRegistrationFlag = 1;

// What the entry needs of one extension class: its static id, a way to make an object of it and
// a way to delete an object handed back, after checking that it really is one.
struct ExtensionRow {
    const KVIID* (*classID)();
    const KVIID* kind;
    IKVUnknown* (*create)(HostCallbackPtr callback);
    bool (*destroy)(IKVUnknown* object);
    bool gated;  // exists only while the internal-tools gate is on
};

template <class T>
const KVIID* ClassIDOf() {
    if constexpr (requires { T::GetClassID(); })
        return T::GetClassID();
    else
        return &T::kClassID;  // the update support has no getter
}

// Null when the object could not be made, whatever stopped its constructor.
template <class T>
IKVUnknown* CreateExtension(HostCallbackPtr callback) {
    return CallFromHost(HostEntry::kModuleEntry, static_cast<IKVUnknown*>(nullptr),
                        [callback]() -> IKVUnknown* { return new (std::nothrow) T(callback); });
}

template <class T>
bool DestroyExtension(IKVUnknown* object) {
    T* extension = dynamic_cast<T*>(object);
    if (!extension) return false;
    delete extension;
    return true;
}

template <class T>
constexpr ExtensionRow Row(const KVIID& kind, bool gated = false) {
    return ExtensionRow{&ClassIDOf<T>, &kind, &CreateExtension<T>, &DestroyExtension<T>, gated};
}

constexpr bool kGated = true;

// Processed in this order for every action; the ungated rows come first.
constexpr ExtensionRow kExtensionRows[] = {
    Row<DVFR::CDVFuntionReferenceApp>(Korvane::kKindMenuCommand),
    Row<RavidiDorodur::CExtMenuDBMenu>(Korvane::kKindMenuCommand),
    Row<RavidiDorodur::CExtObjDBControl>(Korvane::kKindParametric),
    Row<RavidiDorodur::CExtObjLink>(Korvane::kKindParametric),
    Row<RavidiDorodur::CExtToolCheckBox>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolDBRenumber>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolDBTools>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolEditBox>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolGroupBox>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolImagePanel>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolImagePopup>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolListBrowser>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolPopup>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolPushButton>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolRadioButton>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolSlider>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolStaticText>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolSwap>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolTab>(Korvane::kKindTool),
    Row<RavidiDorodur::CExtToolTestRun>(Korvane::kKindTool),
    Row<RavidiDorodur::CDBUpdateSupport>(Korvane::kKindUpdateSupport),
    Row<DebugListView::CExtMenuDebugListView>(Korvane::kKindMenuCommand),
    Row<ResourcesCatalogBuilder::CExtMenuResCatalogBuilder>(Korvane::kKindMenuCommand),
    Row<SDKFR::CSDKFuntionReferenceApp>(Korvane::kKindMenuCommand, kGated),
    Row<ShowModules::CExtMenuShowModules>(Korvane::kKindMenuCommand, kGated),
    Row<UnitTestManager::CUnitTestMenuApp>(Korvane::kKindMenuCommand, kGated),
    Row<CListHelpIDsMenuCommand>(Korvane::kKindMenuCommand, kGated),
    Row<CreateTextures::CExtMenuCreateTextures>(Korvane::kKindMenuCommand, kGated),
    Row<CreateTextures::CExtMenuResetTextures>(Korvane::kKindMenuCommand, kGated),
};

// The developer menu commands handed to the host's menu list on registration, in this order.
struct MenuListEntry {
    const KVIID* (*classID)();
    bool gated;
};

constexpr MenuListEntry kMenuList[] = {
    {&ClassIDOf<DebugListView::CExtMenuDebugListView>, false},
    {&ClassIDOf<DVFR::CDVFuntionReferenceApp>, false},
    {&ClassIDOf<ResourcesCatalogBuilder::CExtMenuResCatalogBuilder>, false},
    {&ClassIDOf<SDKFR::CSDKFuntionReferenceApp>, kGated},
    {&ClassIDOf<ShowModules::CExtMenuShowModules>, kGated},
    {&ClassIDOf<UnitTestManager::CUnitTestMenuApp>, kGated},
    {&ClassIDOf<CListHelpIDsMenuCommand>, kGated},
};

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
void FillMenuList(bool gateOn) {
    KCOMPtr<Korvane::IMenuClassIDList> list;
    if (list.Query(Korvane::IID_MenuClassIDList) != kKCOMOk) return;
    for (const MenuListEntry& entry : kMenuList)
        if (!entry.gated || gateOn) list->AddClassID(*entry.classID());
}

int32_t RunEntry(EntryCall& call) {
    InitializeHostSDK(call.callback);
    SetCurrentHostCallback(call.callback);
    ConnectHostSDK();

    // Create and release read the class id and the interface pointer; without them there is
    // nothing to match and nowhere to answer, so neither a row nor the gate is asked.
    const bool needsObject = call.action == kActionCreate || call.action == kActionRelease;
    if (needsObject && (!call.classID || !call.iface)) return kEntryFailed;

    for (const ExtensionRow& row : kExtensionRows)
        if (!row.gated) HandleExtensionAction(row, call);

    const bool gateOn = IsInternalToolsEnabled();

    if (gateOn)
        for (const ExtensionRow& row : kExtensionRows)
            if (row.gated) HandleExtensionAction(row, call);

    if (call.action == kActionRegister) FillMenuList(gateOn);
    if (call.action == kActionCreate && !call.objectMade && call.result == kEntryOk) call.result = kEntryFailed;
    if (call.action == kActionQueryVersion) return kQueryVersionAnswer;
    return call.result;
}

}  // namespace

extern "C" int32_t plugin_module_main(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                                      HostCallbackPtr callback) {
    EntryCall call{action, moduleInfo, classID, iface, callback};
    return CallFromHost(HostEntry::kModuleEntry, kEntryFailed, [&call] { return RunEntry(call); });
}
