// What the simulated host does with the extension objects a module makes for it. It makes an
// extension through the module's entry by class id, asks it by interface id for its event sinks
// and providers, sends it the menu, tool and plug-in object messages, and lets go of everything
// in the host's order: the sinks first, then the extension, so no sink outlives the extension's
// last reference and none is used after it. Texts of the module's TXStrings are read through the
// layout the two share, as the host does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimHost.h"
#include "korvane/Extension.h"
#include "korvane/ExtensionMessages.h"

class TXString;
class TXStringArray;

namespace KorvaneSim {

// The text of a module's TXString, and of each element of a module's TXStringArray.
std::string ModuleStringText(const TXString& text);
std::vector<std::string> ModuleStringArrayTexts(const TXStringArray& array);

// The universal name the extension answers.
std::string UniversalNameOf(Korvane::Extension::IExtension* extension);

// Makes an object of a registered extension class (menu command, tool or plug-in object), asks
// its universal name and lets it go again; nothing when the module makes no object.
std::optional<std::string> QueryUniversalName(SimHost& host, const KVIID& classID);

// Back to a fresh host side of extension hosting: the tool host and the plug-in library
// routines. Runs with every host reset.
void ResetExtensionHosting();

// One extension the host made, with every sink and provider it was handed.
class SimExtension {
public:
    // Makes the extension (one host reference); Valid() tells whether the module made one.
    SimExtension(SimHost& host, const KVIID& classID);
    // Releases every answer in reverse order, then the extension.
    ~SimExtension();
    SimExtension(const SimExtension&) = delete;
    SimExtension& operator=(const SimExtension&) = delete;

    bool Valid() const { return fExtension != nullptr; }
    Korvane::Extension::IExtension* Extension() const { return fExtension; }
    std::string UniversalName() const { return UniversalNameOf(fExtension); }

    // Asks for a sink or provider by id. A non-null answer is kept and released once when the
    // extension goes; the same object asked for again is released once per answer.
    Korvane::Extension::IEventSink* AskSink(const KVIID& iid);

    // The kind's own sink, asked for on first use; null when the extension gives none.
    Korvane::Extension::IMenuEventSink* MenuSink();
    Korvane::Extension::IToolEventSink* ToolSink();
    Korvane::Extension::IParametricEventSink* ParametricSink();

    // One message to the kind's sink; nullopt when there is no sink.
    std::optional<int32_t> SendMenu(Korvane::Extension::MenuMessage& message);
    std::optional<int32_t> SendTool(Korvane::Extension::ToolMessage& message);
    std::optional<int32_t> SendParametric(Korvane::Extension::ParametricMessage& message);

    // The host choosing the command (1-based item, 0 for the command itself): it asks whether the
    // command is enabled and, unless the answer is "disabled", executes it.
    struct MenuRun {
        int32_t enabledAnswer = 0;
        std::optional<int32_t> executeAnswer;  // none when the command was disabled
    };
    std::optional<MenuRun> RunMenuCommand(int16_t item);

    // The items of a menu command's chunk (texts), through its chunk provider.
    std::vector<std::string> MenuItems();

private:
    Korvane::Extension::IExtension* fExtension = nullptr;
    std::vector<Korvane::Extension::IEventSink*> fAnswers;
    Korvane::Extension::IEventSink* fMenuSink = nullptr;
    Korvane::Extension::IEventSink* fToolSink = nullptr;
    Korvane::Extension::IEventSink* fParametricSink = nullptr;
};

// The registration of the menu command whose universal name is `name`; null when none.
const SimRegistration* FindMenuCommand(SimHost& host, const std::string& name);

}  // namespace KorvaneSim
