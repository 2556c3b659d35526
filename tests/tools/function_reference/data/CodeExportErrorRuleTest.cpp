// The code export of references that post messages: the messages (text and order), each progress
// step and cancel question, the messages posted by each cancel question and the Python files stay
// as golden files hold them, while the engine files are closed once, holding the one error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "ReferenceGenerator.h"
#include "SimFiles.h"
#include "SimProgress.h"
#include "korvane/IProgressDialog.h"

namespace {

using namespace GeneratorTesting;

constexpr char kErrorLine[] = "<ERROR> Address all errors or warnings and then export the code files!";

// A generated reference, and what the test changes in it so that every section of the engine
// files has messages of its own: a missing id (posted before any help string is made), line
// feeds, overlong, empty and badly linked short descriptions, a return type without a C form,
// implementation details and an entry type without a case.
struct SGeneratedCase {
    uint64_t seed;
    uint32_t count;
    bool faulty;
};
const SGeneratedCase kCases[] = {{7, 250, false}, {12, 250, false}, {31, 250, true}};

void MakeFaulty(CItemsProvider& provider) {
    std::string longText(300, 'w');
    size_t engineSeen = 0;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        CItemData& entry = provider.GetItem(i);
        if (!entry.GetImplemented() || entry.GetType() == kConstant ||
            entry.GetImplementationDetails() != kImplNone)
            continue;
        ++engineSeen;
        if (engineSeen == 1) entry.SetID("");
        if (engineSeen % 19 != 0) continue;
        switch (engineSeen / 19 % 7) {
            case 0: entry.SetShortDesc("first\nsecond\nthird"); break;
            case 1: entry.SetShortDesc(TXString(longText.c_str())); break;
            case 2: entry.SetShortDesc(""); break;
            case 3: entry.SetShortDesc("see [[NoSuchEntry]] and [[note:nothing]]"); break;
            case 4:
                entry.SetType(kFunction);
                entry.SetReturnType("WIDGET");
                break;
            case 5: entry.SetImplementationDetails(static_cast<EImplementationDetails>(5)); break;
            default: entry.SetType(static_cast<EItemType>(4)); break;
        }
    }
}

class CodeExportErrorRuleTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        MakeSourceTree();
    }
    std::unique_ptr<CItemsProvider> LoadCase(const SGeneratedCase& test) {
        auto provider = LoadReferenceText(ReferenceGenerator::Generate(test.seed, test.count));
        if (test.faulty) MakeFaulty(*provider);
        return provider;
    }
    // An export with a progress window that answers cancel from question `cancelFrom` on (-1 never)
    // and a host that fails its `failWrite`-th write (0 none).
    std::unique_ptr<CDVExport> Export(CItemsProvider& provider, int32_t cancelFrom, uint64_t failWrite = 0) {
        for (const std::string& file : kCodeFiles) WriteFileBytes(InFolder(file), "old");
        KorvaneSim::GetProgress().cancelQueries = 0;
        KorvaneSim::GetProgress().cancelFromQuery = cancelFrom;
        KorvaneSim::GetFileState().placed.clear();
        KorvaneSim::FailNthFileWrite(failWrite);
        auto hub = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        hub->ExportCodeFiles(provider, progress.Detach());
        KorvaneSim::GetProgress().cancelFromQuery = -1;
        KorvaneSim::FailNthFileWrite(0);
        return hub;
    }
    static std::string CaseName(const SGeneratedCase& test) { return "seed" + std::to_string(test.seed); }
};

TEST_F(CodeExportErrorRuleTest, MessagesProgressAndPythonFilesOfFaultyReferencesStayAsGoldenFilesHoldThem) {
    for (const SGeneratedCase& test : kCases) {
        SCOPED_TRACE(CaseName(test));
        auto provider = LoadCase(test);
        const size_t alertsBefore = KorvaneSim::GetDialogs().Alerts().size();
        auto hub = Export(*provider, -1);
        ASSERT_TRUE(hub->HasErrors());
        const int32_t questions = KorvaneSim::GetProgress().cancelQueries;
        const KorvaneSim::SimProgressRecord& window = *KorvaneSim::GetProgress().windows.back();
        std::string record = "cancel questions: " + std::to_string(questions) + "\nadvances:";
        for (const uint16_t advance : window.advances) record += " " + std::to_string(advance);
        record += "\nrefreshes: " + std::to_string(window.refreshes) + "\nlast message: " + window.message + "\nalerts:\n";
        const auto& alerts = KorvaneSim::GetDialogs().Alerts();
        for (size_t i = alertsBefore; i < alerts.size(); ++i) record += alerts[i].text + " / " + alerts[i].advice + "\n";
        record += "messages:\n";
        for (const std::string& line : Messages(*hub)) record += line + "\n";
        const std::string dvPy = Output(kCodeFiles[6]), table = Output(kCodeFiles[5]);

        // The messages each cancel question finds posted: a message made in one section's pass and
        // posted in a later one's turn is counted there.
        record += "messages posted when cancelled at each question:";
        for (int32_t query = 1; query <= questions; ++query) {
            auto cancelled = Export(*provider, query);
            record += " " + std::to_string(cancelled->GetMessages().size());
            for (const std::string& file : kCodeFiles) EXPECT_EQ(Output(file), "old") << query << " " << file;
        }
        record += "\n";

        const std::string folder = "function_reference/code/generated/" + CaseName(test) + "/";
        EXPECT_TRUE(MatchesGolden(folder + "record.txt", record));
        EXPECT_TRUE(MatchesGolden(folder + BaseName(kCodeFiles[5]), table));
        EXPECT_TRUE(MatchesGolden(folder + BaseName(kCodeFiles[6]), dvPy));
    }
}

TEST_F(CodeExportErrorRuleTest, EngineFilesOfAReferenceWithMessagesAreWrittenOnceHoldingTheErrorLine) {
    std::string wide = "\xFF\xFE";
    for (const char c : std::string(kErrorLine) + "\r\n") wide += std::string{c, '\0'};
    auto expectErrorLines = [&] {
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Output(kCodeFiles[i]), std::string(kErrorLine) + "\r\n") << kCodeFiles[i];
        EXPECT_EQ(Output(kCodeFiles[4]), wide);
    };
    auto placedFiles = [] {
        std::vector<std::string> placed;
        for (const std::string& path : KorvaneSim::GetFileState().placed) placed.push_back(BaseName(path));
        return placed;
    };
    std::vector<std::string> all;
    for (const std::string& file : kCodeFiles) all.push_back(BaseName(file));
    for (const SGeneratedCase& test : kCases) {
        SCOPED_TRACE(CaseName(test));
        auto provider = LoadCase(test);
        auto hub = Export(*provider, -1);
        ASSERT_TRUE(hub->HasErrors());
        expectErrorLines();
        // Each target is put in place once: the engine files are not written whole and then again.
        EXPECT_EQ(placedFiles(), all);
    }

    // A file whose close the host refused is written again after the others, once; the alert
    // follows as before.
    auto provider = LoadCase(kCases[2]);
    const size_t alertsBefore = KorvaneSim::GetDialogs().Alerts().size();
    auto hub = Export(*provider, -1, 1);
    expectErrorLines();
    std::vector<std::string> expected(all.begin() + 1, all.end());
    expected.push_back(all[0]);
    EXPECT_EQ(placedFiles(), expected);
    EXPECT_EQ(KorvaneSim::GetDialogs().Alerts().size(), alertsBefore + 1);
}

}  // namespace
