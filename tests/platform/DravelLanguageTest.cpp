// The host's script language on its own: parsing, name resolution and running, with a stand-in
// behind the built-ins that records each call. Values are shown through four probe procedures
// whose built-in calls the test reads back as the values they carry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "DravelInterpreter.h"
#include "DravelParser.h"
#include "DravelResolver.h"
#include "DravelStubCalls.h"

namespace {

using namespace KorvaneSim;

// What one RunText gives back. The stages run in order and a failing stage stops the rest, so a
// parse or name error always comes with an empty shown. A run error keeps the calls made before
// it.
struct Outcome {
    std::string error;  // "parse|name|run LINE: message", empty when the run ended well
    std::string shown;  // what the probes showed and the other calls, blank-separated
};

// Each probe hands its one argument to a built-in, with zeros in every other place. The recorded
// call is then a fixed prefix, the value and a fixed suffix, which Shown strips; the four
// built-ins and their zeros must stay in step with Shown's table.
const char* const kProbes =
    "PROCEDURE ShowI(n: LONGINT); BEGIN SetFirstLayoutItem(0, n) END;\n"
    "PROCEDURE ShowS(s: STRING); BEGIN SetItemText(0, 0, s) END;\n"
    "PROCEDURE ShowB(b: BOOLEAN); BEGIN EnableItem(0, 0, b) END;\n"
    "PROCEDURE ShowR(r: REAL); BEGIN CreateEditReal(0, 0, 0, r, 0) END;\n";

// A value shown by a probe, or the call as recorded.
std::string Shown(const std::string& call) {
    // rfind(prefix, 0) == 0 tests that the call starts with the prefix. The size check keeps the
    // prefix and suffix from overlapping before substr cuts between them. Example:
    // "SetFirstLayoutItem(0,3)" is 23 characters with a 21-character prefix and a 1-character
    // suffix, so substr(21, 1) gives "3".
    for (const auto& [prefix, suffix] : std::vector<std::pair<std::string, std::string>>{
             {"SetFirstLayoutItem(0,", ")"}, {"SetItemText(0,0,", ")"}, {"EnableItem(0,0,", ")"},
             {"CreateEditReal(0,0,0,", ",0)"}})
        if (call.rfind(prefix, 0) == 0 && call.size() >= prefix.size() + suffix.size() &&
            call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0)
            return call.substr(prefix.size(), call.size() - prefix.size() - suffix.size());
    // Calls matching no probe pass through whole. That is why expected outputs hold entries such
    // as Len("abc") or RunLayoutDialog(5,"H") beside the probe values.
    return call;
}

// Parses, resolves names, then runs the script against a fresh call recorder, with default limits
// unless given. events defaults to {1}, which is why the dialog cases see 1 as the dialog's
// answer.
Outcome RunText(const std::string& text, const DravelLimits& limits = {}, std::vector<int32_t> events = {1}) {
    Outcome outcome;
    DravelError error;
    auto program = ParseDravel(text, "t.dv", error);
    // A parse failure returns before anything runs, so shown stays empty.
    if (!program) return {"parse " + std::to_string(error.line) + ": " + error.message, ""};
    // Resolution covers the whole program before the interpreter starts. An unknown name even in a
    // branch never taken therefore stops the script before its first call.
    if (!ResolveDravel(*program, error)) return {"name " + std::to_string(error.line) + ": " + error.message, ""};
    DravelStubCalls calls;
    // The items fed to the stub while a dialog runs. The handler cases read them as the items
    // passed to the handler.
    calls.events = std::move(events);
    DravelInterpreter interpreter(*program, calls, limits);
    DravelFault fault;
    // A fault does not discard the recorded calls. The loop below still gathers them, which is how
    // run errors keep the output from before the fault.
    if (!interpreter.Run(fault)) outcome.error = "run " + std::to_string(fault.line) + ": " + fault.message;
    // Joined by single blanks with no leading blank, so one value reads "3" and none reads "".
    for (const std::string& call : calls.calls) outcome.shown += (outcome.shown.empty() ? "" : " ") + Shown(call);
    return outcome;
}

// A procedure P with the probes before it, the declarations and the body, run once.
std::string Program(const std::string& declarations, const std::string& body) {
    return std::string(kProbes) + "PROCEDURE P;\n" + declarations + "\nBEGIN\n" + body + "\nEND;\nRUN(P);\n";
}

// One row of the construct table: name labels a failure, and shown is the expected blank-joined
// output of the probes and other calls.
struct LanguageCase {
    const char* name;
    const char* declarations;
    const char* body;
    const char* shown;
};

TEST(DravelLanguageTest, EachConstructRunsAsWritten) {
    // Shown values follow the call log's form: strings in double quotes with CR and LF escaped,
    // booleans in lower case, NIL as null. A real with no fraction shows without a point, as in
    // "3".
    const LanguageCase cases[] = {
        {"comments and quotes", "", "ShowS('It''s {no comment}'); {a comment ' here} ShowS('')", "\"It's {no comment}\" \"\""},
        {"a text across lines", "", "ShowS('a\r\nb')", "\"a\\r\\nb\""},
        {"names and keywords ignore case", "var Count: Integer;", "COUNT := 2; showi(count); sHoWi(CoUnT + 1)", "2 3"},
        {"constants", "CONST kA = 5; kB = -3; kS = 'txt'; kC = kA; kR = 2.5;", "ShowI(kA + kB); ShowS(kS); ShowI(kC); ShowR(kR)",
         "2 \"txt\" 5 2.5"},
        {"variables start empty", "VAR i: INTEGER; l: LONGINT; b: BOOLEAN; r: REAL; s: STRING;",
         "ShowI(i); ShowI(l); ShowB(b); ShowR(r); ShowS(s)", "0 0 false 0 \"\""},
        {"arithmetic", "", "ShowI(2 + 3 * 4); ShowI((2 + 3) * 4); ShowI(-2 - -3); ShowI(10 - 2 - 3); ShowR(1 + 0.5); ShowS('a' + 'b' + 'c')",
         "14 20 1 5 1.5 \"abc\""},
        {"comparisons and logic", "",
         "ShowB(1 < 2); ShowB(2 <= 1); ShowB('ab' < 'b'); ShowB(1 = 1.0); ShowB(TRUE <> FALSE); "
         "ShowB(NOT (1 > 2) AND (3 >= 3)); ShowB(FALSE OR (2 = 2)); ShowB(NIL = NIL)",
         "true false true true true true true true"},
        {"an integer stored as a real", "VAR r: REAL;", "r := 3; ShowR(r)", "3"},
        {"ELSE IF chains", "VAR n: INTEGER;",
         "FOR n := 1 TO 4 DO IF n = 1 THEN ShowS('one') ELSE IF n = 2 THEN ShowS('two') ELSE IF n = 3 THEN BEGIN END ELSE ShowS('many')",
         "\"one\" \"two\" \"many\""},
        {"ELSE belongs to the nearest IF", "", "IF TRUE THEN IF FALSE THEN ShowS('inner') ELSE ShowS('inner else')", "\"inner else\""},
        {"CASE", "CONST kTwo = 2; VAR n: INTEGER;",
         "FOR n := 0 TO 4 DO CASE n OF 1, kTwo: ShowI(n * 10); 3: BEGIN ShowS('three') END; -12605: ; END; "
         "n := -12605; CASE n OF SetupDialogC: ShowS('set-up') END; CASE 'b' OF 'a': ShowI(1); 'b': ShowI(2); END",
         "10 20 \"three\" \"set-up\" 2"},
        {"FOR", "VAR i: INTEGER;", "FOR i := 3 DOWNTO 1 DO ShowI(i); FOR i := 2 TO 1 DO ShowS('never'); ShowI(i)", "3 2 1 1"},
        {"empty statements", "FUNCTION G(ndx: INTEGER): STRING; BEGIN IF ndx = 1 THEN G := 'a' ELSE IF ndx = 2 THEN G := 'b' ; "
                             "IF ndx = 3 THEN G := 'c' ;END;",
         "; ; BEGIN END; BEGIN ; END; ShowS(G(2)); ShowS(G(3)); ShowS(G(4));", "\"b\" \"c\" \"\""},
        {"VAR and value parameters", "VAR a, b: INTEGER; PROCEDURE Swap(VAR x, y: INTEGER); VAR t: INTEGER; BEGIN t := x; x := y; y := t END; "
                                     "PROCEDURE Bump(x: INTEGER); BEGIN x := x + 1 END;",
         "a := 1; b := 2; Swap(a, b); Bump(a); ShowI(a); ShowI(b)", "2 1"},
        {"a function's result and recursion", "FUNCTION Fact(n: INTEGER): LONGINT; BEGIN IF n <= 1 THEN Fact := 1 ELSE Fact := n * Fact(n - 1) END;",
         "ShowI(Fact(10))", "3628800"},
        {"a function's result as a VAR argument", "PROCEDURE Fill(VAR s: STRING); BEGIN s := 'filled' END; "
                                                  "FUNCTION F: STRING; BEGIN Fill(F); F := F + '!' END;",
         "ShowS(F); ShowS(F())", "\"filled!\" \"filled!\""},
        {"enclosing variables", "VAR outer: INTEGER; PROCEDURE Inner; BEGIN outer := outer + 5 END;", "outer := 1; Inner; Inner; ShowI(outer)", "11"},
        {"the built-in", "", "ShowI(LEN('abc'))", "Len(\"abc\") 3"},
        {"a script's function hides the built-in", "FUNCTION Len(s: STRING): INTEGER; BEGIN Len := 99 END;", "ShowI(Len('abc'))", "99"},
        {"a script's string function hides GetPluginString",
         "FUNCTION GetPlugInString(ndx: INTEGER): STRING; BEGIN GetPlugInString := 'own' END; "
         "FUNCTION GetStr(ndx: INTEGER): STRING; BEGIN GetStr := GetPluginString( ndx + 1000 ) END;",
         "ShowS(GetStr(1))", "\"own\""},
        {"a variable hides the built-in", "VAR CreateLayout: INTEGER;", "CreateLayout := 4; ShowI(CreateLayout)", "4"},
        {"a dialog handler", "PROCEDURE H(VAR item: LONGINT; data: LONGINT); BEGIN CASE item OF SetupDialogC: ShowS('set-up'); 1: ShowS('ok') END END;",
         "ShowI(RunLayoutDialog(5, H)); ShowI(RunLayoutDialog(6, NIL))",
         "RunLayoutDialog(5,\"H\") \"set-up\" \"ok\" 1 RunLayoutDialog(6,null) 1"},
    };
    for (const LanguageCase& c : cases) {
        // Each case is a whole program of its own, run by a fresh interpreter, so no variable
        // carries from one case into the next.
        const Outcome outcome = RunText(Program(c.declarations, c.body));
        // EXPECT rather than ASSERT, so one failing construct still lets the rest report.
        EXPECT_EQ(outcome.error, "") << c.name;
        EXPECT_EQ(outcome.shown, c.shown) << c.name;
    }
}

// A long ELSE IF chain on one integer, as a generated table of strings is, takes the same branch
// as a walk of its conditions: the first that holds, else the ELSE. 20,000 branches asked 20,000
// times run in a few seconds at most (a walk took minutes); a chain on a real or on two variables
// is walked.
TEST(DravelLanguageTest, LongElseIfChainsTakeTheFirstBranchThatHolds) {
    constexpr int kBranches = 20000;
    // The first branch tests 7 before the chain reaches its own 7. T(7) must therefore give -1:
    // the first condition that holds wins even when a later one also holds.
    std::string table = "FUNCTION T(ndx: INTEGER): INTEGER; BEGIN\n    IF ndx = 7 THEN T := -1\n";
    for (int i = 0; i < kBranches; ++i) table += "    ELSE IF ndx = " + std::to_string(i) + " THEN T := " + std::to_string(i) + "\n";
    // Any index outside 0..19999 falls to the ELSE, so T(20000) and T(-5) both give -2.
    table += "    ELSE T := -2\nEND;\n";
    // A chain on a real cannot be looked up by an integer key. R(2.5) holds for no branch and must
    // give -2, and R(3) gives 3.
    std::string onReal = "FUNCTION R(v: REAL): INTEGER; BEGIN\n    IF v = 0 THEN R := 0\n";
    // The conditions alternate between the two parameters: odd i tests b, even i tests a. X(4, 1)
    // holds at i = 1 and gives 1; X(4, 99) first holds at i = 4 and gives 4; X(99, 99) holds
    // nowhere and gives -2.
    std::string onTwo = "FUNCTION X(a, b: INTEGER): INTEGER; BEGIN\n    IF a = 0 THEN X := 0\n";
    for (int i = 1; i < 20; ++i) {
        onReal += "    ELSE IF v = " + std::to_string(i) + " THEN R := " + std::to_string(i) + "\n";
        onTwo += std::string("    ELSE IF ") + (i % 2 ? "b" : "a") + " = " + std::to_string(i) + " THEN X := " + std::to_string(i) + "\n";
    }
    onReal += "    ELSE R := -2\nEND;\n";
    onTwo += "    ELSE X := -2\nEND;\n";
    DravelLimits limits;
    // Below the default budget of 1,000,000 steps seen in HostileInputEnds. The 20,000 calls of T
    // must fit in 200,000 steps, ten a call on average, so stepping through thousands of branches
    // for one call would end the run with a step fault.
    limits.steps = 200000;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = RunText(
        Program(table + onReal + onTwo + "VAR i, sum: LONGINT;",
                "ShowI(T(7)); ShowI(T(6)); ShowI(T(19999)); ShowI(T(20000)); ShowI(T(-5)); "
                "ShowI(R(3)); ShowI(R(2.5)); ShowI(X(4, 1)); ShowI(X(4, 99)); ShowI(X(99, 99)); "
                "FOR i := 1 TO " + std::to_string(kBranches) + " DO sum := sum + T(" + std::to_string(kBranches) + " - i); ShowI(sum)"),
        limits);
    // Measured on the wall clock around parsing, resolving and running together.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(outcome.error, "");
    // 0 + 1 + ... + 19999 with 7 counted as -1.
    const int64_t sum = int64_t{kBranches} * (kBranches - 1) / 2 - 7 - 1;
    // The first ten values follow the ShowI calls in order; the last is the loop's sum.
    EXPECT_EQ(outcome.shown, "-1 6 19999 -2 -2 3 -2 1 4 -2 " + std::to_string(sum));
}

TEST(DravelLanguageTest, ProgramsOfSeveralRunsAndLowerCase) {
    // No probes here. The lower-case call is recorded under the built-in's own spelling, since
    // Shown strips it to "1".
    EXPECT_EQ(RunText("procedure p; var x: integer; begin x := 1; setfirstlayoutitem(0, x) end; run(p);").shown,
              "1");
    // Top-level variables live from one RUN line to the next; the last RUN needs no ';'.
    const Outcome runs =
        RunText("VAR g: INTEGER;\nPROCEDURE A; BEGIN g := g + 1 END;\nPROCEDURE B; BEGIN SetFirstLayoutItem(0, g) END;\n"
            "RUN(A); RUN(A); RUN(B)");
    EXPECT_EQ(runs.error, "");
    // A ran twice before B, so g went from 0 to 2.
    EXPECT_EQ(runs.shown, "2");
    // A handler that answers 2 ends the dialog with it; one that keeps a VAR-less item cannot.
    const std::string handler = Program(
        "PROCEDURE H(VAR item: LONGINT; data: LONGINT); BEGIN IF item = 4 THEN item := 2 END; "
        "PROCEDURE K(item: LONGINT; data: LONGINT); BEGIN item := 2 END;",
        "ShowI(RunLayoutDialog(5, H)); ShowI(RunLayoutDialog(6, K))");
    // With events 4 then 1, H sees item 4, sets it to 2, and its dialog answers 2. K's assignment
    // changes only its own copy of the item, so its dialog answers 1.
    EXPECT_EQ(RunText(handler, {}, {4, 1}).shown, "RunLayoutDialog(5,\"H\") 2 RunLayoutDialog(6,\"K\") 1");
}

// text is a std::string so cases can be built with Program and Repeat. A null shown means that
// case's output is not checked.
struct ErrorCase {
    const char* name;
    std::string text;
    const char* error;
    const char* shown;
};

TEST(DravelLanguageTest, ErrorsNameTheirLine) {
    // A line ends at LF, at CR LF or at a lone CR, and the first line is 1. Each message names the
    // stage (parse, name or run) that failed.
    const ErrorCase cases[] = {
        {"a missing ';'", "PROCEDURE P;\nBEGIN\n  SetFirstLayoutItem(0, 1)\n  SetFirstLayoutItem(0, 2)\nEND;\nRUN(P);",
         "parse 4: expected END but found 'SetFirstLayoutItem'", ""},
        {"a body without BEGIN", "PROCEDURE P;\nEND;\nRUN(P);", "parse 2: expected BEGIN for P but found 'END'", ""},
        {"an open comment", "PROCEDURE P;\n{ open\ncomment\n", "parse 2: comment not closed with '}'", ""},
        {"an open text", "PROCEDURE P;\nBEGIN\n  SetItemText(0, 0, 'abc\n);\nEND;", "parse 3: text not closed with a quote", ""},
        {"an unknown type", "PROCEDURE P;\nVAR x: WORD;\nBEGIN END;", "parse 2: unknown type 'WORD'", ""},
        {"a number too large", "PROCEDURE P;\nBEGIN\n x := 99999999999\nEND;",
         "parse 3: the number 99999999999 is larger than 2147483647", ""},
        {"a stray character", "PROCEDURE P;\nBEGIN\n x := 1 # 2\nEND;", "parse 3: unexpected character '#'", ""},
        {"CR LF and lone CR end lines", "PROCEDURE P;\r\nBEGIN\r x := ;\r\nEND;", "parse 3: expected a value but found ';'", ""},
        // Names resolve before the first statement runs: nothing was called.
        {"an unknown name in a branch never taken",
         "PROCEDURE P;\nBEGIN\n  SetFirstLayoutItem(0, 1);\n  IF FALSE THEN Missing(2)\nEND;\nRUN(P);",
         "name 4: unknown name 'Missing'", ""},
        {"a wrong argument count", "PROCEDURE P;\nVAR d: INTEGER;\nBEGIN\n  d := CreateLayout('t', FALSE)\nEND;\nRUN(P);",
         "name 4: 'CreateLayout' takes 4 argument(s), not 2", ""},
        {"a constant written", "PROCEDURE P;\nCONST k = 1;\nBEGIN\n  k := 2\nEND;\nRUN(P);",
         "name 4: cannot assign to 'k': it is no variable", ""},
        {"a VAR argument that is no variable", "PROCEDURE P;\nBEGIN\n  GetResourceString('x', 1, 2)\nEND;\nRUN(P);",
         "name 3: argument 1 of GetResourceString must be a variable", ""},
        {"a VAR argument of another type", "PROCEDURE P;\nVAR n: INTEGER;\nBEGIN\n  GetResourceString(n, 1, 2)\nEND;\nRUN(P);",
         "name 4: argument 1 of GetResourceString must be a STRING variable; 'n' is INTEGER", ""},
        {"a procedure as a value", Program("PROCEDURE Q; BEGIN END;", "ShowI(Q)"),
         "name 8: 'Q' is a procedure and gives no value", ""},
        {"a procedure's value used", "PROCEDURE P;\nFUNCTION GetHelpStr(ndx: INTEGER): STRING;\nBEGIN\n  GetHelpStr := GetResourceString(result, 1, ndx);\nEND;\nBEGIN END;\nRUN(P);",
         "name 4: 'GetResourceString' is a procedure and gives no value", ""},
        {"RUN of an unknown procedure", "RUN(Nope);", "name 1: RUN names 'Nope', which is no procedure of the script", ""},
        {"RUN of a procedure with parameters", "PROCEDURE P(n: INTEGER);\nBEGIN END;\nRUN(P);",
         "name 3: RUN needs a procedure without parameters; 'P' is not one", ""},
        {"a name declared twice", "PROCEDURE P;\nVAR a: INTEGER;\n  A: STRING;\nBEGIN END;", "name 3: 'A' is declared twice in P", ""},
        {"a handler of the wrong form", Program("", "ShowI(RunLayoutDialog(1, ShowS))"),
         "name 8: RunLayoutDialog needs NIL or a procedure (VAR item: LONGINT; data: LONGINT); 'ShowS' is not one", ""},
        {"FOR over a string", Program("VAR s: STRING;", "FOR s := 1 TO 2 DO ;"),
         "name 8: FOR needs an INTEGER or LONGINT variable; 's' is not one", ""},
        // Run errors keep what ran before them.
        {"integer overflow", Program("VAR n: LONGINT;", "n := 2147483647; ShowI(n);\nn := n + 1"),
         "run 9: integer overflow: 2147483648", "2147483647"},
        {"a value of the wrong type", Program("VAR n: INTEGER;", "ShowI(1);\nn := 'text'"),
         "run 9: cannot store a string in 'n', which is INTEGER", "1"},
        {"a condition that is no boolean", Program("", "\n\nIF 1 THEN ;"), "run 10: IF needs a boolean, not an integer", ""},
        {"a built-in argument of the wrong type", Program("", "SetItemText(0, 0, 5)"),
         "run 8: argument 3 of SetItemText cannot be an integer", ""},
        {"a fault inside a handler", Program("PROCEDURE H(VAR item: LONGINT; data: LONGINT);\nBEGIN\n  item := item + 'x'\nEND;",
                                             "ShowI(RunLayoutDialog(5, H))"),
         "run 8: cannot add an integer and a string", "RunLayoutDialog(5,\"H\")"},
    };
    for (const ErrorCase& c : cases) {
        // Every case runs with the default limits and the default events.
        const Outcome outcome = RunText(c.text);
        EXPECT_EQ(outcome.error, c.error) << c.name;
        EXPECT_EQ(outcome.shown, c.shown) << c.name;
    }
}

// Concatenates count copies of text; a count of 0 gives the empty string.
std::string Repeat(const std::string& text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += text;
    return out;
}

// The limits met here: statements, parentheses and NOT signs nest at most 100 levels, an operator
// chain 200, a run takes at most 1,000,000 steps, calls nest at most 64 deep, and a string holds
// at most 4194304 bytes (4 × 1024 × 1024). The parse limits fire on scripts that are cut off,
// before any missing END could be reported.
TEST(DravelLanguageTest, HostileInputEnds) {
    const ErrorCase cases[] = {
        {"deep blocks", "PROCEDURE P;\nBEGIN " + Repeat("BEGIN ", 100000), "parse 2: the script nests deeper than 100 levels", ""},
        {"deep parentheses", "PROCEDURE P;\nBEGIN x := " + Repeat("(", 100000) + "1", "parse 2: the script nests deeper than 100 levels", ""},
        {"deep signs", "PROCEDURE P;\nBEGIN x := " + Repeat("NOT ", 100000) + "TRUE", "parse 2: the script nests deeper than 100 levels", ""},
        {"a long chain of operators", "PROCEDURE P;\nBEGIN x := 1" + Repeat(" + 1", 100000),
         "parse 2: the expression nests deeper than 200 levels", ""},
        {"deep routines", Repeat("PROCEDURE P;\n", 1000), "parse 101: the script nests deeper than 100 levels", ""},
        {"an endless loop", Program("VAR i: LONGINT;", "FOR i := 1 TO 2147483647 DO ;"), "run 8: the script ran more than 1000000 steps", ""},
        {"nested loops", Program("VAR i, j: LONGINT;", "FOR i := 1 TO 100000 DO FOR j := 1 TO 100000 DO ;"),
         "run 8: the script ran more than 1000000 steps", ""},
        {"endless recursion", "PROCEDURE R;\nBEGIN\n  R\nEND;\nRUN(R);", "run 3: calls nest deeper than 64 (R)", ""},
        {"endless recursion through a function", "FUNCTION F(n: LONGINT): LONGINT;\nBEGIN\n  F := F(n + 1) + 1\nEND;\n"
                                                 "PROCEDURE P; VAR x: LONGINT; BEGIN x := F(0) END;\nRUN(P);",
         "run 3: calls nest deeper than 64 (F)", ""},
        {"a string that doubles", Program("VAR s: STRING; i: INTEGER;", "s := 'x'; FOR i := 1 TO 40 DO s := s + s"),
         "run 8: a string would be longer than 4194304 bytes", ""},
        {"a handler that runs its own dialog for ever",
         Program("PROCEDURE H(VAR item: LONGINT; data: LONGINT);\nVAR r: INTEGER;\nBEGIN\n  r := RunLayoutDialog(1, H)\nEND;",
                 "ShowI(RunLayoutDialog(1, H))"),
         "run 9: calls nest deeper than 64 (H)", nullptr},
    };
    for (const ErrorCase& c : cases) {
        const Outcome outcome = RunText(c.text);
        EXPECT_EQ(outcome.error, c.error) << c.name;
        // Only the case whose dialog keeps opening itself leaves shown null, and its output goes
        // unchecked.
        if (c.shown) {
            EXPECT_EQ(outcome.shown, c.shown) << c.name;
        }
    }
    // A chain of ELSE IF never nests, however long: the builder's string functions are one.
    std::string chain = "FUNCTION S(ndx: INTEGER): STRING;\nBEGIN\n    IF ndx = 0 THEN S := 'first'\n";
    for (int i = 1; i < 5000; ++i) chain += "    ELSE IF ndx = " + std::to_string(i) + " THEN S := 'entry " + std::to_string(i) + "'\n";
    // The ';' before END makes an empty last statement, as the generated string functions end.
    chain += ";END;\n";
    // No branch tests 5000 and the chain has no ELSE, so S's result keeps the empty string it
    // started with and shows as "".
    const Outcome long_chain = RunText(Program(chain, "ShowS(S(4999)); ShowS(S(5000))"));
    EXPECT_EQ(long_chain.error, "");
    EXPECT_EQ(long_chain.shown, "\"entry 4999\" \"\"");
    // A smaller step budget stops a smaller loop.
    DravelLimits limits;
    limits.steps = 50;
    EXPECT_EQ(RunText(Program("VAR i: INTEGER;", "FOR i := 1 TO 100 DO ;"), limits).error,
              "run 8: the script ran more than 50 steps");
}

}  // namespace

