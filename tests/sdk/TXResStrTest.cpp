/*
 * Exercises the resource-string classes against the simulated resource store. It covers how a
 * name, an id and index, or a given path becomes a resource path, and what text comes back narrow
 * and wide. It also covers when handle-backed text resources are read and released. Missing
 * resources, over-long paths, an absent gSDK and failing partition allocations all end in an empty
 * string. The store records every lookup, so tests read back the requested path, key and mode.
 * Module resources sit under Quillbox and host resources under Korvane.
 */
#include "sdk/TXResStr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimResources.h"
#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"

namespace {

using KorvaneSim::GetResources;

// Builds from pointer and length, so the comparison covers exactly GetLength characters.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// Connects gSDK as the entry does and reads the module's and the host's resource folders of the
// source tree; fails a test that leaves resource handles behind.
class TXResStrTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        GetResources().SetRoots(KorvaneSim::SimResources::DefaultRoots());
        // Lookups need gSDK, as the entry would set it; without it every string stays empty.
        gSDK = Host().SDK();
    }
    void TearDown() override {
        // Checked before gSDK is cleared, so any test that leaves resource handles open fails.
        EXPECT_EQ(GetResources().LiveHandles(), 0u) << "resource handles leaked";
        gSDK = nullptr;
        HostFixture::TearDown();
    }
    static const KorvaneSim::SimResources::StringRequest& LastRequest() {
        // Valid only after at least one recorded request, since back() of an empty list is
        // undefined.
        return GetResources().StringRequests().back();
    }
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }
};

TEST_F(TXResStrTest, NamesBecomePathsByTheirEnding) {
    const struct {
        const char* name;
        const char* path;
        const char* key;
        const char* text;
    } cases[] = {
        {"QuillboxTest", "Quillbox/Strings/QuillboxTest.kvstrings", "Greeting", "Hello"},
        {"10000 *", "Quillbox/Strings/10000 *", "Name", "A named entry"},
        {"Korvane/Strings/9999 Simulator Test.kvstrings", "Korvane/Strings/9999 Simulator Test.kvstrings", "1",
         "Host entry"},
        {"Missing", "Quillbox/Strings/Missing.kvstrings", "Greeting", ""},
        {"", "Quillbox/Strings/.kvstrings", "Greeting", ""},
    };
    // A name ending in .kvstrings is a full path used as given. One ending in * gets only the
    // module's Strings folder in front. Any other name, even an empty one, gets the folder in
    // front and .kvstrings behind. A missing file or key gives empty text, and the mode passes
    // through unchanged.
    for (const auto& c : cases) {
        TXResStr text(c.name, c.key, 2);
        EXPECT_EQ(Text(text), c.text) << c.name;
        EXPECT_EQ(LastRequest().path, c.path);
        EXPECT_EQ(LastRequest().key, c.key);
        EXPECT_EQ(LastRequest().mode, 2);
    }
}

TEST_F(TXResStrTest, TextsArriveInTheStringsCodePageWithTheirExactWideCopy) {
    const struct {
        const char* key;
        std::string narrow;
        std::u16string wide;
    } cases[] = {
        {"Escapes", "say \"hi\"\\\tthen\nmore", u"say \"hi\"\\\tthen\nmore"},
        {"Accented", "Gr\xF6\xDF" "e", u"Gr\u00F6\u00DFe"},  // the ANSI code page, 1252
        {"Beyond", "??", u"\u0416\U0001F600"},
        {"Empty", "", u""},
        {"Missing", "", u""},
    };
    // Characters outside code page 1252 each become one ? in the narrow text while the wide copy
    // keeps them exactly; an empty entry and a missing key both read as empty.
    for (const auto& c : cases) {
        const TXResStr text("QuillboxTest", c.key, 1);
        EXPECT_EQ(Text(text), c.narrow) << c.key;
        EXPECT_EQ(std::u16string(text.GetWideString()), c.wide) << c.key;
        EXPECT_EQ(text.GetEncoding(), kEncodingUnstated) << c.key;
    }
}

