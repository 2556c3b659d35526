#include "tools/function_reference/CDVFuntionReferenceApp.h"

namespace DVFR {

const KVIID* CDVFuntionReferenceApp::GetClassID() {
    static constexpr KVIID kClassID = "{99C9413D-CF83-4CD6-BC88-B5A14E25686A}"_kviid;
    return &kClassID;
}

CDVFuntionReferenceApp::CDVFuntionReferenceApp(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CDVFuntionReferenceApp::~CDVFuntionReferenceApp() = default;

TXString& CDVFuntionReferenceApp::GetUniversalName() {
    fUniversalName = "DVFuntionReferenceMenu";
    return fUniversalName;
}

int32_t CDVFuntionReferenceApp::QueryExtensionValue() { return 1; }

}  // namespace DVFR
