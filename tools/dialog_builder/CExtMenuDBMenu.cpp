/*
 * Defines the builder's menu command: a fixed table of nine items and an event sink that maps the
 * chosen item number onto a matching table of layout command functions. The extension object
 * creates a new sink whenever the host asks for one, using nothrow allocation, so a failed
 * allocation hands the host a null sink instead of throwing.
 */
#include "tools/dialog_builder/CExtMenuDBMenu.h"

#include <iterator>
#include <new>

#include "tools/dialog_builder/LayoutCommands.h"

namespace RavidiDorodur {

namespace {

// Title, category and help of the command; each item's text is an entry of the same list.
const KVFC::PluginSupport::SMenuDefinitionByID kLayoutMenuDefinition = {
    0, 0, 13005, 1, 13005, 2, 13005, 16, 0, 0, nullptr};

// Nine items, then a zero row that ends the list. Their order must match kCommands, since item n
// runs kCommands[n - 1].
const KVFC::PluginSupport::SMenuItemDefinitionByID kItems[] = {
    {13005, 4, 13005, ""}, {13005, 5, 13005, ""},  {13005, 6, 13005, ""},  {13005, 7, 13005, ""},
    {13005, 8, 13005, ""}, {13005, 9, 13005, ""},  {13005, 10, 13005, ""}, {13005, 11, 13005, ""},
    {13005, 12, 13005, ""}, {0, 0, 0, nullptr},
};

// The command of each item, by item number minus one.
void (*const kCommands[])() = {
    static_cast<void (*)()>(&RunLayoutTest), &ShowLayoutProperties, &ResetLayoutControls, &ArrangeLayout, &ShowLayoutControlIDs,
    &ConvertLegacyLayout, &ImportLayoutXML,          &ExportLayoutXML,     &ShowAlertTester,
};

}  // namespace

const KVIID* CExtMenuDBMenu::GetClassID() {
    static constexpr KVIID kClassID = "{6D55780D-8256-4D5B-8F42-126D6ECF662C}"_kviid;
    return &kClassID;
}

CExtMenuDBMenu::CExtMenuDBMenu(HostCallbackPtr callback)
    : KVExtensionMenu(callback, kLayoutMenuDefinition, kItems, 0) {
    fUniversalName.Reserve(30);
}

CExtMenuDBMenu::~CExtMenuDBMenu() = default;

TXString& CExtMenuDBMenu::GetUniversalName() {
    fUniversalName.Clear();
    fUniversalName = "DBMenu";
    return fUniversalName;
}

int32_t CExtMenuDBMenu::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuDBMenu::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CMenuDBMenu_EventSink(parent);
}

CMenuDBMenu_EventSink::CMenuDBMenu_EventSink(IKVUnknown* parent) : KVMenu_EventSink(parent) {}

CMenuDBMenu_EventSink::~CMenuDBMenu_EventSink() = default;

void CMenuDBMenu_EventSink::OnExecute() {
    const Korvane::Extension::MenuChunkInfo* info = GetChunkInfo();
    // Without chunk info there is no chosen item, so nothing runs.
    if (!info) return;
    // Item numbers are 1-based. Choosing item 3 gives index 2, which is ResetLayoutControls. Item
    // 0 or item 10 falls outside the nine entries and is ignored.
    const int32_t index = info->chosenItem - 1;
    if (index < 0 || index >= static_cast<int32_t>(std::size(kCommands))) return;
    RunGuarded(kCommands[index]);
}

}  // namespace RavidiDorodur
