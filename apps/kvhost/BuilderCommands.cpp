#include "BuilderCommands.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "BuilderCppCommands.h"
#include "BuilderScriptCommands.h"
#include "CommandLayer.h"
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

// The layout tools tool's mode-bar groups.
constexpr int32_t kArrangeGroup = 2;
constexpr int32_t kImportGroup = 3;
constexpr int32_t kExportGroup = 4;

using KvhostCommand::WholePath;
using KvhostExit::Fail;
using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostExit::kUsage;

// The builder's options; which command takes each is CheckBuilderOptions' rule. Its --out-file is
// kvhost's own.
constexpr KvhostCommand::OptionSpec kOptions[] = {
    {"--layout", nullptr}, {"--mode", nullptr}, {"--out-dir", nullptr}, {"--strings", nullptr}, {"--plugin", nullptr},
};

// Chooses a mode-bar button of the tool; a file button gets the path as the chooser's answer.
// False when the button raised a critical alert or its recalculations failed to drain.
bool Press(KorvaneSim::SimToolRun& run, int32_t group, const std::string& path) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    const size_t before = dialogs.Alerts().size();
    if (!path.empty()) KorvaneSim::QueueChooserPath(path);
    run.ChooseMode(group, 0);
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    bool critical = false;
    for (const KorvaneSim::SimAlert& alert : KvhostCommand::AlertsSince(before)) {
        KvhostCommand::PrintAlertLine(alert);
        critical = critical || KvhostCommand::IsCritical(alert);
    }
    return KvhostCommand::ReportRecalculationFailures() && !critical;
}

}  // namespace

bool ParseBuilderOption(int argc, char** argv, int& i, BuilderOptions& options, std::string& error) {
    std::string value;
    const KvhostCommand::OptionSpec* spec =
        KvhostCommand::TakeOption(argc, argv, i, kOptions, options.given, value, error);
    if (!spec || !error.empty()) return spec != nullptr;
    const std::string_view word = spec->name;
    std::string& target = word == "--layout"    ? options.layout
                          : word == "--mode"    ? options.mode
                          : word == "--out-dir" ? options.outDir
                          : word == "--strings" ? options.strings
                                                : options.plugin;
    target = value;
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
        return Fail(kUsage, "unknown builder command '" + action + "' (import, export-xml, arrange, export-dv, export-py, test-run, export-cpp, control-ids, renumber or alerts)");
    if (args.size() > 2) return Fail(kUsage, "usage: builder " + action + (import ? " FILE" : ""));
    if (import && (args.size() != 2 || !options.given.empty()))
        return Fail(kUsage, "usage: builder import FILE");
    if (!import && (args.size() != 1 || options.layout.empty() || options.outFile.empty()))
        return Fail(kUsage, "usage: builder " + action + " --layout IN --out-file OUT");

    const KorvaneSim::SimRegistration* registration = KvhostCommand::FindTool(host, "DBTools");
    if (!registration) return Fail(kFailure, "the module registers no tool 'DBTools'");
    KorvaneSim::SimExtension tool(host, registration->classID);
    KorvaneSim::SimToolRun run(tool);
    run.SetUp(false);
    int result = kOk;
    if (!Press(run, kImportGroup, WholePath(import ? args[1] : options.layout))) {
        result = kFailure;
    } else if (!import) {
        if (action == "arrange" && !Press(run, kArrangeGroup, std::string())) result = kFailure;
        if (result == kOk && !Press(run, kExportGroup, WholePath(options.outFile))) result = kFailure;
    }
    run.SetDown(false);
    return result;
}

}  // namespace KvhostBuilder
