/*
 * Registers the node viewer as a host menu command. The extension object supplies the fixed menu
 * definition, class id and universal name, and creates an event sink whose OnExecute runs the list
 * view dialog modally for the whole command.
 */
#include "tools/node_viewer/CExtMenuDebugListView.h"

#include <new>

#include "tools/node_viewer/CListViewDlg.h"

namespace DebugListView {

namespace {
// Title and category: string list 24000, entries 1 and 2; help: TEXT resource 24000.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 24000, 1, 24000, 2, 24000, 16, 0, 0, " "};
}  // namespace

const KVIID* CExtMenuDebugListView::GetClassID() {
    static constexpr KVIID kClassID = "{95FCE1E5-ECAA-4499-B671-240B9DDA7073}"_kviid;
    return &kClassID;
}

CExtMenuDebugListView::CExtMenuDebugListView(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuDebugListView::~CExtMenuDebugListView() = default;

TXString& CExtMenuDebugListView::GetUniversalName() {
    // The name is reassigned on each call and returned by reference to the member, so the
    // reference stays valid as long as the extension object.
    fUniversalName = "DebugListViewEx";
    return fUniversalName;
}

int32_t CExtMenuDebugListView::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuDebugListView::CreateMenuEventSink(IKVUnknown* parent) {
    // With nothrow, a failed allocation hands the host a null sink instead of throwing.
    return new (std::nothrow) CMenuDebugListView_EventSink(parent);
}

CMenuDebugListView_EventSink::CMenuDebugListView_EventSink(IKVUnknown* parent) : KVMenu_EventSink(parent) {}

CMenuDebugListView_EventSink::~CMenuDebugListView_EventSink() = default;

void CMenuDebugListView_EventSink::OnExecute() {
    UI::CListViewDlg dialog;
    dialog.RunLayoutDialog("MenuDebugListView");
}

}  // namespace DebugListView
