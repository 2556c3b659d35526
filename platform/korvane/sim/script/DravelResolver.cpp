/*
 * Resolves every name in a parsed script tree: it fills each name's reference with a variable slot
 * and level, a constant value, a routine, a built-in, or a function's result. It also checks
 * argument counts, kinds and VAR argument types. Resolver keeps a stack of scopes, one per routine
 * on the path being resolved, and Find searches it innermost first; built-ins and predefined
 * constants are consulted only when no scope holds the name. Run enters the top routine, binds
 * each RUN, then walks nested routines depth first, each inside its own scope and its ancestors'.
 * Errors are thrown as ResolveFailure and become a line and message in ResolveDravel.
 */
#include "DravelResolver.h"

#include <map>
#include <vector>

#include "DravelBuiltins.h"

namespace KorvaneSim {
namespace {

// Thrown from any depth of the walk and caught only in ResolveDravel; line is the script line of
// the construct at fault.
struct ResolveFailure {
    size_t line;
    std::string message;
};

// INTEGER and LONGINT both count as integer here; no other type does.
bool IsInteger(DravelType type) { return type == DravelType::Integer || type == DravelType::LongInt; }

// Equal types, or any two integer types, share storage, so an INTEGER variable is accepted where a
// VAR LONGINT is wanted.
bool SameStorage(DravelType a, DravelType b) { return a == b || (IsInteger(a) && IsInteger(b)); }

class Resolver {
public:
    explicit Resolver(DravelProgram& program) : fProgram(program) {}

    // RUN entries are bound while only the top scope is on the stack, so just top-level procedures
    // can be run, and they must take no parameters.
    void Run() {
        Enter(fProgram.top);
        for (DravelRun& run : fProgram.runs) {
            const Entry* entry = Find(run.name);
            if (!entry || entry->kind != Entry::Kind::Routine)
                throw ResolveFailure{run.line, "RUN names '" + run.name + "', which is no procedure of the script"};
            if (entry->routine->isFunction || !entry->routine->parameters.empty())
                throw ResolveFailure{run.line, "RUN needs a procedure without parameters; '" + run.name + "' is not one"};
            run.routine = entry->routine;
        }
        // Bodies are resolved only after every RUN is bound; the top scope stays entered
        // throughout so its names stay visible to all routines.
        ResolveRoutines(fProgram.top);
        Leave();
    }

private:
    // Variables carry the declaring routine's level and their slot in it; routine and constant
    // entries leave level and slot at 0.
    struct Entry {
        enum class Kind { Variable, Constant, Routine } kind;
        int level = 0;
        int slot = 0;
        DravelType type = DravelType::Integer;
        DravelValue constant;
        const DravelRoutine* routine = nullptr;
    };
    struct Scope {
        const DravelRoutine* routine;
        std::map<std::string, Entry> names;
    };
    // Handler lets a routine's bare name stand for the routine itself instead of calling it;
    // Variable makes NIL an error.
    enum class Use { Value, Variable, Handler };

    // Two names with the same DravelKey collide in one scope; the message names the routine, or
    // "the script" at level 0.
    void Declare(Scope& scope, const std::string& name, size_t line, Entry entry) {
        if (!scope.names.emplace(DravelKey(name), std::move(entry)).second)
            throw ResolveFailure{line, "'" + name + "' is declared twice in " +
                                           (scope.routine->level == 0 ? std::string("the script") : scope.routine->name)};
    }

    // Declares a routine's names into a new innermost scope in a fixed order: variables, then
    // nested routines, then constants.
    void Enter(DravelRoutine& routine) {
        fScopes.push_back({&routine, {}});
        Scope& scope = fScopes.back();
        int slot = 0;
        // Parameters and locals share one slot count, so a procedure with parameters a, b and
        // local c gives slots 0, 1, 2; a local reusing a parameter's name is a duplicate.
        for (const auto* list : {&routine.parameters, &routine.locals})
            for (const DravelVariable& v : *list)
                Declare(scope, v.name, v.line, Entry{Entry::Kind::Variable, routine.level, slot++, v.type, {}, nullptr});
        for (const auto& r : routine.routines)
            Declare(scope, r->name, r->line, Entry{Entry::Kind::Routine, 0, 0, DravelType::Integer, {}, r.get()});
        // Constants in order: each may name the ones before it.
        for (DravelConstant& c : routine.constants) {
            // The value is taken before the constant is declared, so a constant cannot name
            // itself; such a name finds an outer entry or fails.
            DravelValue value = ConstantValue(*c.value);
            Declare(fScopes.back(), c.name, c.line, Entry{Entry::Kind::Constant, 0, 0, DravelType::Integer, value, nullptr});
        }
    }

    void Leave() { fScopes.pop_back(); }

