// Runs a resolved script (DravelResolver): each RUN line calls its procedure. Values are typed as
// they are stored (INTEGER and LONGINT are 32-bit, an integer widens to REAL, nothing else
// converts); integer overflow, a value of the wrong type and a condition that is no boolean stop
// the run with its line. Every run is bounded: a budget of steps (each statement, loop turn and
// call is one), a limit on nested calls and on the interpreter's own recursion, and a largest
// string, so a script that loops or recurses for ever ends with an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "DravelBuiltins.h"
#include "DravelSyntax.h"

namespace KorvaneSim {

struct DravelLimits {
    uint64_t steps = 1'000'000;
    int calls = 64;                      // routines active at once
    int recursion = 2000;                // the interpreter's own nesting of statements, values and calls
    size_t stringBytes = 4 * 1024 * 1024;  // the longest string a script can make
};

class DravelInterpreter {
public:
    DravelInterpreter(const DravelProgram& program, DravelCalls& calls, const DravelLimits& limits = {});
    ~DravelInterpreter();
    DravelInterpreter(const DravelInterpreter&) = delete;
    DravelInterpreter& operator=(const DravelInterpreter&) = delete;

    // Runs the RUN lines in order; false with the fault (its line, message and result code).
    bool Run(DravelFault& fault);

    // For a built-in that runs a dialog: calls a handler value (a procedure argument, or NIL which
    // does nothing) with the item, which it may change, and the first data value. After a fault
    // in a handler, this and every later handler call answer false without running anything;
    // the built-in then ends with ThrowPendingFault.
    bool CallHandler(const DravelValue& handler, int32_t& item, int32_t data);
    void ThrowPendingFault();

    uint64_t Steps() const { return fSteps; }

private:
    struct Frame;
    struct Guard;
    // An IF chain that compares one integer variable with integer literals (a generated table of
    // strings has thousands of branches): the branch of each literal, its first.
    struct Dispatch {
        const DravelExpr* subject = nullptr;
        std::unordered_map<int64_t, size_t> branches;
    };
    const Dispatch* DispatchOf(const DravelStmt& chain);

    DravelValue Eval(const DravelExpr& e);
    DravelValue EvalBinary(const DravelExpr& e);
    void Exec(const DravelStmt& s);
    DravelValue Call(const DravelExpr& call);
    DravelValue CallRoutine(const DravelRoutine& routine, Frame* outer, std::vector<DravelValue> values,
                            std::vector<DravelValue*> targets, size_t line);
    DravelValue CallBuiltin(const DravelExpr& call);
    Frame& FrameAt(int level);
    DravelValue* Storage(const DravelExpr& name);
    void Store(DravelValue& target, DravelType type, DravelValue value, const std::string& name, size_t line);
    void Step();
    [[noreturn]] void Fail(size_t line, const std::string& message);
    DravelValue CheckedInt(int64_t value, size_t line);
    DravelValue CheckedReal(double value, size_t line);
    bool Truth(const DravelValue& v, size_t line, const char* what);

    const DravelProgram& fProgram;
    DravelCalls& fCalls;
    DravelLimits fLimits;
    Frame* fFrame = nullptr;
    uint64_t fSteps = 0;
    int fCallDepth = 0;
    int fRecursion = 0;
    size_t fBuiltinLine = 0;  // the line of the built-in call being made: a handler's caller
    bool fHasPending = false;
    DravelFault fPending;
    std::unordered_map<const DravelStmt*, std::optional<Dispatch>> fDispatches;  // by IF statement, once seen
};

}  // namespace KorvaneSim
