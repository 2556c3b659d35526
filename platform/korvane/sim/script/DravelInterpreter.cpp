/*
 * Runs a resolved syntax tree by walking it directly. Run builds a frame for the program's own
 * variables and calls each RUN routine. Exec runs statements, Eval and EvalBinary compute values,
 * and Call and CallRoutine push one Frame per routine call. Each frame's outer pointer is the
 * frame of the routine it is declared in, so FrameAt finds the frame for a name's level by
 * following those links from the current frame. Every failure throws a DravelFault that Run
 * catches, and fFrame and fCallDepth are restored while it unwinds. Built-ins go through fCalls,
 * and the handlers they call back run through CallHandler, which holds a fault until
 * ThrowPendingFault.
 */
#include "DravelInterpreter.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

namespace KorvaneSim {

// The result code of a fault the interpreter finds itself.
constexpr int32_t kInterpreterFault = 3;

struct DravelInterpreter::Frame {
    const DravelRoutine* routine = nullptr;
    Frame* outer = nullptr;  // the frame of the routine this one is declared in
    // The nesting level of the routine, 0 for the program; FrameAt matches a name's ref.level
    // against it.
    int level = 0;
    // Parameters first, then locals, in the order CallRoutine builds them; a name's ref.slot
    // indexes this vector.
    std::vector<DravelValue> slots;
    std::vector<DravelValue*> targets;  // VAR parameters: the caller's storage
    // The function result, read and written through names whose ref kind is Result.
    DravelValue result;
};

// Counts the interpreter's own nesting while a statement, value or call is being worked out.
struct DravelInterpreter::Guard {
    // Each fully built Guard gives its count back when its scope ends, also during unwinding, so
    // fRecursion tracks only the calls still open.
    DravelInterpreter& self;
    Guard(DravelInterpreter& interpreter, size_t line) : self(interpreter) {
        if (++self.fRecursion > self.fLimits.recursion)
            self.Fail(line, "the script nests deeper than " + std::to_string(self.fLimits.recursion) + " levels while it runs");
    }
    ~Guard() { --self.fRecursion; }
};

// The program and the call table are held by reference and must outlive the interpreter; the
// limits are copied.
DravelInterpreter::DravelInterpreter(const DravelProgram& program, DravelCalls& calls, const DravelLimits& limits)
    : fProgram(program), fCalls(calls), fLimits(limits) {}

DravelInterpreter::~DravelInterpreter() = default;

// Every fault raised here carries kInterpreterFault as its result code.
void DravelInterpreter::Fail(size_t line, const std::string& message) { throw DravelFault{line, message, kInterpreterFault}; }

void DravelInterpreter::Step() {
    if (++fSteps > fLimits.steps) Fail(0, "the script ran more than " + std::to_string(fLimits.steps) + " steps");
}

bool DravelInterpreter::Run(DravelFault& fault) {
    // The top frame lives only for this call; fFrame points at it while the RUN routines execute
    // and is cleared before returning.
    Frame top;
    top.routine = &fProgram.top;
    top.level = 0;
    for (const DravelVariable& v : fProgram.top.locals) top.slots.push_back(DravelValue::Default(v.type));
    top.targets.assign(top.slots.size(), nullptr);
    fFrame = &top;
    try {
        // The top frame is passed as outer, so level-1 routines reach program variables, and a RUN
        // routine is called with no arguments.
        for (const DravelRun& run : fProgram.runs) CallRoutine(*run.routine, &top, {}, {}, run.line);
    } catch (DravelFault& caught) {
        fault = std::move(caught);
        // A fault thrown with code 0 still leaves Run with a nonzero result code.
        if (fault.code == 0) fault.code = kInterpreterFault;
        fFrame = nullptr;
        return false;
    }
    fFrame = nullptr;
    return true;
}

DravelInterpreter::Frame& DravelInterpreter::FrameAt(int level) {
    // Walks the static chain (outer links), not the call chain; for example, a recursive level-2
    // routine finds its level-1 parent by skipping any level-2 frames.
    Frame* frame = fFrame;
    while (frame && frame->level != level) frame = frame->outer;
    // The resolver only binds names of enclosing routines, whose frames are on the chain.
    if (!frame) Fail(0, "no frame for level " + std::to_string(level));
    return *frame;
}

DravelValue* DravelInterpreter::Storage(const DravelExpr& name) {
    Frame& frame = FrameAt(name.ref.level);
    if (name.ref.kind == DravelRef::Kind::Result) return &frame.result;
    const auto slot = static_cast<size_t>(name.ref.slot);
    // A VAR parameter slot has a target, so reading and writing it reaches the caller's variable
    // instead of the frame's own placeholder slot.
    return frame.targets[slot] ? frame.targets[slot] : &frame.slots[slot];
}

void DravelInterpreter::Store(DravelValue& target, DravelType type, DravelValue value, const std::string& name,
                              size_t line) {
    using Kind = DravelValue::Kind;
    // Integer and LONGINT accept only integer values; a REAL slot also accepts an integer and
    // widens it; BOOLEAN and STRING accept only their own kind.
    bool fits = false;
    switch (type) {
        case DravelType::Integer:
        case DravelType::LongInt: fits = value.kind == Kind::Int; break;
        case DravelType::Real:
            // For example, storing the integer 3 in a REAL variable stores the real 3.0.
            if (value.kind == Kind::Int) value = DravelValue::Real(static_cast<double>(value.integer));
            fits = value.kind == Kind::Real;
            break;
        case DravelType::Boolean: fits = value.kind == Kind::Bool; break;
        case DravelType::String: fits = value.kind == Kind::Str; break;
    }
    if (!fits)
        Fail(line, std::string("cannot store ") + DravelKindName(value.kind) + " in '" + name + "', which is " +
                       DravelTypeName(type));
    target = std::move(value);
}

DravelValue DravelInterpreter::CheckedInt(int64_t value, size_t line) {
    // Arithmetic is done in 64 bits and then checked, so 2147483647 + 1 = 2147483648 is caught
    // here instead of wrapping.
    if (value < INT32_MIN || value > INT32_MAX) Fail(line, "integer overflow: " + std::to_string(value));
    return DravelValue::Int(value);
}

DravelValue DravelInterpreter::CheckedReal(double value, size_t line) {
    // Infinity and NaN both fail, so 1e308 * 10 stops the run instead of storing infinity.
    if (!std::isfinite(value)) Fail(line, "the real number overflows");
    return DravelValue::Real(value);
}

bool DravelInterpreter::Truth(const DravelValue& v, size_t line, const char* what) {
    if (v.kind != DravelValue::Kind::Bool) Fail(line, std::string(what) + " needs a boolean, not " + DravelKindName(v.kind));
    // A boolean keeps its truth in the integer field, where nonzero means TRUE.
    return v.integer != 0;
}

void DravelInterpreter::Exec(const DravelStmt& s) {
    Guard guard(*this, s.line);
    try {
        Step();
    } catch (DravelFault& fault) {
        fault.line = s.line;
        throw;
    }
    switch (s.kind) {
        case DravelStmt::Kind::Empty: return;
        case DravelStmt::Kind::Assign: {
            DravelValue value = Eval(*s.value);
            Store(*Storage(*s.target), s.target->ref.type, std::move(value), s.target->name, s.line);
            return;
        }
        case DravelStmt::Kind::Call: Call(*s.value); return;
        case DravelStmt::Kind::Block:
            for (const auto& inner : s.statements) Exec(*inner);
            return;
        case DravelStmt::Kind::If:
            // A long chain on one integer takes the branch its table names: the first condition
            // that holds, as the walk below would find it, in constant time.
            if (const Dispatch* table = DispatchOf(s)) {
                // Evaluating the subject counts as one nesting level, just as evaluating the first
                // condition would.
                Guard comparison(*this, s.conditions[0]->line);
                const DravelValue subject = Eval(*table->subject);
                // A subject that is not an integer skips the table and falls through to the
                // ordinary walk, which compares it normally.
                if (subject.kind == DravelValue::Kind::Int) {
                    const auto branch = table->branches.find(subject.integer);
                    if (branch != table->branches.end()) Exec(*s.statements[branch->second]);
                    else if (s.otherwise) Exec(*s.otherwise);
                    return;
                }
            }
            // Conditions are evaluated in order and evaluation stops at the first one that is
            // TRUE, so later conditions never run; each must yield a boolean.
            for (size_t i = 0; i < s.conditions.size(); ++i)
                if (Truth(Eval(*s.conditions[i]), s.conditions[i]->line, "IF")) {
                    Exec(*s.statements[i]);
                    return;
                }
            if (s.otherwise) Exec(*s.otherwise);
            return;
        case DravelStmt::Kind::Case: {
            const DravelValue selector = Eval(*s.value);
            // Only integer, boolean and string selectors are allowed; reals and NIL fail.
            if (selector.kind != DravelValue::Kind::Int && selector.kind != DravelValue::Kind::Bool &&
                selector.kind != DravelValue::Kind::Str)
                Fail(s.line, std::string("CASE cannot choose by ") + DravelKindName(selector.kind));
            for (size_t i = 0; i < s.labels.size(); ++i)
                for (const auto& label : s.labels[i]) {
                    const DravelValue& l = label->literal;
                    // Labels are checked lazily, so a label of the wrong kind after the matching
                    // arm goes unnoticed.
                    if (l.kind != selector.kind)
                        Fail(label->line, std::string("a CASE label of ") + DravelKindName(selector.kind) + " is " +
                                              DravelKindName(l.kind));
                    if (l.kind == DravelValue::Kind::Str ? l.text == selector.text : l.integer == selector.integer) {
                        Exec(*s.statements[i]);
                        return;
                    }
                }
            // When no label matches, nothing runs; there is no ELSE arm.
            return;
        }
        case DravelStmt::Kind::For: {
            // Both bounds are evaluated once, before the first turn; a body that changes them does
            // not change the number of turns.
            const DravelValue from = Eval(*s.value);
            const DravelValue to = Eval(*s.limit);
            if (from.kind != DravelValue::Kind::Int || to.kind != DravelValue::Kind::Int)
                Fail(s.line, "FOR counts from one integer to another");
            const int64_t step = s.downTo ? -1 : 1;
            // The counter is 64-bit, so a bound of 2147483647 ends the loop instead of
            // overflowing; for example, FROM 3 TO 1 runs zero turns and 3 DOWNTO 1 runs 3, 2, 1.
            for (int64_t i = from.integer; s.downTo ? i >= to.integer : i <= to.integer; i += step) {
                // The counter is stored through Store on each turn, so a REAL loop variable
                // receives a widened value; the body's own Exec charges one step per turn.
                Store(*Storage(*s.target), s.target->ref.type, DravelValue::Int(i), s.target->name, s.line);
                Exec(*s.statements[0]);
            }
            return;
        }
    }
}

const DravelInterpreter::Dispatch* DravelInterpreter::DispatchOf(const DravelStmt& chain) {
    constexpr size_t kShortest = 16;  // shorter chains are walked
    // Chains with fewer than 16 conditions are walked directly and are never cached.
    if (chain.conditions.size() < kShortest) return nullptr;
    // try_emplace inserts an empty entry on the first visit; if the chain does not qualify, the
    // early returns below leave it empty, so later visits answer null without scanning again.
    auto [entry, first] = fDispatches.try_emplace(&chain);
    if (first) {
        Dispatch table;
        for (size_t i = 0; i < chain.conditions.size(); ++i) {
            const DravelExpr& c = *chain.conditions[i];
            // A condition qualifies only in the form variable = integer literal, with the variable
            // on the left.
            const bool comparison = c.kind == DravelExpr::Kind::Binary && c.op == DravelOp::Eq &&
                                    c.operands[0]->kind == DravelExpr::Kind::Name &&
                                    c.operands[0]->ref.kind == DravelRef::Kind::Variable &&
                                    c.operands[1]->kind == DravelExpr::Kind::Literal &&
                                    c.operands[1]->literal.kind == DravelValue::Kind::Int;
            if (!comparison) return nullptr;
            const DravelRef& name = c.operands[0]->ref;
            // All conditions must name the same variable, with the same level and slot; otherwise
            // there is no table.
            if (table.subject && (table.subject->ref.level != name.level || table.subject->ref.slot != name.slot))
                return nullptr;
            if (!table.subject) table.subject = c.operands[0].get();
            // For a repeated literal, try_emplace keeps the earliest branch; for example, x=1,
            // x=2, x=1 gives {1→0, 2→1}, matching the first-true rule of the walk.
            table.branches.try_emplace(c.operands[1]->literal.integer, i);
        }
        entry->second = std::move(table);
    }
    return entry->second ? &*entry->second : nullptr;
}

DravelValue DravelInterpreter::Eval(const DravelExpr& e) {
    Guard guard(*this, e.line);
    switch (e.kind) {
        case DravelExpr::Kind::Literal: return e.literal;
        case DravelExpr::Kind::Name:
            switch (e.ref.kind) {
                case DravelRef::Kind::Constant: return e.ref.constant;
                case DravelRef::Kind::Variable:
                case DravelRef::Kind::Result: return *Storage(e);
                case DravelRef::Kind::Routine: {
                    // A procedure handed to a built-in: it keeps the frames its body sees.
                    DravelValue handler;
                    handler.kind = DravelValue::Kind::Routine;
                    handler.routine = e.ref.routine;
                    // The environment is the frame of the routine that declares the procedure, so
                    // when a built-in calls it later, its outer names still resolve.
                    handler.environment = &FrameAt(e.ref.routine->level - 1);
                    return handler;
                }
                // A name left unresolved fails when it is evaluated, not earlier.
                default: Fail(e.line, "'" + e.name + "' is not resolved");
            }
        case DravelExpr::Kind::Call: return Call(e);
        case DravelExpr::Kind::Unary: {
            const DravelValue v = Eval(*e.operands[0]);
            if (e.op == DravelOp::Not) return DravelValue::Bool(!Truth(v, e.line, "NOT"));
            // Unary plus also passes through here, returning an integer unchanged.
            if (v.kind == DravelValue::Kind::Int) return CheckedInt(e.op == DravelOp::Neg ? -v.integer : v.integer, e.line);
            if (v.kind == DravelValue::Kind::Real) return DravelValue::Real(e.op == DravelOp::Neg ? -v.real : v.real);
            Fail(e.line, std::string("a sign needs a number, not ") + DravelKindName(v.kind));
        }
        case DravelExpr::Kind::Binary: return EvalBinary(e);
    }
    Fail(e.line, "unknown expression");
}

DravelValue DravelInterpreter::EvalBinary(const DravelExpr& e) {
    using Kind = DravelValue::Kind;
    if (e.op == DravelOp::And || e.op == DravelOp::Or) {
        const char* word = e.op == DravelOp::And ? "AND" : "OR";
        const bool left = Truth(Eval(*e.operands[0]), e.line, word);
        // Short-circuit evaluation: FALSE AND x and TRUE OR x return without evaluating x, so x's
        // type is not checked in those cases.
        if (e.op == DravelOp::And ? !left : left) return DravelValue::Bool(left);
        return DravelValue::Bool(Truth(Eval(*e.operands[1]), e.line, word));
    }
    // Both operands are evaluated left to right before any type check.
    const DravelValue a = Eval(*e.operands[0]);
    const DravelValue b = Eval(*e.operands[1]);
    const bool numbers = (a.kind == Kind::Int || a.kind == Kind::Real) && (b.kind == Kind::Int || b.kind == Kind::Real);
    const bool ints = a.kind == Kind::Int && b.kind == Kind::Int;
    auto real = [](const DravelValue& v) { return v.kind == Kind::Real ? v.real : static_cast<double>(v.integer); };
    auto mismatch = [&](const char* what) {
        return std::string("cannot ") + what + " " + DravelKindName(a.kind) + " and " + DravelKindName(b.kind);
    };
    switch (e.op) {
        case DravelOp::Add:
            if (ints) return CheckedInt(a.integer + b.integer, e.line);
            if (numbers) return CheckedReal(real(a) + real(b), e.line);
            if (a.kind == Kind::Str && b.kind == Kind::Str) {
                if (a.text.size() + b.text.size() > fLimits.stringBytes)
                    Fail(e.line, "a string would be longer than " + std::to_string(fLimits.stringBytes) + " bytes");
                return DravelValue::Str(a.text + b.text);
            }
            Fail(e.line, mismatch("add"));
        case DravelOp::Sub:
            if (ints) return CheckedInt(a.integer - b.integer, e.line);
            if (numbers) return CheckedReal(real(a) - real(b), e.line);
            Fail(e.line, mismatch("subtract"));
        case DravelOp::Mul:
            if (ints) return CheckedInt(a.integer * b.integer, e.line);
            if (numbers) return CheckedReal(real(a) * real(b), e.line);
            Fail(e.line, mismatch("multiply"));
        default: break;
    }
    int order = 0;
    // Booleans compare by their integer field, so FALSE < TRUE; an integer compared with a real is
    // compared as two doubles.
    if (ints || ((a.kind == Kind::Bool) && (b.kind == Kind::Bool))) order = (a.integer > b.integer) - (a.integer < b.integer);
    else if (numbers) order = (real(a) > real(b)) - (real(a) < real(b));
    else if (a.kind == Kind::Str && b.kind == Kind::Str) order = a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
    else if (a.kind == Kind::Nil && b.kind == Kind::Nil) order = 0;
    else Fail(e.line, mismatch("compare"));
    switch (e.op) {
        case DravelOp::Eq: return DravelValue::Bool(order == 0);
        case DravelOp::Ne: return DravelValue::Bool(order != 0);
        case DravelOp::Lt: return DravelValue::Bool(order < 0);
        case DravelOp::Le: return DravelValue::Bool(order <= 0);
        case DravelOp::Gt: return DravelValue::Bool(order > 0);
        case DravelOp::Ge: return DravelValue::Bool(order >= 0);
        default: Fail(e.line, "unknown operator");
    }
}

DravelValue DravelInterpreter::Call(const DravelExpr& call) {
    if (call.ref.kind == DravelRef::Kind::Builtin) return CallBuiltin(call);
    const DravelRoutine& routine = *call.ref.routine;
    // Arguments are evaluated in the caller's frame before the new frame exists.
    std::vector<DravelValue> values(routine.parameters.size());
    std::vector<DravelValue*> targets(routine.parameters.size(), nullptr);
    for (size_t i = 0; i < routine.parameters.size(); ++i) {
        const DravelVariable& p = routine.parameters[i];
        // A VAR argument passes the address of the caller's storage and is not evaluated.
        if (p.byReference) targets[i] = Storage(*call.operands[i]);
        else Store(values[i], p.type, Eval(*call.operands[i]), p.name, call.operands[i]->line);
    }
    // The new frame's outer is found from the current frame by level; for example, a level-2
    // routine gets the nearest level-1 frame on the chain.
    return CallRoutine(routine, &FrameAt(routine.level - 1), std::move(values), std::move(targets), call.line);
}

DravelValue DravelInterpreter::CallRoutine(const DravelRoutine& routine, Frame* outer, std::vector<DravelValue> values,
                                           std::vector<DravelValue*> targets, size_t line) {
    Guard guard(*this, line);
    // Checked before the step is charged, so exceeding the call limit names the routine and leaves
    // the step count as it was.
    if (fCallDepth >= fLimits.calls)
        Fail(line, "calls nest deeper than " + std::to_string(fLimits.calls) + " (" + routine.name + ")");
    try {
        Step();
    } catch (DravelFault& fault) {
        fault.line = line;
        throw;
    }
    Frame frame;
    frame.routine = &routine;
    frame.outer = outer;
    frame.level = routine.level;
    frame.slots = std::move(values);
    frame.targets = std::move(targets);
    // Locals follow the parameters in slots, and their targets are null so they use their own
    // slot.
    for (const DravelVariable& v : routine.locals) frame.slots.push_back(DravelValue::Default(v.type));
    frame.targets.resize(frame.slots.size(), nullptr);
    // A function's result starts at the default of its type, such as 0 or an empty string, if the
    // body never assigns it.
    if (routine.isFunction) frame.result = DravelValue::Default(routine.resultType);
    Frame* const caller = fFrame;
    fFrame = &frame;
    ++fCallDepth;
    try {
        Exec(*routine.body);
    } catch (...) {
        fFrame = caller;
        --fCallDepth;
        throw;
    }
    fFrame = caller;
    --fCallDepth;
    // A procedure returns the frame's untouched result value.
    return std::move(frame.result);
}

DravelValue DravelInterpreter::CallBuiltin(const DravelExpr& call) {
    const DravelBuiltin& builtin = *call.ref.builtin;
    DravelArgs args;
    args.line = call.line;
    args.interpreter = this;
    args.values.resize(builtin.count);
    args.targets.assign(builtin.count, nullptr);
    // The loop reads the first builtin.count operands.
    for (size_t i = 0; i < builtin.count; ++i) {
        const DravelExpr& arg = *call.operands[i];
        const DravelParam param = builtin.params[i];
        // VAR arguments get both the storage address and a copy of the current value, so the
        // built-in can read the value and write through the target.
        if (param == DravelParam::VarInt || param == DravelParam::VarStr) {
            args.targets[i] = Storage(arg);
            args.values[i] = *args.targets[i];
            continue;
        }
        DravelValue v = Eval(arg);
        using Kind = DravelValue::Kind;
        bool fits = false;
        switch (param) {
            case DravelParam::Int: fits = v.kind == Kind::Int; break;
            case DravelParam::Real:
                if (v.kind == Kind::Int) v = DravelValue::Real(static_cast<double>(v.integer));
                fits = v.kind == Kind::Real;
                break;
            case DravelParam::Bool: fits = v.kind == Kind::Bool; break;
            case DravelParam::Str: fits = v.kind == Kind::Str; break;
            // Handle arguments take an integer or NIL, and Handler arguments take a procedure
            // value or NIL.
            case DravelParam::Handle: fits = v.kind == Kind::Int || v.kind == Kind::Nil; break;
            case DravelParam::Handler: fits = v.kind == Kind::Routine || v.kind == Kind::Nil; break;
            default: break;
        }
        if (!fits)
            Fail(arg.line, "argument " + std::to_string(i + 1) + " of " + builtin.name + " cannot be " +
                               DravelKindName(v.kind));
        args.values[i] = std::move(v);
    }
    // The previous line is saved and restored, so a built-in called from inside a handler does not
    // leave its line behind for the outer built-in's later handler calls.
    const size_t outerLine = std::exchange(fBuiltinLine, call.line);
    try {
        DravelValue result = fCalls.Call(builtin, args);
        fBuiltinLine = outerLine;
        return result;
    } catch (DravelFault& fault) {
        fBuiltinLine = outerLine;
        // A fault without a line from a built-in is reported at the call.
        if (fault.line == 0) fault.line = call.line;
        throw;
    }
}

bool DravelInterpreter::CallHandler(const DravelValue& handler, int32_t& item, int32_t data) {
    // Once a fault is pending, no handler runs again until ThrowPendingFault clears it.
    if (fHasPending) return false;
    if (handler.kind != DravelValue::Kind::Routine) return true;
    const DravelRoutine& routine = *handler.routine;
    DravelValue itemValue = DravelValue::Int(item);
    std::vector<DravelValue> values(2);
    std::vector<DravelValue*> targets(2, nullptr);
    // A VAR first parameter writes into itemValue, which is copied back to item; a value parameter
    // leaves item unchanged.
    if (routine.parameters[0].byReference) targets[0] = &itemValue;
    else values[0] = itemValue;
    values[1] = DravelValue::Int(data);
    try {
        // The call passes the environment saved in the handler value as outer, and runs at the
        // line of the built-in that is calling back.
        CallRoutine(routine, static_cast<Frame*>(handler.environment), std::move(values), std::move(targets), fBuiltinLine);
    } catch (DravelFault& fault) {
        fHasPending = true;
        fPending = std::move(fault);
        return false;
    }
    item = static_cast<int32_t>(itemValue.integer);
    return true;
}

void DravelInterpreter::ThrowPendingFault() {
    if (!fHasPending) return;
    // The flag is cleared before throwing, so handler calls work again once this fault has been
    // raised.
    fHasPending = false;
    throw std::move(fPending);
}

}  // namespace KorvaneSim
