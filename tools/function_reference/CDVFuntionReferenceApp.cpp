#include "tools/function_reference/CDVFuntionReferenceApp.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace DVFR {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 11000, 1, 11000, 3, 11000, 15, 0, 0, nullptr};
}  // namespace

const KVIID* CDVFuntionReferenceApp::GetClassID() {
    static constexpr KVIID kClassID = "{99C9413D-CF83-4CD6-BC88-B5A14E25686A}"_kviid;
    return &kClassID;
}

CDVFuntionReferenceApp::CDVFuntionReferenceApp(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CDVFuntionReferenceApp::~CDVFuntionReferenceApp() = default;

TXString& CDVFuntionReferenceApp::GetUniversalName() {
    fUniversalName = "DVFuntionReferenceMenu";
    return fUniversalName;
}

int32_t CDVFuntionReferenceApp::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CDVFuntionReferenceApp::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace DVFR
