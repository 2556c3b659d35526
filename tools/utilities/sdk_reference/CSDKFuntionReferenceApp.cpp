#include "tools/utilities/sdk_reference/CSDKFuntionReferenceApp.h"

namespace SDKFR {

const KVIID* CSDKFuntionReferenceApp::GetClassID() {
    static constexpr KVIID kClassID = "{7588B94A-732A-4FFA-B929-23E3C937872F}"_kviid;
    return &kClassID;
}

CSDKFuntionReferenceApp::CSDKFuntionReferenceApp(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CSDKFuntionReferenceApp::~CSDKFuntionReferenceApp() = default;

TXString& CSDKFuntionReferenceApp::GetUniversalName() {
    fUniversalName = "SDKFuntionReferenceMenu";
    return fUniversalName;
}

int32_t CSDKFuntionReferenceApp::QueryExtensionValue() { return 1; }

}  // namespace SDKFR
