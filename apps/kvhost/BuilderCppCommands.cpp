/*
 * Runs the builder's export-cpp, control-ids, renumber and alerts subcommands through the module's
 * DBMenu menu command and its DBTestRun and DBTool tools, and defines legacy plug-in kinds.
 * RunCppBuilderCommand makes both paths whole and notes the alert count. It then dispatches to one
 * Run function and prints the alerts raised since. Each Run function but RunAlerts first imports
 * --layout through the menu, so the layout is in the active layer before a tool or dialog acts on
 * it. Files reach the host as chooser paths queued before the step that asks for them.
 */
#include "BuilderCppCommands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimToolRun.h"
#include "SimTools.h"
#include "korvane/ModuleEntry.h"

namespace KvhostBuilder {

namespace {

using KvhostExit::kFailure;
using KvhostExit::kOk;

// The subcommand's options, its paths whole.
struct Options {
    // Held as whole paths, made so by RunCppBuilderCommand before any chooser is queued.
    std::string layout;
    std::string outFile;
    std::vector<std::string> picks;
    bool enumForm = false;
};

// The host runs the named menu command's item; false when there is no such command.
bool RunMenuItem(KorvaneSim::SimHost& host, const char* name, int16_t item) {
    // Ran() only tells that the command gave an event sink; a run whose execute answer was false
    // still counts as ran.
    return KvhostCommand::RunMenuCommand(host, name, item).Ran();
}

// Brings the layout file in through the builder menu's XML import.
bool ImportLayout(KorvaneSim::SimHost& host, const std::string& path) {
    // Queued before the menu runs, so the import's file chooser takes this path.
    KvhostCommand::QueueChosenPath(path);
    return RunMenuItem(host, "DBMenu", 7);
}

// Walks the active layer's objects for a plug-in whose parameter record has a "constName" field
// showing that name; null when none matches or there is no active layer.
QNObjectHandle ControlNamed(const std::string& name) {
    KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
    KorvaneSim::SimDrawObject* layer = document.Peek(document.ActiveLayer());
    size_t visits = 0;
    // visits caps the walk at a million objects, so a list that links back on itself still ends.
    for (KorvaneSim::SimDrawObject* o = layer ? layer->first : nullptr; o && visits < 1000000; o = o->next, ++visits) {
        if (o->type != KorvaneSim::SimType::kPlugin) continue;
        KorvaneSim::SimDrawObject* record = document.Peek(KorvaneSim::GetPluginObjects().ParameterRecord(o->Handle()));
        KorvaneSim::SimDrawObject* format = record ? document.Peek(record->definition) : nullptr;
        if (!format) continue;
        // Format fields and record values are paired by index, bounded by the shorter of the two.
        for (size_t i = 0; i < format->formatData.fields.size() && i < record->values.size(); ++i)
            if (format->formatData.fields[i].name == "constName" && record->values[i].DisplayText() == name)
                return o->Handle();
    }
    return nullptr;
}

int RunExportCpp(KorvaneSim::SimHost& host, const Options& options) {
    // A failed import answers as a missing DBMenu, since RunMenuItem fails only when no such
    // command ran.
    if (!ImportLayout(host, options.layout)) return MissingBuilderTool("DBMenu");
    const KorvaneSim::SimRegistration* tool = KvhostCommand::FindTool(host, "DBTestRun");
    if (!tool) return MissingBuilderTool("DBTestRun");
    KorvaneSim::SimExtension extension(host, tool->classID);
    KorvaneSim::SimToolRun run(extension);
    run.SetUp(false);
    // Queued before the mode button, so the chooser it opens takes the .cpp path.
    KvhostCommand::QueueChosenPath(options.outFile);
    run.ChooseMode(4, 3);
    run.SetDown(false);
    return kOk;
}

int RunControlIDs(KorvaneSim::SimHost& host, const Options& options) {
    if (!ImportLayout(host, options.layout)) return MissingBuilderTool("DBMenu");
    // The steps are queued before the menu item runs, so the dialog with this context takes them
    // when it opens; --enum adds one click before ok.
    std::string steps = "dialog context \"KVFCExporterShowCPPCtrlIDs\"\n";
    if (options.enumForm) steps += "click 5\n";
    steps += "ok\n";
    std::string error;
    auto scripts = KorvaneSim::SimDialogScript::Parse(steps, "(control-ids)", &error);
    if (!scripts) return KvhostExit::Error(kFailure, "builder: " + error);
    for (auto& script : *scripts) KorvaneSim::GetDialogs().QueueScript(std::move(script));
    // Its answer is not checked here: a run that never showed the dialog is caught by the search
    // below.
    RunMenuItem(host, "DBMenu", 5);
    const auto& dialogs = KorvaneSim::GetDialogs().Dialogs();
    // Searches newest first, so the last dialog titled "C++ Control IDs" that has item 6 gives the
    // text.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        const KorvaneSim::SimDialogItem* field = (*it)->Find(6);
        if ((*it)->title != "C++ Control IDs" || !field) continue;
        std::string text;
        // Carriage returns are dropped, so "A\r\nB" prints as "A\nB".
        for (char c : field->text)
            if (c != '\r') text += c;
        std::fputs(text.c_str(), stdout);
        return kOk;
    }
    return KvhostExit::Error(kFailure, "builder: the control-ID dialog did not run");
}

int RunRenumber(KorvaneSim::SimHost& host, const Options& options) {
    if (!ImportLayout(host, options.layout)) return MissingBuilderTool("DBMenu");
    const KorvaneSim::SimRegistration* tool = KvhostCommand::FindTool(host, "DBTool");
    if (!tool) return MissingBuilderTool("DBTool");
    {
        KorvaneSim::SimExtension extension(host, tool->classID);
        KorvaneSim::SimToolRun run(extension);
        run.SetUp(false);
        // Without picks the tool completes at once; with picks it switches mode and clicks each
        // named control in the order given.
        if (!options.picks.empty()) {
            run.ChooseMode(0, 1);
            for (const std::string& name : options.picks) {
                const QNObjectHandle control = ControlNamed(name);
                if (!control) {
                    return KvhostExit::Error(kFailure, "builder: no control named '" + name + "'");
                }
                run.ClickOn(0, 0, control);
            }
        }
        // Completed, set down and drained inside the block, so the run and extension are destroyed
        // before the export menu item runs.
        run.Complete();
        run.SetDown(false);
        KorvaneSim::GetPluginObjects().DrainRecalculations();
    }
    // Queued before menu item 8, whose chooser takes the output path.
    KvhostCommand::QueueChosenPath(options.outFile);
    RunMenuItem(host, "DBMenu", 8);
    return kOk;
}

int RunAlerts(KorvaneSim::SimHost& host, const Options&) {
    // Imports no layout and reads no option.
    return RunMenuItem(host, "DBMenu", 9) ? kOk : MissingBuilderTool("DBMenu");
}

}  // namespace

