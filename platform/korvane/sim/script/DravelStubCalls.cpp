/*
 * Answers each built-in call by logging it and returning its result type's default, except Len,
 * which measures its text, and RunLayoutDialog, which drives the script's handler through
 * `events`.
 */
#include "DravelStubCalls.h"

#include "DravelInterpreter.h"

namespace KorvaneSim {

DravelValue DravelStubCalls::Call(const DravelBuiltin& builtin, DravelArgs& args) {
    std::string line = std::string(builtin.name) + "(";
    // Arguments are joined with commas and no spaces; the line is stored before any result is
    // chosen.
    for (size_t i = 0; i < args.values.size(); ++i) line += (i ? "," : "") + DravelJSON(args.values[i]);
    calls.push_back(line + ")");
    if (builtin.id == DravelBuiltinId::Len) return DravelValue::Int(static_cast<int64_t>(args.Str(0).size()));
    if (builtin.id == DravelBuiltinId::RunLayoutDialog) {
        int32_t item = kDravelSetupDialogC;
        bool open = args.interpreter->CallHandler(args.values[1], item, 0);
        // A handler that closes the dialog before any 1 or 2 leaves 2. With the default events {1}
        // and a handler that stays open, the loop ends with 1.
        int32_t result = 2;
        for (size_t i = 0; open && i < events.size(); ++i) {
            item = events[i];
            open = args.interpreter->CallHandler(args.values[1], item, 0);
            if (item == 1 || item == 2) {
                result = item;
                break;
            }
        }
        // This call is made even when the handler closed early, and its answer is ignored. Any
        // fault left pending by the handler calls is raised only after it.
        int32_t setDown = -12607;
        args.interpreter->CallHandler(args.values[1], setDown, 0);
        args.interpreter->ThrowPendingFault();
        return DravelValue::Int(result);
    }
    // Each other built-in answers its declared result type's default. A routine with no result
    // falls through to Int 0.
    switch (builtin.result) {
        case DravelResult::Int: return DravelValue::Int(0);
        case DravelResult::Bool: return DravelValue::Bool(false);
        case DravelResult::Str: return DravelValue::Str("");
        case DravelResult::None: break;
    }
    return DravelValue::Int(0);
}

}  // namespace KorvaneSim
