#include "tools/utilities/resource_catalog/CExtMenuResCatalogBuilder.h"

namespace ResourcesCatalogBuilder {

const KVIID* CExtMenuResCatalogBuilder::GetClassID() {
    static constexpr KVIID kClassID = "{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}"_kviid;
    return &kClassID;
}

CExtMenuResCatalogBuilder::CExtMenuResCatalogBuilder(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CExtMenuResCatalogBuilder::~CExtMenuResCatalogBuilder() = default;

TXString& CExtMenuResCatalogBuilder::GetUniversalName() {
    fUniversalName = "ResourcesCatalogBuilder";
    return fUniversalName;
}

int32_t CExtMenuResCatalogBuilder::QueryExtensionValue() { return 1; }

}  // namespace ResourcesCatalogBuilder