    // Inner declarations hide outer ones, and any script name hides a built-in or predefined
    // constant of the same key, since those are only asked when this returns null.
    const Entry* Find(const std::string& name) const {
        const std::string key = DravelKey(name);
        for (auto it = fScopes.rbegin(); it != fScopes.rend(); ++it)
            if (auto found = it->names.find(key); found != it->names.end()) return &found->second;
        return nullptr;
    }

    // A constant's value, a case label: a number, a text, a constant's name, or a signed one.
    DravelValue ConstantValue(DravelExpr& e) {
        DravelValue value;
        if (e.kind == DravelExpr::Kind::Literal) return e.literal;
        // Signs fold by recursion, so -(-3) gives 3; a plus sign keeps the value, and a sign on a
        // text is refused.
        if (e.kind == DravelExpr::Kind::Unary && (e.op == DravelOp::Neg || e.op == DravelOp::Plus)) {
            value = ConstantValue(*e.operands[0]);
            if (value.kind == DravelValue::Kind::Int) {
                if (e.op == DravelOp::Neg) value.integer = -value.integer;
                return value;
            }
            if (value.kind == DravelValue::Kind::Real) {
                if (e.op == DravelOp::Neg) value.real = -value.real;
                return value;
            }
            throw ResolveFailure{e.line, "a sign needs a number"};
        }
        // A script name that is not a constant falls through to the fixed-value error below; only
        // a name unknown to every scope may be a predefined constant.
        if (e.kind == DravelExpr::Kind::Name) {
            if (const Entry* entry = Find(e.name)) {
                if (entry->kind == Entry::Kind::Constant) return entry->constant;
            } else if (FindDravelConstant(e.name, value)) {
                return value;
            } else {
                throw ResolveFailure{e.line, "unknown name '" + e.name + "'"};
            }
        }
        throw ResolveFailure{e.line, "a constant needs a fixed value: a number, a text or a constant's name"};
    }

    // Whether `routine` is the routine being resolved or one that encloses it.
    bool Encloses(const DravelRoutine* routine) const {
        // Walks parent links from the innermost routine, so a function counts as enclosing its own
        // body and every routine nested inside it.
        for (const DravelRoutine* r = fScopes.back().routine; r; r = r->parent)
            if (r == routine) return true;
        return false;
    }

    // Each nested routine's scope stays entered while its own nested routines are resolved, so
    // inner bodies see outer locals; the body comes first, then the children.
    void ResolveRoutines(DravelRoutine& routine) {
        for (auto& r : routine.routines) {
            Enter(*r);
            ResolveStatement(*r->body);
            ResolveRoutines(*r);
            Leave();
        }
    }

    void ResolveStatement(DravelStmt& s) {
        switch (s.kind) {
            case DravelStmt::Kind::Empty: return;
            case DravelStmt::Kind::Assign:
                ResolveVariable(*s.target, "assign to");
                ResolveExpression(*s.value);
                return;
            // A call statement may name a procedure; inside expressions only functions are
            // allowed.
            case DravelStmt::Kind::Call: ResolveCall(*s.value, true); return;
            case DravelStmt::Kind::Block:
                for (auto& inner : s.statements) ResolveStatement(*inner);
                return;
            case DravelStmt::Kind::If:
                // An IF keeps a list of conditions and matching statements, which is how ELSE IF
                // chains stay flat.
                for (auto& c : s.conditions) ResolveExpression(*c);
                for (auto& inner : s.statements) ResolveStatement(*inner);
                if (s.otherwise) ResolveStatement(*s.otherwise);
                return;
            case DravelStmt::Kind::Case:
                ResolveExpression(*s.value);
                // Labels take the same forms as constants and are rewritten in place into literals
                // with no operands, so later stages see only fixed values.
                for (auto& labels : s.labels)
                    for (auto& label : labels) {
                        DravelValue value = ConstantValue(*label);
                        label->kind = DravelExpr::Kind::Literal;
                        label->literal = std::move(value);
                        label->operands.clear();
                    }
                for (auto& inner : s.statements) ResolveStatement(*inner);
                return;
            case DravelStmt::Kind::For:
                ResolveVariable(*s.target, "count with");
                // The counter must be a real variable of integer type; a function's result is
                // refused even when its type is an integer.
                if (s.target->ref.kind != DravelRef::Kind::Variable || !IsInteger(s.target->ref.type))
                    throw ResolveFailure{s.line, "FOR needs an INTEGER or LONGINT variable; '" + s.target->name + "' is not one"};
                ResolveExpression(*s.value);
                ResolveExpression(*s.limit);
                ResolveStatement(*s.statements[0]);
                return;
        }
    }

