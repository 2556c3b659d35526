// The simulated host's resource store: the strings-file parser, the matching of resource paths
// against folders on disk, and the handles it gives out.

#include "SimResources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimSDK.h"
#include "sdk/HXMemory.h"

namespace fs = std::filesystem;
using KorvaneSim::GetResources;
using KorvaneSim::ParseStringsFile;

namespace {

// Each UTF-16 code unit is split into its high and low byte, and the two are appended in the
// chosen order after the matching byte order mark. For example 'K' (0x004B) becomes 00 4B
// big-endian and 4B 00 little-endian. A character above U+FFFF arrives as two surrogate units and
// is written as both.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}

// The same two entries appear in four encodings: plain UTF-8, UTF-8 with its three-byte mark, and
// UTF-16 in both byte orders. Each must parse to identical entries with no bad lines, which also
// shows that comment lines, blank lines, leading spaces, CR LF ends and a missing space around '='
// are all accepted.
TEST(StringsFileTest, ReadsEveryAcceptedEncodingAlike) {
    const std::u16string text = u"// comment\n\n  \"Key\" = \"Gr\u00F6\u00DFe \u0416\";\r\n\"Other\"=\"x\";";
    const std::string utf8 = "// comment\n\n  \"Key\" = \"Gr\xC3\xB6\xC3\x9F" "e \xD0\x96\";\r\n\"Other\"=\"x\";";
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, Utf16(text, false), Utf16(text, true)}) {
        const auto file = ParseStringsFile(bytes);
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->badLines.empty());
        EXPECT_EQ(file->entries, (std::map<std::u16string, std::u16string>{{u"Key", u"Gr\u00F6\u00DFe \u0416"},
                                                                            {u"Other", u"x"}}));
    }
    // A two-byte mark followed by one stray byte cannot form a whole code unit, so the parse
    // yields an empty result rather than a partial file.
    EXPECT_FALSE(ParseStringsFile("\xFF\xFE\x41")) << "UTF-16 with an odd byte count";
    // Empty input is an empty but valid file, not a failure, and the dereference depends on that.
    EXPECT_TRUE(ParseStringsFile("")->entries.empty());
}

TEST(StringsFileTest, EscapesInKeysAndValues) {
    const auto file = ParseStringsFile(
        R"("q\"k" = "a\"b\\c\nd\te\rf";)" "\n"
        R"("u" = "\u00e9\u00C9\uD83D\uDE00";)" "\n"
        R"("z" = "a\0b";)");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->badLines.empty());
    EXPECT_EQ(file->entries.at(u"q\"k"), u"a\"b\\c\nd\te\rf");
    EXPECT_EQ(file->entries.at(u"u"), u"\u00E9\u00C9\U0001F600");
    // The explicit length 3 keeps the NUL and the 'b', which building from the literal alone would
    // drop.
    EXPECT_EQ(file->entries.at(u"z"), std::u16string(u"a\0b", 3));
}

