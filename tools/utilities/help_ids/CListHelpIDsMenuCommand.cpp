#include "tools/utilities/help_ids/CListHelpIDsMenuCommand.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "CListHelpIDsMenuCommand", "menu_title", "CListHelpIDsMenuCommand", "menu_category", "CListHelpIDsMenuCommand", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CListHelpIDsMenuCommand::GetClassID() {
    static constexpr KVIID kClassID = "{52298608-BD2E-44A6-9A6B-F25ACF1BB0E8}"_kviid;
    return &kClassID;
}

CListHelpIDsMenuCommand::CListHelpIDsMenuCommand(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CListHelpIDsMenuCommand::~CListHelpIDsMenuCommand() = default;

TXString& CListHelpIDsMenuCommand::GetUniversalName() {
    fUniversalName = "ListHelpIDs";
    return fUniversalName;
}

int32_t CListHelpIDsMenuCommand::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CListHelpIDsMenuCommand::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}
