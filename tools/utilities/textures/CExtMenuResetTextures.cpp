#include "tools/utilities/textures/CExtMenuResetTextures.h"

namespace CreateTextures {

const KVIID* CExtMenuResetTextures::GetClassID() {
    static constexpr KVIID kClassID = "{6E9C496B-A92A-4AB2-9B48-51E01898A0EB}"_kviid;
    return &kClassID;
}

CExtMenuResetTextures::CExtMenuResetTextures(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CExtMenuResetTextures::~CExtMenuResetTextures() = default;

TXString& CExtMenuResetTextures::GetUniversalName() {
    fUniversalName = "Reset Textures";
    return fUniversalName;
}

int32_t CExtMenuResetTextures::QueryExtensionValue() { return 1; }

}  // namespace CreateTextures
