/*
 * Implements the unit-test runner's menu command. It returns its class id, a menu definition read
 * by id from resource 11002, the universal name "UnitTestManager", and a new event sink on each
 * request. Executing the sink builds a CUnitTestsDlg, whose constructor lists the registered
 * tests, and runs it with RunTests.
 */
#include "tools/utilities/unit_test_runner/CUnitTestMenuApp.h"

#include <new>

#include "tools/utilities/unit_test_runner/CUnitTestsDlg.h"

namespace UnitTestManager {

namespace {
// Title and category: string list 11002, entries 1 and 3; help: TEXT 11002; created in 15; no
// contextual help.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 11002, 1, 11002, 3, 11002, 15, 0, 0, nullptr};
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

Korvane::Extension::IMenuEventSink* CUnitTestMenuApp::CreateMenuEventSink(IKVUnknown* parent) {
    // With nothrow new, a failed allocation gives the host null instead of throwing.
    return new (std::nothrow) CUnitTestMenu_EventSink(parent);
}

void CUnitTestMenu_EventSink::OnExecute() {
    // The dialog exists only for this execution, so the test list and the report are rebuilt each
    // time the command runs.
    UI::CUnitTestsDlg dialog;
    dialog.RunTests();
}

}  // namespace UnitTestManager
