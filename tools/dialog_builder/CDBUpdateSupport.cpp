#include "tools/dialog_builder/CDBUpdateSupport.h"

namespace RavidiDorodur {

CDBUpdateSupport::CDBUpdateSupport(HostCallbackPtr) {}

CDBUpdateSupport::~CDBUpdateSupport() = default;

void CDBUpdateSupport::OnRefCountZero() {
    if (fHostInterface) fHostInterface->Release();
    fHostInterface = nullptr;
}

}  // namespace RavidiDorodur
