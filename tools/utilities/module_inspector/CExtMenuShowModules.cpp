#include "tools/utilities/module_inspector/CExtMenuShowModules.h"

namespace ShowModules {

const KVIID* CExtMenuShowModules::GetClassID() {
    static constexpr KVIID kClassID = "{C63BAE8A-71EE-4FE3-B269-32BE86021732}"_kviid;
    return &kClassID;
}

CExtMenuShowModules::CExtMenuShowModules(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CExtMenuShowModules::~CExtMenuShowModules() = default;

TXString& CExtMenuShowModules::GetUniversalName() {
    fUniversalName = "ShowModulesMenu";
    return fUniversalName;
}

int32_t CExtMenuShowModules::QueryExtensionValue() { return 1; }

}  // namespace ShowModules