// Paths are built in a 256-byte work area: one that does not fit is a missing resource and is
// never asked for.
TEST_F(TXResStrTest, OverLongPathsAreMissingResources) {
    // The work area holds 255 characters plus the terminator, so each name is sized to build a
    // path of exactly 255, and one more character no longer fits.
    const size_t room = 255;
    const std::string prefixed = std::string(room - std::string("Quillbox/Strings/.kvstrings").size(), 'n');
    const std::string starred = std::string(room - std::string("Quillbox/Strings/").size() - 1, 's') + "*";
    const std::string asIs = std::string(room - std::string(".kvstrings").size(), 'k') + ".kvstrings";
    for (const std::string& name : {prefixed, starred, asIs}) {
        GetResources().Reset();
        // With no roots nothing is found, but each request is still recorded, which is all the
        // count needs.
        GetResources().SetRoots({});
        TXResStr fits(name.c_str(), "k", 2);
        ASSERT_EQ(GetResources().StringRequests().size(), 1u) << name;
        EXPECT_EQ(LastRequest().path.size(), room);
        TXResStr over(("x" + name).c_str(), "k", 2);
        EXPECT_EQ(GetResources().StringRequests().size(), 1u) << "asked for an over-long path";
        EXPECT_EQ(over.GetLength(), 0u);
    }

    const std::string folder(300, 'f');
    // A 300-character folder overflows both the string form and the handle form, so neither asks;
    // the one string request counted is the last fitting one from the loop.
    TXIndexedResStr indexed(folder.c_str(), 10000, 1, 2);
    TXIndexedResStr kind(folder.c_str(), 10000);
    EXPECT_EQ(indexed.GetLength(), 0u);
    EXPECT_EQ(kind.GetHandle(), nullptr);
    EXPECT_EQ(GetResources().StringRequests().size(), 1u);
    EXPECT_TRUE(GetResources().HandleRequests().empty());
}

TEST_F(TXResStrTest, StringListsBelow10000AreTheHosts) {
    const struct {
        short id, index;
        const char* path;
        const char* key;
        const char* text;
    } cases[] = {
        {9999, 1, "Korvane/Strings/9999 *", "1", "Host entry"},
        {10000, 2, "Quillbox/Strings/10000 *", "2", "Second"},
        {-5, 1, "Korvane/Strings/-5 *", "1", ""},
        {10000, -1, "Quillbox/Strings/10000 *", "-1", ""},
    };
    for (const auto& c : cases) {
        // The id picks the folder: the host's Korvane below 10000, negatives included, otherwise
        // the module's Quillbox. The index becomes the key in decimal, and a string lookup opens
        // no handle.
        TXIndexedResStr text(c.id, c.index, 1);
        EXPECT_EQ(Text(text), c.text) << c.id;
        EXPECT_EQ(LastRequest().path, c.path);
        EXPECT_EQ(LastRequest().key, c.key);
        EXPECT_EQ(LastRequest().mode, 1);
        EXPECT_EQ(text.GetHandle(), nullptr);
    }

    // An explicit folder replaces the one the id would pick.
    TXIndexedResStr inFolder("Korvane", 9999, 1, 2);
    EXPECT_EQ(Text(inFolder), "Host entry");

    // The out-string form looks in the module's folder whatever the id, with mode 2.
    TXString out("old");
    // The out-string form overwrites out even when nothing is found, so "old" becomes empty.
    TXIndexedResStr moduleOnly(9999, 1, out);
    EXPECT_EQ(LastRequest().path, "Quillbox/Strings/9999 *");
    EXPECT_EQ(LastRequest().mode, 2);
    EXPECT_EQ(Text(out), "");
    TXIndexedResStr second(10000, 2, out);
    EXPECT_EQ(Text(out), "Second");

    LoadResourceStringInto(out, 10000, 1, 2);
    EXPECT_EQ(Text(out), "First");
}

TEST_F(TXResStrTest, TextResourcesAreReadFromTheirHandleOnFirstUse) {
    const std::string content = "Text resource\nof two lines.";
    {
        // The one-argument form opens the TEXT resource's handle at once. It copies the text into
        // the string only on the first read of the string, here through GetCharPtr.
        TXIndexedResStr text(10000);
        ASSERT_NE(text.GetHandle(), nullptr);
        EXPECT_EQ(text.GetLength(), 0u) << "read only when asked for";
        EXPECT_EQ(text.GetTextSize(), content.size());
        EXPECT_EQ(std::string(text.GetTextPtr(), text.GetTextSize()), content);
        EXPECT_EQ(GetResources().LiveHandles(), 1u);
        EXPECT_EQ(std::string(text.GetCharPtr()), content);

        // A text once read is not read again.
        text.GetTextPtr()[0] = 'X';
        EXPECT_EQ(Text(text.GetValue()), content);
    }
    EXPECT_EQ(GetResources().LiveHandles(), 0u) << "released with the string";

    // A kind with an id, or a ready path, leads to the same handle path as the id alone, so three
    // requests name one path.
    TXIndexedResStr byKind("TEXT", 10000);
    TXPathResStr byPath("Quillbox/TEXT/10000 *");
    EXPECT_EQ(Text(byKind.GetValue()), content);
    EXPECT_EQ(Text(byPath.GetValue()), content);
    EXPECT_EQ(GetResources().HandleRequests(), std::vector<std::string>(3, "Quillbox/TEXT/10000 *"));
}

