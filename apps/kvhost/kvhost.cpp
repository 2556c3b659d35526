// kvhost: the command-line host. Loads a built module into the simulated host with dlopen,
// connects it as the host would (registration through the module's entry) and runs one command
// on it. Every command ends by checking that the module handed back every object the host made
// and left no block in the host partition.

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ReferenceCommands.h"
#include "NodeCommands.h"
#include "SimDialogLayouts.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimDravel.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimPluginObjects.h"
#include "SimRecords.h"
#include "BuilderCppCommands.h"
#include "CommandLine.h"
#include "Session.h"
#include "BuilderCommands.h"
#include "BuilderScriptCommands.h"
#include "ToolCommands.h"
#include "UtilityCommands.h"
#include "CommandLayer.h"
#include "ExitRule.h"
#include "sdk/HXObjectIdentity.h"
#include "korvane/ExtensionMessages.h"
#include "korvane/ModuleEntry.h"
#include "win/WindowStandIn.h"

namespace {

constexpr const char* kVersion = "0.1.0";

using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostExit::kUsage;

using KorvaneSim::SimHost;
using KorvaneSim::SimModule;
using Args = std::span<const std::string>;
using KvhostCommandLine::CommandLine;
using KvhostCommandLine::ParseNumber;

// ---- commands ------------------------------------------------------------------------------

struct Session {
    SimHost& host;
    SimModule* module;  // the first module loaded
    const KvhostTools::ToolOptions* tools = nullptr;
    const KvhostBuilder::BuilderOptions* builder = nullptr;
    bool layoutRefused = false;  // `dialog` could not make its dialog, so it ran no script
    // --dump-document: a command that deletes what it made prints the dump before, and clears this.
    bool dumpDocument = false;
    const UtilityCommands::Options* utility = nullptr;
};

struct KindGroup {
    const KVIID* kind;
    const char* title;
    bool named;  // objects of the kind are extensions and answer a universal name
};

constexpr KindGroup kKindGroups[] = {
    {&Korvane::kKindMenuCommand, "Menu commands", true},
    {&Korvane::kKindTool, "Tools", true},
    {&Korvane::kKindParametric, "Plug-in objects", true},
    {&Korvane::kKindUpdateSupport, "Update support", false},
};

bool IsKnownKind(const KVIID& kind) {
    for (const KindGroup& group : kKindGroups)
        if (*group.kind == kind) return true;
    return false;
}

int RunList(Session& session, Args) {
    SimHost& host = session.host;
    std::printf("Module: %s\n", session.module->path.c_str());
    std::printf("Registrations: %zu\n", host.Registrations().size());
    for (const KindGroup& group : kKindGroups) {
        auto registrations = host.RegistrationsOfKind(*group.kind);
        std::printf("\n%s (%zu)\n", group.title, registrations.size());
        for (const auto& registration : registrations) {
            std::string id = registration.classID.ToString();
            if (group.named) {
                std::string name = KorvaneSim::QueryUniversalName(host, registration.classID).value_or("(not created)");
                std::printf("  %s  %s\n", id.c_str(), name.c_str());
            } else {
                std::printf("  %s\n", id.c_str());
            }
        }
    }
    bool otherKinds = false;
    for (const auto& registration : host.Registrations()) {
        if (IsKnownKind(registration.kindID)) continue;
        if (!otherKinds) std::printf("\nOther kinds\n");
        otherKinds = true;
        std::printf("  %s  kind %s\n", registration.classID.ToString().c_str(),
                    registration.kindID.ToString().c_str());
    }
    const auto& menuList = host.MenuClassIDs();
    std::printf("\nMenu list (%zu)\n", menuList.size());
    for (const KVIID& id : menuList) std::printf("  %s\n", id.ToString().c_str());
    return kOk;
}

// Runs a menu command as the host does when the user chooses it: asks whether it is enabled and,
// unless it is not, executes it through its event sink.
int RunMenu(Session& session, Args args) {
    SimHost& host = session.host;
    const std::string& name = args[0];
    int16_t item = 0;
    if (args.size() > 1) {
        char* end = nullptr;
        const long value = std::strtol(args[1].c_str(), &end, 10);
        if (args[1].empty() || *end != '\0' || value < 0 || value > INT16_MAX) {
            return KvhostExit::Error(kUsage, "'" + args[1] + "' is not a menu item number");
        }
        item = static_cast<int16_t>(value);
    }
    const KvhostCommand::MenuCommandRun menu = KvhostCommand::RunMenuCommand(host, name, item);
    if (!menu.registration) {
        return KvhostExit::Error(kFailure, "no menu command named '" + name + "'");
    }
    const auto& run = menu.answers;
    if (!run) {
        return KvhostExit::Error(kFailure, "'" + name + "' gives no event sink");
    }
    std::printf("Menu command: %s  %s\n", name.c_str(), menu.registration->classID.ToString().c_str());
    std::printf("Item: %d\n", item);
    std::printf("Enabled: %s (%d)\n", run->enabledAnswer == Korvane::Extension::kMenuItemDisabled ? "no" : "yes",
                run->enabledAnswer);
    if (run->executeAnswer)
        std::printf("Executed: %d\n", *run->executeAnswer);
    else
        std::printf("Executed: no\n");
    return kOk;
}

// kvhost's own dialog handler: OK and Cancel close the dialog, every other event keeps it open.
void KvhostDialogHandler(int32_t, int32_t* item, void*, void*) {
    if (*item != 1 && *item != 2) *item = 0;
}

// Runs a layout file headlessly with kvhost's own handler and prints its dump. Without a script
// of the user's, kvhost's own presses Cancel.
int RunDialog(Session& session, Args args) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    const int32_t dialog = KorvaneSim::LoadDialogLayoutFile(args[0]);
    if (!dialog) {
        for (const std::string& message : dialogs.TakeMessages()) KvhostExit::ErrorLine(message);
        session.layoutRefused = true;
        return kFailure;
    }
    if (dialogs.QueuedScripts() == 0) dialogs.QueueScript(KorvaneSim::SimDialogScript().Cancel());
    dialogs.Run(dialog, &KvhostDialogHandler, nullptr, "kvhost");
    return kOk;
}

