// The document freezer on the standard document: frozen, asserted, frozen again, at every level.
#include <gtest/gtest.h>

#include <string>

#include "DocumentFreezerTestSupport.h"
#include "GoldenFile.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "StandardDocument.h"

namespace {

class DocumentFreezerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("freezer");
        ASSERT_FALSE(fFolder.empty());
    }
    std::string Path(const std::string& name) const { return fFolder + "/" + name; }

    std::string fFolder;
};

TEST_F(DocumentFreezerTest, StandardDocumentFreezesAndAssertsSilently) {
    BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(Path("a.frz")));
    const std::string bytes = ReadFileBytes(Path("a.frz"));
    EXPECT_TRUE(PassesFrozenFileChecker(Path("a.frz")));
    EXPECT_TRUE(MatchesGolden("freezer/standard.frz", bytes));

    RecordingAsserter asserter;
    int32_t level = 7;
    EXPECT_TRUE(AssertAgainst(Path("a.frz"), &asserter, &level));
    EXPECT_TRUE(asserter.failures.empty()) << asserter.failures.front().message;
    EXPECT_EQ(asserter.messages, 0);
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(AssertAgainst(Path("a.frz"), nullptr));

    ASSERT_TRUE(FreezeTo(Path("b.frz")));
    EXPECT_EQ(ReadFileBytes(Path("b.frz")), bytes) << "freezing twice gives the same bytes";
}

}  // namespace
