/*
 * Turns script text into a syntax tree for the resolver and interpreter. A Lexer reads ASCII text
 * into tokens: keywords match in any letter case, comments are in braces, texts are in single
 * quotes, and lines are counted for error messages. A recursive-descent Parser holds one token of
 * lookahead and builds a DravelProgram whose top routine holds the program's declarations, with
 * nested routines one level deeper each. Any error is thrown as a ParseFailure with a line and a
 * message, and ParseDravel turns it into a DravelError and a null result. The file also holds the
 * shared name helpers for types and value kinds, the default value of each type, and the
 * case-folding key used for names.
 */
#include "DravelParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace KorvaneSim {

// Returns "?" for a value outside the five enumerators.
const char* DravelTypeName(DravelType type) {
    switch (type) {
        case DravelType::Integer: return "INTEGER";
        case DravelType::LongInt: return "LONGINT";
        case DravelType::Boolean: return "BOOLEAN";
        case DravelType::Real: return "REAL";
        case DravelType::String: return "STRING";
    }
    return "?";
}

// Each phrase carries its article so messages read naturally, such as "cannot store a string in
// 'x'".
const char* DravelKindName(DravelValue::Kind kind) {
    switch (kind) {
        case DravelValue::Kind::Int: return "an integer";
        case DravelValue::Kind::Real: return "a real";
        case DravelValue::Kind::Bool: return "a boolean";
        case DravelValue::Kind::Str: return "a string";
        case DravelValue::Kind::Nil: return "NIL";
        case DravelValue::Kind::Routine: return "a procedure";
    }
    return "?";
}

// Zero, FALSE, 0.0 or the empty string; any value outside the enumerators also gets the integer 0.
DravelValue DravelValue::Default(DravelType type) {
    switch (type) {
        case DravelType::Integer:
        case DravelType::LongInt: return Int(0);
        case DravelType::Boolean: return Bool(false);
        case DravelType::Real: return Real(0);
        case DravelType::String: return Str("");
    }
    return Int(0);
}

// Lowercases ASCII A–Z only, so "Begin" and "BEGIN" give the same key, and every other byte,
// including non-ASCII, is left as it is.
std::string DravelKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

namespace {

enum class Tok : uint8_t {
    End, Name, Integer, Real, Text,
    // punctuation
    LParen, RParen, Comma, Semicolon, Colon, Assign, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    Plus, Minus, Star,
    // keywords
    KwProcedure, KwFunction, KwConst, KwVar, KwBegin, KwEnd, KwIf, KwThen, KwElse, KwCase, KwOf, KwFor, KwTo,
    KwDownTo, KwDo, KwAnd, KwOr, KwNot, KwRun
};

// line is the line where the token starts; a text spanning several lines reports its first line.
struct Token {
    Tok kind = Tok::End;
    size_t line = 0;
    std::string text;  // names as written; texts decoded
    // Set only for Integer tokens, and never above INT32_MAX.
    int64_t integer = 0;
    double real = 0;
};

struct Keyword {
    const char* key;
    Tok tok;
};

// Matched against the lowercased word, so keywords are case-insensitive; a word not found here is
// a Name.
constexpr Keyword kKeywords[] = {
    {"procedure", Tok::KwProcedure}, {"function", Tok::KwFunction}, {"const", Tok::KwConst}, {"var", Tok::KwVar},
    {"begin", Tok::KwBegin},         {"end", Tok::KwEnd},           {"if", Tok::KwIf},       {"then", Tok::KwThen},
    {"else", Tok::KwElse},           {"case", Tok::KwCase},         {"of", Tok::KwOf},       {"for", Tok::KwFor},
    {"to", Tok::KwTo},               {"downto", Tok::KwDownTo},     {"do", Tok::KwDo},       {"and", Tok::KwAnd},
    {"or", Tok::KwOr},               {"not", Tok::KwNot},           {"run", Tok::KwRun},
};

struct ParseFailure {
    size_t line;
    std::string message;
};

// ASCII only; an underscore counts as a letter, so names may start with one.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
public:
    explicit Lexer(std::string_view text) : fText(text) {}