bool IsCppBuilderCommand(const std::string& action) {
    return action == "export-cpp" || action == "control-ids" || action == "renumber" || action == "alerts";
}

int RunCppBuilderCommand(KorvaneSim::SimHost& host, const std::string& action, const BuilderOptions& given) {
    const Options options{KvhostCommand::WholePath(given.layout), KvhostCommand::WholePath(given.outFile), given.picks,
                          given.enumForm};
    // A critical alert fails the command by kvhost's exit rule (ExitRule.h); each is printed
    // first, as the layout tools' commands print theirs. The C++ export prints its informing
    // alerts too, as the script exports do: what it left out reaches the user.
    const size_t alertsBefore = KorvaneSim::GetDialogs().Alerts().size();
    int result = kOk;
    if (action == "export-cpp")
        result = RunExportCpp(host, options);
    else if (action == "control-ids")
        result = RunControlIDs(host, options);
    else if (action == "renumber")
        result = RunRenumber(host, options);
    else
        result = RunAlerts(host, options);
    // Only export-cpp prints its informing alerts too; the other subcommands print only critical
    // ones.
    if (action == "export-cpp")
        KvhostCommand::PrintShownAlerts(alertsBefore);
    else
        KvhostCommand::PrintCriticalAlerts(alertsBefore);
    return result;
}

