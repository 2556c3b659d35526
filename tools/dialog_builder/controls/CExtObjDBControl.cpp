#include "tools/dialog_builder/controls/CExtObjDBControl.h"

namespace RavidiDorodur {

const KVIID* CExtObjDBControl::GetClassID() {
    static constexpr KVIID kClassID = "{220B9D95-16BA-44D4-8570-B4DAF4831300}"_kviid;
    return &kClassID;
}

CExtObjDBControl::CExtObjDBControl(HostCallbackPtr callback) : KVExtensionParametric(callback) {}

CExtObjDBControl::~CExtObjDBControl() = default;

TXString& CExtObjDBControl::GetUniversalName() {
    fUniversalName = "RavidiDorodurControl";
    return fUniversalName;
}

int32_t CExtObjDBControl::QueryExtensionValue() { return 1; }

}  // namespace RavidiDorodur
