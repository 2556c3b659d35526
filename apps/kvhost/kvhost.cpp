// kvhost: the command-line host. Loads a built module into the simulated host with dlopen,
// connects it as the host would (registration through the module's entry) and runs one command
// on it. Every command ends by checking that the module handed back every object the host made
// and left no block in the host partition.

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SimExtensions.h"
#include "SimHost.h"
#include "korvane/ModuleEntry.h"

namespace {

constexpr const char* kVersion = "0.1.0";

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

using KorvaneSim::SimHost;
using KorvaneSim::SimModule;
using Args = std::span<const std::string>;

// ---- commands ------------------------------------------------------------------------------

struct Session {
    SimHost& host;
    SimModule* module;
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
    return kExitOk;
}

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    size_t minArgs;
    size_t maxArgs;
    int (*run)(Session&, Args);
};

constexpr Command kCommands[] = {
    {"list", "list",
     "lists the registered extensions by kind with their class ids and universal names,\n"
     "                then the class ids of the developer menu list (the default command)",
     0, 0, &RunList},
};

const Command* FindCommand(std::string_view name) {
    for (const Command& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

// ---- command line --------------------------------------------------------------------------

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "Usage: kvhost --module PATH [COMMAND [ARGS...]]\n"
                 "       kvhost --help | --version\n"
                 "\n"
                 "Loads a plug-in module into the simulated host and drives it as the host would.\n"
                 "\n"
                 "Commands:\n");
    for (const Command& command : kCommands) std::fprintf(out, "  %-14s%s\n", command.usage, command.summary);
    std::fprintf(out,
                 "\n"
                 "Options:\n"
                 "  --module PATH   the module (a shared library) to load\n"
                 "  --help          shows this help\n"
                 "  --version       shows the version\n");
}

struct CommandLine {
    bool help = false;
    bool version = false;
    std::string modulePath;
    std::string command = "list";
    std::vector<std::string> args;
};

// Options may stand anywhere; the first other word is the command, the rest its arguments.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
    bool commandSeen = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--module") {
            if (i + 1 >= argc) {
                error = "--module needs a path";
                return false;
            }
            line.modulePath = argv[++i];
        } else if (word.starts_with("--module=")) {
            line.modulePath = std::string(word.substr(std::strlen("--module=")));
        } else if (word.starts_with("-") && word.size() > 1) {
            error = "unknown option '" + std::string(word) + "'";
            return false;
        } else if (!commandSeen) {
            line.command = std::string(word);
            commandSeen = true;
        } else {
            line.args.emplace_back(word);
        }
    }
    return true;
}

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "kvhost: %s\n", message.c_str());
    if (code == kExitUsage) std::fprintf(stderr, "Try 'kvhost --help'.\n");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(argc, argv, line, error)) return Fail(kExitUsage, error);
    if (line.help) {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (line.version) {
        std::printf("kvhost %s\n", kVersion);
        return kExitOk;
    }
    const Command* command = FindCommand(line.command);
    if (!command) return Fail(kExitUsage, "unknown command '" + line.command + "'");
    if (line.args.size() < command->minArgs || line.args.size() > command->maxArgs)
        return Fail(kExitUsage, std::string("usage: kvhost --module PATH ") + command->usage);
    if (line.modulePath.empty()) return Fail(kExitUsage, "no module given (--module PATH)");

    SimHost& host = SimHost::Get();
    KVMM::Partition* partition = host.MainPartition();
    const size_t blocksBefore = partition->LiveBlocks();

    SimModule* module = host.LoadModule(line.modulePath, &error);
    if (!module) return Fail(kExitFailure, "'" + line.modulePath + "' is not a loadable module: " + error);
    host.RegisterModule(module);

    Session session{host, module};
    int result = command->run(session, line.args);

    if (host.LiveObjects() != 0)
        result = Fail(kExitFailure, std::to_string(host.LiveObjects()) + " extension object(s) not handed back");
    if (partition->LiveBlocks() != blocksBefore)
        result = Fail(kExitFailure, "the host partition holds " + std::to_string(partition->LiveBlocks()) +
                                        " block(s) after the command, " + std::to_string(blocksBefore) + " before");
    return result;
}
