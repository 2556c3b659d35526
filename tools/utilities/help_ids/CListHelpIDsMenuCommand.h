// CListHelpIDsMenuCommand: the menu command of the help-ID lister, which scans source trees for
// help ids; an internal tool offered only while the internal-tools gate is on. The module entry
// creates it for its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "sdk/TXString.h"

class CListHelpIDsMenuCommand : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CListHelpIDsMenuCommand(HostCallbackPtr callback);
    ~CListHelpIDsMenuCommand() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};
