#include "tools/dialog_builder/CDBUpdateSupport.h"

namespace RavidiDorodur {

CDBUpdateSupport::CDBUpdateSupport(HostCallbackPtr) {}

CDBUpdateSupport::~CDBUpdateSupport() = default;

bool CDBUpdateSupport::Init(Korvane::Extension::IObjUpdateSupportContext* context) {
    return context && context->AcceptNotification(Korvane::Extension::kNotificationSelectionChanged);
}

void CDBUpdateSupport::OnRefCountZero() {
    if (fHostInterface) fHostInterface->Release();
    fHostInterface = nullptr;
}

}  // namespace RavidiDorodur
