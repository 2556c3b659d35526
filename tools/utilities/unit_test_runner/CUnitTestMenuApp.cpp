#include "tools/utilities/unit_test_runner/CUnitTestMenuApp.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace UnitTestManager {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "CUnitTestMenuApp", "menu_title", "CUnitTestMenuApp", "menu_category", "CUnitTestMenuApp", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CUnitTestMenuApp::GetClassID() {
    static constexpr KVIID kClassID = "{DDF2A1CD-03A8-4AF1-9DC3-97375CA28820}"_kviid;
    return &kClassID;
}

CUnitTestMenuApp::CUnitTestMenuApp(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CUnitTestMenuApp::~CUnitTestMenuApp() = default;

TXString& CUnitTestMenuApp::GetUniversalName() {
    fUniversalName = "UnitTestManager";
    return fUniversalName;
}

int32_t CUnitTestMenuApp::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CUnitTestMenuApp::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace UnitTestManager
