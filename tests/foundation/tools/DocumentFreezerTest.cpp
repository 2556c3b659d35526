// The document freezer on the standard document: frozen, asserted, frozen again, at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "DocumentFreezerTestSupport.h"
#include "GoldenFile.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimFiles.h"
#include "korvane/ITextFile.h"
#include "sdk/HXVertices.h"
#include "StandardDocument.h"

namespace {

// Fixture giving each test a fresh temporary folder, so folder listings later see only the files
// that test wrote.
class DocumentFreezerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The folder name is empty when creation fails; the assertion stops the test before any
        // path is built from it.
        fFolder = MakeTemporaryFolder("freezer");
        ASSERT_FALSE(fFolder.empty());
    }
    // Joins with a plain slash; every file of these tests lives directly in the folder.
    std::string Path(const std::string& name) const { return fFolder + "/" + name; }

    std::string fFolder;
};

TEST_F(DocumentFreezerTest, StandardDocumentFreezesAndAssertsSilently) {
    BuildStandardDocument();
    // Default level 0; the written bytes become the reference for the golden file and for the
    // second freeze.
    ASSERT_TRUE(FreezeTo(Path("a.frz")));
    const std::string bytes = ReadFileBytes(Path("a.frz"));
    EXPECT_TRUE(MatchesGolden("freezer/standard.frz", bytes));

    RecordingAsserter asserter;
    // 7 is a sentinel: AssertAgainst copies back whatever level the freezer leaves, so reading 0
    // afterwards shows the level came from the file.
    int32_t level = 7;
    EXPECT_TRUE(AssertAgainst(Path("a.frz"), &asserter, &level));
    // The streamed text is built only when the expectation fails, and it shows the first reported
    // failure.
    EXPECT_TRUE(asserter.failures.empty()) << asserter.failures.front().message;
    EXPECT_EQ(asserter.messages, 0);
    EXPECT_EQ(level, 0);
    // Without an asserter the check still runs and still succeeds.
    EXPECT_TRUE(AssertAgainst(Path("a.frz"), nullptr));

    ASSERT_TRUE(FreezeTo(Path("b.frz")));
    // Freezing is deterministic: the same document gives the same bytes.
    EXPECT_EQ(ReadFileBytes(Path("b.frz")), bytes) << "freezing twice gives the same bytes";
    // Both files go to the checker in one run, since each run starts the interpreter.
    EXPECT_TRUE(PassFrozenFileChecker({Path("a.frz"), Path("b.frz")}));
}

}  // namespace

namespace {

// Sorted file names of the folder, used to show that a freeze leaves no temporary or extra file
// behind.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DocumentFreezerTest, LevelOneWritesLevelZeroAndLevelTwoOnlyTheLevel) {
    BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(Path("zero.frz"), 0));
    ASSERT_TRUE(FreezeTo(Path("one.frz"), 1));
    EXPECT_EQ(ReadFileBytes(Path("one.frz")), ReadFileBytes(Path("zero.frz")));

    ASSERT_TRUE(FreezeTo(Path("two.frz"), 2));
    EXPECT_EQ(ReadFileBytes(Path("two.frz")), "I 2\n");
    EXPECT_TRUE(PassFrozenFileChecker({Path("zero.frz"), Path("one.frz"), Path("two.frz")}));
    RecordingAsserter asserter;
    int32_t level = 7;
    // The level-2 file fails the version check, with exactly one report.
    EXPECT_FALSE(AssertAgainst(Path("two.frz"), &asserter, &level));
    ASSERT_EQ(asserter.failures.size(), 1u);
    EXPECT_EQ(asserter.failures[0].message, "Incorrect file version");
    EXPECT_EQ(asserter.failures[0].unit, "KVFC\\Tools\\DocumentFreezer");
    EXPECT_EQ(level, 7) << "the level is set only once the version matched";
    // With no asserter the same mismatch still fails.
    EXPECT_FALSE(AssertAgainst(Path("two.frz"), nullptr));
}