    // After the end of the text, every call returns an End token on the last line.
    Token Next() {
        SkipBlanksAndComments();
        Token t;
        t.line = fLine;
        if (fPos >= fText.size()) return t;
        const char c = fText[fPos];
        if (IsLetter(c)) return Word(t);
        if (IsDigit(c)) return Number(t);
        if (c == '\'') return Text(t);
        ++fPos;
        // Consumes the next character only when it matches; for example, "<=" tries '>' and fails,
        // then '=' and succeeds, giving LessEqual, and a lone '<' consumes nothing more.
        auto peekIs = [&](char next) {
            if (fPos < fText.size() && fText[fPos] == next) {
                ++fPos;
                return true;
            }
            return false;
        };
        switch (c) {
            case '(': t.kind = Tok::LParen; break;
            case ')': t.kind = Tok::RParen; break;
            case ',': t.kind = Tok::Comma; break;
            case ';': t.kind = Tok::Semicolon; break;
            case ':': t.kind = peekIs('=') ? Tok::Assign : Tok::Colon; break;
            case '=': t.kind = Tok::Equal; break;
            case '<': t.kind = peekIs('>') ? Tok::NotEqual : peekIs('=') ? Tok::LessEqual : Tok::Less; break;
            case '>': t.kind = peekIs('=') ? Tok::GreaterEqual : Tok::Greater; break;
            case '+': t.kind = Tok::Plus; break;
            case '-': t.kind = Tok::Minus; break;
            case '*': t.kind = Tok::Star; break;
            default: {
                // A printable ASCII character is quoted in the message and any other byte is shown
                // in hex, for example "unexpected byte 0x80".
                const auto byte = static_cast<unsigned char>(c);
                char code[8];
                std::snprintf(code, sizeof code, "%02X", byte);
                throw ParseFailure{fLine, byte >= 0x20 && byte < 0x7F ? std::string("unexpected character '") + c + "'"
                                                                       : std::string("unexpected byte 0x") + code};
            }
        }
        return t;
    }

private:
    void NewLineAt(size_t& pos) {
        // CR LF, LF and a lone CR each end one line.
        if (fText[pos] == '\r' && pos + 1 < fText.size() && fText[pos + 1] == '\n') ++pos;
        ++fLine;
    }

