#include "BuilderScriptCommands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimToolRun.h"
#include "korvane/ModuleEntry.h"

namespace KvhostBuilder {

namespace {

using KvhostCommand::WholePath;
using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostExit::kUsage;

// Mode-bar groups and items of the DBTestRun tool.
constexpr int32_t kTestRunGroup = 0;
constexpr int32_t kRandomizerGroup = 3;
constexpr int32_t kScriptExportGroup = 4;
constexpr int32_t kImportItem = 1, kDravelItem = 2, kPythonItem = 4;

// The host's answer codes of the mode question: the first button 1, the third 2, the fourth 3.
int16_t AnswerFor(const std::string& mode) {
    if (mode == "separate") return 1;
    if (mode == "embed") return 2;
    if (mode == "include") return 3;
    return -1;
}

int Usage(const std::string& message) { return KvhostExit::Error(kUsage, message); }

// The exit code after a step: a failure when a critical alert was raised, each printed as the
// layout tools' commands print theirs.
int Finish() { return KvhostCommand::PrintCriticalAlerts(0) ? kFailure : kOk; }

}  // namespace

bool IsScriptBuilderCommand(const std::string& what) {
    return what == "export-dv" || what == "export-py" || what == "test-run";
}

const char* ScriptBuilderCommandsUsage() {
    return "  builder export-dv|export-py --layout IN --mode separate|embed|include\n"
           "                    imports the layout IN and exports it as a Dravel or Python script through\n"
           "                    the DBTestRun tool: --out-dir DIR (Dravel, separate), --out-file FILE\n"
           "                    (the script), --strings FILE (Python, separate), --plugin FILE (embed)\n"
           "  builder test-run --layout IN --mode 0|1|2\n"
           "                    imports the layout IN and test-runs it (dialog steps by --script FILE)\n";
}

int RunBuilderCommand(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const BuilderOptions& options) {
    if (args.size() != 1) return Usage("usage: builder export-dv|export-py|test-run --layout IN --mode MODE");
    const std::string& what = args[0];
    if (options.layout.empty()) return Usage("builder " + what + " needs --layout IN");
    const bool python = what == "export-py";
    if (what != "export-dv" && !python && what != "test-run") return Usage("unknown builder command '" + what + "'");
    const int16_t answer = AnswerFor(options.mode);
    if (what == "test-run") {
        if (options.mode != "0" && options.mode != "1" && options.mode != "2")
            return Usage("builder test-run needs --mode 0, 1 or 2");
    } else if (answer < 0) {
        return Usage("builder " + what + " needs --mode separate, embed or include");
    } else if (answer == 1 && !python && options.outDir.empty()) {
        return Usage("the separate Dravel export needs --out-dir DIR");
    } else if ((answer != 1 || python) && options.outFile.empty()) {
        return Usage("builder " + what + " needs --out-file FILE");
    } else if (answer == 1 && python && options.strings.empty()) {
        return Usage("the separate Python export needs --strings FILE");
    } else if (answer == 2 && options.plugin.empty()) {
        return Usage("the embed export needs --plugin FILE");
    }

    const KorvaneSim::SimRegistration* tool = KvhostCommand::FindTool(host, "DBTestRun");
    if (!tool) {
        return KvhostExit::Error(kFailure, "the module has no DBTestRun tool");
    }
    KorvaneSim::SimExtension extension(host, tool->classID);
    KorvaneSim::SimToolRun run(extension);
    if (!run.SetUp(false)) {
        return KvhostExit::Error(kFailure, "DBTestRun gives no event sink");
    }
    KorvaneSim::QueueChooserPath(WholePath(options.layout));
    run.ChooseMode(kScriptExportGroup, kImportItem);
    if (KvhostCommand::AnyCriticalAlert(0)) {
        run.SetDown(false);
        return Finish();
    }

    if (what == "test-run") {
        run.ChooseMode(kRandomizerGroup, options.mode[0] - '0');
        run.ChooseMode(kTestRunGroup, 0);
        run.SetDown(false);
        std::printf("Calls\n%s", KorvaneSim::GetDravel().CallLogText().c_str());
        for (const std::string& error : KorvaneSim::GetDravel().Errors()) KvhostExit::ErrorLine(error);
        return Finish();
    }

    KorvaneSim::GetDialogs().QueueAnswer(answer);
    if (answer == 1 && !python) {
        KorvaneSim::QueueChooserPath(WholePath(options.outDir));
    } else {
        KorvaneSim::QueueChooserPath(WholePath(options.outFile));
        if (answer == 1) KorvaneSim::QueueChooserPath(WholePath(options.strings));
        if (answer == 2) KorvaneSim::QueueChooserPath(WholePath(options.plugin));
    }
    run.ChooseMode(kScriptExportGroup, python ? kPythonItem : kDravelItem);
    run.SetDown(false);
    return Finish();
}

}  // namespace KvhostBuilder