TEST_F(DocumentFreezerTest, EmptyFilesAndMissingFiles) {
    // A document without layers writes only the level.
    KorvaneSim::GetDocument().Delete(KorvaneSim::GetDocument().ActiveLayer());
    ASSERT_TRUE(FreezeTo(Path("empty.frz")));
    EXPECT_EQ(ReadFileBytes(Path("empty.frz")), "I 0\n");
    EXPECT_TRUE(AssertAgainst(Path("empty.frz"), nullptr));
    // Reset puts a layer back, so the file without layers now disagrees with the document.
    KorvaneSim::GetDocument().Reset();
    AllowTombstoneUses();

    // Against a document with a layer: the first tag cannot be read, no message.
    RecordingAsserter asserter;
    // The file ends where the document still expects a tag; that shortfall fails without any
    // report.
    EXPECT_FALSE(AssertAgainst(Path("empty.frz"), &asserter));
    EXPECT_TRUE(asserter.failures.empty());

    // A file with layers against a document without: what follows the last layer is reported.
    ASSERT_TRUE(FreezeTo(Path("layer.frz")));
    KorvaneSim::GetDocument().Delete(KorvaneSim::GetDocument().ActiveLayer());
    EXPECT_FALSE(AssertAgainst(Path("layer.frz"), &asserter));
    ASSERT_EQ(asserter.failures.size(), 1u);
    EXPECT_EQ(asserter.failures[0].message, "Unexpected tag found 'Ly:B' after the last layer");
    EXPECT_EQ(asserter.failures[0].unit, "KVFC\\Tools\\DocumentFreezer");

    // No file, an empty file, a file whose level cannot be read.
    asserter.failures.clear();
    // A file that cannot be opened fails without a report.
    EXPECT_FALSE(AssertAgainst(Path("missing.frz"), &asserter));
    EXPECT_TRUE(asserter.failures.empty());
    ASSERT_TRUE(WriteFileBytes(Path("nothing.frz"), ""));
    EXPECT_FALSE(AssertAgainst(Path("nothing.frz"), &asserter));
    ASSERT_TRUE(WriteFileBytes(Path("text.frz"), "T 0\n"));
    // The empty file and this one together add exactly two reports, the first about the unreadable
    // level.
    EXPECT_FALSE(AssertAgainst(Path("text.frz"), &asserter));
    ASSERT_EQ(asserter.failures.size(), 2u);
    EXPECT_EQ(asserter.failures[0].message, "Unable to read value for variable 'level'");
    EXPECT_EQ(asserter.failures[1].unit, "KVFC\\Tools\\DocumentFreezer");
}

TEST_F(DocumentFreezerTest, WithoutTheTextFileNothingIsWritten) {
    BuildStandardDocument();
    ASSERT_TRUE(WriteFileBytes(Path("old.frz"), "old bytes"));
    // With the text-file interface withdrawn, the freezer cannot open a file in either direction.
    Host().WithdrawInterface(Korvane::IID_TextFile);
    EXPECT_FALSE(FreezeTo(Path("old.frz")));
    RecordingAsserter asserter;
    EXPECT_FALSE(AssertAgainst(Path("old.frz"), &asserter));
    EXPECT_TRUE(asserter.failures.empty());
    // Neither call touched the file that was already there.
    EXPECT_EQ(ReadFileBytes(Path("old.frz")), "old bytes");
    // A folder where the file should be: opening fails.
    EXPECT_FALSE(FreezeTo(fFolder + "/no-such-folder/x.frz"));
}

