#include "BuilderCommands.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "BuilderCppCommands.h"
#include "BuilderScriptCommands.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimPluginObjects.h"
#include "SimToolRun.h"
#include "korvane/ModuleEntry.h"

namespace KvhostBuilder {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The layout tools tool's mode-bar groups.
constexpr int32_t kArrangeGroup = 2;
constexpr int32_t kImportGroup = 3;
constexpr int32_t kExportGroup = 4;

using KvhostExit::Fail;

const KorvaneSim::SimRegistration* FindTool(KorvaneSim::SimHost& host, const std::string& name) {
    for (const KorvaneSim::SimRegistration& registration : host.RegistrationsOfKind(Korvane::kKindTool)) {
        std::optional<std::string> answered = KorvaneSim::QueryUniversalName(host, registration.classID);
        if (answered && *answered == name) return host.FindRegistration(registration.classID);
    }
    return nullptr;
}

// Chooses a mode-bar button of the tool; a file button gets the path as the chooser's answer.
// False when the button raised a critical alert.
bool Press(KorvaneSim::SimToolRun& run, int32_t group, const std::string& path) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    const size_t before = dialogs.Alerts().size();
    if (!path.empty()) KorvaneSim::QueueChooserPath(path);
    run.ChooseMode(group, 0);
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    bool critical = false;
    const auto& alerts = dialogs.Alerts();
    for (size_t i = before; i < alerts.size(); ++i) {
        const bool isCritical = alerts[i].kind == KorvaneSim::SimAlert::Kind::Critical;
        std::printf("%s: %s%s%s\n", isCritical ? "Critical" : "Alert", alerts[i].text.c_str(),
                    alerts[i].advice.empty() ? "" : " -- ", alerts[i].advice.c_str());
        critical = critical || isCritical;
    }
    return !critical;
}

// Paths handed to the host's choosers are whole, as a chooser's answers are; a relative one is
// taken from the folder kvhost was started in.
std::string Whole(const std::string& path) {
    std::error_code error;
    return path.empty() ? path : std::filesystem::absolute(path, error).string();
}

}  // namespace

bool ParseBuilderOption(int argc, char** argv, int& i, BuilderOptions& options, std::string& error) {
    const std::string word = argv[i];
    std::string* target = nullptr;
    if (word == "--layout") target = &options.layout;
    else if (word == "--mode") target = &options.mode;
    else if (word == "--out-dir") target = &options.outDir;
    else if (word == "--out-file") target = &options.outFile;
    else if (word == "--strings") target = &options.strings;
    else if (word == "--plugin") target = &options.plugin;
    if (!target) return false;
    options.given.push_back(word);
    if (i + 1 >= argc) {
        error = word + " needs a value";
        return true;
    }
    *target = argv[++i];
    return true;
}

std::string CheckBuilderOptions(const std::string& command, const BuilderOptions& options) {
    if (command == "builder" || options.given.empty()) return {};
    // A session takes --out-dir for its pictures.
    if (command == "session") {
        for (const std::string& given : options.given)
            if (given != "--out-dir") return given + " belongs to the builder command";
        return {};
    }
    return options.given.front() + " belongs to the builder command";
}

const char* BuilderCommandsUsage() {
    return "  builder import FILE\n"
           "                    imports the layout FILE (.xml, .dv or .py) into the active layer\n"
           "                    through the layout tools tool\n"
           "  builder export-xml --layout IN --out-file OUT\n"
           "                    imports the layout IN and exports it as XML to OUT\n"
           "  builder arrange --layout IN --out-file OUT\n"
           "                    imports the layout IN, arranges it and exports it as XML to OUT\n";
}

int RunBuilder(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const BuilderOptions& options) {
    const std::string& action = args[0];
    if (IsCppBuilderCommand(action)) return RunCppBuilderCommand(host, args, options.layout, options.outFile);
    if (IsScriptBuilderCommand(action)) return RunBuilderCommand(host, args, options);
    const bool import = action == "import";
    if (!import && action != "export-xml" && action != "arrange")
        return Fail(kExitUsage, "unknown builder command '" + action + "' (import, export-xml, arrange, export-dv, export-py, test-run, export-cpp, control-ids, renumber or alerts)");
    if (args.size() > 2) return Fail(kExitUsage, "usage: builder " + action + (import ? " FILE" : ""));
    if (import && (args.size() != 2 || !options.given.empty()))
        return Fail(kExitUsage, "usage: builder import FILE");
    if (!import && (args.size() != 1 || options.layout.empty() || options.outFile.empty()))
        return Fail(kExitUsage, "usage: builder " + action + " --layout IN --out-file OUT");

    const KorvaneSim::SimRegistration* registration = FindTool(host, "DBTools");
    if (!registration) return Fail(kExitFailure, "the module registers no tool 'DBTools'");
    KorvaneSim::SimExtension tool(host, registration->classID);
    KorvaneSim::SimToolRun run(tool);
    run.SetUp(false);
    int result = kExitOk;
    if (!Press(run, kImportGroup, Whole(import ? args[1] : options.layout))) {
        result = kExitFailure;
    } else if (!import) {
        if (action == "arrange" && !Press(run, kArrangeGroup, std::string())) result = kExitFailure;
        if (result == kExitOk && !Press(run, kExportGroup, Whole(options.outFile))) result = kExitFailure;
    }
    run.SetDown(false);
    return result;
}

}  // namespace KvhostBuilder
