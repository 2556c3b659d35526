// The export hub: messages, banner, progress protocol, checks and the publishers' helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceTestSupport.h"
#include "SimProgress.h"
#include "korvane/IProgressDialog.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/LongNameExemptions.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// Fixture that builds a new CDVExport for each test on top of ReferenceFixture, so messages and
// the error flag never carry over from one test to the next.
class ExportHubTest : public ReferenceFixture {
protected:
    // Makes an entry with no owner, setting name and type in one call. The default kFunction
    // matters for CheckNameLength, which rejects a 21-character function name but passes a
    // constant with the same name.
    static CItemData Entry(const char* name, EItemType type = kFunction) {
        CItemData entry(nullptr);
        entry.SetNameAndType(name, type);
        return entry;
    }
    // The base SetUp runs first because the hub is only made once the host is connected.
    void SetUp() override {
        ReferenceFixture::SetUp();
        fHubHolder = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
    }
    // Releases the hub before the base tears down the host, which reverses the order of SetUp, so
    // the hub never outlives its host.
    void TearDown() override {
        fHubHolder.reset();
        ReferenceFixture::TearDown();
    }
    // Made once the host is connected.
    std::unique_ptr<CDVExport> fHubHolder;
    // Only valid between SetUp and TearDown, while fHubHolder holds a hub.
    CDVExport& fHub() { return *fHubHolder; }
};

// The first argument picks the severity: false writes a WARNING line and true an ERROR line, each
// naming the entry in parentheses before " -- ". HasErrors is already true after the warning, so
// any message, warning or error, sets the flag.
TEST_F(ExportHubTest, MessagesNameTheEntryAndSetTheErrorFlag) {
    EXPECT_FALSE(fHub().HasErrors());
    fHub().AddMessage(false, Entry("Foo"), "x");
    EXPECT_TRUE(fHub().HasErrors());
    fHub().AddMessage(true, Entry("GetPt"), "Flagged for Removal");
    EXPECT_EQ(UTF8(fHub().GetMessages()), (std::vector<std::string>{"WARNING (Foo) -- x", "ERROR (GetPt) -- Flagged for Removal"}));
}

// Writes the banner into two files, one in Python form and one in C form, then compares their
// bytes with text rebuilt from kGeneratedFileBanner.
TEST_F(ExportHubTest, BannerInCAndPythonForm) {
    const std::string python = InFolder("banner.py"), c = InFolder("banner.h");
    for (const auto& [path, forPython] : {std::pair{python, true}, std::pair{c, false}}) {
        CStdFileWrapper file;
        // Open returns 0 on success and takes over the file identifier that Detach hands it.
        ASSERT_EQ(file.Open(FileAt(path).Detach(), 0), 0);
        fHub().WriteBanner(file, forPython);
        ASSERT_TRUE(file.Close());
    }
    std::string expectedC, expectedPython;
    // kGeneratedFileBanner is a null-terminated array of lines; both forms end every line with
    // CRLF.
    for (const char* const* line = kGeneratedFileBanner; *line; ++line) {
        const std::string text = *line;
        expectedC += text + "\r\n";
        // In Python form only a line that starts with "//" changes, and it has those two
        // characters replaced by "# ", so "//x" becomes "# x". Every other line, including an
        // empty one, is copied unchanged.
        expectedPython += (text.rfind("//", 0) == 0 ? "# " + text.substr(2) : text) + "\r\n";
    }
    EXPECT_EQ(ReadFileBytes(c), expectedC);
    EXPECT_EQ(ReadFileBytes(python), expectedPython);
    EXPECT_NE(expectedPython.find("\r\n#  ****"), std::string::npos);
    // The match needs an empty line directly before a converted comment line, so an empty banner
    // line must not pick up a "#".
    EXPECT_NE(expectedPython.find("\r\n\r\n#  ****"), std::string::npos) << "empty lines stay empty";
    // py_compile exits with 0 only if the file parses, which shows that the Python banner holds
    // only comments and blank lines.
    EXPECT_EQ(RunTool({"python3", "-m", "py_compile", python}), 0) << "the Python banner is a comment";
}