TEST_F(DocumentFreezerTest, FailedWritesLeaveTheOldFile) {
    const StandardDocument d = BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(Path("frozen.frz")));
    const std::string old = ReadFileBytes(Path("frozen.frz"));
    // One count per newline; the loop fails each write position from the first up to that count.
    const size_t items = static_cast<size_t>(std::count(old.begin(), old.end(), '\n'));
    // A changed document, so a write that went through would show.
    KorvaneSim::GetDocument().Find(d.line)->end.x += 1.0;
    for (size_t n = 1; n <= items; ++n) {
        // Arms the n-th file write to fail, for this freeze only.
        KorvaneSim::FailNthFileWrite(n);
        EXPECT_FALSE(FreezeTo(Path("frozen.frz"))) << "write " << n;
        // Disarmed before reading back, so the checks' own file access is not failed.
        KorvaneSim::FailNthFileWrite(0);
        ASSERT_EQ(ReadFileBytes(Path("frozen.frz")), old) << "write " << n;
        // The folder still holds only the original file: no partial or temporary file remains.
        ASSERT_EQ(FolderEntries(fFolder), std::vector<std::string>{"frozen.frz"}) << "write " << n;
    }
    // Every file object opened during the failed freezes has been released.
    EXPECT_EQ(KorvaneSim::GetFileState().liveObjects, 0);
}

TEST_F(DocumentFreezerTest, FailedHostAllocationsLeaveTheOldFileOrWriteTheWholeOne) {
    const StandardDocument d = BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(Path("expected.frz")));
    const std::string expected = ReadFileBytes(Path("expected.frz"));
    // A separate target holding other bytes, so a failed freeze can be told from a successful one
    // by its content.
    ASSERT_TRUE(WriteFileBytes(Path("frozen.frz"), "old bytes"));
    KVMM::Partition* partition = Host().MainPartition();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        // Counters are taken before arming, so the reached test and the leak test compare against
        // this call only.
        const size_t liveBefore = partition->LiveBlocks();
        const uint64_t before = partition->AllocationCount();
        partition->FailNthAllocation(n);
        bool ok = false;
        try {
            ok = FreezeTo(Path("frozen.frz"));
        } catch (const std::bad_alloc&) {
        }
        // The n-th allocation happened only if the count advanced by at least n: with before at
        // 100 and n at 3, the count must reach 103. The result tells the sweep whether this n fell
        // inside the freeze.
        const bool reached = partition->AllocationCount() >= before + n;
        partition->FailNthAllocation(0);
        if (ok) {
            // The whole file, byte for byte: a value that could not be read fails the freeze.
            EXPECT_EQ(ReadFileBytes(Path("frozen.frz")), expected) << n;
            // Restores the old bytes so the next n starts again from the same file.
            WriteFileBytes(Path("frozen.frz"), "old bytes");
        } else {
            EXPECT_EQ(ReadFileBytes(Path("frozen.frz")), "old bytes") << n;
        }
        EXPECT_EQ(FolderEntries(fFolder), (std::vector<std::string>{"expected.frz", "frozen.frz"})) << n;
        // Every block allocated during the freeze, successful or not, has been freed.
        EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "leak at allocation " << n;
        return reached;
    });
    (void)d;
}

TEST_F(DocumentFreezerTest, AnExceptionLeavesTheOldFile) {
    const StandardDocument d = BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(Path("frozen.frz")));
    const std::string old = ReadFileBytes(Path("frozen.frz"));
    KorvaneSim::GetDocument().Find(d.line)->end.x += 1.0;
    // The host's end points of lines fail half-way through the document.
    Host().Install<hx::rows::GetEndPoints>([](QNObjectHandle, WorldPt*, WorldPt*) {
        throw std::runtime_error("the host gave up");
    });
    // The exception is not caught by the freezer; it reaches the caller.
    EXPECT_THROW(FreezeTo(Path("frozen.frz")), std::runtime_error);
    EXPECT_EQ(ReadFileBytes(Path("frozen.frz")), old);
    EXPECT_EQ(FolderEntries(fFolder), std::vector<std::string>{"frozen.frz"});
    // The file object opened for the aborted freeze has been released.
    EXPECT_EQ(KorvaneSim::GetFileState().liveObjects, 0);
}

}  // namespace
