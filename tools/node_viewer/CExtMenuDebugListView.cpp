#include "tools/node_viewer/CExtMenuDebugListView.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace DebugListView {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuDebugListView::GetClassID() {
    static constexpr KVIID kClassID = "{95FCE1E5-ECAA-4499-B671-240B9DDA7073}"_kviid;
    return &kClassID;
}

CExtMenuDebugListView::CExtMenuDebugListView(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuDebugListView::~CExtMenuDebugListView() = default;

TXString& CExtMenuDebugListView::GetUniversalName() {
    fUniversalName = "DebugListViewEx";
    return fUniversalName;
}

int32_t CExtMenuDebugListView::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CExtMenuDebugListView::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace DebugListView