// Runs a script file in the host's interpreter and prints its dialog calls; the dialogs' dumps
// follow. A run that fails prints its errors and fails the command.
int RunDravel(Session&, Args args) {
    // Read to the end or refused: a folder opens as a stream that reads nothing.
    std::string text;
    if (!KorvaneSim::ReadWholeFile(args[0], text)) {
        return KvhostExit::Error(kUsage, "cannot read the script '" + args[0] + "'");
    }
    KorvaneSim::SimDravel& dravel = KorvaneSim::GetDravel();
    const int32_t result = dravel.RunScript(text, args[0]);
    std::printf("Calls\n%s", dravel.CallLogText().c_str());
    for (const std::string& error : dravel.Errors()) KvhostExit::ErrorLine(error);
    if (result == 0) return kOk;
    return KvhostExit::Error(kFailure, "the script failed with " + std::to_string(result));
}

// Places a plug-in object as the host does when the user places one (selector 371), delivers its
// recalculation, prints its parameter record and members (and the document, with the object in
// it, for --dump-document), and deletes it again.
int RunObject(Session& session, Args args) {
    const std::string& name = args[0];
    double values[3] = {0, 0, 0};
    for (size_t i = 1; i < args.size(); ++i) {
        if (!ParseNumber(args[i], values[i - 1])) {
            return KvhostExit::Error(kUsage, "'" + args[i] + "' is not a number");
        }
    }
    if (args.size() == 2) {
        return KvhostExit::Error(kUsage, "give both X and Y");
    }
    using CreateFn = hx::HostFn<hx::rows::CreateCustomObject>;
    auto create = reinterpret_cast<CreateFn>(session.host.Lookup(hx::rows::CreateCustomObject::kSelector));
    unsigned char pascal[256];
    const size_t length = std::min<size_t>(name.size(), 255);
    pascal[0] = static_cast<unsigned char>(length);
    std::memcpy(pascal + 1, name.data(), length);
    const WorldPt at{values[1], values[0]};
    QNObjectHandle object = create ? create(pascal, &at, values[2], 1) : nullptr;
    if (!object) {
        return KvhostExit::Error(kFailure, "no plug-in object named '" + name + "'");
    }
    KorvaneSim::SimPluginObjects& objects = KorvaneSim::GetPluginObjects();
    objects.DrainRecalculations();
    const KorvaneSim::SimPluginObject* entry = objects.Find(object);
    KorvaneSim::SimRecords& records = KorvaneSim::GetRecords();
    const KorvaneSim::SimDrawObject* record = records.Record(objects.ParameterRecord(object));
    const KorvaneSim::SimFormat* format = record ? records.Format(record->definition) : nullptr;
    std::printf("Plug-in object: %s at (%g, %g), %g degrees\n", name.c_str(), values[0], values[1], values[2]);
    std::printf("Recalculated: %d\n", entry ? entry->recalculations : 0);
    const size_t count = format ? format->fields.size() : 0;
    std::printf("Parameters (%zu)\n", count);
    for (size_t i = 0; i < count && i < record->values.size(); ++i)
        std::printf("  %s  %d  %s\n", format->fields[i].name.c_str(), format->fields[i].fieldType,
                    record->values[i].DisplayText().c_str());
    const std::vector<QNObjectHandle> members = objects.MadeMembers(object);
    std::printf("Members (%zu)\n", members.size());
    for (QNObjectHandle member : members) {
        const KorvaneSim::SimDrawObject* found = KorvaneSim::GetDocument().Find(member);
        std::printf("  type %d\n", found ? found->type : 0);
    }
    if (session.dumpDocument) {
        std::fputs(KorvaneSim::GetDocument().Dump().c_str(), stdout);
        session.dumpDocument = false;
    }
    objects.Delete(object);
    int result = kOk;
    if (objects.Count() != 0) {
        result = KvhostExit::Error(kFailure, std::to_string(objects.Count()) + " plug-in object(s) left in the document");
    }
    if (records.LiveInterfaces() != 0) {
        result = KvhostExit::Error(kFailure, std::to_string(records.LiveInterfaces()) + " record interface(s) not released");
    }
    return result;
}

