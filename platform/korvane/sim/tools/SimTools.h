// The simulated host's side of running tools: what the host does with the mode-bar and tool
// calls of Korvane::ISDK (slots 700, 887, 927, 936, 1244, 1259, 1260, 1280 to 1282, 1443, 1449 to
// 1451, 1719, 1720, 1772 to 1774, 1980 to 1982). The host's mode bar and tool feedback are not
// drawn here; each call is recorded with its arguments so tests see what reached the host. The
// default tools of slot 1259 keep their state through the caller's pointer, answer the message
// and, on completion, draw a new document object whose handle they write into the completion
// message.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "korvane/ExtensionMessages.h"
#include "korvane/HostRecords.h"

namespace KorvaneSim {

// One mode-bar or tool call as the host received it: its slot, its numbers and its texts.
struct SimToolCall {
    int32_t slot;
    std::vector<int64_t> values;
    std::vector<std::string> texts;
};

// One run of a default tool (slot 1259).
struct SimDefaultToolRun {
    int32_t kind;
    uint8_t firstUse;
    int32_t action;
    std::string toolName;                   // the name of an init message (actions -1 and -2)
    bool hasModeState[Korvane::Extension::kDefaultToolKinds];  // the message's mode-state pointers
    int64_t* state;
};

class SimToolHost {
public:
    void Reset();

    // Calls received, in order; runs of the default tools; cursor images of slot 700.
    std::vector<SimToolCall> calls;
    std::vector<SimDefaultToolRun> defaultToolRuns;
    std::vector<std::string> cursorImages;

    // What the default tools answer, and the objects their completions made.
    int32_t defaultToolAnswer = 0;
    std::vector<QNObjectHandle> createdObjects;

    // What slots 936 and 1443 answer, and the point slot 936 gives.
    int64_t pointQueryAnswer = 0;
    WorldPt3 queriedPoint{0.0, 0.0, 0.0};

    // The operations of Korvane::ISDK that follow its numbered slots: the object a tool click hit
    // (set by tests), tool messages, named commands run, object property widgets added, and the
    // change brackets with the nesting depth each opening or closing left (-1: a close with none
    // open, refused).
    QNObjectHandle clickedObject = nullptr;
    std::vector<std::string> toolMessages;
    struct NamedCommand {
        std::string name;
        int32_t flag;
    };
    std::vector<NamedCommand> namedCommands;
    struct ObjectWidget {
        int32_t objectID;
        int32_t widgetID;
        int32_t kind;
        std::string text;
    };
    std::vector<ObjectWidget> objectWidgets;
    struct ChangeBracket {
        bool open;
        int32_t value;  // the opening's value; 0 for a close
        int32_t depth;
    };
    std::vector<ChangeBracket> changeBrackets;
    int32_t bracketDepth = 0;

    // A tool run (SimToolRun): its points in click order, the current point, the points the tool
    // dropped that it has not yet been told of, and what the status queries 644 and 649 and the
    // draw query 650 answer.
    std::vector<WorldPt3> toolPoints;
    WorldPt3 currentPoint{0.0, 0.0, 0.0};
    int32_t pendingPointRemovals = 0;
    int32_t statusOne = 0;
    int32_t statusFour = 0;
    int64_t drawInfoTwo = 0;

    // The running tool's mode bar as the host keeps it: one group per button or radio group
    // added (slots 1449, 1451), in order, with its images, its chosen item (selectors 40, 41;
    // from 1, 0 for none) and whether it is enabled (39); the help texts of slot 1260. A tool's
    // set-up starts a new bar.
    struct ModeGroup {
        std::vector<std::string> images;
        int16_t value = 0;
        bool enabled = true;
    };
    std::vector<ModeGroup> modeGroups;
    std::vector<std::string> modeHelpTexts;

    // Serves slot 1259.
    int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Korvane::Extension::ToolMessage* message, int64_t* state);
    void Record(int32_t slot, std::vector<int64_t> values, std::vector<std::string> texts = {});
    // The calls of one slot.
    std::vector<SimToolCall> CallsOf(int32_t slot) const;
};

SimToolHost& GetToolHost();

}  // namespace KorvaneSim
