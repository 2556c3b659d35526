/*
 * Holds the simulated host's tool state in one process-wide SimToolHost and records each tool call
 * by slot, so tests can filter them with CallsOf. It also serves the default tools of slot 1259.
 * Each default-tool run is logged with its action and mode-state pointers and steps the caller's
 * state word. On a completion message it adds a new document object and writes the handle back
 * into the message.
 */
#include "SimTools.h"

#include "SimDocument.h"
#include "SimExtensions.h"

namespace KorvaneSim {

using namespace Korvane::Extension;

SimToolHost& GetToolHost() {
    // Allocated once and never freed, so the host stays reachable even during static destruction.
    static SimToolHost* host = new SimToolHost();
    return *host;
}

// Assigning a fresh value puts every field back to its default, the recorded calls and the mode
// bar included.
void SimToolHost::Reset() { *this = SimToolHost(); }

void SimToolHost::Record(int32_t slot, std::vector<int64_t> values, std::vector<std::string> texts) {
    calls.push_back(SimToolCall{slot, std::move(values), std::move(texts)});
}

SimToolHost::ModeGroup* SimToolHost::ModeGroupOf(int16_t hostGroup) {
    // Host group numbers count from 1: with three groups, 1 maps to modeBar[0] and 3 to
    // modeBar[2], while 0, negatives and 4 give null.
    if (hostGroup < 1 || static_cast<size_t>(hostGroup) > modeBar.size()) return nullptr;
    return &modeBar[static_cast<size_t>(hostGroup) - 1];
}

std::vector<SimToolCall> SimToolHost::CallsOf(int32_t slot) const {
    std::vector<SimToolCall> result;
    for (const SimToolCall& call : calls)
        if (call.slot == slot) result.push_back(call);
    return result;
}

namespace {

// What a default tool of a kind draws when it completes: a locus, a line, a box, a closed 2D
// path or a 3D path, in the current group.
QNObjectHandle MakeDefaultToolObject(int32_t kind) {
    SimDrawObject object;
    switch (kind) {
        case 0:
            object.type = SimType::kLocus2D;
            break;
        case 1:
            object.type = SimType::kLine;
            object.end = WorldPt{0.0, 1.0};
            break;
        case 2:
            object.type = SimType::kRectangle;
            object.bounds = WorldRect{1.0, 0.0, 0.0, 1.0};
            break;
        case 3:
            object.type = SimType::kPolygon;
            object.closed = true;
            for (const WorldPt& p : {WorldPt{0, 0}, WorldPt{0, 1}, WorldPt{1, 1}}) object.vertices.push_back(SimVertex{p});
            break;
        default:
            object.type = SimType::kPolygon3D;
            object.vertices3 = {WorldPt3{0, 0, 0}, WorldPt3{1, 0, 1}};
            break;
    }
    return GetDocument().Add(object);
}

}  // namespace

// The state word is the host's: it marks a started tool and counts the messages it served.
int32_t SimToolHost::RunDefaultTool(int32_t kind, uint8_t firstUse, ToolMessage* message, int64_t* state) {
    // Every call is logged, even one with a null message or state, before the state word is
    // touched.
    SimDefaultToolRun run{kind, firstUse, message ? message->action : 0, {}, {}, state};
    if (auto* init = dynamic_cast<ToolInitMessage*>(message)) {
        run.toolName = ModuleStringText(init->toolName);
        for (int i = 0; i < kDefaultToolKinds; ++i) run.hasModeState[i] = init->modeStates[i] != nullptr;
    } else if (auto* setup = dynamic_cast<ToolSetupMessage*>(message)) {
        for (int i = 0; i < kDefaultToolKinds; ++i) run.hasModeState[i] = setup->modeStates[i] != nullptr;
    }
    defaultToolRuns.push_back(run);
    if (!message || !state) return 0;
    // Action -1 starts the tool (state 1) and -2 ends it (state 0, answered at once with 0). Any
    // other message to a started tool adds one, so a start followed by two clicks leaves the state
    // at 3.
    if (message->action == -1) {
        *state = 1;
    } else if (message->action == -2) {
        *state = 0;
        return 0;
    } else if (*state > 0) {
        ++*state;
    }
    // Only a completion message with action 104 or -104 makes an object; kinds 0 to 3 pick the 2D
    // shapes and any other kind the 3D path.
    if (auto* complete = dynamic_cast<ToolCompleteMessage*>(message);
        complete && (message->action == 104 || message->action == -104)) {
        complete->createdObject = MakeDefaultToolObject(kind);
        createdObjects.push_back(complete->createdObject);
    }
    return defaultToolAnswer;
}

}  // namespace KorvaneSim
