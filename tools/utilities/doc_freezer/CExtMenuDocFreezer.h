// The document-freezer menu commands: "DocumentFreezer" writes the active document into a frozen
// file the user names, "DocumentFreezerAssert" compares the active document with a frozen file and
// shows each difference, then "Assert Passed!" when nothing differed. Developer tools the module
// entry leaves unregistered; a build that wants them adds their rows to its registration table.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "foundation/tools/IDocumentFreezerAsserter.h"
#include "sdk/TXString.h"

namespace Korvane {
class IFileChooser;
}

namespace TesterFreezer {

class CExtMenuDocFreezer : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuDocFreezer(HostCallbackPtr callback);
    ~CExtMenuDocFreezer() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtMenuDocFreezeAssert : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuDocFreezeAssert(HostCallbackPtr callback);
    ~CExtMenuDocFreezeAssert() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CMenuDocFreezer_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    void OnExecute() override;
};

class CMenuDocFreezeAssert_EventSink : public KVFC::PluginSupport::KVMenu_EventSink,
                                       public KVFC::Tools::IDocumentFreezerAsserter {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    void OnExecute() override;
    // Each difference: an information alert with the message and "source (line)".
    void ReportFailure(const TXString& message, const char* sourceFile, int32_t line) override;
    void ReportMessage(const TXString& message, const char* sourceFile, int32_t line) override;
};

// Both commands' chooser: title, default name "fileName" (the active document's name with ".bin"
// once it was saved), the frozen-file filter and, when the document's file exists, its folder.
void PrepareFrozenFileChooser(Korvane::IFileChooser* chooser, const TXString& title);

}  // namespace TesterFreezer
