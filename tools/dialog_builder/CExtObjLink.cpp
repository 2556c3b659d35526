#include "tools/dialog_builder/CExtObjLink.h"

namespace RavidiDorodur {

const KVIID* CExtObjLink::GetClassID() {
    static constexpr KVIID kClassID = "{2935AB3E-30CD-422B-A08E-AF76F3205F84}"_kviid;
    return &kClassID;
}

CExtObjLink::CExtObjLink(HostCallbackPtr callback) : KVExtensionParametric(callback) {}

CExtObjLink::~CExtObjLink() = default;

TXString& CExtObjLink::GetUniversalName() {
    fUniversalName = "Ravidi Dorodur Link";
    return fUniversalName;
}

int32_t CExtObjLink::QueryExtensionValue() { return 1; }

}  // namespace RavidiDorodur