TEST(StringsFileTest, SkipsAndCountsMalformedLines) {
    const auto file = ParseStringsFile(
        "\"ok\" = \"1\";\n"
        "\"no semicolon\" = \"2\"\n"
        "\"bad escape\" = \"\\q\";\n"
        "\"short unicode\" = \"\\u12\";\n"
        "\"unterminated\" = \"3;\n"
        "\"trailing\" = \"4\"; junk\n"
        "key = \"unquoted\";\n"
        "\"dup\" = \"first\";\n"
        "\t\"dup\"\t=\t\"second\"\t;\t\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->badLines, (std::vector<size_t>{2, 3, 4, 5, 6, 7}));
    // The duplicate key keeps the later value "second", and tabs around each token are accepted
    // like spaces.
    EXPECT_EQ(file->entries, (std::map<std::u16string, std::u16string>{{u"ok", u"1"}, {u"dup", u"second"}}));
}

// A root of our own with names that test the matching rules.
class SimResourcesTest : public HostFixture {
protected:
    // Each root is named with the process id so concurrent test processes get separate folders.
    // Any leftover from an earlier run is removed before the files are written, and the store is
    // then pointed at this root alone.
    void SetUp() override {
        HostFixture::SetUp();
        fRoot = fs::temp_directory_path() / ("qb_sim_resources_" + std::to_string(::getpid()));
        fs::remove_all(fRoot);
        // The ids 13005, 130051 and 1300 share prefixes to test where an id ends. The two images
        // share id 7 to test ordering, and the mixed-case name tests case-insensitive matching.
        for (const char* file : {"Quillbox/Strings/13005 Layout Builder.kvstrings",
                                 "Quillbox/Strings/130051 Other.kvstrings", "Quillbox/Strings/1300.kvstrings",
                                 "Quillbox/Strings/Mixed Case.kvstrings", "Quillbox/Images/7 b.png",
                                 "Quillbox/Images/7 a.png", "Quillbox/TEXT/12 Help.txt"})
            Write(file, "\"1\" = \"one\";\n");
        // This folder's name starts with an id, so a matching rule that ignored entry types would
        // wrongly return it.
        fs::create_directories(fRoot / "Quillbox/Strings/40 Folder");
        GetResources().SetRoots({fRoot});
    }
    void TearDown() override {
        // This check runs before the root is removed, so every handle a test obtains must have
        // been released by its end.
        EXPECT_EQ(GetResources().LiveHandles(), 0u) << "resource handles leaked";
        fs::remove_all(fRoot);
        HostFixture::TearDown();
    }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((fRoot / relative).parent_path());
        std::ofstream(fRoot / relative, std::ios::binary) << bytes;
    }
    // The resolved file is returned relative to the root with '/' separators, or "-" when nothing
    // matched, so every case compares as a plain string.
    std::string Found(const char* path) {
        auto file = GetResources().Resolve(path);
        return file ? file->lexically_relative(fRoot).generic_string() : "-";
    }

    fs::path fRoot;
};

// "13005 *" picks the 13005 file and not 130051, while "130 *" finds nothing. Paths with "..", an
// empty component, a leading slash, another top folder, or an empty string all resolve to nothing.
TEST_F(SimResourcesTest, MatchesPathsAsTheHostsFileSystemDoes) {
    const struct {
        const char* path;
        const char* file;
    } cases[] = {
        {"Quillbox/Strings/13005 *", "Quillbox/Strings/13005 Layout Builder.kvstrings"},
        {"Quillbox/Strings/1300 *", "Quillbox/Strings/1300.kvstrings"},  // the id ends at a space or a dot
        {"Quillbox/Strings/130 *", "-"},
        {"Quillbox/Strings/13005*", "Quillbox/Strings/13005 Layout Builder.kvstrings"},
        {"Quillbox/Images/7 *", "Quillbox/Images/7 a.png"},  // the first in name order
        {"quillbox/STRINGS/mixed case.KVSTRINGS", "Quillbox/Strings/Mixed Case.kvstrings"},
        {"Quillbox/TEXT/12 *", "Quillbox/TEXT/12 Help.txt"},
        {"Quillbox/Strings/40 *", "-"},  // folders are not resources
        {"Quillbox/Strings", "-"},
        {"Quillbox/Strings/../Strings/1300.kvstrings", "-"},
        {"Quillbox//Strings/1300.kvstrings", "-"},
        {"/Quillbox/Strings/1300.kvstrings", "-"},
        {"Korvane/Strings/1300.kvstrings", "-"},
        {"", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.path), c.file) << c.path;
}

