/*
 * Keeps the single SimToolHost that the simulated SDK's tool and mode-bar slots report to. Each
 * call becomes a SimToolCall of slot, integer values and texts, and CallsOf picks them out by slot
 * in call order. RunDefaultTool also logs every run and keeps the caller's state word.
 */
#include "SimTools.h"

#include "SimExtensions.h"

namespace KorvaneSim {

using namespace Korvane::Extension;

SimToolHost& GetToolHost() {
    static SimToolHost* host = new SimToolHost();
    return *host;
}

void SimToolHost::Reset() { *this = SimToolHost(); }

void SimToolHost::Record(int32_t slot, std::vector<int64_t> values, std::vector<std::string> texts) {
    calls.push_back(SimToolCall{slot, std::move(values), std::move(texts)});
}

std::vector<SimToolCall> SimToolHost::CallsOf(int32_t slot) const {
    std::vector<SimToolCall> result;
    for (const SimToolCall& call : calls)
        if (call.slot == slot) result.push_back(call);
    return result;
}

// The state word is the host's: it marks a started tool and counts the messages it served.
int32_t SimToolHost::RunDefaultTool(int32_t kind, uint8_t firstUse, ToolMessage* message, int64_t* state) {
    SimDefaultToolRun run{kind, firstUse, message ? message->action : 0, {}, {}, state};
    if (auto* init = dynamic_cast<ToolInitMessage*>(message)) {
        run.toolName = ModuleStringText(init->toolName);
        for (int i = 0; i < kDefaultToolKinds; ++i) run.hasModeState[i] = init->modeStates[i] != nullptr;
    } else if (auto* setup = dynamic_cast<ToolSetupMessage*>(message)) {
        for (int i = 0; i < kDefaultToolKinds; ++i) run.hasModeState[i] = setup->modeStates[i] != nullptr;
    }
    defaultToolRuns.push_back(run);
    // Action -1 sets the state to 1, and -2 sets it to 0 and answers 0 at once. Any other action
    // counts on only once the state is above 0: -1 followed by two messages leaves 3.
    if (!message || !state) return 0;
    if (message->action == -1) {
        *state = 1;
    } else if (message->action == -2) {
        *state = 0;
        return 0;
    } else if (*state > 0) {
        ++*state;
    }
    // Only a completion message with action 104 or -104 makes an object. Its handle is the address
    // of the new fObjects entry and is also listed in createdObjects.
    if (auto* complete = dynamic_cast<ToolCompleteMessage*>(message);
        complete && (message->action == 104 || message->action == -104)) {
        fObjects.push_back(0);
        complete->createdObject = reinterpret_cast<QNObjectHandle>(&fObjects.back());
        createdObjects.push_back(complete->createdObject);
    }
    return defaultToolAnswer;
}

}  // namespace KorvaneSim
