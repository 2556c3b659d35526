// CExtMenuDebugListView: the menu command of the document node viewer, which shows the host
// document's node tree, finds nodes and edits a node's fields. The module entry creates it for its
// class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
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

}  // namespace DebugListView