namespace {

// The form in which call arguments are recorded, and so the form Shown passes on: integers
// plainly, strings quoted and escaped, NIL as null.
TEST(DravelLanguageTest, CallLogValuesAreJSON) {
    using KorvaneSim::DravelJSON;
    using KorvaneSim::DravelValue;
    EXPECT_EQ(DravelJSON(DravelValue::Int(-12605)), "-12605");
    // Reals are written with 17 significant digits, enough for the text to read back to the same
    // double. 0.1 therefore shows its binary value's digits.
    EXPECT_EQ(DravelJSON(DravelValue::Real(0.1)), "0.10000000000000001");
    EXPECT_EQ(DravelJSON(DravelValue::Bool(true)), "true");
    EXPECT_EQ(DravelJSON(DravelValue::Nil()), "null");
    // Quotes, backslashes and control bytes escaped; UTF-8 kept; any other byte as its character.
    EXPECT_EQ(DravelJSON(DravelValue::Str("a\"b\\c\r\n\t\x01\x7F")), "\"a\\\"b\\\\c\\r\\n\\t\\u0001\\u007F\"");
    // Well-formed multi-byte UTF-8 sequences are copied through unchanged.
    EXPECT_EQ(DravelJSON(DravelValue::Str("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80")), "\"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80\"");
    EXPECT_EQ(DravelJSON(DravelValue::Str("\xC3( \xE9t\xE9 \xED\xA0\x80 \xC0\xAF")),
              "\"\\u00C3( \\u00E9t\\u00E9 \\u00ED\\u00A0\\u0080 \\u00C0\\u00AF\"");
}

}  // namespace
