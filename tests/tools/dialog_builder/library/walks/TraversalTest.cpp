// The layout traversal over the controls of a layer: id order, the first element, the relation
// tree with group content, and walks that end on cyclic links.
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "sdk/HXTraversal.h"
#include "SimResources.h"

namespace {

using RavidiDorodur::Controls::CDBControl;
using RavidiDorodur::Library::CLayerTraverser;
using RavidiDorodur::Library::CNameMaxLenListener;
using RavidiDorodur::Library::CNameTools;

// Returns "-" for a null control, so a relation logged outside any group reads like "right - a b",
// with the parent slot shown as "-".
std::string NameOf(CDBControl* control) { return control ? Str(control->GetData()->constName) : "-"; }

// One object serves both listener kinds and appends to a single log. The log's order is the exact
// order of the traverser's callbacks, and each test compares against that order.
class Recorder : public RavidiDorodur::Library::IElementsListener,
                 public RavidiDorodur::Library::IElementRelationsListener {
public:
    void OnBegin() override { log.push_back("begin"); }
    void OnEnd() override { log.push_back("end"); }
    void OnElement(CDBControl* control) override { log.push_back(NameOf(control)); }
    // The parent passed here is the enclosing group, not the control the walk came from. A group
    // at the root therefore logs "first - group inner".
    void OnFirstGroupItem(CDBControl* parent, CDBControl* group, CDBControl* item) override {
        log.push_back("first " + NameOf(parent) + " " + NameOf(group) + " " + NameOf(item));
    }
    void OnRightItem(CDBControl* parent, CDBControl* control, CDBControl* right) override {
        log.push_back("right " + NameOf(parent) + " " + NameOf(control) + " " + NameOf(right));
    }
    void OnBelowItem(CDBControl* parent, CDBControl* control, CDBControl* below) override {
        log.push_back("below " + NameOf(parent) + " " + NameOf(control) + " " + NameOf(below));
    }
    std::vector<std::string> log;
};

// Coordinates grow upward, so a control placed lower on the form gets a more negative y, as in (0,
// -50) below (0, 0).
class TraversalTest : public BuilderTest {
protected:
    // A control named `name` with the id, its top-left corner at (x, y) and the size.
    QNObjectHandle Control(const std::string& name, int32_t id, double x, double y, double w = 40, double h = 10,
                           const std::string& type = "kStaticText") {
        // A control placed with a type that has no definition is left out of every traversal. The
        // parameters set below are what the traverser reads for names, ids and extents.
        const QNObjectHandle object = Place(type, x, y);
        SetText(object, "constName", name);
        SetLong(object, "id", id);
        SetReal(object, "__fVisControlWidth", w);
        SetReal(object, "__fVisControlHeight", h);
        return object;
    }
    // Links are stored as the target's __UUID text, not as a handle, so a repeated or unknown UUID
    // reaches the traverser as plain text.
    static void Right(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__RightUUID", Text(to, "__UUID")); }
    static void Below(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__BottomUUID", Text(to, "__UUID")); }

    // Each helper builds a fresh traverser on the current layer, so controls added after an
    // earlier call are seen.
    std::vector<std::string> ById() {
        CLayerTraverser traverser(Layer());
        Recorder r;
        traverser.Traverse(&r);
        return r.log;
    }
    std::vector<std::string> ByRelations() {
        CLayerTraverser traverser(Layer());
        Recorder r;
        traverser.TraverseByRelations(&r);
        return r.log;
    }
    std::vector<std::string> Relations() {
        CLayerTraverser traverser(Layer());
        Recorder r;
        traverser.TraverseRelations(&r);
        return r.log;
    }
    using Log = std::vector<std::string>;
};

// Begin and end are reported even with no layer. The null listener of the last call adds nothing,
// leaving six entries from the three walks.
TEST_F(TraversalTest, NoLayerOrNoControlsGivesOnlyBeginAndEnd) {
    CLayerTraverser none(nullptr);
    Recorder r;
    none.Traverse(&r);
    none.TraverseByRelations(&r);
    none.TraverseRelations(&r);
    none.Traverse(nullptr);
    EXPECT_EQ(r.log, (Log{"begin", "end", "begin", "end", "begin", "end"}));
    EXPECT_EQ(none.GetRootControl(), nullptr);
    EXPECT_EQ(none.GetMaxID(), 0u);
    // Placed with no id or name, and still the layer counts zero controls.
    Place("kNoSuchType", 0, 0);  // a control without a definition is left out
    CLayerTraverser layer(Layer());
    EXPECT_EQ(layer.GetCount(), 0u);
}

TEST_F(TraversalTest, ASingleControlIsTheRootAndHasNoRelations) {
    Control("only", 4, 0, 0);
    EXPECT_EQ(ById(), (Log{"begin", "only", "end"}));
    EXPECT_EQ(ByRelations(), (Log{"begin", "only", "end"}));
    // With no right or below links and no group, there is no relation to report.
    EXPECT_EQ(Relations(), (Log{"begin", "end"}));
}

// The two controls with id 3 both appear, "three" before "three'", ahead of ids 5 and 9.
TEST_F(TraversalTest, IdsComeInAscendingOrderAndEqualDistancesGoToTheSmallerId) {
    Control("five", 5, 0, 0);
    Control("three", 3, 100, 0);
    Control("three'", 3, 0, -50);
    Control("nine", 9, 100, -50);
    EXPECT_EQ(ById(), (Log{"begin", "three", "three'", "five", "nine", "end"}));
    CLayerTraverser traverser(Layer());
    EXPECT_EQ(traverser.GetMaxID(), 9u);
    // The union's top-left is (0, 0), so the reference point is (-2, 2). "five" at (0, 0) lies √8
    // from it, nearer than any other corner.
    EXPECT_EQ(NameOf(traverser.GetRootControl()), "five");  // nearest to the corner (x - 2, y + 2)
}

TEST_F(TraversalTest, EqualDistancesFromTheLayoutsCornerGoToTheSmallerId) {
    // Without "corner" the union's top-left is (4, -4), the reference point (2, -2), and "a" and
    // "b" lie equally far from it; an object without a definition plays no part.
    Control("b", 7, 4, -6);
    Control("a", 6, 6, -4);
    Control("corner", 9, 0, 0, 1, 1);
    // At (-50, 50) with id 1 it would be both nearest and lowest, yet the root stays "corner".
    // Against the reference (-2, 2), "corner" lies √8 away, while "a" and "b" lie farther.
    SetLong(Place("kNoSuchType", -50, 50), "id", 1);
    CLayerTraverser traverser(Layer());
    EXPECT_EQ(NameOf(traverser.GetRootControl()), "corner");
    EXPECT_EQ(CLayerTraverser::GetNodeControl(nullptr), nullptr);
    // Deletes the third control made, "corner". For "a" at (6, -4) and "b" at (4, -6), each lies
    // √20 from (2, -2), so the lower id 6 wins.
    HX_DeleteObject(Callback(), ObjectsNamed("RavidiDorodurControl")[2], true);
    CLayerTraverser without(Layer());
    EXPECT_EQ(NameOf(without.GetRootControl()), "a");
}

TEST_F(TraversalTest, RelationOrderWalksGroupContentThenRightThenBelow) {
    // The group spans x 0..200 and y 0..-100. As the root it lies √8 from (-2, 2), against √13 for
    // "corner".
    const QNObjectHandle group = Control("group", 4, 0, 0, 200, 100, "kTabPane");
    const QNObjectHandle corner = Control("corner", 5, 1, 0);        // not more than 1 from the group's corner
    const QNObjectHandle inner = Control("inner", 6, 10, -10);         // the group's first item
    const QNObjectHandle edge = Control("edge", 7, 200, -40);          // on the group's right edge
    const QNObjectHandle right = Control("right", 8, 300, 0);
    const QNObjectHandle below = Control("below", 9, 0, -150);
    const QNObjectHandle lonely = Control("lonely", 10, 500, -500);
    (void)corner;
    (void)lonely;
    // Only these links and the group's content lead anywhere. "corner" and "lonely" are never
    // reached by the relation walks.
    Right(group, right);
    Below(group, below);
    Below(inner, edge);
    // The group's first item and that item's below chain come first, then the group's right, then
    // its below. The entry "below group inner edge" shows the item's links carry the group as
    // parent.
    EXPECT_EQ(ByRelations(), (Log{"begin", "group", "inner", "edge", "right", "below", "end"}));
    EXPECT_EQ(Relations(), (Log{"begin", "first - group inner", "right - group right", "below - group below",
                                "below group inner edge", "end"}));
    EXPECT_EQ(ById().size(), 9u);  // "corner" and "lonely" too
}

// The group's right edge is at x = 100, so "onEdge" at x = 100 counts as inside and "outside" at x
// = 101 does not.
TEST_F(TraversalTest, AControlOnTheEdgeOfAGroupIsInsideIt) {
    const QNObjectHandle group = Control("group", 4, 0, 0, 100, 50, "kRadioGroup");
    Control("onEdge", 5, 100, -20);
    Control("outside", 6, 101, -20);
    CLayerTraverser traverser(Layer());
    // GetFirstGroupItem works on the root node and GetNodeControl maps that node back to its
    // control.
    EXPECT_EQ(NameOf(CLayerTraverser::GetNodeControl(CLayerTraverser::GetFirstGroupItem(traverser.GetRootNode()))),
              "onEdge");
    EXPECT_EQ(NameOf(traverser.GetRootControl()), "group");
    EXPECT_TRUE(traverser.GetRootControl()->IsGroup());
    (void)group;
}

// The walk follows a's right chain fully (b, then b's below d) before a's below c.
TEST_F(TraversalTest, AControlReachedTwiceIsReportedOnceWithItsLinksOnce) {
    const QNObjectHandle a = Control("a", 4, 0, 0);
    const QNObjectHandle b = Control("b", 5, 100, 0);
    const QNObjectHandle c = Control("c", 6, 0, -50);
    const QNObjectHandle d = Control("d", 7, 100, -50);
    Right(a, b);
    Below(a, c);
    Right(c, b);  // b is a's right neighbour and c's right neighbour
    Below(b, d);  // and its below chain comes with it once
    EXPECT_EQ(ByRelations(), (Log{"begin", "a", "b", "d", "c", "end"}));
    // The right link from c to b is still reported. b's below link is reported only once, though b
    // is reached twice.
    EXPECT_EQ(Relations(), (Log{"begin", "right - a b", "below - a c", "below - b d", "right - c b", "end"}));
}

// Each walk ends even though every link here closes a loop.
TEST_F(TraversalTest, CyclicLinksEndEveryWalk) {
    const QNObjectHandle a = Control("a", 4, 0, 0);
    const QNObjectHandle b = Control("b", 5, 100, 0);
    const QNObjectHandle c = Control("c", 6, 0, -50);
    Right(a, b);
    Right(b, a);  // each names the other
    Below(c, a);
    Below(a, c);
    // Each control is reported once: a, its right b, then its below c. b's link back to a and c's
    // link to a start nothing new.
    EXPECT_EQ(ByRelations(), (Log{"begin", "a", "b", "c", "end"}));
    // The links back to a control the walk came through would place it beside or below itself.
    EXPECT_EQ(Relations(), (Log{"begin", "right - a b", "below - a c", "end"}));
}

TEST_F(TraversalTest, StaleAndRepeatedUUIDsAreHandled) {
    const QNObjectHandle a = Control("a", 4, 0, 0);
    const QNObjectHandle b = Control("b", 5, 100, 0);
    const QNObjectHandle twin = Control("twin", 6, 0, -50);
    // "twin" now carries the same UUID as b, yet a's right link is still reported only as "b".
    SetText(twin, "__UUID", Text(b, "__UUID"));
    Right(a, b);
    // A below link that matches no control's UUID adds no "below" entry. No other entry is added
    // either.
    SetText(a, "__BottomUUID", "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(Relations(), (Log{"begin", "right - a b", "end"}));
}

// Each row lists the text, then every part and form CNameTools gives for it. Take "$okButton(OK)":
// the dollar is seen, the identifier is "okButton", the parenthesised "OK" is the quoted and
// escaped text, and the variable drops the "$".
TEST_F(TraversalTest, NameToolsTable) {
    struct Case {
        const char* text;
        bool dollar, hash;
        const char* parentheses;
        const char* identifier;
        const char* quoted;
        const char* escaped;
        const char* variable;
    };
    // A lone "$" is not read as a dollar prefix. "It's" doubles its apostrophe when quoted and
    // loses it from the identifier. "#w1" gives the variable "_grpWidth_w1".
    const Case cases[] = {
        {"$okButton(OK)", true, false, "OK", "okButton", "OK", "OK", "okButton(OK)"},
        {"$", false, false, "", "", "$", "$", "$"},
        {"$name", true, false, "", "name", "", "", "name"},
        {"#w1", false, true, "", "w1", "#w1", "#w1", "_grpWidth_w1"},
        {"It's", false, false, "", "Its", "It''s", "It's", "It's"},
        {"a(b", false, false, "b", "a", "a(b", "a(b", "a(b"},
        {"say \"hi\"\\now", false, false, "", "sayhinow", "say \"hi\"\\now", "say \\\"hi\\\"\\\\now", "say \"hi\"\\now"},
        {"$t(l1\r\nl2\tend)", true, false, "l1\r\nl2\tend", "t", "l1\r\nl2\tend", "l1\\r\\nl2\\tend", "t(l1\r\nl2\tend)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TXString text(c.text);
        const CNameTools tools(text);
        EXPECT_EQ(tools.HasDollarPrefix(), c.dollar);
        EXPECT_EQ(tools.HasHashPrefix(), c.hash);
        EXPECT_EQ(Str(tools.GetTextInParentheses()), c.parentheses);
        EXPECT_EQ(Str(tools.GetIdentifier()), c.identifier);
        EXPECT_EQ(Str(tools.GetQuotedText()), c.quoted);
        // The char form must match the quoted text exactly.
        EXPECT_EQ(std::string(tools.GetQuotedTextChars()), c.quoted);
        EXPECT_EQ(Str(tools.GetEscapedText()), c.escaped);
        EXPECT_EQ(Str(tools.GetVariableName()), c.variable);
        // The source text is left as it was by every call above.
        EXPECT_EQ(Str(text), c.text);
    }
}

// A text in the code page holding characters the code page lacks (bidirectional controls, CJK)
// keeps them only in its UTF-16 copy: every part and form the tools give holds each of them, in the
// text's own encoding, as its bytes do in UTF-8 (the form the exports use).
TEST_F(TraversalTest, NameToolsKeepCharactersTheCodePageLacks) {
    struct Case {
        const char16_t* text;
        const char16_t* parentheses;
        const char16_t* quoted;
        const char16_t* escaped;
        const char16_t* variable;
    };
    const Case cases[] = {
        {u"$\u202E*(\u202Eshown)", u"\u202Eshown", u"\u202Eshown", u"\u202Eshown", u"\u202E*(\u202Eshown)"},
        {u"$\u200F", u"", u"", u"", u"\u200F"},
        {u"#\u2066g\u2069", u"", u"#\u2066g\u2069", u"#\u2066g\u2069", u"_grpWidth_\u2066g\u2069"},
        {u"$v(it's \u2067\"q\"\u2068)", u"it's \u2067\"q\"\u2068", u"it''s \u2067\"q\"\u2068", u"it's \u2067\\\"q\\\"\u2068",
         u"v(it's \u2067\"q\"\u2068)"},
        {u"\u540D(\u524D\t", u"\u524D\t", u"\u540D(\u524D\t", u"\u540D(\u524D\\t", u"\u540D(\u524D\t"},
    };
    for (const Case& c : cases) {
        // Each text is checked twice: once as made, and once in its UTF-8 form.
        for (const TXString& text : {TXString(c.text), RavidiDorodur::Controls::UTF8Form(TXString(c.text))}) {
            // The trace marks the UTF-8 copy so a failing case shows which of the two failed.
            SCOPED_TRACE(Str(RavidiDorodur::Controls::UTF8Form(text)) + (text.GetEncoding() == kEncodingUTF8 ? " in UTF-8" : ""));
            const CNameTools tools(text);
            for (const auto& [part, expected] : {std::pair(tools.GetTextInParentheses(), c.parentheses),
                                                 std::pair(tools.GetQuotedText(), c.quoted),
                                                 std::pair(tools.GetEscapedText(), c.escaped),
                                                 std::pair(tools.GetVariableName(), c.variable)}) {
                // Compares as UTF-16 characters, so the check holds whatever the part's encoding
                // is.
                EXPECT_EQ(RavidiDorodur::Controls::CharactersOf(part), std::u16string(expected));
                // An empty part has no characters to keep, nor an encoding of the text's.
                if (*expected) {
                    EXPECT_EQ(part.GetEncoding(), text.GetEncoding());
                }
            }
        }
    }
}

// An escaped text put between the quotes of a strings file reads back as the text it came from,
// backslashes included: they are doubled before the quotes and line breaks add theirs.
TEST_F(TraversalTest, EscapedTextsReadBackThroughAStringsFile) {
    // Each text mixes backslashes with quotes, line breaks or tabs. The escaping must keep the
    // round trip exact.
    const char* texts[] = {"plain", "a\\b", "\\\"", "say \"hi\"", "end\\", "l1\r\nl2\tx", "\\n is no line break",
                           "$v(in \"q\"\\)"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const TXString source(text);
        const CNameTools tools(source);
        // A single strings-file line with the key "k" and the escaped text as its value.
        const std::string line = "\"k\" = \"" + Str(tools.GetEscapedText()) + "\";\n";
        const std::optional<KorvaneSim::StringsFile> file = KorvaneSim::ParseStringsFile(line);
        ASSERT_TRUE(file.has_value());
        EXPECT_TRUE(file->badLines.empty()) << line;
        const auto entry = file->entries.find(u"k");
        ASSERT_NE(entry, file->entries.end()) << line;
        // For a dollar text the escaped form holds only the parenthesised part. "$v(in \"q\"\\)"
        // must therefore read back as the text inside its parentheses.
        const std::string chosen = tools.HasDollarPrefix() ? Str(tools.GetTextInParentheses()) : text;
        // Each UTF-16 unit is narrowed to a char. That is exact for these all-ASCII texts.
        EXPECT_EQ(std::string(entry->second.begin(), entry->second.end()), chosen);
    }
}

TEST_F(TraversalTest, TheLongestConstantNamePadsTheColumns) {
    Control("short", 4, 0, 0);
    Control("twelve_chars", 5, 100, 0);
    CLayerTraverser traverser(Layer());
    // Starts the width at 20. The 12-character "twelve_chars" stays under it, so the width remains
    // 20.
    CNameMaxLenListener widths(20);
    traverser.Traverse(&widths);
    EXPECT_EQ(widths.GetMaxLen(), 20u);
    EXPECT_EQ(widths.PadToMaxLen(TXString("abc")).GetLength(), 20u);
    // Padding fills with spaces after the text, up to the width.
    EXPECT_EQ(Str(widths.PadToMaxLen(TXString("abc"))).substr(0, 4), "abc ");
    Control("a_name_of_25_characters__", 6, 0, -50);
    CLayerTraverser again(Layer());
    again.Traverse(&widths);
    // The 25-character name seen by the second traversal raises the width to 25.
    EXPECT_EQ(widths.GetMaxLen(), 25u);
    // A text already longer than the width comes back unchanged.
    EXPECT_EQ(Str(widths.PadToMaxLen(TXString("a_name_of_25_characters__x"))), "a_name_of_25_characters__x");
}

}  // namespace