// What the store read from disk is read again whenever a folder's entries or a strings file change:
// each step below gives what changed another time long past (the host's reset keeps what was
// read), and a folder or file read within moments of its last change is read again even when its
// times stay, as a change in the same tick of the clock leaves them.
TEST_F(SimResourcesTest, WhatWasReadFollowsTheChangesOnDisk) {
    const fs::path strings = fRoot / "Quillbox/Strings";
    // Every settled time lies an hour or less before now, step minutes after `past`. That gives
    // each step a distinct time that is far from the present.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto settle = [&](const fs::path& path, int step) {
        fs::last_write_time(path, past + std::chrono::minutes(step));
    };
    const auto text = [](const char* path) {
        const std::u16string* found = GetResources().FindString(path, "1", 0);
        return found ? *found : u"-";
    };
    // The folder's time is fixed before the first lookup, so the listing read there is recorded at
    // step 0.
    settle(strings, 0);
    EXPECT_EQ(Found("Quillbox/Strings/77 *"), "-");
    Write("Quillbox/Strings/77 New.kvstrings", "\"1\" = \"first\";\n");
    settle(strings / "77 New.kvstrings", 1);
    // The file and its folder both move to step 1; the folder's new time is what makes the new
    // entry visible.
    settle(strings, 1);
    EXPECT_EQ(Found("Quillbox/Strings/77 *"), "Quillbox/Strings/77 New.kvstrings");
    EXPECT_EQ(text("Quillbox/Strings/77 *"), u"first");
    // "first" and "other" have the same byte count, so only the file's new time can reveal the
    // change.
    Write("Quillbox/Strings/77 New.kvstrings", "\"1\" = \"other\";\n");
    settle(strings / "77 New.kvstrings", 2);
    EXPECT_EQ(text("Quillbox/Strings/77 *"), u"other") << "the same size, another time";
    // The rename changes the folder's entries, so the folder is moved to step 2 to have them read
    // again.
    fs::rename(strings / "77 New.kvstrings", strings / "78 New.kvstrings");
    settle(strings, 2);
    EXPECT_EQ(Found("Quillbox/Strings/77 *"), "-");
    EXPECT_EQ(Found("quillbox/strings/78 NEW.kvstrings"), "Quillbox/Strings/78 New.kvstrings");
    // After the reset the roots are set again, and because what was read stays, the removal must
    // be seen through the folder's new time.
    Host().Reset();
    GetResources().SetRoots({fRoot});
    fs::remove(strings / "78 New.kvstrings");
    settle(strings, 3);
    EXPECT_EQ(Found("quillbox/strings/78 NEW.kvstrings"), "-");

    // Read just after a change, then changed again without the times moving.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(strings, now);
    EXPECT_EQ(Found("Quillbox/Strings/79 *"), "-");
    Write("Quillbox/Strings/79 Same Tick.kvstrings", "\"1\" = \"first\";\n");
    // Putting the folder's time back to `now` after the write leaves it unchanged. Only the rule
    // about recently read folders can then make the new file appear.
    fs::last_write_time(strings, now);
    EXPECT_EQ(Found("Quillbox/Strings/79 *"), "Quillbox/Strings/79 Same Tick.kvstrings");
    fs::last_write_time(strings / "79 Same Tick.kvstrings", now);
    EXPECT_EQ(text("Quillbox/Strings/79 *"), u"first");
    Write("Quillbox/Strings/79 Same Tick.kvstrings", "\"1\" = \"other\";\n");
    // The file's time is also reset to `now`, so the new value shows only because the file was
    // read moments after its last change.
    fs::last_write_time(strings / "79 Same Tick.kvstrings", now);
    EXPECT_EQ(text("Quillbox/Strings/79 *"), u"other");
}

TEST_F(SimResourcesTest, RootsAreSearchedInOrder) {
    Write("second/Korvane/Strings/A.kvstrings", "\"k\" = \"host\";");
    Write("second/Quillbox/Strings/1300.kvstrings", "\"1\" = \"shadowed\";");
    // The second root holds a file only it has, plus a copy of 1300 with another value.
    GetResources().SetRoots({fRoot, fRoot / "second"});
    for (const auto& [path, text] : {std::pair{"Korvane/Strings/A.kvstrings", u"host"},
                                     std::pair{"Quillbox/Strings/1300 *", u"one"}}) {
        // The key is picked from the path's first letter, and both lookups use mode 2. The
        // expected "one" shows that the first root's 1300 hides the second root's copy.
        const std::u16string* found = GetResources().FindString(path, path[0] == 'K' ? "k" : "1", 2);
        ASSERT_NE(found, nullptr) << path;
        EXPECT_EQ(*found, text) << path;
    }
}