    void SkipBlanksAndComments() {
        while (fPos < fText.size()) {
            const char c = fText[fPos];
            if (c == '\n' || c == '\r') {
                NewLineAt(fPos);
                ++fPos;
            } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
                ++fPos;
            } else if (c == '{') {
                const size_t start = fLine;
                ++fPos;
                while (fPos < fText.size() && fText[fPos] != '}') {
                    if (fText[fPos] == '\n' || fText[fPos] == '\r') NewLineAt(fPos);
                    ++fPos;
                }
                if (fPos >= fText.size()) throw ParseFailure{start, "comment not closed with '}'"};
                ++fPos;
            } else {
                return;
            }
        }
    }

    Token Word(Token& t) {
        const size_t start = fPos;
        while (fPos < fText.size() && (IsLetter(fText[fPos]) || IsDigit(fText[fPos]))) ++fPos;
        t.text = std::string(fText.substr(start, fPos - start));
        const std::string key = DravelKey(t.text);
        t.kind = Tok::Name;
        for (const Keyword& k : kKeywords)
            if (key == k.key) t.kind = k.tok;
        return t;
    }

    Token Number(Token& t) {
        const size_t start = fPos;
        while (fPos < fText.size() && IsDigit(fText[fPos])) ++fPos;
        bool real = false;
        // A fraction is read only when a digit follows the dot, so "1." does not become a real
        // number.
        if (fPos + 1 < fText.size() && fText[fPos] == '.' && IsDigit(fText[fPos + 1])) {
            real = true;
            ++fPos;
            while (fPos < fText.size() && IsDigit(fText[fPos])) ++fPos;
        }
        if (fPos < fText.size() && (fText[fPos] == 'e' || fText[fPos] == 'E')) {
            size_t at = fPos + 1;
            if (at < fText.size() && (fText[at] == '+' || fText[at] == '-')) ++at;
            // An exponent is taken only when digits follow the 'e' and its optional sign; "2e5" is
            // a real, while "2e" leaves the 'e' to the name check below.
            if (at < fText.size() && IsDigit(fText[at])) {
                real = true;
                fPos = at;
                while (fPos < fText.size() && IsDigit(fText[fPos])) ++fPos;
            }
        }
        const std::string_view digits = fText.substr(start, fPos - start);
        if (real) {
            t.kind = Tok::Real;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.real);
            // The whole spelling must convert; from_chars reports a value such as 1e999 as out of
            // range.
            if (ec != std::errc() || ptr != digits.data() + digits.size())
                throw ParseFailure{fLine, "the number " + std::string(digits) + " is out of range"};
        } else {
            t.kind = Tok::Integer;
            // Integers have no sign here; a leading minus is handled by the parser, so the largest
            // integer literal accepted is 2147483647.
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.integer);
            if (ec != std::errc() || t.integer > INT32_MAX)
                throw ParseFailure{fLine, "the number " + std::string(digits) + " is larger than 2147483647"};
        }
        // A digit run followed directly by a letter, such as "12abc", is rejected instead of being
        // read as two tokens.
        if (fPos < fText.size() && IsLetter(fText[fPos]))
            throw ParseFailure{fLine, "a name cannot start with a digit"};
        return t;
    }

    Token Text(Token& t) {
        const size_t startLine = fLine;
        ++fPos;
        t.kind = Tok::Text;
        for (;;) {
            if (fPos >= fText.size()) throw ParseFailure{startLine, "text not closed with a quote"};
            const char c = fText[fPos];
            if (c == '\'') {
                // A doubled quote inside a text stands for one quote, so 'it''s' decodes to it's.
                if (fPos + 1 < fText.size() && fText[fPos + 1] == '\'') {
                    t.text.push_back('\'');
                    fPos += 2;
                    continue;
                }
                ++fPos;
                return t;
            }
            // A text may hold line breaks; they stay in it as written.
            if (c == '\n' || c == '\r') {
                const size_t at = fPos;
                NewLineAt(fPos);
                // Appends the whole break as written: one character, or both of CR LF.
                t.text.append(fText.substr(at, fPos + 1 - at));
                ++fPos;
                continue;
            }
            t.text.push_back(c);
            ++fPos;
        }
    }

    std::string_view fText;
    size_t fPos = 0;
    size_t fLine = 1;
};

// Renders the token that was found, for error messages; keywords fall to the default and show
// their text as written.
std::string Describe(const Token& t) {
    switch (t.kind) {
        case Tok::End: return "the end of the script";
        case Tok::Name: return "'" + t.text + "'";
        case Tok::Integer: return "the number " + std::to_string(t.integer);
        case Tok::Real: return "a number";
        case Tok::Text: return "a text";
        case Tok::LParen: return "'('";
        case Tok::RParen: return "')'";
        case Tok::Comma: return "','";
        case Tok::Semicolon: return "';'";
        case Tok::Colon: return "':'";
        case Tok::Assign: return "':='";
        case Tok::Equal: return "'='";
        case Tok::NotEqual: return "'<>'";
        case Tok::Less: return "'<'";
        case Tok::LessEqual: return "'<='";
        case Tok::Greater: return "'>'";
        case Tok::GreaterEqual: return "'>='";
        case Tok::Plus: return "'+'";
        case Tok::Minus: return "'-'";
        case Tok::Star: return "'*'";
        default: return "'" + t.text + "'";
    }
}

// Names only the kinds that Expect is called with; any other kind reads "another word".
const char* Spell(Tok kind) {
    switch (kind) {
        case Tok::LParen: return "'('";
        case Tok::RParen: return "')'";
        case Tok::Semicolon: return "';'";
        case Tok::Colon: return "':'";
        case Tok::Assign: return "':='";
        case Tok::Equal: return "'='";
        case Tok::Name: return "a name";
        case Tok::KwBegin: return "BEGIN";
        case Tok::KwEnd: return "END";
        case Tok::KwThen: return "THEN";
        case Tok::KwOf: return "OF";
        case Tok::KwDo: return "DO";
        default: return "another word";
    }
}

