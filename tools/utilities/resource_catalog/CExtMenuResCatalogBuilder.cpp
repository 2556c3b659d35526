/*
 * Builds the resource catalog builder's menu command and the event sink that does its work. The
 * command reports a fixed class id and universal name, returns 1 from QueryExtensionValue, and
 * creates a CMenuResCatalogBuilder_EventSink when asked for a sink. On execute, the sink loads the
 * dialog's labels from one strings file, sends them with the resource catalog request, and turns
 * the integer result the host writes back into an alert text from the same strings file.
 */
#include "tools/utilities/resource_catalog/CExtMenuResCatalogBuilder.h"

#include <new>

#include "korvane/ISDK.h"
#include "korvane/ResourceCatalog.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"

namespace ResourcesCatalogBuilder {

namespace {
// Every label and every result message in this file is looked up in this one strings file.
constexpr const char* kStringsFile = "ExtMenuResCatalogBuilder";
constexpr int32_t kTextMode = 2;

// Texts from the strings file; created in 16.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "ExtMenuResCatalogBuilder", "menu_title", "ExtMenuResCatalogBuilder", "menu_category", "ExtMenuResCatalogBuilder", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuResCatalogBuilder::GetClassID() {
    static constexpr KVIID kClassID = "{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}"_kviid;
    return &kClassID;
}

CExtMenuResCatalogBuilder::CExtMenuResCatalogBuilder(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuResCatalogBuilder::~CExtMenuResCatalogBuilder() = default;

TXString& CExtMenuResCatalogBuilder::GetUniversalName() {
    // The name is kept in a member so the returned reference stays valid after the call returns.
    fUniversalName = "ResourcesCatalogBuilder";
    return fUniversalName;
}

int32_t CExtMenuResCatalogBuilder::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuResCatalogBuilder::CreateMenuEventSink(IKVUnknown* parent) {
    // The nothrow form returns null on allocation failure instead of throwing.
    return new (std::nothrow) CMenuResCatalogBuilder_EventSink(parent);
}

// For example, -2 gives "fail_msg2", while any value not listed, such as 7 or -4, gives
// "fail_unknown".
const char* CMenuResCatalogBuilder_EventSink::MessageKeyOf(int32_t result) {
    switch (result) {
        case 1: return "success_msg";
        case 0: return nullptr;
        case -1: return "fail_msg1";
        case -2: return "fail_msg2";
        case -3: return "fail_msg3";
        default: return "fail_unknown";
    }
}

void CMenuResCatalogBuilder_EventSink::OnExecute() {
    ResCatalogBuilderLabels labels;
    labels.dialogTitle = TXResStr(kStringsFile, "dialog_title", kTextMode);
    labels.okLabel = TXResStr(kStringsFile, "ok_label", kTextMode);
    labels.cancelLabel = TXResStr(kStringsFile, "cancel_label", kTextMode);
    labels.rootFolderLabel = TXResStr(kStringsFile, "rootfolder_label", kTextMode);
    labels.chooseButton = TXResStr(kStringsFile, "choose_button", kTextMode);
    labels.libTypeLabel = TXResStr(kStringsFile, "libtype_label", kTextMode);
    labels.rootChooserLabel = TXResStr(kStringsFile, "root_chooserDlg_label", kTextMode);
    labels.menuItems.defaultContent = TXResStr(kStringsFile, "defaultContent_menuitem", kTextMode);
    labels.menuItems.kss = TXResStr(kStringsFile, "kss_menuitem", kTextMode);
    labels.menuItems.packLib = TXResStr(kStringsFile, "packLib_menuitem", kTextMode);
    // The labels are loaded before this check, but without gSDK there is no request and no alert.
    if (!gSDK) return;
    // Starts at 0, so a result the host never writes shows no message.
    int32_t result = 0;
    gSDK->SendHostRequest(Korvane::kRequestResourceCatalog, &labels, &result);
    const char* key = MessageKeyOf(result);
    if (!key) return;
    // The remaining alert arguments are passed as empty texts.
    const TXString empty;
    gSDK->AlertInform(TXResStr(kStringsFile, key, kTextMode), empty, false, empty, empty, empty);
}

}  // namespace ResourcesCatalogBuilder
