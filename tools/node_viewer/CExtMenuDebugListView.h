// CExtMenuDebugListView: the menu command "DebugListViewEx" of the document node viewer, which
// shows the host document's node tree, finds nodes and edits a node's fields; and its event sink,
// which runs the viewer's dialog for the whole command. The module entry creates the command for
// its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "sdk/TXString.h"

namespace DebugListView {

class CExtMenuDebugListView : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuDebugListView(HostCallbackPtr callback);
    ~CExtMenuDebugListView() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CMenuDebugListView_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    explicit CMenuDebugListView_EventSink(IKVUnknown* parent);
    ~CMenuDebugListView_EventSink() override;

    // Runs the node viewer; nothing in the document changes but what its node data dialog writes.
    void OnExecute() override;
};

}  // namespace DebugListView
