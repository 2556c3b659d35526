#include "tools/utilities/sdk_reference/CSDKFuntionReferenceApp.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace SDKFR {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "CSDKFuntionReferenceApp", "menu_title", "CSDKFuntionReferenceApp", "menu_category", "CSDKFuntionReferenceApp", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CSDKFuntionReferenceApp::GetClassID() {
    static constexpr KVIID kClassID = "{7588B94A-732A-4FFA-B929-23E3C937872F}"_kviid;
    return &kClassID;
}

CSDKFuntionReferenceApp::CSDKFuntionReferenceApp(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CSDKFuntionReferenceApp::~CSDKFuntionReferenceApp() = default;

TXString& CSDKFuntionReferenceApp::GetUniversalName() {
    fUniversalName = "SDKFuntionReferenceMenu";
    return fUniversalName;
}

int32_t CSDKFuntionReferenceApp::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CSDKFuntionReferenceApp::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace SDKFR
