#include "tools/dialog_builder/CExtToolDBTools.h"

namespace RavidiDorodur {

const KVIID* CExtToolDBTools::GetClassID() {
    static constexpr KVIID kClassID = "{8C9F6045-E2D1-42C9-BF60-0051752C1E38}"_kviid;
    return &kClassID;
}

CExtToolDBTools::CExtToolDBTools(HostCallbackPtr callback) : KVExtensionTool(callback) {}

CExtToolDBTools::~CExtToolDBTools() = default;

TXString& CExtToolDBTools::GetUniversalName() {
    fUniversalName = "DBTools";
    return fUniversalName;
}

int32_t CExtToolDBTools::QueryExtensionValue() { return 1; }

}  // namespace RavidiDorodur
