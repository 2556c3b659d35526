/*
 * Fills and runs the module inspector's main dialog from one table, kLists, which ties each list
 * control to its extension kind, to the CExtensionPropertiesDlg setter for that kind and to the
 * layout name the property dialog runs under. OnInitializeContent fills every list through
 * ForEachExtension. DispatchEvent sends events from those list controls to
 * OpenExtensionProperties, which reads the class id back out of the selected row's text. It sends
 * the export button to ChooseModuleExport, which takes the kind from the shown tab pane and then
 * hands off to ModuleListExport.
 */
#include "tools/utilities/module_inspector/CShowModulesDlg.h"

#include "foundation/tools/CUUID.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVDialogEventArgs.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "foundation/ui/KVTabCtrl.h"
#include "korvane/Extension.h"
#include "korvane/IModuleFunctionList.h"
#include "sdk/TXResStr.h"
#include "tools/utilities/module_inspector/CExtensionPropertiesDlg.h"
#include "tools/utilities/module_inspector/ExtensionKinds.h"
#include "tools/utilities/module_inspector/ModuleListExport.h"

namespace ShowModules {

namespace {

constexpr int32_t kTextMode = 2;

struct SListOfKind {
    int32_t listID;
    int32_t kind;
    void (CExtensionPropertiesDlg::*setter)(const KVIID&);
    const char* runName;
};

constexpr SListOfKind kLists[] = {
    {CShowModulesDlg::kMenuList, kMenuKind, &CExtensionPropertiesDlg::SetMenuExtension, "ShowModuleMenuListBrowser"},
    {CShowModulesDlg::kParametricList, kParametricKind, &CExtensionPropertiesDlg::SetParametricExtension,
     "ShowModuleParamListBrowser"},
    {CShowModulesDlg::kToolList, kToolKind, &CExtensionPropertiesDlg::SetToolExtension, "ShowModuleToolListBrowser"},
    {CShowModulesDlg::kFunctionLibraryList, kFunctionLibraryKind, &CExtensionPropertiesDlg::SetFunctionLibrary,
     "ShowModuleDVFuncListBrowser"},
};

// Returns null for any control that is not one of the four lists; DispatchEvent relies on this to
// tell list events from all others.
const SListOfKind* FindList(int32_t listID) {
    for (const SListOfKind& list : kLists)
        if (list.listID == listID) return &list;
    return nullptr;
}

// The universal name an object of the kind answers.
TXString UniversalNameOf(int32_t kind, IKVUnknown* object) {
    // Script function libraries give their name through an out parameter and are not cast to the
    // IExtension interface the other three kinds share.
    if (kind == kFunctionLibraryKind) {
        TXString name;
        static_cast<Korvane::IModuleFunctionList*>(object)->GetUniversalName(name);
        return name;
    }
    return static_cast<Korvane::Extension::IExtension*>(object)->GetUniversalName();
}

}  // namespace

CShowModulesDlg::CShowModulesDlg() = default;

CShowModulesDlg::~CShowModulesDlg() = default;

bool CShowModulesDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CShowModulesDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    for (const SListOfKind& list : kLists) FillList(list.listID, list.kind);
}

void CShowModulesDlg::FillList(int32_t listID, int32_t kind) {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(listID);
    if (!list) return;
    list->AddColumn(TXIndexedResStr(kStringListID, 39, kTextMode), 200);
    list->AddColumn(TXIndexedResStr(kStringListID, 40, kTextMode), 300);
    list->AddColumn(TXIndexedResStr(kStringListID, 42, kTextMode), 500);
    // Once the host's list is full the extensions left are only counted.
    int64_t notShown = 0;
    // Example: if AddRow first fails on the 5th of 8 extensions, the 6th to 8th are never offered
    // to the list and notShown ends at 4. The walk itself always goes on, because the callback
    // returns true.
    ForEachExtension(kind, [&](const KVIID& id, IKVUnknown* object) {
        const int32_t row = notShown == 0 ? list->AddRow(UniversalNameOf(kind, object), 0) : -1;
        if (row >= 0) {
            // GetSelectedClassID parses this braced text back into a KVIID, so both sides must
            // keep the same form.
            list->GetItem(row, 1).SetItemText(ClassIDText(id, true));
            list->GetItem(row, 2).SetItemText(GetClassModulePath(id));
        } else {
            ++notShown;
        }
        return true;
    });
    KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(notShown);
}

void CShowModulesDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    if (FindList(controlID)) OpenExtensionProperties(controlID, eventArgs);
    else if (controlID == kExportButton) ChooseModuleExport();
}

bool CShowModulesDlg::GetSelectedClassID(int32_t listID, KVIID& classID) {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(listID);
    if (!list) return false;
    const int32_t row = list->GetFirstSelectedRow();
    if (row == -1) return false;
    const TXString text = list->GetItem(row, 1).GetItemText();
    Win::GUID guid;
    KVFC::Tools::CUUID(text).GetGUID(guid);
    classID = KVIID(guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                    guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return true;
}

void CShowModulesDlg::OpenExtensionProperties(int32_t listID, KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    // Only events whose item id is negated, which marks an activated row, open properties; every
    // other list event is ignored.
    if (!eventArgs.HasNegativeItemID()) return;
    const SListOfKind* list = FindList(listID);
    KVIID classID;
    if (!list || !GetSelectedClassID(listID, classID)) return;
    // The dialog lives on the stack, so its destructor releases whatever the setter kept once
    // RunLayoutDialog returns.
    CExtensionPropertiesDlg properties;
    (properties.*(list->setter))(classID);
    properties.RunLayoutDialog(list->runName);
}

int32_t CShowModulesDlg::GetShownKind() {
    KVFC::KVUI::KVTabCtrl* tab = GetTabCtrlByID(kTabControl);
    // Panes are numbered from 20 in kind order, so pane 22 gives kind 2, the tools. Any pane
    // outside 20 to 23, or a missing tab control, gives -1.
    const int32_t kind = tab ? tab->GetSelectedPaneID() - kFirstPaneID : -1;
    return kind >= 0 && kind < kKindCount ? kind : -1;
}

void CShowModulesDlg::ChooseModuleExport() {
    const int32_t kind = GetShownKind();
    // Every other kind, -1 included, goes straight to the list export; for -1 that writes a file
    // with no header and no default name.
    if (kind != kToolKind) {
        ExportModuleLists(kind);
        return;
    }
    const int16_t answer = KVFC::KVUI::AlertQuestion("Export Tools list or Tools images?", TXString(), 1, "Export List",
                                                     "Cancel", "Export Images", TXString());
    // Any answer but the two export buttons, Cancel included, does nothing.
    if (answer == KVFC::KVUI::kAlertOK) ExportModuleLists(kind);
    else if (answer == KVFC::KVUI::kAlertFirstExtra) ExportToolIcons();
}

}  // namespace ShowModules