void DefineLegacyKinds() {
    KorvaneSim::SimParametricDefinitions* definitions = KorvaneSim::CurrentParametricDefinitions();
    // Returns without a current definitions set, or once "ZE5 Dialog Window" is defined, so a
    // second call adds nothing.
    if (!definitions || definitions->Find("ZE5 Dialog Window")) return;
    // The kinds' parameters by index: 1 integer, 2 flag, 3 real; the others are texts.
    struct Kind {
        const char* name;
        // The first of the kind's point fields, or -1 for a kind without points.
        int16_t firstPoint;
        // Each point takes two consecutive real fields from firstPoint on.
        int points;
        // Field index to type, for fields that differ from the kind's defaults.
        std::map<int16_t, int32_t> extra;
    };
    const Kind kinds[] = {
        {"ZE5 Dialog Window", -1, 0, {{6, 2}, {12, 1}}},
        {"ZE5 Static Text", 19, 2, {{15, 2}, {16, 1}}},
        {"ZE5 Push Button", 17, 2, {}},
        {"ZE5 Check Box", 18, 2, {}},
        {"ZE5 Radio Button", 18, 2, {}},
        {"ZE5 Edit Integer", 18, 2, {{17, 1}}},
        {"ZE5 Edit Real", 19, 2, {{17, 1}}},
        {"ZE5 Edit Text", 19, 2, {{17, 1}, {18, 1}}},
        {"ZE5 List Box", 27, 2, {{17, 1}, {18, 1}}},
        {"ZE5 Pulldown Menu", 19, 2, {{17, 1}}},
        {"ZE5 Image Popup", 17, 2, {}},
        {"ZE5 Slider", 17, 2, {{2, 1}}},
        {"ZE5 Gradient Slider", 17, 2, {{2, 1}}},
        {"ZE5 Group Box", 19, 3, {}},
        {"ZE5 Image Panel", 19, 2, {}},
        {"ZE5 System Color", -1, 0, {{0, 1}}},
    };
    // For Static Text: 0, 4, 5, 6, 9 and 10 become integers, 19 to 22 reals for its 2 points, 15 a
    // flag and 16 an integer from extra, and the other fields texts. emplace keeps an extra type
    // over the integer defaults, but point fields overwrite it.
    for (const Kind& kind : kinds) {
        std::map<int16_t, int32_t> types = kind.extra;
        if (kind.firstPoint >= 0) {
            for (int16_t index : {0, 4, 5, 6, 9, 10}) types.emplace(index, 1);
            for (int i = 0; i < 2 * kind.points; ++i) types[static_cast<int16_t>(kind.firstPoint + i)] = 3;
        }
        // Every kind gets 31 fields, named "old0" to "old30".
        std::vector<KorvaneSim::SimParameterField> fields(31);
        for (size_t i = 0; i < fields.size(); ++i) {
            fields[i].universalName = "old" + std::to_string(i);
            auto type = types.find(static_cast<int16_t>(i));
            fields[i].fieldType = type == types.end() ? 4 : type->second;
            // Each default follows its field's type: "False" for a flag, empty for a text, "0" for
            // an integer or a real.
            fields[i].defaultMetric = fields[i].fieldType == 2 ? "False" : fields[i].fieldType == 4 ? "" : "0";
        }
        definitions->AddForeignDefinition(kind.name, fields);
    }
}

}  // namespace KvhostBuilder