int RunReference(Session& session, Args args) { return RunReferenceCommand(session.host, args); }
int RunSdkRefCommand(Session& session, Args args) {
    return KvhostTools::RunSdkRef(session.host, std::vector<std::string>(args.begin(), args.end()), *session.tools);
}

int RunModulesCommand(Session& session, Args) { return KvhostTools::RunModules(session.host, *session.tools); }

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    size_t minArgs;
    size_t maxArgs;
    int (*run)(Session&, Args);
    bool needsModule = true;
};

// What stands before a command of each kind in the synopsis.
constexpr const char* kModuleSynopsis = "kvhost --module PATH [--script FILE] [--answer N]... [--png FILE] [--dpi N]";
constexpr const char* kDialogSynopsis = "kvhost [--script FILE] [--png FILE] [--dpi N]";

constexpr Command kCommands[] = {
    {"list", "list",
     "lists the registered extensions by kind with their class ids and universal\n"
     "                    names, then the class ids of the developer menu list (the default)",
     0, 0, &RunList},
    {"menu", "menu NAME [ITEM]",
     "runs the menu command with that universal name through its event sink\n"
     "                    (ITEM: its 1-based menu item; 0 or none for the command itself)",
     1, 2, &RunMenu},
    {"dialog", "dialog PATH",
     "runs the layout file PATH with kvhost's own handler (OK and Cancel close it)\n"
     "                    and prints the dialog's dump",
     1, 1, &RunDialog, false},
    {"dravel", "dravel FILE",
     "runs the script FILE in the host's interpreter, prints its dialog calls\n"
     "                    (one JSON line each) and the dialogs' dumps",
     1, 1, &RunDravel, false},
    {"object", "object NAME [X Y [ANGLE]]",
     "places the plug-in object with that universal name, delivers its\n"
     "                    recalculation, prints its parameters and members, and deletes it",
     1, 4, &RunObject},
    {"reference", kReferenceUsage, kReferenceSummary, 1, 2, &RunReference},
    {"nodes", "nodes [--expand all|DEPTH] [--find CRITERION]",
     "runs DebugListViewEx: opens its lists, finds a node, prints the rows as drawn\n"
     "                    and the info pane",
     0, 0, [](Session& session, Args) { return KvhostNodes::RunNodes(session.host); }},
    {"node-data", "node-data --find CRITERION [--set FIELD=VALUE] [--reset]",
     "runs DebugListViewEx: finds a node, prints its node data rows, edits one\n"
     "                    (its question answered yes) and resets the node",
     0, 0, [](Session& session, Args) { return KvhostNodes::RunNodeData(session.host); }},
    {"sdk-ref", "sdk-ref HEADER", "", 1, 1, &RunSdkRefCommand},
    {"modules", "modules", "", 0, 0, &RunModulesCommand},
    {"session", "session SCRIPT [--out-dir DIR]",
     "runs the dialog layout builder's session SCRIPT (one verb a line: layer,\n"
     "                    place, reset, button, script, answer, select, dump, render, tool,\n"
     "                    menu, file); pictures go into DIR, else beside the dump",
     1, 1, [](Session& s, Args a) { return RunBuilderSession(s.host, s.module, a[0], s.builder->outDir); }},
    // The developer utilities (UtilityCommands.h); their usage lines come from there.
    {"unit-tests", "unit-tests", "", 0, 0,
     [](Session& s, Args a) { return UtilityCommands::RunUnitTests(s.host, {a.begin(), a.end()}, *s.utility); }},
    {"help-ids", "help-ids", "", 0, 0,
     [](Session& s, Args a) { return UtilityCommands::RunHelpIDs(s.host, {a.begin(), a.end()}, *s.utility); }},
    {"textures", "textures create IMAGE...|reset", "", 1, SIZE_MAX,
     [](Session& s, Args a) { return UtilityCommands::RunTextures(s.host, {a.begin(), a.end()}, *s.utility); }},
    {"catalog", "catalog", "", 0, 0,
     [](Session& s, Args a) { return UtilityCommands::RunCatalog(s.host, {a.begin(), a.end()}, *s.utility); }},
    {"builder", "builder ACTION [FILE]", "", 1, 64,
     [](Session& s, Args a) {
         return KvhostBuilder::RunBuilder(s.host, std::vector<std::string>(a.begin(), a.end()), *s.builder);
     }},
};

