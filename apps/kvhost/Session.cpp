// The session script: one verb a line, "#" starts a comment, arguments are separated by blanks and
// may be quoted with "..." (\" \\ \n \t \r \xHH inside, as in dialog steps; any other escape is
// refused). The whole script is read and checked first; then
// each line runs in turn, and the host sends the recalculations due after each.
//   layer NAME              makes the design layer NAME the active one (created when missing)
//   place TYPE X Y [ANGLE]  places a control of the type (kPushButton, ...) at (X, Y), as the
//                           placing tools do
//   reset NAME              the host regenerates the control whose constant name is NAME
//   button NAME N           presses the control's object-properties button N
//   script FILE             queues the dialog steps in FILE (the --script form)
//   answer N                queues the answer of the next question alert
//   select NAME             the user selects the control alone (the update supports hear of it)
//   tool NAME click X Y     picks the tool with that universal name (set-up; another tool in use
//                           is put down first) and clicks at (X, Y) on the topmost object there
//   tool NAME complete      completes the tool's click
//   tool NAME mode G I      chooses item I of the tool's mode-bar group G (both from 0)
//   tool NAME up|down [--restore]  the user picks the tool (set-up) or leaves it (set-down), with the
//                           restore flag; a tool left keeps its sink until another tool is picked
//   tool NAME remove [--all]       the user takes back the tool's last point, or all of them
//   menu NAME ITEM          runs item ITEM (from 1; 0 the command itself) of the menu command
//   file PATH|cancel        queues the answer of the next file chooser: a file, or a cancel
//   choose-folder DIR|cancel     queues the answer of the next folder chooser
//   set NAME PARAM VALUE    edits a parameter in the control's object properties; the host resets it
//   drag NAME right|bottom X Y   drags the control's handle to (X, Y) relative to the control
//   legacy KIND X Y [INDEX=VALUE]...   places an object of the builder's earlier generation ("ZE5
//                           Static Text", ...) with parameter values by index
//   dump                    prints the document, one line an object
//   render PNG              writes a picture of the active layer
// A dialog script's relative path is taken from the session script's folder; a picture's from the
// --out-dir folder when one is given, else from the folder of the file the dump (stdout) goes to,
// else from the current folder. New identifiers come in a fixed sequence, so that what a session prints is the
// same every run.
#include "Session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

#include "BuilderCppCommands.h"
#include "CommandLayer.h"
#include "ExitRule.h"
#include "NumberText.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimLayerPicture.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimTextWords.h"
#include "SimToolRun.h"
#include "SimUpdateSupports.h"
#include "korvane/ModuleEntry.h"
#include "win/Guid.h"

