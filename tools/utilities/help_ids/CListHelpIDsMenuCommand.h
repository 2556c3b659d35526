// CListHelpIDsMenuCommand: the menu command of the help-ID lister, an internal tool offered only
// while the internal-tools gate is on. Its sink asks for an output file, scans the two source
// trees below the application folder ("../../../Source" and "../../../../IP Source") for dialog
// runs and contextual help with quoted identifiers, and writes one tab-separated line per place
// found. The module entry creates the command for its class id and deletes it when the host hands
// it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "korvane/Extension.h"
#include "sdk/KCOM.h"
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

// The command's sink: a bare implementation of the host's menu event-sink interface holding one
// reference on its extension. It acts on the execute message only and answers 0 to every message.
class CListHelpIDsMenuCommand_EventSink : public KCOMImpl<Korvane::Extension::IMenuEventSink> {
public:
    explicit CListHelpIDsMenuCommand_EventSink(IKVUnknown* parent) : KCOMImpl(parent) {}

    int32_t Event(Korvane::Extension::MenuMessage* message) override;

private:
    // The command: chooser, the two scans, the list file, the closing alerts and request 522.
    void ListHelpIDs();
};