class Parser {
public:
    // Reads the first token at once, so fTok always holds the next token not yet consumed.
    Parser(std::string_view text, DravelProgram& program) : fLexer(text), fProgram(program) { Advance(); }

    // Declarations and RUN lines may interleave in any order, and everything at the top becomes
    // part of the level-0 routine.
    void ParseProgram() {
        DravelRoutine& top = fProgram.top;
        top.name = "(program)";
        top.level = 0;
        while (fTok.kind != Tok::End) {
            if (fTok.kind == Tok::KwRun) {
                DravelRun run;
                run.line = fTok.line;
                Advance();
                Expect(Tok::LParen);
                run.name = ExpectName();
                Expect(Tok::RParen);
                // The semicolon after RUN(...) may be left off only at the very end of the script.
                if (fTok.kind != Tok::End) Expect(Tok::Semicolon);
                fProgram.runs.push_back(std::move(run));
            } else if (!ParseDeclaration(top, 0)) {
                Fail("expected PROCEDURE, FUNCTION, CONST, VAR or RUN but found " + Describe(fTok));
            }
        }
    }

private:
    // Errors are reported at the line of the current token, the one that did not fit.
    [[noreturn]] void Fail(const std::string& message) { throw ParseFailure{fTok.line, message}; }
    void Advance() { fTok = fLexer.Next(); }
    void Expect(Tok kind) {
        if (fTok.kind != kind) Fail(std::string("expected ") + Spell(kind) + " but found " + Describe(fTok));
        Advance();
    }
    std::string ExpectName() {
        if (fTok.kind != Tok::Name) Fail("expected a name but found " + Describe(fTok));
        std::string name = fTok.text;
        Advance();
        return name;
    }