namespace {

using KvhostCommandLine::ParseNumber;
using KorvaneSim::GetDocument;
using KorvaneSim::GetPluginObjects;
using KorvaneSim::SimDrawObject;

constexpr const char* kControlObject = "RavidiDorodurControl";
constexpr uint32_t kFirstSessionUuid = 0x5E550000;

using Words = std::vector<std::string>;

struct Line {
    size_t number = 0;
    Words words;
};

// Splits a line into words by the host's one splitter, whose escapes are those of dialog steps and
// of what QuoteText writes; false with the reason for a broken quote or escape.
bool SplitLine(std::string_view text, Words& words, std::string& error) {
    std::vector<KorvaneSim::TextWord> split;
    words.clear();
    if (!KorvaneSim::SplitWords(text, split, error)) return false;
    for (KorvaneSim::TextWord& word : split) words.push_back(std::move(word.text));
    return true;
}

bool ParseInteger(const std::string& text, int32_t& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || value < INT16_MIN || value > INT16_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// ---- the host's look at control objects ----------------------------------------------------

SimDrawObject* ParameterRecordOf(QNObjectHandle object) {
    return GetDocument().Peek(GetPluginObjects().ParameterRecord(object));
}

// The parameter's field index in the object's record, or -1.
int FieldIndex(QNObjectHandle object, const std::string& name) {
    SimDrawObject* record = ParameterRecordOf(object);
    SimDrawObject* format = record ? GetDocument().Peek(record->definition) : nullptr;
    if (!format) return -1;
    for (size_t i = 0; i < format->formatData.fields.size() && i < record->values.size(); ++i)
        if (format->formatData.fields[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SetParameter(QNObjectHandle object, const std::string& name, const std::string& text) {
    const int index = FieldIndex(object, name);
    if (index < 0) return false;
    SimDrawObject* record = ParameterRecordOf(object);
    auto value = KorvaneSim::SimFieldValue::FromText(record->values[static_cast<size_t>(index)].fieldType, text);
    if (!value) return false;
    record->values[static_cast<size_t>(index)] = *value;
    return true;
}

std::string Parameter(QNObjectHandle object, const std::string& name) {
    const int index = FieldIndex(object, name);
    return index < 0 ? std::string() : ParameterRecordOf(object)->values[static_cast<size_t>(index)].DisplayText();
}

bool IsControl(QNObjectHandle object) {
    const KorvaneSim::SimParametricDefinition* definition = GetPluginObjects().DefinitionOf(object);
    return definition && definition->universalName == kControlObject;
}

// The control of the active layer whose constant name is `name`.
QNObjectHandle FindControl(const std::string& name) {
    SimDrawObject* layer = GetDocument().Peek(GetDocument().ActiveLayer());
    for (SimDrawObject* o = layer ? layer->first : nullptr; o; o = o->next)
        if (o->type == KorvaneSim::SimType::kPlugin && IsControl(o->Handle()) && Parameter(o->Handle(), "constName") == name)
            return o->Handle();
    return nullptr;
}

// ---- verbs -----------------------------------------------------------------------------------

struct Context {
    KorvaneSim::SimHost& host;
    KorvaneSim::SimModule* module;
    std::filesystem::path folder;    // of the session script
    std::filesystem::path pictures;  // where relative picture paths go
    // The tool in use, set up once and put down when another is picked or the session ends.
    std::string toolName;
    std::unique_ptr<KorvaneSim::SimExtension> tool;
    std::unique_ptr<KorvaneSim::SimToolRun> run;
    bool toolUp = false;
    std::string Resolve(const std::string& path) const {
        const std::filesystem::path given(path);
        return given.is_absolute() ? path : (folder / given).string();
    }
};

using Run = bool (*)(Context&, const Words& args, std::string& error);
using Check = bool (*)(const Words& args, std::string& error);

bool NoCheck(const Words&, std::string&) { return true; }

bool CheckPlace(const Words& args, std::string& error) {
    double value = 0;
    for (size_t i = 1; i < args.size(); ++i)
        if (!ParseNumber(args[i], value)) {
            error = "'" + args[i] + "' is no number";
            return false;
        }
    return true;
}

bool CheckInteger(const Words& args, std::string& error) {
    int32_t value = 0;
    if (!ParseInteger(args.back(), value)) {
        error = "'" + args.back() + "' is no whole number";
        return false;
    }
    return true;
}

bool RunLayer(Context&, const Words& args, std::string& error) {
    KorvaneSim::SimDocument& document = GetDocument();
    // The document keeps names in the ANSI code page, as its file reader takes them: exactly, or
    // not at all.
    const std::string name = KorvaneSim::UTF8ToCodePage(args[0]);
    if (name.find('\0') != std::string::npos || KorvaneSim::CodePageToUTF8(name) != args[0]) {
        error = "the code page cannot hold the layer name " + KorvaneSim::QuoteText(args[0]);
        return false;
    }
    SimDrawObject* layer = document.FindByName(name);
    if (layer && layer->type != KorvaneSim::SimType::kLayer) {
        error = KorvaneSim::QuoteText(args[0]) + " names an object that is no layer";
        return false;
    }
    if (!layer) {
        layer = document.Peek(document.Create(KorvaneSim::SimType::kLayer, document.Header()));
        if (!layer || !document.SetName(layer, name)) {
            error = "the host cannot make the layer " + KorvaneSim::QuoteText(args[0]);
            return false;
        }
    }
    document.SetActiveLayer(layer->Handle());
    return true;
}

bool RunPlace(Context&, const Words& args, std::string& error) {
    double x = 0, y = 0, angle = 0;
    ParseNumber(args[1], x);
    ParseNumber(args[2], y);
    if (args.size() > 3) ParseNumber(args[3], angle);
    const QNObjectHandle object = GetPluginObjects().Create(kControlObject, WorldPt{y, x}, angle, nullptr);
    if (!object) {
        error = "the module registers no '" + std::string(kControlObject) + "'";
        return false;
    }
    SetParameter(object, "type", args[0]);
    GetPluginObjects().QueueRecalculation(object);
    return true;
}

QNObjectHandle NamedControl(const std::string& name, std::string& error) {
    const QNObjectHandle control = FindControl(name);
    if (!control) error = "no control named '" + name + "' on the active layer";
    return control;
}

bool RunReset(Context&, const Words& args, std::string& error) {
    const QNObjectHandle control = NamedControl(args[0], error);
    if (control) GetPluginObjects().QueueRecalculation(control);
    return control != nullptr;
}

bool RunButton(Context&, const Words& args, std::string& error) {
    const QNObjectHandle control = NamedControl(args[0], error);
    if (!control) return false;
    int32_t button = 0;
    ParseInteger(args[1], button);
    if (!GetPluginObjects().PressButton(control, button)) {
        error = "the control's object answers no events";
        return false;
    }
    return true;
}

bool RunScript(Context& context, const Words& args, std::string& error) {
    std::ifstream in(context.Resolve(args[0]), std::ios::binary);
    if (!in) {
        error = "cannot read the dialog script '" + args[0] + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    auto scripts = KorvaneSim::SimDialogScript::Parse(text.str(), args[0], &parseError);
    if (!scripts) {
        error = args[0] + ": " + parseError;
        return false;
    }
    for (auto& script : *scripts) KorvaneSim::GetDialogs().QueueScript(std::move(script));
    return true;
}

bool RunAnswer(Context&, const Words& args, std::string&) {
    int32_t answer = 0;
    ParseInteger(args[0], answer);
    KorvaneSim::GetDialogs().QueueAnswer(static_cast<int16_t>(answer));
    return true;
}

bool RunSelect(Context&, const Words& args, std::string& error) {
    const QNObjectHandle control = NamedControl(args[0], error);
    if (!control) return false;
    KorvaneSim::UserSelect({control});
    return true;
}

// The registration of the extension of that kind whose universal name is `name`.
const KorvaneSim::SimRegistration* FindExtension(KorvaneSim::SimHost& host, const KVIID& kind, const std::string& name) {
    for (const KorvaneSim::SimRegistration& registration : host.RegistrationsOfKind(kind)) {
        std::optional<std::string> answered = KorvaneSim::QueryUniversalName(host, registration.classID);
        if (answered && *answered == name) return host.FindRegistration(registration.classID);
    }
    return nullptr;
}

void PutDownTool(Context& context) {
    if (context.run && context.toolUp) context.run->SetDown(false);
    context.toolUp = false;
    context.run.reset();
    context.tool.reset();
    context.toolName.clear();
}

bool CheckTool(const Words& args, std::string& error) {
    double value = 0;
    if (args[1] == "click" && args.size() == 4 && ParseNumber(args[2], value) && ParseNumber(args[3], value)) return true;
    if (args[1] == "complete" && args.size() == 2) return true;
    int32_t number = 0;
    if (args[1] == "mode" && args.size() == 4 && ParseInteger(args[2], number) && ParseInteger(args[3], number)) return true;
    if ((args[1] == "up" || args[1] == "down") && (args.size() == 2 || (args.size() == 3 && args[2] == "--restore")))
        return true;
    if (args[1] == "remove" && (args.size() == 2 || (args.size() == 3 && args[2] == "--all"))) return true;
    error = "usage: tool NAME click X Y|complete|mode G I|up [--restore]|down [--restore]|remove [--all]";
    return false;
}

bool RunTool(Context& context, const Words& args, std::string& error) {
    if (context.toolName != args[0]) {
        PutDownTool(context);
        const KorvaneSim::SimRegistration* registration = FindExtension(context.host, Korvane::kKindTool, args[0]);
        if (!registration) {
            error = "the module registers no tool '" + args[0] + "'";
            return false;
        }
        context.tool = std::make_unique<KorvaneSim::SimExtension>(context.host, registration->classID);
        context.run = std::make_unique<KorvaneSim::SimToolRun>(*context.tool);
        context.toolName = args[0];
    }
    const bool flag = args.size() == 3;
    if (args[1] == "up" || args[1] == "down") {
        context.toolUp = args[1] == "up";
        if (context.toolUp)
            context.run->SetUp(flag);
        else
            context.run->SetDown(flag);
        return true;
    }
    if (!context.toolUp) {
        context.run->SetUp(false);
        context.toolUp = true;
    }
    if (args[1] == "remove") {
        context.run->RemovePoints(flag);
    } else if (args[1] == "click") {
        double x = 0, y = 0;
        ParseNumber(args[2], x);
        ParseNumber(args[3], y);
        context.run->Click(x, y);
    } else if (args[1] == "complete") {
        context.run->Complete();
    } else {
        int32_t group = 0, item = 0;
        ParseInteger(args[2], group);
        ParseInteger(args[3], item);
        context.run->ChooseMode(group, item);
    }
    return true;
}

bool RunMenuItem(Context& context, const Words& args, std::string& error) {
    int32_t item = 0;
    ParseInteger(args[1], item);
    const KvhostCommand::MenuCommandRun run =
        KvhostCommand::RunMenuCommand(context.host, args[0], static_cast<int16_t>(item));
    if (!run.registration) {
        error = "the module registers no menu command '" + args[0] + "'";
        return false;
    }
    if (!run.Ran()) {
        error = "the menu command answers no events";
        return false;
    }
    return true;
}

bool RunFile(Context& context, const Words& args, std::string&) {
    if (args[0] == "cancel")
        KorvaneSim::QueueChooserCancel();
    else
        KorvaneSim::QueueChooserPath(context.Resolve(args[0]));
    return true;
}

bool RunDump(Context&, const Words&, std::string&) {
    std::fputs(GetDocument().Dump().c_str(), stdout);
    return true;
}

bool RunRender(Context& context, const Words& args, std::string& error) {
    const std::filesystem::path given(args[0]);
    const std::string path = given.is_absolute() ? args[0] : (context.pictures / given).string();
    return KorvaneSim::WriteLayerPicture(GetDocument().ActiveLayer(), path, &error);
}

bool CheckNumbersFrom(const Words& args, size_t first, std::string& error) {
    double value = 0;
    for (size_t i = first; i < args.size(); ++i)
        if (!ParseNumber(args[i], value)) {
            error = "'" + args[i] + "' is no number";
            return false;
        }
    return true;
}

bool CheckDrag(const Words& args, std::string& error) {
    if (args[1] != "right" && args[1] != "bottom") {
        error = "'" + args[1] + "' is no handle (right or bottom)";
        return false;
    }
    return CheckNumbersFrom(args, 2, error);
}

bool CheckLegacy(const Words& args, std::string& error) {
    if (!CheckNumbersFrom(Words(args.begin(), args.begin() + 3), 1, error)) return false;
    for (size_t i = 3; i < args.size(); ++i) {
        int32_t index = 0;
        const size_t equals = args[i].find('=');
        if (equals == std::string::npos || !ParseInteger(args[i].substr(0, equals), index) || index < 0) {
            error = "'" + args[i] + "' is no INDEX=VALUE";
            return false;
        }
    }
    return true;
}

bool RunSet(Context&, const Words& args, std::string& error) {
    const QNObjectHandle control = NamedControl(args[0], error);
    if (!control) return false;
    if (!SetParameter(control, args[1], args[2])) {
        error = "the control has no parameter " + KorvaneSim::QuoteText(args[1]) + " that takes " + KorvaneSim::QuoteText(args[2]);
        return false;
    }
    GetPluginObjects().QueueRecalculation(control);
    return true;
}

bool RunDrag(Context&, const Words& args, std::string& error) {
    const QNObjectHandle control = NamedControl(args[0], error);
    if (!control) return false;
    const bool right = args[1] == "right";
    SetParameter(control, right ? "ControlPoint00X" : "ControlPoint01X", args[2]);
    SetParameter(control, right ? "ControlPoint00Y" : "ControlPoint01Y", args[3]);
    GetPluginObjects().QueueRecalculation(control);
    return true;
}

bool RunLegacy(Context&, const Words& args, std::string& error) {
    KvhostBuilder::DefineLegacyKinds();
    double x = 0, y = 0;
    ParseNumber(args[1], x);
    ParseNumber(args[2], y);
    const QNObjectHandle object = GetPluginObjects().Create(args[0], WorldPt{y, x}, 0.0, nullptr);
    if (!object) {
        error = "the host knows no plug-in object '" + args[0] + "'";
        return false;
    }
    SimDrawObject* record = ParameterRecordOf(object);
    for (size_t i = 3; i < args.size(); ++i) {
        const size_t equals = args[i].find('=');
        int32_t index = 0;
        ParseInteger(args[i].substr(0, equals), index);
        if (!record || static_cast<size_t>(index) >= record->values.size()) {
            error = "'" + args[0] + "' has no parameter " + std::to_string(index);
            return false;
        }
        auto value = KorvaneSim::SimFieldValue::FromText(record->values[static_cast<size_t>(index)].fieldType,
                                                        args[i].substr(equals + 1));
        if (!value) {
            error = "parameter " + std::to_string(index) + " takes no '" + args[i].substr(equals + 1) + "'";
            return false;
        }
        record->values[static_cast<size_t>(index)] = *value;
    }
    return true;
}

bool RunChooseFolder(Context& context, const Words& args, std::string&) {
    if (args[0] == "cancel")
        KorvaneSim::QueueChooserCancel();
    else
        KorvaneSim::QueueChooserPath(context.Resolve(args[0]));
    return true;
}

struct Verb {
    const char* name;
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
    Check check;
    Run run;
};

constexpr Verb kVerbs[] = {
    {"layer", 1, 1, "layer NAME", &NoCheck, &RunLayer},
    {"place", 3, 4, "place TYPE X Y [ANGLE]", &CheckPlace, &RunPlace},
    {"reset", 1, 1, "reset NAME", &NoCheck, &RunReset},
    {"button", 2, 2, "button NAME N", &CheckInteger, &RunButton},
    {"script", 1, 1, "script FILE", &NoCheck, &RunScript},
    {"answer", 1, 1, "answer N", &CheckInteger, &RunAnswer},
    {"select", 1, 1, "select NAME", &NoCheck, &RunSelect},
    {"dump", 0, 0, "dump", &NoCheck, &RunDump},
    {"render", 1, 1, "render PNG", &NoCheck, &RunRender},
    {"tool", 2, 4, "tool NAME click X Y|complete|mode G I|up|down|remove", &CheckTool, &RunTool},
    {"menu", 2, 2, "menu NAME ITEM", &CheckInteger, &RunMenuItem},
    {"file", 1, 1, "file PATH|cancel", &NoCheck, &RunFile},
    {"choose-folder", 1, 1, "choose-folder DIR|cancel", &NoCheck, &RunChooseFolder},
    {"set", 3, 3, "set NAME PARAM VALUE", &NoCheck, &RunSet},
    {"drag", 4, 4, "drag NAME right|bottom X Y", &CheckDrag, &RunDrag},
    {"legacy", 3, 64, "legacy KIND X Y [INDEX=VALUE]...", &CheckLegacy, &RunLegacy},
};

const Verb* FindVerb(const std::string& name) {
    for (const Verb& verb : kVerbs)
        if (name == verb.name) return &verb;
    return nullptr;
}

int Report(int code, const std::string& path, size_t line, const std::string& message) {
    return KvhostExit::Error(code, path + ":" + std::to_string(line) + ": " + message);
}

// What the host logged while a step ran: the step fails with the first of it.
bool StepFailed(std::string& error) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    for (const auto& failure : dialogs.TakeFailures()) error = failure.ToString();
    for (const std::string& misuse : dialogs.TakeMisuse()) error = "dialog misuse: " + misuse;
    for (const std::string& failure : GetPluginObjects().TakeFailures()) error = failure;
    return !error.empty();
}

// The folder relative picture paths go to: `outDir` when given, else that of the regular file
// stdout is written to, else the current folder.
std::filesystem::path PictureFolder(const std::string& outDir) {
    std::error_code error;
    if (!outDir.empty()) return std::filesystem::absolute(outDir, error);
    const std::filesystem::path dump = std::filesystem::read_symlink("/proc/self/fd/1", error);
    if (!error && dump.is_absolute() && std::filesystem::is_regular_file(dump, error)) return dump.parent_path();
    return std::filesystem::current_path(error);
}

}  // namespace

SessionReadResult ReadBuilderSession(std::string_view text) {
    SessionReadResult result;
    size_t number = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (end == text.size() && raw.empty()) break;
        Words words;
        result.line = number;
        if (!SplitLine(raw, words, result.error)) return result;
        if (words.empty()) continue;
        const Verb* verb = FindVerb(words[0]);
        if (!verb) {
            result.error = "unknown verb '" + words[0] + "'";
            return result;
        }
        const Words args(words.begin() + 1, words.end());
        if (args.size() < verb->minArgs || args.size() > verb->maxArgs) {
            result.error = std::string("usage: ") + verb->usage;
            return result;
        }
        std::string error;
        if (!verb->check(args, error)) {
            result.error = error;
            return result;
        }
        result.steps.push_back(SessionStep{number, std::move(words)});
    }
    result.line = 0;
    result.ok = true;
    return result;
}

int RunBuilderSession(KorvaneSim::SimHost& host, KorvaneSim::SimModule* module, const std::string& path,
                      const std::string& outDir) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Report(2, path, 0, "cannot read the session script");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SessionReadResult read = ReadBuilderSession(bytes.str());
    if (!read.ok) return Report(2, path, read.line, read.error);
    std::vector<Line> lines;
    for (SessionStep& step : read.steps) lines.push_back(Line{step.line, std::move(step.words)});

    Win::UseFixedUuidSequence(kFirstSessionUuid);
    // Paths handed to the host's choosers are whole, as a chooser's answers are.
    Context context{host,    module,  std::filesystem::absolute(std::filesystem::path(path)).parent_path(),
                    PictureFolder(outDir), {}, nullptr, nullptr, false};
    int result = 0;
    for (const Line& line : lines) {
        const Verb* verb = FindVerb(line.words[0]);
        const Words args(line.words.begin() + 1, line.words.end());
        std::string error;
        const bool ran = verb->run(context, args, error);
        GetPluginObjects().DrainRecalculations();
        if (!ran || StepFailed(error)) {
            result = Report(1, path, line.number, error);
            break;
        }
    }
    PutDownTool(context);
    GetPluginObjects().DrainRecalculations();
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    if (result == 0 && dialogs.QueuedScripts() != 0)
        result = Report(1, path, lines.empty() ? 0 : lines.back().number,
                        std::to_string(dialogs.QueuedScripts()) + " dialog script(s) not used");
    if (result == 0 && dialogs.QueuedAnswers() != 0)
        result = Report(1, path, lines.empty() ? 0 : lines.back().number,
                        std::to_string(dialogs.QueuedAnswers()) + " alert answer(s) not used");
    Win::UseSystemUuids();
    return result;
}