    // A name written to: a variable, or the result of a function being defined.
    void ResolveVariable(DravelExpr& e, const char* what) {
        // Anything but a bare name, such as a call or a literal, cannot be written to.
        if (e.kind != DravelExpr::Kind::Name)
            throw ResolveFailure{e.line, std::string("only a variable can be used to ") + what};
        const Entry* entry = Find(e.name);
        if (entry && entry->kind == Entry::Kind::Variable) {
            e.ref.kind = DravelRef::Kind::Variable;
            e.ref.level = entry->level;
            e.ref.slot = entry->slot;
            e.ref.type = entry->type;
            return;
        }
        // A function's name is writable only inside that function or a routine nested in it, and
        // then refers to its result at the function's own level.
        if (entry && entry->kind == Entry::Kind::Routine && entry->routine->isFunction && Encloses(entry->routine)) {
            e.ref.kind = DravelRef::Kind::Result;
            e.ref.routine = entry->routine;
            e.ref.level = entry->routine->level;
            e.ref.type = entry->routine->resultType;
            return;
        }
        // Separates a wholly unknown name from a known one that just is not a variable, so each
        // gets its own message.
        if (!entry && !FindDravelBuiltin(e.name) && !FindDravelConstant(e.name, e.ref.constant))
            throw ResolveFailure{e.line, "unknown name '" + e.name + "'"};
        throw ResolveFailure{e.line, std::string("cannot ") + what + " '" + e.name + "': it is no variable"};
    }

    void ResolveExpression(DravelExpr& e, Use use = Use::Value) {
        switch (e.kind) {
            case DravelExpr::Kind::Literal: return;
            case DravelExpr::Kind::Unary:
            case DravelExpr::Kind::Binary:
                for (auto& operand : e.operands) ResolveExpression(*operand);
                return;
            case DravelExpr::Kind::Call: ResolveCall(e, false); return;
            case DravelExpr::Kind::Name: break;
        }
        const Entry* entry = Find(e.name);
        // With no script entry, predefined constants are tried before built-ins.
        if (!entry) {
            if (FindDravelConstant(e.name, e.ref.constant)) {
                e.ref.kind = DravelRef::Kind::Constant;
                if (e.ref.constant.kind == DravelValue::Kind::Nil && use == Use::Variable)
                    throw ResolveFailure{e.line, "NIL is no variable"};
                return;
            }
            if (const DravelBuiltin* builtin = FindDravelBuiltin(e.name)) {
                // A built-in that takes no arguments and gives a value is turned into a call, so
                // its bare name calls it.
                if (builtin->count == 0 && builtin->result != DravelResult::None) {
                    e.kind = DravelExpr::Kind::Call;
                    ResolveCall(e, false);
                    return;
                }
                throw ResolveFailure{e.line, "'" + e.name + "' is a built-in routine and needs its arguments"};
            }
            throw ResolveFailure{e.line, "unknown name '" + e.name + "'"};
        }
        switch (entry->kind) {
            case Entry::Kind::Variable:
                e.ref.kind = DravelRef::Kind::Variable;
                e.ref.level = entry->level;
                e.ref.slot = entry->slot;
                e.ref.type = entry->type;
                return;
            case Entry::Kind::Constant:
                e.ref.kind = DravelRef::Kind::Constant;
                e.ref.constant = entry->constant;
                return;
            case Entry::Kind::Routine: {
                const DravelRoutine* routine = entry->routine;
                if (use == Use::Handler) {
                    e.ref.kind = DravelRef::Kind::Routine;
                    e.ref.routine = routine;
                    return;
                }
                // Inside a function its bare name is its result.
                if (routine->isFunction && Encloses(routine)) {
                    ResolveVariable(e, "use");
                    return;
                }
                // A parameterless function used by bare name outside itself is called; one with
                // parameters is an error.
                if (routine->isFunction && routine->parameters.empty()) {
                    e.kind = DravelExpr::Kind::Call;
                    ResolveCall(e, false);
                    return;
                }
                throw ResolveFailure{e.line, "'" + e.name + "' is a " + (routine->isFunction ? "function" : "procedure") +
                                                 (routine->isFunction ? " and needs its arguments" : " and gives no value")};
            }
        }
    }

    // Value arguments may be any expression; a VAR argument must be a bare name that resolves as
    // writable and shares storage with the parameter's type.
    void ResolveArgument(DravelExpr& arg, bool byReference, DravelType type, const std::string& callee, size_t index) {
        if (!byReference) {
            ResolveExpression(arg);
            return;
        }
        // The index is 0-based but reported from 1, so index 1 yields "argument 2 of" the callee.
        const std::string where = "argument " + std::to_string(index + 1) + " of " + callee;
        if (arg.kind != DravelExpr::Kind::Name)
            throw ResolveFailure{arg.line, where + " must be a variable"};
        ResolveVariable(arg, "pass as a VAR argument");
        if (!SameStorage(arg.ref.type, type))
            throw ResolveFailure{arg.line, where + " must be a " + DravelTypeName(type) + " variable; '" + arg.name +
                                               "' is " + DravelTypeName(arg.ref.type)};
    }

