#include "tools/utilities/unit_test_runner/CUnitTestMenuApp.h"

namespace UnitTestManager {

const KVIID* CUnitTestMenuApp::GetClassID() {
    static constexpr KVIID kClassID = "{DDF2A1CD-03A8-4AF1-9DC3-97375CA28820}"_kviid;
    return &kClassID;
}

CUnitTestMenuApp::CUnitTestMenuApp(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CUnitTestMenuApp::~CUnitTestMenuApp() = default;

TXString& CUnitTestMenuApp::GetUniversalName() {
    fUniversalName = "UnitTestManager";
    return fUniversalName;
}

int32_t CUnitTestMenuApp::QueryExtensionValue() { return 1; }

}  // namespace UnitTestManager
