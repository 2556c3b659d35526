/*
 * Turns a line-based text script into SimDialogScript objects and offers builder methods that
 * append the same steps from code. SplitWords breaks one line into bare and quoted words. Parse
 * reads the text line by line: a "dialog" line starts a new script, and any other line is looked
 * up in kOpNames, has its arguments checked for that step, passes Step::RangeError and is appended
 * to the current script. Steps that come before any "dialog" line go into a script that is created
 * on first use. Step::ToString writes a step back as text using the same step names.
 */
#include "SimDialogScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "SimTextWords.h"

namespace KorvaneSim {
namespace {

using Op = SimDialogScript::Step::Op;

// Links a step kind to the word that names it in script text.
struct OpName {
    Op op;
    const char* name;
};
// Serves both directions: Parse looks words up here, and NameOf turns an Op back into its word.
// Inspect has an entry so it can be printed, but Parse skips it because its callback cannot be
// written as text.
constexpr OpName kOpNames[] = {
    {Op::Type, "type"},     {Op::Click, "click"},   {Op::Double, "double"}, {Op::Pane, "pane"},
    {Op::Raw, "raw"},       {Op::Move, "move"},     {Op::Size, "size"},     {Op::Answer, "answer"},
    {Op::Expect, "expect"}, {Op::Ok, "ok"},         {Op::Cancel, "cancel"}, {Op::Inspect, "inspect"},
    {Op::Mouse, "mouse"},   {Op::Wheel, "wheel"},   {Op::Key, "key"},       {Op::Char, "char"},
    {Op::Leave, "leave"},   {Op::Scroll, "scroll"}, {Op::Paint, "paint"},   {Op::Snapshot, "snapshot"},
    {Op::Lb, "lb"},         {Op::LbDouble, "lbdouble"}, {Op::LbEdit, "lbedit"}, {Op::LbDrag, "lbdrag"},
    {Op::LbSort, "lbsort"}, {Op::LbWidth, "lbwidth"}, {Op::LbSelect, "lbselect"},
    {Op::Select, "select"}, {Op::Set, "set"},       {Op::Tree, "tree"},     {Op::TreeQuery, "treequery"},
    {Op::TreeNotify, "treenotify"},
};

// The rows one lbselect step may name.
constexpr size_t kMaxSelectedRows = 1024;

// The numbers after the item of each list browser step.
size_t ListBrowserValueCount(Op op) { return op == Op::LbSort ? 1 : 2; }

// A linear search; an Op with no entry in the table prints as "?".
const char* NameOf(Op op) {
    for (const OpName& entry : kOpNames)
        if (entry.op == op) return entry.name;
    return "?";
}

}  // namespace

// Appends the words of one line to `words` without clearing it first. Spaces, tabs and CR separate
// words, and '#' outside quotes ends the line. A bare word stops at '#', so `a#b` gives just "a";
// a quote inside a bare word stays literal. After a closing quote a new word begins, so `"a"b`
// gives the quoted "a" and then the bare "b". Returns false with `error` set on an unknown escape,
// a bad \x, or text that is never closed.
bool SplitWords(std::string_view line, std::vector<TextWord>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        TextWord word;
        if (c != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                word.text += line[i++];
            words.push_back(std::move(word));
            continue;
        }
        word.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            if (d != '\\') {
                word.text += d;
                continue;
            }
            // A backslash as the last character leaves `closed` false, so the line fails as
            // unterminated text.
            if (i >= line.size()) break;
            char e = line[i++];
            switch (e) {
                case '"': word.text += '"'; break;
                case '\\': word.text += '\\'; break;
                case 'n': word.text += '\n'; break;
                case 't': word.text += '\t'; break;
                case 'r': word.text += '\r'; break;
                case 'x': {
                    int value = 0;
                    // Both characters after \x must be used up as one base-16 number. "\x4" at the
                    // end of the line, or "\x4g", is refused.
                    if (i + 2 > line.size() ||
                        std::from_chars(line.data() + i, line.data() + i + 2, value, 16).ptr != line.data() + i + 2) {
                        error = "bad \\x escape";
                        return false;
                    }
                    word.text += static_cast<char>(value);
                    i += 2;
                    break;
                }
                default: error = std::string("unknown escape \\") + e; return false;
            }
        }
        if (!closed) {
            error = "unterminated text";
            return false;
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Returns an empty string when every checked value fits, otherwise a message. Only indices that
// are present in `values` are checked, and mouse flags (indices 2 to 4) are never checked. For
// example, `move 40000 0` gives "move: 40000 is not from -32768 to 32767".
std::string SimDialogScript::Step::RangeError() const {
    // The numbers the host keeps in 16 bits: positions, sizes, answers, list browser columns and
    // widths, and the coordinates and wheel turns packed into window messages.
    struct Range {
        size_t index;
        int32_t low, high;
    };
    std::vector<Range> ranges;
    switch (op) {
        case Op::Move: ranges = {{0, INT16_MIN, INT16_MAX}, {1, INT16_MIN, INT16_MAX}}; break;
        case Op::Size: ranges = {{0, 0, INT16_MAX}, {1, 0, INT16_MAX}}; break;
        case Op::Answer: ranges = {{0, INT16_MIN, INT16_MAX}}; break;
        case Op::LbWidth: ranges = {{0, 0, INT16_MAX}, {1, 0, INT16_MAX}}; break;
        case Op::Mouse: ranges = {{0, INT16_MIN, INT16_MAX}, {1, INT16_MIN, INT16_MAX}}; break;
        case Op::Wheel: ranges = {{0, INT16_MIN, INT16_MAX}, {1, INT16_MIN, INT16_MAX}, {2, INT16_MIN, INT16_MAX}}; break;
        default: break;
    }
    for (const Range& range : ranges)
        if (range.index < values.size() && (values[range.index] < range.low || values[range.index] > range.high))
            return std::string(NameOf(op)) + ": " + std::to_string(values[range.index]) + " is not from " +
                   std::to_string(range.low) + " to " + std::to_string(range.high);
    return {};
}

// Builds the step name followed by its operands, in roughly the order Parse reads them. Mouse
// steps print their modifier flags as 0/1 numbers, not as the words the script uses.
std::string SimDialogScript::Step::ToString() const {
    std::string s = NameOf(op);
    switch (op) {
        case Op::Type: s += " " + std::to_string(item) + " " + QuoteText(text); break;
        case Op::Expect: s += " " + std::to_string(item) + " " + property + " " + QuoteText(text); break;
        // Click, double, pane and raw print their item and then fall into the shared value loop.
        // Move, size and answer have no item.
        case Op::Click: case Op::Double: case Op::Pane: case Op::Raw:
            s += " " + std::to_string(item);
            [[fallthrough]];
        case Op::Move: case Op::Size: case Op::Answer:
            for (int32_t v : values) s.append(" ").append(std::to_string(v));
            break;
        case Op::Ok: case Op::Cancel: case Op::Inspect: break;
        case Op::Lb: case Op::LbDouble: case Op::LbEdit: case Op::LbDrag: case Op::LbSort: case Op::LbWidth:
        case Op::LbSelect:
            s.append(1, ' ').append(std::to_string(item));
            for (int32_t v : values) s.append(1, ' ').append(std::to_string(v));
            for (const std::string& t : texts) s.append(1, ' ').append(QuoteText(t));
            if (op == Op::LbEdit) s.append(1, ' ').append(QuoteText(text));
            break;
        case Op::Select: case Op::TreeQuery: case Op::TreeNotify:
            // These steps print only their first value; Parse and the builders give them exactly
            // one.
            s += " " + std::to_string(item) + " " + std::to_string(values[0]);
            break;
        case Op::Set: s += " " + std::to_string(item) + " " + QuoteText(text); break;
        case Op::Tree: s += " " + std::to_string(item) + " select " + std::to_string(values[0]); break;
        case Op::Snapshot:
            // A whole-dialog snapshot has property "dialog" in place of an item number.
            s += " " + (property == "dialog" ? property : std::to_string(item)) + " " + QuoteText(text);
            break;
        case Op::Mouse: case Op::Wheel: case Op::Key: case Op::Char: case Op::Leave: case Op::Scroll: case Op::Paint:
            s += " " + std::to_string(item);
            if (!property.empty()) s += " " + property;
            for (int32_t v : values) s.append(" ").append(std::to_string(v));
            // Only a char step quotes its text; a key name or a mouse button is printed bare.
            if (!text.empty()) s += " " + (op == Op::Char ? QuoteText(text) : text);
            break;
    }
    return s;
}

// The source line number and the inspect callback are left out, so the same step parsed from two
// different lines compares equal.
bool SimDialogScript::Step::operator==(const Step& other) const {
    return op == other.op && item == other.item && values == other.values && text == other.text &&
           property == other.property && texts == other.texts;
}

// Appends the step and returns *this so that builder calls can be chained.
SimDialogScript& SimDialogScript::Add(Step step) {
    fSteps.push_back(std::move(step));
    return *this;
}

// Context and Title store what a "dialog context" or "dialog title" line gives when parsed.
SimDialogScript& SimDialogScript::Context(std::string helpContext) {
    fContext = std::move(helpContext);
    return *this;
}
SimDialogScript& SimDialogScript::Title(std::string title) {
    fTitle = std::move(title);
    return *this;
}
SimDialogScript& SimDialogScript::Type(int32_t item, std::string text) {
    // Fields in order: op, item, values, text, property, callback, line (0 for steps built in
    // code), texts.
    return Add({Op::Type, item, {}, std::move(text), {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::Click(int32_t item) { return Add({Op::Click, item, {}, {}, {}, {}, 0, {}}); }
// The optional index travels as values[0], the same place Parse puts a click's second number.
SimDialogScript& SimDialogScript::Click(int32_t item, int32_t index) {
    return Add({Op::Click, item, {index}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::Double(int32_t item) { return Add({Op::Double, item, {}, {}, {}, {}, 0, {}}); }
SimDialogScript& SimDialogScript::Pane(int32_t control, int32_t pane) {
    return Add({Op::Pane, control, {pane}, {}, {}, {}, 0, {}});
}
// No limit is applied here, although Parse accepts at most 8 numbers for raw. Builder steps also
// skip RangeError.
SimDialogScript& SimDialogScript::Raw(int32_t item, std::vector<int32_t> data) {
    return Add({Op::Raw, item, std::move(data), {}, {}, {}, 0, {}});
}
// Dialog-wide steps use item 0.
SimDialogScript& SimDialogScript::Move(int32_t x, int32_t y) { return Add({Op::Move, 0, {x, y}, {}, {}, {}, 0, {}}); }
SimDialogScript& SimDialogScript::Size(int32_t width, int32_t height) {
    return Add({Op::Size, 0, {width, height}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::Answer(int32_t answer) { return Add({Op::Answer, 0, {answer}, {}, {}, {}, 0, {}}); }
SimDialogScript& SimDialogScript::Expect(int32_t item, std::string property, std::string value) {
    return Add({Op::Expect, item, {}, std::move(value), std::move(property), {}, 0, {}});
}
SimDialogScript& SimDialogScript::Ok() { return Add({Op::Ok, 0, {}, {}, {}, {}, 0, {}}); }
SimDialogScript& SimDialogScript::Cancel() { return Add({Op::Cancel, 0, {}, {}, {}, {}, 0, {}}); }
SimDialogScript& SimDialogScript::Inspect(std::function<void(SimDialog&)> fn) {
    return Add({Op::Inspect, 0, {}, {}, {}, std::move(fn), 0, {}});
}
SimDialogScript& SimDialogScript::Lb(int32_t item, int32_t row, int32_t column) {
    return Add({Op::Lb, item, {row, column}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::LbSelect(int32_t item, std::vector<int32_t> rows) {
    return Add({Op::LbSelect, item, std::move(rows), {}, {}, {}, 0, {}});
}
// Names the rows by their text, kept in `texts`, and leaves `values` empty.
SimDialogScript& SimDialogScript::LbSelectTexts(int32_t item, std::vector<std::string> texts) {
    Step step{Op::LbSelect, item, {}, {}, {}, {}, 0, {}};
    step.texts = std::move(texts);
    return Add(std::move(step));
}
SimDialogScript& SimDialogScript::LbDouble(int32_t item, int32_t row, int32_t column) {
    return Add({Op::LbDouble, item, {row, column}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::LbEdit(int32_t item, int32_t row, int32_t column, std::string text) {
    return Add({Op::LbEdit, item, {row, column}, std::move(text), {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::LbDrag(int32_t item, int32_t from, int32_t to) {
    return Add({Op::LbDrag, item, {from, to}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::LbSort(int32_t item, int32_t column) {
    return Add({Op::LbSort, item, {column}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::LbWidth(int32_t item, int32_t column, int32_t width) {
    return Add({Op::LbWidth, item, {column, width}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::Select(int32_t item, int32_t index) {
    return Add({Op::Select, item, {index}, {}, {}, {}, 0, {}});
}
SimDialogScript& SimDialogScript::Set(int32_t item, std::string value) {
    return Add({Op::Set, item, {}, std::move(value), {}, {}, 0, {}});
}
// Stored under Op::Tree, which prints as "tree ITEM select N".
SimDialogScript& SimDialogScript::TreeSelect(int32_t tree, int32_t treeItem) {
    return Add({Op::Tree, tree, {treeItem}, {}, {}, {}, 0, {}});
}

// Returns all scripts in text order, or nullopt with "line N: message" written to `error` when it
// is non-null. For example, "type 4 \"x\"\ndialog title \"T\"\nok" yields two scripts: a nameless
// one holding the type step, and one titled T holding ok.
std::optional<std::vector<SimDialogScript>> SimDialogScript::Parse(std::string_view text, const std::string& source,
                                                                   std::string* error) {
    std::vector<SimDialogScript> scripts;
    // Creates the first script lazily, so a text that starts with steps needs no "dialog" line.
    auto current = [&]() -> SimDialogScript& {
        if (scripts.empty()) {
            scripts.emplace_back();
            scripts.back().SetSource(source);
        }
        return scripts.back();
    };
    size_t lineNumber = 0;
    size_t start = 0;
    // Returns std::nullopt_t, which converts to the optional result at every `return fail(...)`.
    auto fail = [&](const std::string& message) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    // Using `<=` means a last line without '\n' is still read. Empty text gives one empty line and
    // then "no step".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<TextWord> words;
        std::string splitError;
        // Tokenizing errors get the line number prefixed by `fail`.
        if (!SplitWords(line, words, splitError)) return fail(splitError);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::string& name = words[0].text;
        // A quoted first word is refused, so `"ok"` is not a step.
        if (words[0].quoted) return fail("a step starts with its name");
        if (name == "dialog") {
            SimDialogScript script;
            script.SetSource(source);
            // Accepts exactly "dialog", "dialog context \"T\"" or "dialog title \"T\"". A dialog
            // line with no steps after it still adds an empty script.
            if (words.size() == 3 && !words[2].quoted) return fail("dialog: the name must be quoted");
            if (words.size() == 3 && words[1].text == "context") script.Context(words[2].text);
            else if (words.size() == 3 && words[1].text == "title") script.Title(words[2].text);
            else if (words.size() != 1) return fail("dialog takes nothing, context TEXT or title TEXT");
            scripts.push_back(std::move(script));
            continue;
        }
        const OpName* found = nullptr;
        // Inspect is never matched, because its callback cannot come from text.
        for (const OpName& entry : kOpNames)
            if (name == entry.name && entry.op != Op::Inspect) found = &entry;
        if (!found) return fail("unknown step '" + name + "'");
        // The step keeps its source line number, which operator== ignores.
        Step step{found->op, 0, {}, {}, {}, {}, lineNumber, {}};
        // n counts the arguments after the step name.
        const size_t n = words.size() - 1;
        auto intAt = [&](size_t i, int32_t& value) { return ToInt(words[i], value); };
        switch (step.op) {
            case Op::Type:
                if (n != 2 || !intAt(1, step.item) || !words[2].quoted) return fail("type ITEM \"TEXT\"");
                step.text = words[2].text;
                break;
            case Op::Expect:
                if (n != 3 || !intAt(1, step.item) || words[2].quoted || !words[3].quoted)
                    return fail("expect ITEM PROPERTY \"VALUE\"");
                step.property = words[2].text;
                step.text = words[3].text;
                break;
            // Arguments after the item: click takes 0 or 1, double takes 0, pane exactly 1, raw up
            // to 8. So "pane 7" fails with n = 1.
            case Op::Click: case Op::Double: case Op::Pane: case Op::Raw: {
                const size_t minValues = step.op == Op::Pane ? 1 : 0;
                const size_t maxValues = step.op == Op::Raw ? 8 : step.op == Op::Double ? 0 : 1;
                if (n < 1 + minValues || n > 1 + maxValues || !intAt(1, step.item))
                    return fail(std::string(name) + ": wrong arguments");
                for (size_t i = 2; i <= n; ++i) {
                    int32_t v = 0;
                    if (!intAt(i, v)) return fail(name + ": '" + words[i].text + "' is not a number");
                    step.values.push_back(v);
                }
                break;
            }
            case Op::Move: case Op::Size: case Op::Answer: {
                // Answer takes one number; move and size take two.
                const size_t count = step.op == Op::Answer ? 1 : 2;
                if (n != count) return fail(name + ": wrong arguments");
                for (size_t i = 1; i <= n; ++i) {
                    int32_t v = 0;
                    if (!intAt(i, v)) return fail(name + ": '" + words[i].text + "' is not a number");
                    step.values.push_back(v);
                }
                break;
            }
            case Op::Ok: case Op::Cancel:
                if (n != 0) return fail(name + " takes no arguments");
                break;
            // Lbsort takes one number after the item and the others take two; lbedit also needs a
            // quoted text as its last word. For example, `lbedit 3 0 1 "x"` has n = 4.
            case Op::Lb: case Op::LbDouble: case Op::LbEdit: case Op::LbDrag: case Op::LbSort: case Op::LbWidth: {
                const size_t count = ListBrowserValueCount(step.op);
                const bool withText = step.op == Op::LbEdit;
                if (n != 1 + count + (withText ? 1 : 0) || !intAt(1, step.item) || (withText && !words[n].quoted))
                    return fail(name + ": wrong arguments");
                for (size_t i = 2; i <= 1 + count; ++i) {
                    int32_t v = 0;
                    if (!intAt(i, v)) return fail(name + ": '" + words[i].text + "' is not a number");
                    step.values.push_back(v);
                }
                if (withText) step.text = words[n].text;
                break;
            }
            // Takes 1 to kMaxSelectedRows rows after the item. Quoted words become row texts and
            // bare words row indices. The two kinds may be mixed, but they are stored apart, so
            // their relative order is lost.
            case Op::LbSelect: {
                if (n < 2 || n > 1 + kMaxSelectedRows || !intAt(1, step.item))
                    return fail("lbselect ITEM ROW [ROW ...]");
                for (size_t i = 2; i <= n; ++i) {
                    if (words[i].quoted) {
                        step.texts.push_back(words[i].text);
                        continue;
                    }
                    int32_t v = 0;
                    if (!intAt(i, v)) return fail(name + ": '" + words[i].text + "' is not a number");
                    step.values.push_back(v);
                }
                break;
            }
            // Unreachable from text, since the lookup above never yields Inspect.
            case Op::Inspect: break;
            case Op::Snapshot:
                if (n != 2 || !words[2].quoted) return fail("snapshot ITEM|dialog \"FILE\"");
                // Only a bare `dialog` means the whole dialog; a quoted "dialog" is tried as an
                // item number and fails.
                if (words[1].text == "dialog" && !words[1].quoted) step.property = "dialog";
                else if (!intAt(1, step.item)) return fail("snapshot ITEM|dialog \"FILE\"");
                step.text = words[2].text;
                break;
            // After X and Y come up to four words in any order: a button (the last one wins,
            // default left) and the modifiers. For example, `mouse 5 down 10 20 right ctrl` gives
            // property down, text right and values {10, 20, 0, 1, 0}.
            case Op::Mouse: {
                static const char* kActions[] = {"move", "down", "up", "double"};
                if (n < 4 || n > 8 || !intAt(1, step.item) ||
                    std::find(std::begin(kActions), std::end(kActions), words[2].text) == std::end(kActions))
                    return fail("mouse ITEM move|down|up|double X Y [button] [shift] [ctrl] [alt]");
                step.property = words[2].text;
                int32_t x = 0, y = 0;
                if (!intAt(3, x) || !intAt(4, y)) return fail("mouse: X and Y are numbers");
                int32_t flags[3] = {0, 0, 0};
                step.text = "left";
                for (size_t i = 5; i <= n; ++i) {
                    const std::string& w = words[i].text;
                    if (w == "left" || w == "right" || w == "middle") step.text = w;
                    else if (w == "shift") flags[0] = 1;
                    else if (w == "ctrl") flags[1] = 1;
                    else if (w == "alt") flags[2] = 1;
                    else return fail("mouse: unknown word '" + w + "'");
                }
                step.values = {x, y, flags[0], flags[1], flags[2]};
                break;
            }
            // The key name is taken as written, quoted or not.
            case Op::Key:
                if (n != 3 || !intAt(1, step.item) || (words[2].text != "down" && words[2].text != "up"))
                    return fail("key ITEM down|up NAME");
                step.property = words[2].text;
                step.text = words[3].text;
                break;
            // The text must be quoted and not empty; it is not limited to one character here.
            case Op::Char:
                if (n != 2 || !intAt(1, step.item) || !words[2].quoted || words[2].text.empty())
                    return fail("char ITEM \"c\"");
                step.text = words[2].text;
                break;
            case Op::Select: case Op::TreeQuery: case Op::TreeNotify: {
                int32_t v = 0;
                if (n != 2 || !intAt(1, step.item) || !intAt(2, v)) return fail(name + " ITEM N");
                step.values.push_back(v);
                break;
            }
            // The value may be quoted or bare; it is stored as text either way.
            case Op::Set:
                if (n != 2 || !intAt(1, step.item)) return fail("set ITEM VALUE");
                step.text = words[2].text;
                break;
            case Op::Tree: {
                int32_t v = 0;
                if (n != 3 || !intAt(1, step.item) || words[2].text != "select" || !intAt(3, v))
                    return fail("tree ITEM select N");
                step.values.push_back(v);
                break;
            }
            // Wheel takes three numbers, scroll two, and leave and paint none.
            case Op::Wheel: case Op::Leave: case Op::Scroll: case Op::Paint: {
                const size_t count = step.op == Op::Wheel ? 3 : step.op == Op::Scroll ? 2 : 0;
                if (n != 1 + count || !intAt(1, step.item)) return fail(name + ": wrong arguments");
                for (size_t i = 2; i <= n; ++i) {
                    int32_t v = 0;
                    if (!intAt(i, v)) return fail(name + ": '" + words[i].text + "' is not a number");
                    step.values.push_back(v);
                }
                break;
            }
        }
        // Ranges are checked after the arguments are read, so an out-of-range number also fails
        // with its line number.
        if (const std::string range = step.RangeError(); !range.empty()) return fail(range);
        // Each step is appended to the most recent script, or to the implicit one when no "dialog"
        // line has appeared yet.
        current().fSteps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    // Only a text with neither steps nor dialog lines fails here; the line number is then the
    // count of lines read.
    if (scripts.empty()) return fail("no step");
    return scripts;
}

}  // namespace KorvaneSim