TEST_F(TXResStrTest, EmptyAndMissingTextResourcesReadAsEmpty) {
    // An empty text resource still has a handle. A missing one has no handle, no text pointer and
    // size 0. Both read as empty, and GetCharPtr gives an empty string rather than null.
    TXIndexedResStr empty(10001);
    ASSERT_NE(empty.GetHandle(), nullptr);
    EXPECT_EQ(empty.GetTextSize(), 0u);
    EXPECT_EQ(Text(empty.GetValue()), "");

    TXIndexedResStr missing(12345);
    TXPathResStr missingPath("Quillbox/TEXT/12345 *");
    for (TXResHandleString* text : std::vector<TXResHandleString*>{&missing, &missingPath}) {
        EXPECT_EQ(text->GetHandle(), nullptr);
        EXPECT_EQ(text->GetTextPtr(), nullptr);
        EXPECT_EQ(text->GetTextSize(), 0u);
        EXPECT_EQ(Text(text->GetValue()), "");
        EXPECT_STREQ(text->GetCharPtr(), "");
    }
}

TEST_F(TXResStrTest, PathStringsUseThePathAsGiven) {
    // A path form with a key looks up a string and opens no handle.
    TXPathResStr named("Quillbox/Strings/10000 *", "Name", 2);
    EXPECT_EQ(Text(named), "A named entry");
    EXPECT_EQ(named.GetHandle(), nullptr);
    TXPathResStr host("Korvane/Strings/9999 Simulator Test.kvstrings", "1", 2);
    EXPECT_EQ(Text(host), "Host entry");
    const std::string longPath(400, 'p');
    // A 400-character path exceeds the 256-byte work area yet is requested, because no path is
    // built from it.
    TXPathResStr unbuilt(longPath.c_str(), "1", 2);
    EXPECT_EQ(LastRequest().path, longPath) << "nothing to build: passed on as it is";
}

TEST_F(TXResStrTest, DialogLayoutPathsAnnounceTheModuleFirst) {
    // Building the path first announces the module's name to the store, which records that single
    // announcement.
    EXPECT_EQ(Text(MakeDialogLayoutPath(13005)), "Quillbox/DialogLayout/13005 *");
    EXPECT_EQ(GetResources().Announcements(), std::vector<std::string>{"Quillbox"});
    EXPECT_STREQ(GetModuleName(), "Quillbox");
}

// Before the first entry call there is no gSDK: every lookup leaves the string empty.
TEST_F(TXResStrTest, WithoutTheSDKNothingIsLookedUp) {
    gSDK = nullptr;
    TXResStr byName("QuillboxTest", "Greeting", 2);
    TXIndexedResStr byIndex(10000, 1, 2);
    TXIndexedResStr text(10000);
    TXPathResStr byPath("Quillbox/TEXT/10000 *");
    EXPECT_EQ(byName.GetLength() + byIndex.GetLength() + text.GetValue().GetLength(), 0u);
    EXPECT_EQ(byPath.GetHandle(), nullptr);
    // Without gSDK the dialog layout path is still built from the module name, but no announcement
    // or lookup happens.
    EXPECT_EQ(Text(MakeDialogLayoutPath(7)), "Quillbox/DialogLayout/7 *");
    EXPECT_TRUE(GetResources().StringRequests().empty());
    EXPECT_TRUE(GetResources().Announcements().empty());
}

// The host fills the string through AssignWide, which takes two partition blocks: without either
// the string stays empty and nothing leaks.
TEST_F(TXResStrTest, AFailingPartitionLeavesTheStringEmpty) {
    // n of 1 and then 2 fails the first and then the second of AssignWide's two blocks; TearDown's
    // handle check catches anything left behind.
    for (uint64_t n : {1u, 2u}) {
        Partition()->FailNthAllocation(n);
        TXResStr text("QuillboxTest", "Greeting", 2);
        Partition()->FailNthAllocation(0);
        EXPECT_EQ(text.GetLength(), 0u) << n;
    }
}

}  // namespace
