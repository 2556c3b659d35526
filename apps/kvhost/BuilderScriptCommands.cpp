#include "BuilderScriptCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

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

using KvhostExit::kFailure;
using KvhostExit::kOk;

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

// Whether the export in the mode (AnswerFor's answer) reads the target option: the separate Dravel
// export writes its files into a folder, every other export one script file and, separate Python
// its strings file, embed its plug-in file beside it.
bool ModeReads(int16_t answer, bool python, std::string_view option) {
    const bool folder = answer == 1 && !python;
    if (option == "--out-dir") return folder;
    if (option == "--out-file") return !folder;
    if (option == "--strings") return answer == 1 && python;
    return answer == 2;  // --plugin
}

// What the mode writes, for the line that refuses a target it does not read.
const char* ModeWrites(int16_t answer, bool python) {
    if (answer == 1) return python ? "writes --out-file and --strings" : "writes into the folder --out-dir";
    return answer == 2 ? "writes --out-file and --plugin" : "writes --out-file";
}

// The first target option given that the mode does not read, or null: options never pass unread.
const char* UnreadTarget(const BuilderOptions& options, int16_t answer, bool python) {
    for (const char* option : {"--out-dir", "--out-file", "--strings", "--plugin"}) {
        // --out-file is kvhost's own option, not among the builder's given ones.
        const bool given = option == std::string_view("--out-file")
                               ? !options.outFile.empty()
                               : std::find(options.given.begin(), options.given.end(), option) != options.given.end();
        if (given && !ModeReads(answer, python, option)) return option;
    }
    return nullptr;
}

// The exit code after a step: a failure when a critical alert was raised. Critical and
// informing alerts (what an export could not do, such as controls it leaves out) are printed as
// the layout tools' commands print theirs.
int Finish() { return KvhostCommand::PrintShownAlerts(0) ? kFailure : kOk; }

}  // namespace

bool IsScriptBuilderCommand(const std::string& what) {
    return what == "export-dv" || what == "export-py" || what == "test-run";
}

int RunBuilderCommand(KorvaneSim::SimHost& host, const std::string& what, const BuilderOptions& options) {
    const bool python = what == "export-py";
    const int16_t answer = AnswerFor(options.mode);
    if (what == "test-run") {
        if (options.mode != "0" && options.mode != "1" && options.mode != "2")
            return BadBuilderLine(what, "needs --mode 0, 1 or 2");
    } else if (answer < 0) {
        return BadBuilderLine(what, "needs --mode separate, embed or include");
    } else if (const char* unread = UnreadTarget(options, answer, python)) {
        return BadBuilderLine(what, "--mode " + options.mode + " " + ModeWrites(answer, python) + " and reads no " + unread);
    } else if (answer == 1 && !python && options.outDir.empty()) {
        return BadBuilderLine(what, "the separate Dravel export needs --out-dir DIR");
    } else if ((answer != 1 || python) && options.outFile.empty()) {
        return BadBuilderLine(what, "needs --out-file FILE");
    } else if (answer == 1 && python && options.strings.empty()) {
        return BadBuilderLine(what, "the separate Python export needs --strings FILE");
    } else if (answer == 2 && options.plugin.empty()) {
        return BadBuilderLine(what, "the embed export needs --plugin FILE");
    }

    const KorvaneSim::SimRegistration* tool = KvhostCommand::FindTool(host, "DBTestRun");
    if (!tool) return MissingBuilderTool("DBTestRun");
    KorvaneSim::SimExtension extension(host, tool->classID);
    KorvaneSim::SimToolRun run(extension);
    if (!run.SetUp(false)) {
        return KvhostExit::Error(kFailure, "DBTestRun gives no event sink");
    }
    KvhostCommand::QueueChosenPath(options.layout);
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
        KvhostCommand::QueueChosenPath(options.outDir);
    } else {
        KvhostCommand::QueueChosenPath(options.outFile);
        if (answer == 1) KvhostCommand::QueueChosenPath(options.strings);
        if (answer == 2) KvhostCommand::QueueChosenPath(options.plugin);
    }
    run.ChooseMode(kScriptExportGroup, python ? kPythonItem : kDravelItem);
    run.SetDown(false);
    return Finish();
}

}  // namespace KvhostBuilder
