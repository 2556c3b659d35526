// The text forms of control values: enumeration names both ways, the escape codes of list texts
// (checked against the replacements made one after the other), the alignment list, and the
// presentation values of lists and list browsers.
#include "CpuTime.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/ui/PresentationValues.h"

namespace {

using namespace RavidiDorodur::Controls;
using namespace RavidiDorodur::UI;

// The escape codes applied as eleven replacements in their order, each over the whole text.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
std::string EncodeByReplacements(std::string t) {
    const char* pairs[][2] = {{"&", "&AMP"}, {"_", "&UND"}, {":", "&DDT"}, {";", "&DCM"}, {"(", "&OSB"}, {")", "&CSB"},
                              {"[", "&OAB"}, {"]", "&CAB"}, {".", "&DOT"}, {",", "&CMA"}, {"|", "&UPL"}};
    for (auto& p : pairs) t = ReplaceAll(t, p[0], p[1]);
    return t;
}
std::string DecodeByReplacements(std::string t) {
    const char* pairs[][2] = {{"&UPL", "|"}, {"&UND", "_"}, {"&DDT", ":"}, {"&DCM", ";"}, {"&OSB", "("}, {"&CSB", ")"},
                              {"&OAB", "["}, {"&CAB", "]"}, {"&DOT", "."}, {"&CMA", ","}, {"&AMP", "&"}};
    for (auto& p : pairs) t = ReplaceAll(t, p[0], p[1]);
    return t;
}

TEST(ControlTextFormsTest, EnumerationNamesReadIgnoringCaseAndUnknownsGiveTheFirstValue) {
    struct Case {
        int32_t (*from)(const TXString&);
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {BindingFromText, "kProp", 2},          {BindingFromText, "KFIXED", 1},
        {BindingFromText, "kproportional", 0},  {AlignEdgeFromText, "KRight", 0},
        {AlignEdgeFromText, "kColumn", 3},      {AlignModeFromText, "kshift", 1},
        {RealEditTypeFromText, "", 0},          {RealEditTypeFromText, "kEditRealType_CoordY", 4},
        {RenderModeFromText, "Wireframe", 0},   {RenderModeFromText, "kSketch", 13},
        {ViewModeFromText, "Top/Plan", 0},      {ViewModeFromText, "kBotLeftRIsom", 14},
        {PopupResourceTypeFromText, "linetype", 1}, {PopupResourceTypeFromText, "Generic", 0},
        {PopupResourceTypeFromText, "Other", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from(TXString(c.text)), c.value) << c.text;
}

TEST(ControlTextFormsTest, NumbersOutsideAListAreWrittenAsTheFirstName) {
    EXPECT_EQ(Str(AlignEdgeToText(0)), "kRight");
    EXPECT_EQ(Str(AlignEdgeToText(4)), "kRight");
    EXPECT_EQ(Str(BindingToText(-1)), "kNone");
    EXPECT_EQ(Str(RenderModeToText(13)), "kSketch");
    EXPECT_EQ(Str(ViewModeToText(15)), "kTopPlan");
    EXPECT_EQ(Str(RealEditTypeToText(2)), "kEditRealType_Dimension");
    EXPECT_EQ(Str(PopupResourceTypeToText(1)), "LineType");
    EXPECT_EQ(Str(PopupResourceTypeToText(2)), "Generic");
}

TEST(ControlTextFormsTest, ListTextCodesMatchTheReplacementsInTheirOrder) {
    const std::vector<std::string> texts = {
        "",           "plain",          "a;b",        "&",         "&AMP",       "&UND_",      "x.y,z|w",
        "[(a):b]",    "&&DCM;",         "&AMPUND",    "&UP",       "a&DOTb&",    "&DCM&AMP&amp", "___",
        "&CAB]&OAB[", "&&&AMPAMPAMP",   "&upl|&UPL",  "tail&DO",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const TXString encoded = EncodeListText(TXString(text.c_str()));
        EXPECT_EQ(Str(encoded), EncodeByReplacements(text));
        EXPECT_EQ(Str(DecodeListText(encoded)), text);
        // Decoding any text, encoded or not, gives what the replacements give.
        EXPECT_EQ(Str(DecodeListText(TXString(text.c_str()))), DecodeByReplacements(text));
    }
}

TEST(ControlTextFormsTest, AlignmentListsParseOnlyThreePartPieces) {
    struct Case {
        const char* text;
        std::vector<std::tuple<std::string, int32_t, int32_t>> entries;
    };
    const Case cases[] = {
        {"", {}},
        {"P|0|1;Q|2|0;", {{"P", 0, 1}, {"Q", 2, 0}}},
        {"X|1;X|1|2|3;Y|3|1;", {{"Y", 3, 1}}},
        {"A||1;|x|2", {{"A", 0, 1}, {"", 0, 2}}},  // empty parts read as 0; the last piece needs no ";"
        {";;Z|1|0;;", {{"Z", 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<SControlAlignment> entries;
        ParseAlignments(TXString(c.text), entries);
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(Str(entries[i].group), std::get<0>(c.entries[i]));
            EXPECT_EQ(entries[i].edge, std::get<1>(c.entries[i]));
            EXPECT_EQ(entries[i].mode, std::get<2>(c.entries[i]));
        }
    }
    std::vector<SControlAlignment> entries = {{TXString("g"), 2, 1}, {TXString("h"), 0, 0}};
    EXPECT_EQ(Str(FormatAlignments(entries)), "g|2|1;h|0|0;");
    EXPECT_EQ(Str(FormatAlignments({})), "");
}

TEST(ControlTextFormsTest, ListPresentationValues) {
    EXPECT_EQ(Str(FormatListText({TXString("Red"), TXString("a;b")})), "Red;a&DCMb;");
    const std::vector<TXString> choices = ParseListText(TXString("a;;b&CMAc;"));
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(Str(choices[0]), "a");
    EXPECT_EQ(Str(choices[1]), "");
    EXPECT_EQ(Str(choices[2]), "b,c");
    EXPECT_TRUE(ParseListText(TXString("")).empty());
    EXPECT_EQ(Str(FormatListText({})), "");
    const std::vector<TXString> odd = {TXString("x;y,z.w|v"), TXString(""), TXString("&DCM")};
    const std::vector<TXString> back = ParseListText(FormatListText(odd));
    ASSERT_EQ(back.size(), odd.size());
    for (size_t i = 0; i < odd.size(); ++i) EXPECT_EQ(Str(back[i]), Str(odd[i]));
}

TEST(ControlTextFormsTest, ListBrowserPresentationValuesOpenItemsOnceAndCloseEach) {
    SListBrowserValues values;
    values.firstFlag = true;
    SListBrowserColumn name;
    name.name = "Name";
    name.items = {{true, 0, 1, TXString("a")}, {false, 2, 0, TXString("b")}};
    SListBrowserColumn bare;
    bare.name = "x.y;[z]";
    bare.width = 75;
    bare.kind = 2;
    values.columns = {name, bare};
    const TXString text = FormatListBrowserText(values);
    EXPECT_EQ(Str(text), "TRUE;FALSE;FALSE;Name.60.0.[a,TRUE,0,1]b,FALSE,2,0];x&DOTy&DCM&OABz&CAB.75.2.;");

    const SListBrowserValues read = ParseListBrowserText(text);
    EXPECT_TRUE(read.firstFlag);
    EXPECT_FALSE(read.secondFlag);
    ASSERT_EQ(read.columns.size(), 2u);
    EXPECT_EQ(Str(read.columns[0].name), "Name");
    ASSERT_EQ(read.columns[0].items.size(), 2u);
    EXPECT_EQ(Str(read.columns[0].items[1].name), "b");
    EXPECT_FALSE(read.columns[0].items[1].flag);
    EXPECT_EQ(read.columns[0].items[1].firstValue, 2);
    EXPECT_EQ(Str(read.columns[1].name), "x.y;[z]");
    EXPECT_EQ(read.columns[1].width, 75);
    EXPECT_EQ(read.columns[1].kind, 2);
    EXPECT_TRUE(read.columns[1].items.empty());

    const SListBrowserValues empty = ParseListBrowserText(TXString(""));
    EXPECT_FALSE(empty.firstFlag);
    EXPECT_TRUE(empty.columns.empty());
    EXPECT_EQ(Str(FormatListBrowserText(empty)), "FALSE;FALSE;FALSE;");
    // A column without a name or width keeps "column" and 60; a short item is unflagged.
    const SListBrowserValues sparse = ParseListBrowserText(TXString("true;TRUE;x;..;q.;.5.1.[it]"));
    ASSERT_EQ(sparse.columns.size(), 3u);
    EXPECT_TRUE(sparse.secondFlag);
    EXPECT_EQ(Str(sparse.columns[0].name), "column");
    EXPECT_EQ(sparse.columns[1].width, 60);
    EXPECT_EQ(Str(sparse.columns[2].name), "column");
    ASSERT_EQ(sparse.columns[2].items.size(), 1u);
    EXPECT_EQ(Str(sparse.columns[2].items[0].name), "it");
    EXPECT_FALSE(sparse.columns[2].items[0].flag);
}

// Texts that grow with a layout's data (choices, columns and items, alignments, a long name) are
// made in work that grows with them: ten times the data costs about ten times the work (thread
// CPU time, the best of three), where appending piece by piece to the text cost a hundred times.
// Long texts take their room from the host's partition: the host is there.
class ControlTextFormsGrowthTest : public BuilderTest {};

TEST_F(ControlTextFormsGrowthTest, TextsOfManyPiecesCostWorkInProportion) {
    // Each makes its text of `n` pieces and answers its length.
    struct Case {
        const char* label;
        size_t small;
        std::function<size_t(size_t)> make;
    } cases[] = {
        {"list choices", 4000,
         [](size_t n) { return FormatListText(std::vector<TXString>(n, TXString("choice"))).GetLength(); }},
        {"list browser items", 2000,
         [](size_t n) {
             SListBrowserValues values;
             values.columns.resize(2);
             values.columns[1].items.resize(n);
             return FormatListBrowserText(values).GetLength();
         }},
        {"alignments", 3000,
         [](size_t n) {
             return FormatAlignments(std::vector<SControlAlignment>(n, SControlAlignment{"g", 1, 2})).GetLength();
         }},
        {"identifier of a long name", 40000,
         [](size_t n) { return RavidiDorodur::Library::CNameTools(TXString(std::string(n, 'a').c_str())).GetIdentifier().GetLength(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        double seconds[2] = {1e9, 1e9};
        size_t lengths[2] = {0, 0};
        for (int run = 0; run < 3; ++run) {
            for (int size = 0; size < 2; ++size) {
                const uint64_t blocksBefore = Host().MainPartition()->AllocationCount();
                const double start = ThreadCpuSeconds();
                lengths[size] = c.make(size == 0 ? c.small : 10 * c.small);
                seconds[size] = std::min(seconds[size], ThreadCpuSeconds() - start);
                // A text grown a few bytes at a time asks the host for a block at nearly every
                // step; gathered, it asks for a handful.
                const uint64_t blocks = Host().MainPartition()->AllocationCount() - blocksBefore;
                EXPECT_LT(blocks, lengths[size] / 100 + 16) << blocks << " blocks for " << lengths[size] << " bytes";
            }
        }
        EXPECT_GT(lengths[1], 9 * lengths[0]);
        EXPECT_LT(seconds[1], 30 * std::max(seconds[0], 0.002)) << seconds[0] << " s, then " << seconds[1] << " s";
    }
}

}  // namespace
