#include "tools/utilities/textures/CExtMenuCreateTextures.h"

namespace CreateTextures {

const KVIID* CExtMenuCreateTextures::GetClassID() {
    static constexpr KVIID kClassID = "{7E4C56FE-393D-4475-AB37-4CD6A768340F}"_kviid;
    return &kClassID;
}

CExtMenuCreateTextures::CExtMenuCreateTextures(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CExtMenuCreateTextures::~CExtMenuCreateTextures() = default;

TXString& CExtMenuCreateTextures::GetUniversalName() {
    fUniversalName = "Create Textures";
    return fUniversalName;
}

int32_t CExtMenuCreateTextures::QueryExtensionValue() { return 1; }

}  // namespace CreateTextures
