/*
 * Exercises the text comparisons that go through the host. The fixture installs the simulated
 * host's text services. RecordCompare then replaces the compare row with a recorder that returns
 * 5, so the pass-through tests can inspect exactly what crossed. The other tests rely on the
 * simulated collation: mode 2 ignores case, Mac text uses the host collation, and a host request
 * hands out that collation function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimText.h"
#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostTextCompare.h"
#include "sdk/TXString.h"

namespace {

class HostTextCompareTest : public HostFixture {
protected:
    // The base SetUp has to run first, because it creates the host that the text services are
    // installed into.
    void SetUp() override {
        HostFixture::SetUp();
        KorvaneSim::InstallText(Host());
    }
    // Records what reaches selector 970 and answers a fixed order.
    void RecordCompare() {
        // Copying into std::string reads each pointer up to its terminator, so the wrappers must
        // hand over terminated texts.
        Host().Install<hx::rows::CompareTexts>([this](const char* a, const char* b, uint16_t mode) -> int32_t {
            fCalls.push_back({a, b, mode});
            return 5;
        });
    }
    struct Call {
        std::string a, b;
        uint16_t mode;
    };
    std::vector<Call> fCalls;
};

// Pascal strings whose first byte is the length, 5.
const unsigned char kHello[] = "\x05Hello";
const unsigned char kHelloLower[] = "\x05hello";

TEST_F(HostTextCompareTest, PassesTerminatedTextsAndTheMode) {
    RecordCompare();
    // A full-length Str255 checks that all 255 characters survive conversion, with nothing cut
    // off.
    const std::string long255(255, 'q');
    Str255 full;
    full[0] = 255;
    std::memcpy(full + 1, long255.data(), 255);
    EXPECT_EQ(HostCompareStringsA(kHello, full), 5);
    EXPECT_EQ(HostCompareStringsB(kHello, "text"), 5);
    EXPECT_EQ(HostCompareStringsB("one", "two"), 5);
    // A null text reaches the host as an empty string.
    EXPECT_EQ(HostCompareStringsA(static_cast<const char*>(nullptr), "x"), 5);
    ASSERT_EQ(fCalls.size(), 4u);
    EXPECT_EQ(fCalls[0].a, "Hello");
    EXPECT_EQ(fCalls[0].b, long255);
    EXPECT_EQ(fCalls[0].mode, 1);
    EXPECT_EQ(fCalls[1].b, "text");
    EXPECT_EQ(fCalls[1].mode, 2);
    EXPECT_EQ(fCalls[2].a, "one");
    EXPECT_EQ(fCalls[3].a, "");
}

TEST_F(HostTextCompareTest, SimulatedHostComparesByLocaleWithModeTwoIgnoringCase) {
    EXPECT_TRUE(HostStringsEqual(kHello, kHelloLower));
    EXPECT_TRUE(HostStringsEqual(kHello, "HELLO"));
    EXPECT_FALSE(HostStringsEqual("Hello", "Help"));
    // Only the B form passes mode 2, so only it ignores case here.
    EXPECT_NE(HostCompareStringsA(kHello, kHelloLower), 0);
    EXPECT_EQ(HostCompareStringsB(kHello, kHelloLower), 0);
    EXPECT_LT(HostCompareStringsA("apple", "Banana"), 0);
    // é sorts after e but before f, so accents count without outranking the next letter.
    EXPECT_GT(HostCompareStringsB("\xE9t\xE9", "ete"), 0) << "ANSI text, accents count";
    EXPECT_LT(HostCompareStringsB("\xE9t\xE9", "f"), 0);

    Host().Remove(hx::rows::TextsEqual::kSelector);
    // Removing the row leaves HostStringsEqual with its default of false, even for identical
    // texts.
    EXPECT_FALSE(HostStringsEqual("a", "a")) << "no host: the row's default";
}

TEST_F(HostTextCompareTest, MacComparisonsUseTheHostCollation) {
    const unsigned char cafe[] = "\x04" "caf\x8E";  // café in the Mac encoding
    const unsigned char cafePlain[] = "\x04" "cafe";
    const unsigned char coop[] = "\x05" "co-op";
    const unsigned char coBang[] = "\x05" "co!op";
    EXPECT_GT(CompareMacPascalStrings(cafe, cafePlain, false), 0);
    EXPECT_LT(CompareMacPascalStrings(cafePlain, cafe, false), 0);
    EXPECT_EQ(CompareMacPascalStrings(kHello, kHelloLower, false), 0);
    EXPECT_NE(CompareMacPascalStrings(coop, coBang, false), 0);
    // The final true treats a hyphen as '!', so co-op and co!op compare equal.
    EXPECT_EQ(CompareMacPascalStrings(coop, coBang, true), 0) << "a hyphen counts as !";
    // A null Pascal string sorts after any text, whichever side it is on.
    EXPECT_EQ(CompareMacPascalStrings(nullptr, cafe, false), 1);
    EXPECT_EQ(CompareMacPascalStrings(cafe, nullptr, false), -1);
    const unsigned char empty[] = "\x00";
    EXPECT_LT(CompareMacPascalStrings(empty, cafe, false), 0);

    EXPECT_EQ(CompareMacTexts(TXString(""), TXString("")), 0);
    EXPECT_EQ(CompareMacTexts(TXString(""), TXString("a")), 1) << "an empty text sorts last";
    EXPECT_EQ(CompareMacTexts(TXString("a"), TXString("")), -1);
    EXPECT_LT(CompareMacTexts(TXString("apple"), TXString("Banana")), 0);
    EXPECT_GT(CompareMacTexts(TXString("caf\x8E"), TXString("cafe")), 0);
    EXPECT_EQ(CompareMacTexts(TXString("Tab\tX"), TXString("tab\tx")), 0);
}

TEST_F(HostTextCompareTest, HostHandsOutItsCollationFunction) {
    HostCollationFunction function = nullptr;
    Host().SDK()->SendHostRequest(kRequestHostCollation, nullptr, &function);
    ASSERT_EQ(function, &KorvaneSim::HostCollate);
    // The function takes UTF-16 texts, ignores case, and sorts any text after a null one.
    EXPECT_LT(function(u"a", u"b"), 0);
    EXPECT_EQ(function(u"A", u"a"), 0);
    EXPECT_GT(function(u"b", nullptr), 0);
}

}  // namespace
