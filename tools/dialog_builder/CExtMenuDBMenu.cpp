#include "tools/dialog_builder/CExtMenuDBMenu.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace RavidiDorodur {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 13005, 1, 13005, 2, 13005, 16, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuDBMenu::GetClassID() {
    static constexpr KVIID kClassID = "{6D55780D-8256-4D5B-8F42-126D6ECF662C}"_kviid;
    return &kClassID;
}

CExtMenuDBMenu::CExtMenuDBMenu(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuDBMenu::~CExtMenuDBMenu() = default;

TXString& CExtMenuDBMenu::GetUniversalName() {
    fUniversalName = "DBMenu";
    return fUniversalName;
}

int32_t CExtMenuDBMenu::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CExtMenuDBMenu::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace RavidiDorodur