    // Counts the parser's own recursion through routines, statements, expressions and factors;
    // going deeper than kDravelMaxNesting fails instead of growing the stack without bound.
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser) {
            if (++p.fDepth > kDravelMaxNesting)
                p.Fail("the script nests deeper than " + std::to_string(kDravelMaxNesting) + " levels");
        }
        ~Nest() { --p.fDepth; }
    };

    // A type is an ordinary Name token compared case-insensitively, so "Integer" and "INTEGER"
    // both work.
    DravelType ParseType() {
        if (fTok.kind != Tok::Name) Fail("expected a type but found " + Describe(fTok));
        const std::string key = DravelKey(fTok.text);
        DravelType type;
        if (key == "integer") type = DravelType::Integer;
        else if (key == "longint") type = DravelType::LongInt;
        else if (key == "boolean") type = DravelType::Boolean;
        else if (key == "real") type = DravelType::Real;
        else if (key == "string") type = DravelType::String;
        else Fail("unknown type '" + fTok.text + "'");
        Advance();
        return type;
    }

    // Declarations of a routine or of the program; false when the token starts none.
    bool ParseDeclaration(DravelRoutine& owner, int level) {
        switch (fTok.kind) {
            case Tok::KwConst:
                Advance();
                // A CONST or VAR section continues as long as the next token is a Name; a
                // constant's value is kept as an unevaluated expression.
                do {
                    DravelConstant constant;
                    constant.line = fTok.line;
                    constant.name = ExpectName();
                    Expect(Tok::Equal);
                    constant.value = ParseExpression();
                    Expect(Tok::Semicolon);
                    owner.constants.push_back(std::move(constant));
                } while (fTok.kind == Tok::Name);
                return true;
            case Tok::KwVar:
                Advance();
                do {
                    ParseVariableGroup(owner.locals, false);
                    Expect(Tok::Semicolon);
                } while (fTok.kind == Tok::Name);
                return true;
            case Tok::KwProcedure:
            case Tok::KwFunction:
                // A nested routine is one level deeper than its owner; the top is 0, so routines
                // declared at the top are level 1.
                owner.routines.push_back(ParseRoutine(owner, level + 1));
                return true;
            default: return false;
        }
    }

    void ParseVariableGroup(std::vector<DravelVariable>& into, bool byReference) {
        // In "a, b: INTEGER", both names are appended first, then the one type is set on every
        // entry from first onward.
        const size_t first = into.size();
        for (;;) {
            DravelVariable v;
            v.line = fTok.line;
            v.name = ExpectName();
            v.byReference = byReference;
            into.push_back(std::move(v));
            if (fTok.kind != Tok::Comma) break;
            Advance();
        }
        Expect(Tok::Colon);
        const DravelType type = ParseType();
        for (size_t i = first; i < into.size(); ++i) into[i].type = type;
    }

    std::unique_ptr<DravelRoutine> ParseRoutine(const DravelRoutine& parent, int level) {
        Nest nest(*this);
        auto routine = std::make_unique<DravelRoutine>();
        routine->isFunction = fTok.kind == Tok::KwFunction;
        routine->line = fTok.line;
        routine->level = level;
        routine->parent = &parent;
        Advance();
        routine->name = ExpectName();
        // Parameter groups are separated by ';' and each has its own VAR prefix; for example,
        // "(VAR a, b: INTEGER; c: REAL)" makes a and b by reference and c by value.
        if (fTok.kind == Tok::LParen) {
            Advance();
            for (;;) {
                bool byReference = false;
                if (fTok.kind == Tok::KwVar) {
                    byReference = true;
                    Advance();
                }
                ParseVariableGroup(routine->parameters, byReference);
                if (fTok.kind != Tok::Semicolon) break;
                Advance();
            }
            Expect(Tok::RParen);
        }
        if (routine->isFunction) {
            Expect(Tok::Colon);
            routine->resultType = ParseType();
        }
        Expect(Tok::Semicolon);
        // Any number of CONST, VAR and routine declarations may come between the header and the
        // body.
        while (ParseDeclaration(*routine, level)) {
        }
        // The body must be a BEGIN block, and the semicolon after it is required.
        if (fTok.kind != Tok::KwBegin)
            Fail("expected BEGIN for " + routine->name + " but found " + Describe(fTok));
        routine->body = ParseStatement();
        Expect(Tok::Semicolon);
        return routine;
    }

    std::unique_ptr<DravelStmt> ParseStatement() {
        Nest nest(*this);
        auto s = std::make_unique<DravelStmt>();
        s->line = fTok.line;
        switch (fTok.kind) {
            case Tok::Name: {
                auto name = std::make_unique<DravelExpr>();
                name->kind = DravelExpr::Kind::Name;
                name->line = fTok.line;
                name->name = fTok.text;
                Advance();
                // A name followed by ':=' is an assignment; otherwise it is a call, with or
                // without an argument list.
                if (fTok.kind == Tok::Assign) {
                    Advance();
                    s->kind = DravelStmt::Kind::Assign;
                    s->target = std::move(name);
                    s->value = ParseExpression();
                } else {
                    s->kind = DravelStmt::Kind::Call;
                    name->kind = DravelExpr::Kind::Call;
                    if (fTok.kind == Tok::LParen) ParseArguments(*name);
                    s->value = std::move(name);
                }
                return s;
            }
            case Tok::KwBegin: {
                Advance();
                s->kind = DravelStmt::Kind::Block;
                // Statements are separated by ';'; because the empty statement exists, "BEGIN x;
                // END" parses.
                s->statements.push_back(ParseStatement());
                while (fTok.kind == Tok::Semicolon) {
                    Advance();
                    s->statements.push_back(ParseStatement());
                }
                Expect(Tok::KwEnd);
                return s;
            }
            case Tok::KwIf: {
                s->kind = DravelStmt::Kind::If;
                // IF a THEN x ELSE IF b THEN y ...: one statement, one branch a condition.
                for (;;) {
                    Advance();  // IF
                    s->conditions.push_back(ParseExpression());
                    Expect(Tok::KwThen);
                    s->statements.push_back(ParseStatement());
                    if (fTok.kind != Tok::KwElse) break;
                    Advance();
                    if (fTok.kind != Tok::KwIf) {
                        s->otherwise = ParseStatement();
                        break;
                    }
                }
                return s;
            }
            case Tok::KwCase: {
                Advance();
                s->kind = DravelStmt::Kind::Case;
                s->value = ParseExpression();
                Expect(Tok::KwOf);
                // Arms are separated by ';' and a semicolon before END is allowed; labels are full
                // expressions here.
                while (fTok.kind != Tok::KwEnd) {
                    std::vector<std::unique_ptr<DravelExpr>> labels;
                    labels.push_back(ParseExpression());
                    while (fTok.kind == Tok::Comma) {
                        Advance();
                        labels.push_back(ParseExpression());
                    }
                    Expect(Tok::Colon);
                    s->labels.push_back(std::move(labels));
                    s->statements.push_back(ParseStatement());
                    if (fTok.kind != Tok::Semicolon) break;
                    Advance();
                }
                Expect(Tok::KwEnd);
                return s;
            }
            case Tok::KwFor: {
                Advance();
                s->kind = DravelStmt::Kind::For;
                s->target = std::make_unique<DravelExpr>();
                s->target->kind = DravelExpr::Kind::Name;
                s->target->line = fTok.line;
                s->target->name = ExpectName();
                Expect(Tok::Assign);
                s->value = ParseExpression();
                // Only TO or DOWNTO may follow the start value; downTo records which one was
                // given.
                if (fTok.kind == Tok::KwDownTo) s->downTo = true;
                else if (fTok.kind != Tok::KwTo) Fail("expected TO or DOWNTO but found " + Describe(fTok));
                Advance();
                s->limit = ParseExpression();
                Expect(Tok::KwDo);
                s->statements.push_back(ParseStatement());
                return s;
            }
            // The empty statement consumes nothing, leaving the ';', END or ELSE for the caller.
            case Tok::Semicolon:
            case Tok::KwEnd:
            case Tok::KwElse:
                s->kind = DravelStmt::Kind::Empty;
                return s;
            default: Fail("expected a statement but found " + Describe(fTok));
        }
    }

    void ParseArguments(DravelExpr& call) {
        Expect(Tok::LParen);
        if (fTok.kind != Tok::RParen) {
            for (;;) {
                call.operands.push_back(ParseExpression());
                if (fTok.kind != Tok::Comma) break;
                Advance();
            }
        }
        Expect(Tok::RParen);
        // A call is one level taller than its tallest argument.
        for (const auto& arg : call.operands) call.height = std::max(call.height, arg->height + 1);
    }

    std::unique_ptr<DravelExpr> Binary(DravelOp op, std::unique_ptr<DravelExpr> left, std::unique_ptr<DravelExpr> right,
                                       size_t line) {
        auto e = std::make_unique<DravelExpr>();
        e->kind = DravelExpr::Kind::Binary;
        e->op = op;
        e->line = line;
        // A chain such as "1+1+…+1" is built by loops, not recursion, so Nest does not count it;
        // the height cap is what keeps the expression, and later its evaluation, from getting too
        // deep.
        e->height = std::max(left->height, right->height) + 1;
        if (e->height > kDravelMaxExpressionHeight)
            throw ParseFailure{line, "the expression nests deeper than " + std::to_string(kDravelMaxExpressionHeight) + " levels"};
        e->operands.push_back(std::move(left));
        e->operands.push_back(std::move(right));
        return e;
    }

    // This is the lowest precedence level: comparisons bind loosest, then + - OR, then * AND, then
    // factors; comparisons chain to the left, so a = b = c parses as (a = b) = c.
    std::unique_ptr<DravelExpr> ParseExpression() {
        Nest nest(*this);
        auto left = ParseSum();
        for (;;) {
            DravelOp op;
            switch (fTok.kind) {
                case Tok::Equal: op = DravelOp::Eq; break;
                case Tok::NotEqual: op = DravelOp::Ne; break;
                case Tok::Less: op = DravelOp::Lt; break;
                case Tok::LessEqual: op = DravelOp::Le; break;
                case Tok::Greater: op = DravelOp::Gt; break;
                case Tok::GreaterEqual: op = DravelOp::Ge; break;
                default: return left;
            }
            const size_t line = fTok.line;
            Advance();
            left = Binary(op, std::move(left), ParseSum(), line);
        }
    }

    // Left-associative: a - b - c parses as (a - b) - c.
    std::unique_ptr<DravelExpr> ParseSum() {
        auto left = ParseProduct();
        for (;;) {
            DravelOp op;
            switch (fTok.kind) {
                case Tok::Plus: op = DravelOp::Add; break;
                case Tok::Minus: op = DravelOp::Sub; break;
                case Tok::KwOr: op = DravelOp::Or; break;
                default: return left;
            }
            const size_t line = fTok.line;
            Advance();
            left = Binary(op, std::move(left), ParseProduct(), line);
        }
    }

    std::unique_ptr<DravelExpr> ParseProduct() {
        auto left = ParseFactor();
        for (;;) {
            DravelOp op;
            switch (fTok.kind) {
                case Tok::Star: op = DravelOp::Mul; break;
                case Tok::KwAnd: op = DravelOp::And; break;
                default: return left;
            }
            const size_t line = fTok.line;
            Advance();
            left = Binary(op, std::move(left), ParseFactor(), line);
        }
    }

    std::unique_ptr<DravelExpr> ParseFactor() {
        Nest nest(*this);
        auto e = std::make_unique<DravelExpr>();
        e->line = fTok.line;
        switch (fTok.kind) {
            case Tok::Integer:
                e->literal = DravelValue::Int(fTok.integer);
                Advance();
                return e;
            case Tok::Real:
                e->literal = DravelValue::Real(fTok.real);
                Advance();
                return e;
            case Tok::Text:
                e->literal = DravelValue::Str(std::move(fTok.text));
                Advance();
                return e;
            case Tok::Name:
                e->kind = DravelExpr::Kind::Name;
                e->name = fTok.text;
                Advance();
                if (fTok.kind == Tok::LParen) {
                    e->kind = DravelExpr::Kind::Call;
                    ParseArguments(*e);
                }
                return e;
            case Tok::LParen: {
                Advance();
                // Parentheses only group; the inner expression is returned without a node of its
                // own.
                auto inner = ParseExpression();
                Expect(Tok::RParen);
                return inner;
            }
            case Tok::KwNot:
            case Tok::Minus:
            case Tok::Plus: {
                e->kind = DravelExpr::Kind::Unary;
                e->op = fTok.kind == Tok::KwNot ? DravelOp::Not : fTok.kind == Tok::Minus ? DravelOp::Neg : DravelOp::Plus;
                Advance();
                // A negative number is one literal.
                if (e->op == DravelOp::Neg && fTok.kind == Tok::Integer) {
                    e->kind = DravelExpr::Kind::Literal;
                    e->literal = DravelValue::Int(-fTok.integer);
                    Advance();
                    return e;
                }
                // The operand is a factor, so "-a * b" parses as (-a) * b.
                e->operands.push_back(ParseFactor());
                e->height = e->operands[0]->height + 1;
                return e;
            }
            default: Fail("expected a value but found " + Describe(fTok));
        }
    }

    Lexer fLexer;
    DravelProgram& fProgram;
    Token fTok;
    int fDepth = 0;
};

}  // namespace

// Returns null and fills error on any parse failure; source is stored in the program unchanged.
std::unique_ptr<DravelProgram> ParseDravel(std::string_view text, const std::string& source, DravelError& error) {
    auto program = std::make_unique<DravelProgram>();
    program->source = source;
    try {
        Parser(text, *program).ParseProgram();
    } catch (const ParseFailure& failure) {
        error = {failure.line, failure.message};
        return nullptr;
    }
    return program;
}

}  // namespace KorvaneSim
