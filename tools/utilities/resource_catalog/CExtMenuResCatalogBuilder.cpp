#include "tools/utilities/resource_catalog/CExtMenuResCatalogBuilder.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace ResourcesCatalogBuilder {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "ExtMenuResCatalogBuilder", "menu_title", "ExtMenuResCatalogBuilder", "menu_category", "ExtMenuResCatalogBuilder", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuResCatalogBuilder::GetClassID() {
    static constexpr KVIID kClassID = "{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}"_kviid;
    return &kClassID;
}

CExtMenuResCatalogBuilder::CExtMenuResCatalogBuilder(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuResCatalogBuilder::~CExtMenuResCatalogBuilder() = default;

TXString& CExtMenuResCatalogBuilder::GetUniversalName() {
    fUniversalName = "ResourcesCatalogBuilder";
    return fUniversalName;
}

int32_t CExtMenuResCatalogBuilder::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CExtMenuResCatalogBuilder::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace ResourcesCatalogBuilder
