#include "tools/dialog_builder/CExtMenuDBMenu.h"

namespace RavidiDorodur {

const KVIID* CExtMenuDBMenu::GetClassID() {
    static constexpr KVIID kClassID = "{6D55780D-8256-4D5B-8F42-126D6ECF662C}"_kviid;
    return &kClassID;
}

CExtMenuDBMenu::CExtMenuDBMenu(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CExtMenuDBMenu::~CExtMenuDBMenu() = default;

TXString& CExtMenuDBMenu::GetUniversalName() {
    fUniversalName = "DBMenu";
    return fUniversalName;
}

int32_t CExtMenuDBMenu::QueryExtensionValue() { return 1; }

}  // namespace RavidiDorodur
