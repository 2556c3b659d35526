// The export hub's text helpers for the documentation publishers.
#include <gtest/gtest.h>

#include <string>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CDVExport.h"

namespace {

using DVFR::Data::CDVExport;
using namespace ReferenceTesting;

// Texts made from UTF-16 or UTF-8 go through the host's text services: the simulated host is set
// up for each test, so that none leans on one run before it.
class ReferenceTextHelpersTest : public HostFixture {};

TEST_F(ReferenceTextHelpersTest, EscapesAndPageNames) {
    EXPECT_EQ(UTF8(CDVExport::EscapeHTML("&lt;")), "&amp;lt;");
    EXPECT_EQ(UTF8(CDVExport::EscapeHTML("a < b & \"c\" > 'd'")), "a &lt; b &amp; &quot;c&quot; &gt; 'd'");
    EXPECT_EQ(UTF8(CDVExport::EscapeHTML(FromUTF8("日本 <&>"))), "日本 &lt;&amp;&gt;");
    EXPECT_EQ(UTF8(CDVExport::MakePageFileName("Objects - Creation")), "ObjectsCreation.html");
    EXPECT_EQ(UTF8(CDVExport::MakePageFileName("2D/3D: Tools")), "2D3DTools.html");
    EXPECT_EQ(UTF8(CDVExport::MakePageFileName("")), ".html");
    EXPECT_EQ(UTF8(CDVExport::MakePageFileName("a\tb<c>d\\e\xE9")), "abcdeé.html");  // bytes of 0x80 and up stay
    EXPECT_EQ(UTF8(CDVExport::MakeEntryLink("Objects - Creation", "CreatePolygon")), "ObjectsCreation.html#CreatePolygon");
}

TEST_F(ReferenceTextHelpersTest, VersionTexts) {
    struct Case {
        const char* code;
        const char* number;
        const char* product;
        int major, minor, revision;
    };
    const Case cases[] = {
        {"100", "1.0", "Quarnel", 0, 0, 0},
        {"700", "7.0", "Quarnel7.0", 7, 0, 0},
        {"850", "8.5", "Korvane8.5", 8, 5, 0},
        {"851", "8.5.1", "Korvane8.5.1", 8, 5, 1},
        {"1200", "12.0", "Korvane12.0", 12, 0, 0},
        {"1299", "12.9.9", "Korvane12.9.9", 12, 9, 9},
        {"1300", " 2008", "Korvane 2008", 13, 0, 0},
        {"1350", " 2008.5", "Korvane 2008.5", 13, 5, 0},
        {"1351", " 2008.5.1", "Korvane 2008.5.1", 13, 5, 1},
        {"1900", " 2014", "Korvane 2014", 19, 0, 0},
        {"1901", " 2014.1", "Korvane 2014.1", 19, 0, 1},
        {"1910", " 2014.1", "Korvane 2014.1", 19, 1, 0},
        {"1911", " 2014.1.1", "Korvane 2014.1.1", 19, 1, 1},
        {"1410", " 2009.1", "Korvane 2009.1", 14, 1, 0},
        {"1401", " 2009.1", "Korvane 2009.1", 14, 0, 1},
        {"2000", " 2015", "Korvane 2015", 20, 0, 0},
        // Codes too short to split stand for themselves.
        {"", "", "Korvane", 0, 0, 0},
        {"7", "7", "Korvane7", 0, 0, 7},
        {"0", "0", "Korvane0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UTF8(CDVExport::FormatVersionNumber(c.code)), c.number) << c.code;
        EXPECT_EQ(UTF8(CDVExport::FormatProductVersion(c.code)), c.product) << c.code;
        uint8_t major = 99, minor = 99, revision = 99;
        CDVExport::SplitVersion(c.code, major, minor, revision);
        EXPECT_EQ(major, c.major) << c.code;
        EXPECT_EQ(minor, c.minor) << c.code;
        EXPECT_EQ(revision, c.revision) << c.code;
    }
}

TEST_F(ReferenceTextHelpersTest, VersionTextsThatAreNoCodesKeepEveryCharacter) {
    // Texts outside the code page are cut at characters of their UTF-16: none turns into "?", no
    // surrogate pair is split by the dot put before the last two characters.
    const struct {
        const char* code;
        const char* product;
    } cases[] = {
        {"版本二〇〇", "Korvane版本二.〇.〇"},
        {"\u202Eevil\u202C00", "Korvane\u202Eevil\u202C.0"},
        {"𠮷𠮷", "Korvane.𠮷.𠮷"},
        {"𠮷", "Korvane𠮷"},
        {"]]00", "Korvane]].0"},
    };
    for (const auto& c : cases) EXPECT_EQ(UTF8(CDVExport::FormatProductVersion(FromUTF8(c.code))), c.product) << c.code;
}

}  // namespace
