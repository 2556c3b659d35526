/*
 * Tests the host's plug-in file query over XML string lists. Each test gets a fresh temporary
 * folder and a file identifier for Tool.dvo inside it, plus a file query object obtained through
 * KCOM. A test writes the file's bytes, then calls Open to read them. Get calls read lists by
 * index, Set and Add calls change them, and Close writes the file back. Refused files, a failing
 * write and libxml2 printing nothing are also checked.
 */
#include "SimFileQuery.h"
#include "SimFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostFixture.h"
#include "TestFiles.h"
#include "korvane/IFileQuery.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace {

class SimFileQueryTest : public HostFixture {
protected:
    // The identifier is set to a file that does not exist yet, which the missing-file case relies
    // on.
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("simfilequery");
        ASSERT_FALSE(fFolder.empty());
        fPath = fFolder + "/Tool.dvo";
        fFile.Query(Korvane::IID_FileIdentifier);
        ASSERT_EQ(fFile->SetFromFullPath(TXString(fPath.c_str())), 0);
        fQuery.Query(Korvane::IID_FileQuery);
        ASSERT_TRUE(fQuery);
    }
    // The query is released before the identifier, and the folder is removed only after both.
    void TearDown() override {
        fQuery.Release();
        fFile.Release();
        std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }
    std::string fFolder, fPath;
    KCOMPtr<Korvane::IFileIdentifier> fFile;
    KCOMPtr<Korvane::IFileQuery> fQuery;
};

TEST_F(SimFileQueryTest, StringListsAreReadRenamedReplacedAddedAndWrittenBackValid) {
    ASSERT_TRUE(WriteFileBytes(fPath,
                               "<?xml version=\"1.0\"?>\n<PluginFile>"
                               "<StringList id=\"12000\" name=\"Old\"><String>a</String><String>b &amp; c</String></StringList>"
                               "<StringList id=\"-5\" name=\"Other\"/></PluginFile>"));
    // Open reads the whole file, and Get then indexes the lists in document order.
    ASSERT_EQ(fQuery->Open(fFile.Get()), 0);
    int32_t count = 0;
    ASSERT_EQ(fQuery->GetStringListCount(&count), 0);
    ASSERT_EQ(count, 2);
    TXString name;
    int16_t id = 0;
    TXStringArray strings;
    ASSERT_EQ(fQuery->GetStringList(0, name, &id, strings), 0);
    EXPECT_STREQ(name.GetCharPtr(), "Old");
    EXPECT_EQ(id, 12000);
    ASSERT_EQ(strings.GetSize(), 2u);
    // The &amp; entity comes back decoded.
    EXPECT_STREQ(strings.GetAt(1).GetCharPtr(), "b & c");
    ASSERT_EQ(fQuery->GetStringList(1, name, &id, strings), 0);
    EXPECT_EQ(id, -5);
    // The same out array drops its earlier two strings, so each call replaces its contents.
    EXPECT_EQ(strings.GetSize(), 0u);
    EXPECT_NE(fQuery->GetStringList(2, name, &id, strings), 0);

    // These strings carry XML-special characters, non-ASCII text and an empty string, so writing
    // must escape and encode each one.
    TXStringArray replacement;
    replacement.Append("It's <new>");
    replacement.Append(TXString(u"\u65E5\u672C"));
    replacement.Append("");
    ASSERT_EQ(fQuery->SetStringListName(0, "Dialog"), 0);
    ASSERT_EQ(fQuery->SetStringListStrings(0, replacement), 0);
    ASSERT_EQ(fQuery->AddStringList("Added", 13001, replacement), 0);
    ASSERT_EQ(fQuery->Close(), 0);

    // xmllint exits 0 only if the written file is valid against the schema.
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--relaxng", SourcePath("platform/korvane/sim/files/PluginFile.rng"),
                       fPath}),
              0);
    ASSERT_EQ(fQuery->Open(fFile.Get()), 0);
    ASSERT_EQ(fQuery->GetStringListCount(&count), 0);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(fQuery->GetStringList(2, name, &id, strings), 0);
    EXPECT_STREQ(name.GetCharPtr(), "Added");
    EXPECT_EQ(id, 13001);
    ASSERT_EQ(strings.GetSize(), 3u);
    EXPECT_STREQ(strings.GetAt(0).GetCharPtr(), "It's <new>");
    EXPECT_EQ(std::u16string(strings.GetAt(1).GetWideString()), u"\u65E5\u672C");
    // Nothing changed: Close leaves the file's bytes alone.
    const std::string before = ReadFileBytes(fPath);
    ASSERT_EQ(fQuery->Close(), 0);
    EXPECT_EQ(ReadFileBytes(fPath), before);
}

TEST_F(SimFileQueryTest, MissingOrMalformedFilesDoNotOpenAndAFailedWriteKeepsTheFile) {
    // Nothing was written yet, so Open fails on a missing file.
    EXPECT_NE(fQuery->Open(fFile.Get()), 0);  // missing
    const char* malformed[] = {
        "",
        "<PluginFile>",
        "<Other/>",
        "<PluginFile><StringList id=\"40000\" name=\"x\"/></PluginFile>",  // not a 16-bit id
        "<PluginFile><StringList name=\"x\"/></PluginFile>",
        "<PluginFile><StringList id=\"1\" name=\"x\"><Other/></StringList></PluginFile>",
        "<!DOCTYPE PluginFile [<!ENTITY e \"x\">]><PluginFile><StringList id=\"1\" name=\"&e;\"/></PluginFile>",
    };
    for (const char* bytes : malformed) {
        ASSERT_TRUE(WriteFileBytes(fPath, bytes));
        EXPECT_NE(fQuery->Open(fFile.Get()), 0) << bytes;
        int32_t count = 0;
        // After a refused Open the count query fails too, so no earlier list stays readable.
        EXPECT_NE(fQuery->GetStringListCount(&count), 0);
    }

    const std::string good = "<PluginFile><StringList id=\"1\" name=\"x\"/></PluginFile>";
    ASSERT_TRUE(WriteFileBytes(fPath, good));
    ASSERT_EQ(fQuery->Open(fFile.Get()), 0);
    ASSERT_EQ(fQuery->SetStringListName(0, "y"), 0);
    // With the next file write made to fail, Close reports failure and the file keeps the bytes it
    // held before the rename.
    KorvaneSim::FailNthFileWrite(1);
    EXPECT_NE(fQuery->Close(), 0);
    EXPECT_EQ(ReadFileBytes(fPath), good);
}

// A plug-in file that fails its schema or does not decode is refused as any other, and libxml2
// prints nothing of it: neither the schema's messages nor the encoding errors.
TEST_F(SimFileQueryTest, RefusedFilesPrintNothing) {
    const std::string shiftJIS = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
    const std::string cases[] = {
        "<Other/>",
        "<PluginFile><StringList name=\"x\"/></PluginFile>",
        "<PluginFile><StringList id=\"1\" name=\"x\"><Other/></StringList></PluginFile>",
        shiftJIS + "<PluginFile><StringList id=\"1\" name=\"\x81\x20\"/></PluginFile>\n",
        shiftJIS + "<PluginFile/>\n\x85\xFF",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(WriteFileBytes(fPath, bytes));
        // Only Open is captured, so any message printed while parsing, validating or decoding
        // would show.
        testing::internal::CaptureStderr();
        const int32_t answer = fQuery->Open(fFile.Get());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(answer, 0);
    }
}

}  // namespace