// With an empty selection, the outcome rests on the version alone: 1900 is selected and 2010 is
// not. With a name list, "getpt" selects GetPt even at 2010, so names match ignoring case, and a
// list without the name rejects the entry.
TEST_F(ExportHubTest, SelectionAndOrderingHelpers) {
    CItemData entry = Entry("GetPt");
    entry.SetVersion("1900");
    EXPECT_TRUE(CDVExport::IsSelectedItem({}, entry));
    entry.SetVersion("2010");
    EXPECT_FALSE(CDVExport::IsSelectedItem({}, entry));
    EXPECT_TRUE(CDVExport::IsSelectedItem({"other", "getpt"}, entry));
    EXPECT_FALSE(CDVExport::IsSelectedItem({"other"}, entry));
    // Only the first texts are compared, ignoring case, so "abc" comes before "ABD". Equal first
    // texts in a different case ("abc", "ABC") do not count as less.
    EXPECT_TRUE(CDVExport::LessByUpperFirst({"abc", "z"}, {"ABD", "a"}));
    EXPECT_FALSE(CDVExport::LessByUpperFirst({"ABD", "a"}, {"abc", "z"}));
    EXPECT_FALSE(CDVExport::LessByUpperFirst({"abc", "z"}, {"ABC", "a"}));
}

// SortByUpperFirst must give exactly what std::stable_sort gives with LessByUpperFirst, including
// the order of pairs whose first texts tie.
TEST_F(ExportHubTest, SortByUpperFirstKeepsTheComparisonsOrder) {
    // Ties in every case and texts held as UTF-16: the order of a stable sort by the comparison,
    // pairs that compare equal in the order they came.
    std::vector<CDVExport::IndexEntry> pairs = {{"beta", "1"},  {"Alpha", "2"}, {"BETA", "3"}, {"_x", "4"},
                                                {"alpha", "5"}, {"Zed", "6"},   {"beta", "7"}, {"[a]", "8"}};
    // Non-ASCII letters in lower and upper case, built from UTF-16, check ties and ordering beyond
    // ASCII.
    pairs.emplace_back(TXString(u"\u00E9t\u00E9", kEncodingFromWide), "9");
    pairs.emplace_back(TXString(u"\u00C9T\u00C9", kEncodingFromWide), "10");
    pairs.emplace_back(TXString(u"Alpha", kEncodingFromWide), "11");
    // The expected order is computed from the comparison itself, so the test does not fix any
    // particular order of the texts.
    std::vector<CDVExport::IndexEntry> expected = pairs;
    std::stable_sort(expected.begin(), expected.end(), CDVExport::LessByUpperFirst);
    CDVExport::SortByUpperFirst(pairs);
    ASSERT_EQ(pairs.size(), expected.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(UTF8(pairs[i].first), UTF8(expected[i].first)) << i;
        EXPECT_EQ(UTF8(pairs[i].second), UTF8(expected[i].second)) << i;
    }
}

TEST_F(ExportHubTest, ProgressStepsAndCancel) {
    KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
    // The simulator records a window with the message "Checking categories...", one unit in total
    // and one refresh for this call.
    CDVExport::StepProgress(progress.Get(), 24, true);
    const auto& window = *KorvaneSim::GetProgress().windows.back();
    EXPECT_EQ(window.message, "Checking categories...");
    EXPECT_EQ(window.TotalUnits(), 1u);
    EXPECT_EQ(window.refreshes, 1);
    // Returns normally while the simulator has not reported a cancel.
    EXPECT_NO_THROW(CDVExport::CheckForCancel(progress.Get()));
    // Makes the simulator report a cancel on its next query. CheckForCancel then throws a uint64_t
    // equal to kExportCancelled instead of returning, so callers must catch it.
    KorvaneSim::GetProgress().cancelFromQuery = KorvaneSim::GetProgress().cancelQueries + 1;
    try {
        CDVExport::CheckForCancel(progress.Get());
        ADD_FAILURE() << "no cancel";
    } catch (uint64_t code) {
        EXPECT_EQ(code, kExportCancelled);
    }
    // A null dialog is accepted and never throws.
    EXPECT_NO_THROW(CDVExport::CheckForCancel(nullptr));
}