TEST_F(SimResourcesTest, KeysAreNarrowTextInTheAnsiCodePage) {
    Write("Quillbox/Strings/Keys.kvstrings", "\"Gr\xC3\xB6\xC3\x9F" "e\" = \"size\";\n");
    // The file stores the key as UTF-8, but the request passes the same word as single-byte
    // code-page text. A match therefore shows that the key is converted before lookup.
    const std::u16string* text = GetResources().FindString("Quillbox/Strings/Keys.kvstrings", "Gr\xF6\xDF" "e", 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, u"size");
    EXPECT_EQ(GetResources().FindString("Quillbox/Strings/Keys.kvstrings", nullptr, 1), nullptr);
    EXPECT_EQ(GetResources().FindString(nullptr, "k", 1), nullptr);
    // The null-key and null-path calls return nothing but are still logged, which makes three
    // requests; the first keeps the mode it was asked with.
    ASSERT_EQ(GetResources().StringRequests().size(), 3u);
    EXPECT_EQ(GetResources().StringRequests()[0].mode, 1);
}

TEST_F(SimResourcesTest, HandlesHoldTheFileBytesUntilReleased) {
    Write("Quillbox/TEXT/5 Zero.txt", std::string("a\0b", 3));
    Korvane::ISDK* sdk = Host().SDK();
    HXHandle handle = sdk->LoadResourceText("Quillbox/TEXT/5 *");
    ASSERT_NE(handle, nullptr);
    uint64_t size = 0;
    sdk->GetHandleSize(handle, &size);
    ASSERT_EQ(size, 3u);
    // The handle is dereferenced to reach its bytes, and the given size keeps the embedded NUL.
    EXPECT_EQ(std::string(*handle, size), std::string("a\0b", 3));
    EXPECT_EQ(GetResources().LiveHandles(), 1u);
    sdk->ReleaseHandle(handle);
    EXPECT_EQ(GetResources().LiveHandles(), 0u);

    EXPECT_EQ(sdk->LoadResourceText("Quillbox/TEXT/6 *"), nullptr);
    EXPECT_EQ(sdk->LoadResourceText(nullptr), nullptr);
    const std::vector<std::string> requests{"Quillbox/TEXT/5 *", "Quillbox/TEXT/6 *", ""};
    // The missing id and the null path are both logged, the null path as an empty string.
    EXPECT_EQ(GetResources().HandleRequests(), requests);

    // The host's reset frees what the module never released.
    ASSERT_NE(sdk->LoadResourceText("Quillbox/TEXT/5 *"), nullptr);
    // The reset frees the handle left unreleased above and also clears the request log.
    Host().Reset();
    EXPECT_EQ(GetResources().LiveHandles(), 0u);
    EXPECT_TRUE(GetResources().HandleRequests().empty());
}

// Slots 671 and 673 serve every host handle, also those made through selector 375.
TEST_F(SimResourcesTest, HandleSlotsServeTheHostsOtherHandles) {
    Korvane::ISDK* sdk = Host().SDK();
    // The handle is made through the callback-side call, then sized and released through the SDK
    // interface.
    HXHandle handle = HX_NewHandle(Callback(), 12);
    ASSERT_NE(handle, nullptr);
    uint64_t size = 0;
    sdk->GetHandleSize(handle, &size);
    EXPECT_EQ(size, 12u);
    sdk->ReleaseHandle(handle);
    // size is zeroed first so the expectation shows that the call wrote 0 rather than leaving the
    // earlier 12.
    size = 0;
    HX_GetHandleSize(Callback(), handle, &size);
    EXPECT_EQ(size, 0u) << "released through the same store";
}

TEST_F(SimResourcesTest, AnnouncedFoldersAreRecorded) {
    // The announce request answers 0, and the folder name is kept in the store's announcement
    // list.
    EXPECT_EQ(Host().SDK()->SendHostRequest(Korvane::kRequestAnnounceFolder, "Quillbox", nullptr), 0);
    EXPECT_EQ(GetResources().Announcements(), std::vector<std::string>{"Quillbox"});
}

}  // namespace
