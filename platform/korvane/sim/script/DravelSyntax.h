// The host's script language as a tree: the values a program computes with, its expressions,
// statements, routines and the program itself. The parser (DravelParser) builds the tree, the
// resolver (DravelResolver) binds every name in it before anything runs, and the interpreter
// (DravelInterpreter) walks it. Names keep the spelling of the script; they compare ignoring
// ASCII case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneSim {

struct DravelRoutine;
struct DravelBuiltin;

// Declared types of variables, parameters and function results. INTEGER and LONGINT both hold
// the host's 32-bit integers (dialog and item ids are 32-bit).
enum class DravelType : uint8_t { Integer, LongInt, Boolean, Real, String };

const char* DravelTypeName(DravelType type);

// A value as the interpreter computes it.
struct DravelValue {
    enum class Kind : uint8_t { Int, Real, Bool, Str, Nil, Routine } kind = Kind::Int;
    int64_t integer = 0;  // Int; Bool as 0 or 1
    double real = 0;
    std::string text;
    const DravelRoutine* routine = nullptr;  // a procedure named as an argument (a dialog handler)
    void* environment = nullptr;             // the frame the routine's body sees around it

    static DravelValue Int(int64_t v) { DravelValue x; x.integer = v; return x; }
    static DravelValue Real(double v) { DravelValue x; x.kind = Kind::Real; x.real = v; return x; }
    static DravelValue Bool(bool v) { DravelValue x; x.kind = Kind::Bool; x.integer = v; return x; }
    static DravelValue Str(std::string v) { DravelValue x; x.kind = Kind::Str; x.text = std::move(v); return x; }
    static DravelValue Nil() { DravelValue x; x.kind = Kind::Nil; return x; }
    // The default value of a declared type: 0, 0.0, FALSE or ''.
    static DravelValue Default(DravelType type);
};

const char* DravelKindName(DravelValue::Kind kind);

// What a name stands for once resolved.
struct DravelRef {
    enum class Kind : uint8_t { Unresolved, Variable, Result, Constant, Routine, Builtin } kind = Kind::Unresolved;
    int level = 0;  // Variable, Result: the nesting level of the routine that owns the storage
    int slot = 0;   // Variable: its place in that routine's frame
    DravelType type = DravelType::Integer;  // Variable, Result: the declared type
    const DravelRoutine* routine = nullptr;  // Result, Routine
    const DravelBuiltin* builtin = nullptr;
    DravelValue constant;
};

enum class DravelOp : uint8_t { Add, Sub, Mul, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not, Neg, Plus };

struct DravelExpr {
    enum class Kind : uint8_t { Literal, Name, Call, Unary, Binary } kind = Kind::Literal;
    size_t line = 0;
    int height = 1;  // of the subtree, bounded by the parser
    DravelValue literal;
    std::string name;  // Name, Call
    DravelOp op = DravelOp::Add;
    std::vector<std::unique_ptr<DravelExpr>> operands;  // call arguments, or the operator's operands
    DravelRef ref;  // Name, Call
};

struct DravelStmt {
    enum class Kind : uint8_t { Empty, Assign, Call, Block, If, Case, For } kind = Kind::Empty;
    size_t line = 0;
    std::unique_ptr<DravelExpr> target;  // Assign: the name written; For: the loop variable
    std::unique_ptr<DravelExpr> value;   // Assign: the value; Call: the call; Case: the selector; For: the start
    std::unique_ptr<DravelExpr> limit;   // For: the end
    bool downTo = false;
    // Block: its statements. If: one branch a condition (ELSE IF chains stay flat). Case: one
    // branch a list of labels.
    std::vector<std::unique_ptr<DravelStmt>> statements;
    std::vector<std::unique_ptr<DravelExpr>> conditions;
    std::vector<std::vector<std::unique_ptr<DravelExpr>>> labels;
    std::unique_ptr<DravelStmt> otherwise;  // If: the last ELSE
};

struct DravelVariable {
    std::string name;
    DravelType type = DravelType::Integer;
    bool byReference = false;  // a VAR parameter
    size_t line = 0;
};

struct DravelConstant {
    std::string name;
    std::unique_ptr<DravelExpr> value;
    size_t line = 0;
};

// A procedure or function; the program's own declarations form the routine of level 0.
struct DravelRoutine {
    std::string name;
    size_t line = 0;
    bool isFunction = false;
    DravelType resultType = DravelType::Integer;
    int level = 0;
    const DravelRoutine* parent = nullptr;
    std::vector<DravelVariable> parameters;
    std::vector<DravelVariable> locals;  // their slots follow the parameters'
    std::vector<DravelConstant> constants;
    std::vector<std::unique_ptr<DravelRoutine>> routines;
    std::unique_ptr<DravelStmt> body;  // null for the program's level

    size_t SlotCount() const { return parameters.size() + locals.size(); }
};

struct DravelRun {
    std::string name;
    size_t line = 0;
    const DravelRoutine* routine = nullptr;  // resolved
};

struct DravelProgram {
    std::string source;
    DravelRoutine top;
    std::vector<DravelRun> runs;  // RUN(P) lines in order
};

// Why a script did not parse, resolve or run: the line (1-based; 0 when none) and the message.
struct DravelError {
    size_t line = 0;
    std::string message;
};

// ASCII lower case: names compare in this form.
std::string DravelKey(const std::string& name);

}  // namespace KorvaneSim