    // Accepts NIL or a procedure with exactly two integer parameters; a variable or constant name
    // leaves r null and fails the check.
    void ResolveHandler(DravelExpr& arg, const std::string& callee) {
        const std::string need = callee + " needs NIL or a procedure (VAR item: LONGINT; data: LONGINT)";
        if (arg.kind != DravelExpr::Kind::Name) throw ResolveFailure{arg.line, need};
        // Handler use keeps a routine name from being turned into a call.
        ResolveExpression(arg, Use::Handler);
        if (arg.ref.kind == DravelRef::Kind::Constant && arg.ref.constant.kind == DravelValue::Kind::Nil) return;
        const DravelRoutine* r = arg.ref.kind == DravelRef::Kind::Routine ? arg.ref.routine : nullptr;
        if (!r || r->isFunction || r->parameters.size() != 2 || !IsInteger(r->parameters[0].type) ||
            !IsInteger(r->parameters[1].type))
            throw ResolveFailure{arg.line, need + "; '" + arg.name + "' is not one"};
    }

    // Script routines are tried first; built-ins are only reached when no scope holds the name.
    void ResolveCall(DravelExpr& e, bool statement) {
        const Entry* entry = Find(e.name);
        if (entry && entry->kind == Entry::Kind::Routine) {
            const DravelRoutine* routine = entry->routine;
            if (!statement && !routine->isFunction)
                throw ResolveFailure{e.line, "'" + e.name + "' is a procedure and gives no value"};
            if (e.operands.size() != routine->parameters.size())
                throw ResolveFailure{e.line, "'" + e.name + "' takes " + std::to_string(routine->parameters.size()) +
                                                 " argument(s), not " + std::to_string(e.operands.size())};
            for (size_t i = 0; i < e.operands.size(); ++i)
                ResolveArgument(*e.operands[i], routine->parameters[i].byReference, routine->parameters[i].type, e.name, i);
            e.ref.kind = DravelRef::Kind::Routine;
            e.ref.routine = routine;
            return;
        }
        // The entry is a variable or a constant, since routine entries returned above.
        if (entry)
            throw ResolveFailure{e.line, "'" + e.name + "' is a " +
                                             (entry->kind == Entry::Kind::Variable ? "variable" : "constant") +
                                             ", not a procedure or function"};
        const DravelBuiltin* builtin = FindDravelBuiltin(e.name);
        if (!builtin) {
            DravelValue ignored;
            if (FindDravelConstant(e.name, ignored))
                throw ResolveFailure{e.line, "'" + e.name + "' is a constant, not a procedure or function"};
            throw ResolveFailure{e.line, "unknown name '" + e.name + "'"};
        }
        if (!statement && builtin->result == DravelResult::None)
            throw ResolveFailure{e.line, "'" + e.name + "' is a procedure and gives no value"};
        // Built-ins have a fixed argument count; each position's parameter kind then picks how its
        // argument is checked.
        if (e.operands.size() != builtin->count)
            throw ResolveFailure{e.line, "'" + e.name + "' takes " + std::to_string(builtin->count) + " argument(s), not " +
                                             std::to_string(e.operands.size())};
        for (size_t i = 0; i < e.operands.size(); ++i) {
            switch (builtin->params[i]) {
                // VarInt wants an integer variable; through SameStorage, INTEGER is accepted as
                // well as LONGINT.
                case DravelParam::VarInt: ResolveArgument(*e.operands[i], true, DravelType::LongInt, e.name, i); break;
                case DravelParam::VarStr: ResolveArgument(*e.operands[i], true, DravelType::String, e.name, i); break;
                case DravelParam::Handler: ResolveHandler(*e.operands[i], e.name); break;
                default: ResolveExpression(*e.operands[i]); break;
            }
        }
        e.ref.kind = DravelRef::Kind::Builtin;
        e.ref.builtin = builtin;
    }

    DravelProgram& fProgram;
    // One scope per routine on the path from the top to the routine being resolved; Enter pushes
    // and Leave pops.
    std::vector<Scope> fScopes;
};

}  // namespace

// Returns true when every name resolved; otherwise fills error and returns false, and the tree may
// already be partly rewritten.
bool ResolveDravel(DravelProgram& program, DravelError& error) {
    try {
        Resolver(program).Run();
    } catch (const ResolveFailure& failure) {
        error = {failure.line, failure.message};
        return false;
    }
    return true;
}

}  // namespace KorvaneSim
