#include "tools/dialog_builder/CExtToolDBRenumber.h"

namespace RavidiDorodur {

const KVIID* CExtToolDBRenumber::GetClassID() {
    static constexpr KVIID kClassID = "{E6359C55-4506-478C-9120-69F6190589FA}"_kviid;
    return &kClassID;
}

CExtToolDBRenumber::CExtToolDBRenumber(HostCallbackPtr callback) : KVExtensionTool(callback) {}

CExtToolDBRenumber::~CExtToolDBRenumber() = default;

TXString& CExtToolDBRenumber::GetUniversalName() {
    fUniversalName = "DBTool";
    return fUniversalName;
}

int32_t CExtToolDBRenumber::QueryExtensionValue() { return 1; }

}  // namespace RavidiDorodur