// The fixture reference passes on its own. The test then adds three entries without a category: a
// function, an entry left at NewItem's default type, which is procedure, and a constant.
TEST_F(ExportHubTest, CategoryCheckListsImplementedRoutinesWithoutCategory) {
    CItemsProvider provider;
    provider.SetFileIdentifier(FileAt(CopyFixture("reference.xml")).Detach());
    ASSERT_TRUE(provider.Read(nullptr));
    EXPECT_TRUE(fHub().CheckCategories(provider, nullptr));
    const size_t function = provider.NewItem("NoCategory");
    CItemData& entry = provider.GetItem(function);
    entry.SetType(kFunction);
    provider.NewItem("Uncategorised proc");
    const size_t constant = provider.NewItem("NoCategoryConstant");
    provider.GetItem(constant).SetType(kConstant);
    KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
    // Only the function and the procedure are reported; the constant is not. Each message gives
    // the type in capitals and the filtered name, so "Uncategorised proc" appears as
    // UncategorisedProc. CheckCategories returns false, yet HasErrors stays false.
    EXPECT_FALSE(fHub().CheckCategories(provider, progress.Detach()));
    EXPECT_EQ(UTF8(fHub().GetMessages()), (std::vector<std::string>{"Empty category: FUNCTION - NoCategory",
                                                         "Empty category: PROCEDURE - UncategorisedProc"}));
    EXPECT_FALSE(fHub().HasErrors());
    EXPECT_EQ(KorvaneSim::GetProgress().windows.back()->message, "Checking categories...");
}

// A failed lookup returns an empty string and logs an ERROR naming the entry. A successful one
// returns the mapped text and logs nothing, so the list of messages holds only the three failures
// and the name-length error.
TEST_F(ExportHubTest, CheckedLookupsAndNameLength) {
    const CItemData entry = Entry("Foo");
    EXPECT_EQ(std::string(fHub().CheckedProcCallsReturnType(entry, "real").GetCharPtr()), "double_hx");
    EXPECT_EQ(fHub().CheckedInterfaceReturnType(entry, "WIDGET").GetLength(), 0u);
    EXPECT_EQ(fHub().CheckedProcCallsParamType(entry, 0).GetLength(), 0u);
    EXPECT_EQ(std::string(fHub().CheckedInterfaceParamType(entry, 29).GetCharPtr()), "Sint16");
    // The same mode name "ARRAY" fails when the flag is true and maps to "arrayMode" when it is
    // false.
    EXPECT_EQ(fHub().CheckedReturnModeName(entry, true, "ARRAY").GetLength(), 0u);
    EXPECT_EQ(std::string(fHub().CheckedReturnModeName(entry, false, "ARRAY").GetCharPtr()), "arrayMode");

    // This 35-character function name passes when its lowercase form is given as the second
    // argument. Names of 20 characters pass, 21 characters fail with the "too long" error, and
    // constants are not held to the limit.
    EXPECT_TRUE(fHub().CheckNameLength(Entry("AcquireExportPDFSettingsAndLocation"), "acquireexportpdfsettingsandlocation"));
    EXPECT_TRUE(fHub().CheckNameLength(Entry("TwentyCharactersLong"), "TwentyCharactersLong"));
    EXPECT_FALSE(fHub().CheckNameLength(Entry("TwentyOneCharactersLo"), "TwentyOneCharactersLo"));
    EXPECT_TRUE(fHub().CheckNameLength(Entry("TwentyOneCharactersLo", kConstant), "TwentyOneCharactersLo"));
    EXPECT_EQ(UTF8(fHub().GetMessages()),
              (std::vector<std::string>{"ERROR (Foo) -- Illegal return value WIDGET", "ERROR (Foo) -- Illegal modeType Parameter = 0",
                                     "ERROR (Foo) -- Illegal return value",
                                     "ERROR (TwentyOneCharactersLo) -- Function name too long. DV functions should be max 20 character long"}));
}

// IsLongNameExempt bisects kLongNameExemptions, so the table must be null-terminated and strictly
// ascending when case is ignored, which also rules out duplicates.
TEST_F(ExportHubTest, ExemptionsAreSortedAndBisected) {
    const size_t count = GetLongNameExemptionCount();
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(kLongNameExemptions[count], nullptr);
    for (size_t i = 0; i + 1 < count; ++i)
        EXPECT_LT(TXString(kLongNameExemptions[i]).CompareNoCase(kLongNameExemptions[i + 1]), 0) << i;
    for (size_t i = 0; i < count; ++i) {
        TXString lower = kLongNameExemptions[i];
        lower.MakeLower();
        // Each entry is found from its lowercase form, so the lookup ignores case.
        EXPECT_TRUE(IsLongNameExempt(lower)) << kLongNameExemptions[i];
    }
    // Misses include the empty name, a prefix, a name beyond the last entry and an entry missing
    // its last letter.
    for (const char* name : {"", "Acquire", "AddTileGeometryObjectX", "ZZZ", "UseDefaultFileErrorHandlin"})
        EXPECT_FALSE(IsLongNameExempt(name)) << name;
}

}  // namespace
