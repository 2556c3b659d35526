#include "tools/dialog_builder/CExtToolTestRun.h"

namespace RavidiDorodur {

const KVIID* CExtToolTestRun::GetClassID() {
    static constexpr KVIID kClassID = "{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}"_kviid;
    return &kClassID;
}

CExtToolTestRun::CExtToolTestRun(HostCallbackPtr callback) : KVExtensionTool(callback) {}

CExtToolTestRun::~CExtToolTestRun() = default;

TXString& CExtToolTestRun::GetUniversalName() {
    fUniversalName = "DBTestRun";
    return fUniversalName;
}

int32_t CExtToolTestRun::QueryExtensionValue() { return 1; }

}  // namespace RavidiDorodur