const Command* FindCommand(std::string_view name) {
    for (const Command& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

// ---- command line --------------------------------------------------------------------------

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "Usage: %s [COMMAND [ARGS...]]\n"
                 "       %s dialog PATH\n"
                 "       %s dravel FILE\n"
                 "       kvhost --help | --version\n"
                 "\n"
                 "Loads a plug-in module into the simulated host and drives it as the host would.\n"
                 "Options stand before or after the command word; after it a negative number\n"
                 "(object NAME 10.7 -3.2) is an argument. -- ends the options: every word after\n"
                 "it is the command word or an argument (sdk-ref -- -x.h).\n"
                 "\n"
                 "Commands:\n",
                 kModuleSynopsis, kDialogSynopsis, kDialogSynopsis);
    // A usage too long for its column stands on a line of its own.
    for (const Command& command : kCommands) {
        if (!*command.summary) continue;  // told by the usage text of the file that serves it
        if (std::strlen(command.usage) < 18)
            std::fprintf(out, "  %-18s%s\n", command.usage, command.summary);
        else
            std::fprintf(out, "  %s\n                    %s\n", command.usage, command.summary);
    }
    std::fputs(KvhostTools::ToolCommandsUsage(), out);
    std::fputs(UtilityCommands::CommandsUsage(), out);
    std::fputs(KvhostBuilder::BuilderCommandsUsage().c_str(), out);
    std::fprintf(out,
                 "\n"
                 "Options:\n"
                 "  --module PATH       the module (a shared library) to load\n"
                 "  --dump-document     prints the document, one line an object, after the command\n"
                 "  --script FILE       user events for the command's dialogs (one step a line);\n"
                 "                      the dialogs' dumps and the alert log are printed after it\n"
                 "  --answer N          answers the next question alert with button N (repeatable)\n"
                 "  --png FILE          writes a PNG of the first dialog as it stands when it closes\n"
                 "  --dpi N             the screen's DPI (96 by default)\n"
                 "  --document F.kvx    opens the host document file F.kvx before the command\n"
                 "  --expand all|DEPTH  nodes: opens every list, or those down to that depth\n"
                 "  --find CRITERION    nodes, node-data: type=N, name=S, index=N or handle=0xH\n"
                 "  --set FIELD=VALUE   node-data: the row of that field takes the value\n"
                 "  --reset             node-data: clicks \"Reset Object\" after the rows and the edit\n"
                 "  --standard-folder KIND/FLAG=DIR\n"
                 "                      the host's standard folder of that kind and flag (2/1 is,\n"
                 "                      unless set, a folder of this run's own in the temporary\n"
                 "                      folder, removed when kvhost ends)\n");
    PrintReferenceOptions(out);
    std::fprintf(out,
                 "  --help              shows this help\n"
                 "  --version           shows the version\n");
    std::fputs(KvhostTools::ToolOptionsUsage(), out);
    std::fputs(UtilityCommands::OptionsUsage(), out);
    std::fputs(KvhostExit::Usage(), out);
}

