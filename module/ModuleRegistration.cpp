// Quillbox's registration table: one row per extension class of the tools, and the developer
// menu list. The entry the host calls runs the SDK's generic entry over them.

#include "korvane/ModuleEntry.h"
#include "sdk/ModuleEntry.h"
#include "sdk/ModuleRegistration.h"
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

// The ungated rows come first.
constexpr ExtensionRow kExtensionRows[] = {
    ExtensionRowOf<DVFR::CDVFuntionReferenceApp>(Korvane::kKindMenuCommand),
    ExtensionRowOf<RavidiDorodur::CExtMenuDBMenu>(Korvane::kKindMenuCommand),
    ExtensionRowOf<RavidiDorodur::CExtObjDBControl>(Korvane::kKindParametric),
    ExtensionRowOf<RavidiDorodur::CExtObjLink>(Korvane::kKindParametric),
    ExtensionRowOf<RavidiDorodur::CExtToolCheckBox>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolDBRenumber>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolDBTools>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolEditBox>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolGroupBox>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolImagePanel>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolImagePopup>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolListBrowser>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolPopup>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolPushButton>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolRadioButton>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolSlider>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolStaticText>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolSwap>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolTab>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CExtToolTestRun>(Korvane::kKindTool),
    ExtensionRowOf<RavidiDorodur::CDBUpdateSupport>(Korvane::kKindUpdateSupport),
    ExtensionRowOf<DebugListView::CExtMenuDebugListView>(Korvane::kKindMenuCommand),
    ExtensionRowOf<ResourcesCatalogBuilder::CExtMenuResCatalogBuilder>(Korvane::kKindMenuCommand),
    ExtensionRowOf<SDKFR::CSDKFuntionReferenceApp>(Korvane::kKindMenuCommand, kGatedExtension),
    ExtensionRowOf<ShowModules::CExtMenuShowModules>(Korvane::kKindMenuCommand, kGatedExtension),
    ExtensionRowOf<UnitTestManager::CUnitTestMenuApp>(Korvane::kKindMenuCommand, kGatedExtension),
    ExtensionRowOf<CListHelpIDsMenuCommand>(Korvane::kKindMenuCommand, kGatedExtension),
    ExtensionRowOf<CreateTextures::CExtMenuCreateTextures>(Korvane::kKindMenuCommand, kGatedExtension),
    ExtensionRowOf<CreateTextures::CExtMenuResetTextures>(Korvane::kKindMenuCommand, kGatedExtension),
};

// The developer menu list, with the ungated entries first. It names some of the kKindMenuCommand
// rows above, in its own order: CExtMenuDBMenu and both texture commands have rows but no entry
// here. Each class listed carries the same kGatedExtension flag as its row in kExtensionRows. For
// example, SDKFR::CSDKFuntionReferenceApp is gated in both tables, and
// DebugListView::CExtMenuDebugListView is ungated in both, so a gate given to a class in one table
// is matched in the other.
constexpr MenuListEntry kMenuList[] = {
    MenuListEntryOf<DebugListView::CExtMenuDebugListView>(),
    MenuListEntryOf<DVFR::CDVFuntionReferenceApp>(),
    MenuListEntryOf<ResourcesCatalogBuilder::CExtMenuResCatalogBuilder>(),
    MenuListEntryOf<SDKFR::CSDKFuntionReferenceApp>(kGatedExtension),
    MenuListEntryOf<ShowModules::CExtMenuShowModules>(kGatedExtension),
    MenuListEntryOf<UnitTestManager::CUnitTestMenuApp>(kGatedExtension),
    MenuListEntryOf<CListHelpIDsMenuCommand>(kGatedExtension),
};

// Both tables go into one constant registration, built at compile time. Because they sit in the
// anonymous namespace, the tables and this registration have internal linkage. The host reaches
// them only through plugin_module_main below. Adding an extension means adding a row to
// kExtensionRows, and for a developer menu command also an entry to kMenuList.
constexpr ModuleRegistration kRegistration{kExtensionRows, kMenuList};

}  // namespace

// The entry the host calls. extern "C" keeps the name unmangled so the host can look it up by
// exactly this name. That means the name and the parameter list stay as they are. The int32_t
// result is whatever RunModuleEntry returns for the call.
extern "C" int32_t plugin_module_main(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                                      HostCallbackPtr callback) {
    // This entry does no work of its own. All five arguments go unchanged to RunModuleEntry along
    // with kRegistration, so how each action is answered is decided there from the two tables.
    return RunModuleEntry(kRegistration, action, moduleInfo, classID, iface, callback);
}