bool IsCommandName(std::string_view word) { return FindCommand(word) != nullptr; }

using KvhostExit::Error;

// SIGTERM, SIGINT and SIGHUP end kvhost as they would, but without leaving its host folder behind.
// They are blocked in every thread (this runs before any other starts, and children the host starts
// unblock them) and taken by one thread with sigwait, where removing the folder is no signal
// handler's work; it then dies of the same signal by its default action, so the exit status is the
// signal's. A signal ignored when kvhost started stays ignored.
void TakeEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&ending, signal);
    }
    if (pthread_sigmask(SIG_BLOCK, &ending, nullptr) != 0) return;
    std::thread([ending] {
        int signal = 0;
        while (sigwait(&ending, &signal) != 0) {
        }
        KorvaneSim::RemovePrivateHostFolder();
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(signal, &standard, nullptr);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        pthread_kill(pthread_self(), signal);
        std::_Exit(128 + signal);  // not reached: the default action ends the process
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    TakeEndingSignals();
    CommandLine line;
    std::string error;
    if (!KvhostCommandLine::Parse(argc, argv, &IsCommandName, line, error)) return Error(kUsage, error);
    if (line.help) {
        PrintUsage(stdout);
        return kOk;
    }
    if (line.version) {
        std::printf("kvhost %s\n", kVersion);
        return kOk;
    }
    const Command* command = FindCommand(line.command);
    if (!command) return Error(kUsage, "unknown command '" + line.command + "'");
    if (line.args.size() < command->minArgs || line.args.size() > command->maxArgs)
        return Error(kUsage, std::string("usage: ") + (command->needsModule ? "kvhost --module PATH" : kDialogSynopsis) +
                                    " " + command->usage);
    if (command->needsModule && line.modulePaths.empty()) return Error(kUsage, "no module given (--module PATH)");
    if (const std::string misplaced = CheckReferenceOptions(line.command); !misplaced.empty())
        return Error(kUsage, misplaced);
    if (const std::string misplaced = KvhostNodes::CheckOptions(line.command); !misplaced.empty())
        return Error(kUsage, misplaced);
    if (const std::string misplaced = UtilityCommands::CheckOptions(line.command, line.utility); !misplaced.empty())
        return Error(kUsage, misplaced);
    if (const std::string misplaced = KvhostTools::CheckToolOptions(line.command, line.tools); !misplaced.empty())
        return Error(kUsage, misplaced);
    if (const std::string misplaced = KvhostBuilder::CheckBuilderOptions(line.command, line.builder); !misplaced.empty())
        return Error(kUsage, misplaced);
    if (line.outFileGiven && line.command != "builder" && line.command != "help-ids")
        return Error(kUsage, "--out-file belongs to 'help-ids' or 'builder', not to '" + line.command + "'");

    SimHost& host = SimHost::Get();
    for (const CommandLine::Folder& folder : line.standardFolders)
        KorvaneSim::SetStandardFolder(folder.kind, folder.flag, folder.path);
    if (!ApplyReferenceOptions(host, error)) return Error(kUsage, error);
    if (const std::string problem = UtilityCommands::PrepareHost(line.utility); !problem.empty())
        return Error(kFailure, problem);
    KVMM::Partition* partition = host.MainPartition();
    // Counted before the document opens: closing its data records after the command gives their
    // blocks back.
    const size_t blocksBefore = partition->LiveBlocks();
    if (!KvhostNodes::OpenDocument(error)) return Error(kFailure, error);
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();

    // The user's part: scripts of dialog events and answers of question alerts.
    const bool scripted = !line.scriptPath.empty() || !command->needsModule || line.command == "reference";
    if (!line.scriptPath.empty()) {
        std::string text;
        if (!KorvaneSim::ReadWholeFile(line.scriptPath, text))
            return Error(kUsage, "cannot read the script '" + line.scriptPath + "'");
        auto scripts = KorvaneSim::SimDialogScript::Parse(text, line.scriptPath, &error);
        if (!scripts) return Error(kUsage, line.scriptPath + ": " + error);
        for (auto& script : *scripts) dialogs.QueueScript(std::move(script));
    }
    for (int16_t answer : line.answers) dialogs.QueueAnswer(answer);
    if (line.dpi) Win::StandIn::SetScreenDpi(line.dpi);
    KvhostNodes::GetOptions().png = line.pngPath;
    if (!line.pngPath.empty() && !KvhostNodes::TakesItsOwnPicture(line.command)) KorvaneSim::SnapshotAtClose(line.pngPath);

    SimModule* module = nullptr;
    for (const std::string& path : line.modulePaths) {
        SimModule* loaded = host.LoadModule(path, &error);
        if (!loaded) return Error(kFailure, "'" + path + "' is not a loadable module: " + error);
        host.RegisterModule(loaded);
        if (!module) module = loaded;
    }

    Session session{.host = host, .module = module, .tools = &line.tools, .builder = &line.builder,
                    .dumpDocument = line.dumpDocument, .utility = &line.utility};
    int result = command->run(session, line.args);
    // Whatever the command, a drain of recalculations that failed during it fails it.
    if (!KvhostCommand::ReportRecalculationFailures()) result = kFailure;
    if (session.dumpDocument) std::fputs(KorvaneSim::GetDocument().Dump().c_str(), stdout);
    host.ReleaseDefinitions();
    // The document's data records are the host's: closing the document gives their blocks back.
    KorvaneSim::GetDocument().CloseAuxData();

    if (scripted) {
        if (line.command != "dialog") std::printf("\n");
        KvhostCommand::PrintDialogs();
        using namespace KvhostCommand;
        // A refused layout ran nothing: its message says why, and no script could be used.
        const unsigned checks = kStepFailures | kMisuse | (session.layoutRefused ? 0u : kUnusedScripts) | kUnusedAnswers;
        result = KvhostCommand::CheckDialogs(result, checks);
    }
    if (!line.pngPath.empty() && !session.layoutRefused && !KvhostNodes::FailedWithoutPicture(line.command, result) &&
        !KorvaneSim::SnapshotAtCloseWritten().value_or(false))
        result = Error(kFailure, "no picture written to '" + line.pngPath + "'");

    if (host.LiveObjects() != 0)
        result = Error(kFailure, std::to_string(host.LiveObjects()) + " extension object(s) not handed back");
    if (partition->LiveBlocks() != blocksBefore)
        result = Error(kFailure, "the host partition holds " + std::to_string(partition->LiveBlocks()) +
                                        " block(s) after the command, " + std::to_string(blocksBefore) + " before");
    // The one exit rule, before the saved settings are written back: a failed command keeps them.
    result = KvhostExit::Finish(result);
    return UtilityCommands::FinishHost(line.utility, result);
}
