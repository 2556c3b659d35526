/*
 * Tests that the simulated binary file writes into a temporary beside its target and replaces the
 * target only on a successful Close. They also check that it keeps the old file when a write fails
 * or the object is released while open. The simulated XML document must reject bad element names,
 * control characters and entities, keep the last good document after a failed read, and write one
 * fixed indented form. SimFilesTest gives every test a fresh temporary folder and an identifier
 * named file.bin inside it; BufferOf stands between the XML document and memory.
 */
#include "SimFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "HostFixture.h"
#include "korvane/IBinaryFile.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

class SimFilesTest : public HostFixture {
protected:
    // The fixture host comes up first, and only then is the identifier queried. A failed ASSERT
    // here ends the test before its body runs, so every body can rely on fFolder and fFile being
    // valid.
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("simfiles");
        ASSERT_FALSE(fFolder.empty());
        fPath = (fFolder / "file.bin").string();
        fFile.Query(Korvane::IID_FileIdentifier);
        ASSERT_TRUE(fFile);
        fFile->SetFromFullPath(TXString(fPath.c_str()));
    }
    // The identifier is released before the folder is removed and the host fixture is torn down,
    // so no host object is still held when its host goes away.
    void TearDown() override {
        fFile.Release();
        std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }
    // Counts regular files only. While a write is pending the folder holds the target and its
    // temporary, giving 2; after Close or a discard it holds 1.
    size_t FilesInFolder() const {
        size_t n = 0;
        for (auto& entry : std::filesystem::directory_iterator(fFolder)) n += entry.is_regular_file();
        return n;
    }
    std::filesystem::path fFolder;
    std::string fPath;
    KCOMPtr<Korvane::IFileIdentifier> fFile;
};

TEST_F(SimFilesTest, WritesAppearOnlyWhenClosed) {
    ASSERT_TRUE(WriteFileBytes(fPath, "old"));
    KCOMPtr<Korvane::IBinaryFile> file(Korvane::IID_BinaryFile);
    // Opened write-only with the last flag set ("create anew", as the later comment calls it), so
    // Close leaves exactly the five written bytes in the target.
    ASSERT_EQ(file->Open(fFile.Get(), false, true, false, true), 0);
    uint64_t size = 0;
    file->GetFileSize(&size);
    EXPECT_EQ(size, ~uint64_t(0));  // only known when open to read
    ASSERT_EQ(file->Write(0, 5, "fresh"), 0);
    EXPECT_EQ(ReadFileBytes(fPath), "old");
    EXPECT_EQ(FilesInFolder(), 2u);  // the target and the temporary beside it
    ASSERT_EQ(file->Close(), 0);
    EXPECT_EQ(ReadFileBytes(fPath), "fresh");
    EXPECT_EQ(FilesInFolder(), 1u);

    ASSERT_EQ(file->Open(fFile.Get(), true, false, false, false), 0);
    file->GetFileSize(&size);
    EXPECT_EQ(size, 5u);
    char buffer[8] = {};
    uint64_t count = 8;
    // Reading from offset 1 and asking for 8 bytes, only 4 remain in "fresh", so count comes back
    // as 4. The zero-filled buffer keeps "resh" terminated for EXPECT_STREQ.
    ASSERT_EQ(file->Read(1, &count, buffer), 0);
    EXPECT_EQ(count, 4u);
    EXPECT_STREQ(buffer, "resh");
    // A file opened read-only refuses writes.
    EXPECT_NE(file->Write(0, 1, "x"), 0);
    file->Close();

    // Without "create anew" the old bytes stay around the written ones.
    ASSERT_EQ(file->Open(fFile.Get(), false, true, false, false), 0);
    file->Write(1, 2, "XY");
    file->Close();
    // Worked: without create anew the target starts as "fresh". "XY" at offset 1 replaces "re",
    // giving "fXYsh".
    EXPECT_EQ(ReadFileBytes(fPath), "fXYsh");
}

TEST_F(SimFilesTest, FailedWriteOrReleaseWhileOpenKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileBytes(fPath, "old"));
    {
        KCOMPtr<Korvane::IBinaryFile> file(Korvane::IID_BinaryFile);
        ASSERT_EQ(file->Open(fFile.Get(), false, true, false, true), 0);
        // The second write after this call is made to fail. The third fails too, and Close then
        // reports an error while the target stays "old" and the temporary is gone.
        KorvaneSim::FailNthFileWrite(2);
        EXPECT_EQ(file->Write(0, 1, "a"), 0);
        EXPECT_NE(file->Write(1, 1, "b"), 0);
        EXPECT_NE(file->Write(2, 1, "c"), 0);
        EXPECT_NE(file->Close(), 0);
    }
    EXPECT_EQ(ReadFileBytes(fPath), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
    {
        KCOMPtr<Korvane::IBinaryFile> file(Korvane::IID_BinaryFile);
        ASSERT_EQ(file->Open(fFile.Get(), false, true, false, true), 0);
        file->Write(0, 3, "new");
    }  // released without closing
    EXPECT_EQ(ReadFileBytes(fPath), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
    KCOMPtr<Korvane::IBinaryFile> file(Korvane::IID_BinaryFile);
    KCOMPtr<Korvane::IFileIdentifier> missing(Korvane::IID_FileIdentifier);
    // The parent folder "nothing" does not exist, so opening to read and opening to write both
    // fail.
    missing->SetFromFullPath(TXString((fFolder / "nothing" / "here.bin").string().c_str()));
    EXPECT_NE(file->Open(missing.Get(), true, false, false, false), 0);
    EXPECT_NE(file->Open(missing.Get(), false, true, false, true), 0);
}

// In-memory XML buffer: reads are served from text, and written bytes are appended to written, so
// a test can compare the whole output at once.
class BufferOf : public Korvane::Filing::IXMLFileIOBuffer {
public:
    explicit BufferOf(std::string source = {}) : text(std::move(source)) {}
    int32_t GetDataSize(uint64_t* size) override {
        *size = text.size();
        return 0;
    }
    int32_t GetData(void* buffer, uint64_t count) override {
        // Copies at most count bytes and never past the end of text, so a caller asking for more
        // than GetDataSize reported gets only what exists.
        std::memcpy(buffer, text.data(), std::min<uint64_t>(count, text.size()));
        return 0;
    }
    int32_t AppendData(const void* bytes, uint64_t count) override {
        written.append(static_cast<const char*>(bytes), count);
        return 0;
    }
    std::string text;
    std::string written;
};

TEST_F(SimFilesTest, XMLDocumentsRefuseBadNamesAndTextsAndWriteAFixedForm) {
    KCOMPtr<Korvane::IXMLDocumentFile> doc(Korvane::IID_XMLDocumentFile);
    // "1st" begins with a digit, which is not a valid element name, so no document is created from
    // it.
    EXPECT_NE(doc->CreateNewDocument("1st"), 0);
    ASSERT_EQ(doc->CreateNewDocument("Root"), 0);
    Korvane::IXMLNode* raw = nullptr;
    ASSERT_EQ(doc->GetRootNode(&raw), 0);
    KCOMPtr<Korvane::IXMLNode> root;
    root.Adopt(raw);
    // Empty, containing a space, starting with a hyphen, containing angle brackets: each is
    // refused, and the out pointer stays null.
    for (const char* bad : {"", "a b", "-x", "<x>"}) {
        Korvane::IXMLNode* child = nullptr;
        EXPECT_NE(root->AddChildNode(bad, &child), 0) << bad;
        EXPECT_EQ(child, nullptr);
    }
    Korvane::IXMLNode* childRaw = nullptr;
    ASSERT_EQ(root->AddChildNode("Value", &childRaw), 0);
    KCOMPtr<Korvane::IXMLNode> child;
    child.Adopt(childRaw);
    // A value holding the control character 0x01 is refused.
    EXPECT_NE(child->SetNodeValue("nul\x01"), 0);
    EXPECT_EQ(child->SetNodeValue("&amp; <b>"), 0);  // literally, never parsed
    TXString value;
    child->GetNodeValue(value);
    EXPECT_STREQ(value.GetCharPtr(), "&amp; <b>");
    Korvane::IXMLNode* none = nullptr;
    EXPECT_NE(child->GetFirstChildNode(&none), 0);
    EXPECT_EQ(none, nullptr);

    BufferOf out;
    ASSERT_EQ(doc->WriteToBuffer(&out, 0), 0);
    // The value is stored literally and escaped only on output: "&amp;" becomes "&amp;amp;" and
    // "<b>" becomes "&lt;b&gt;". Children are indented by two spaces, and every line, the last one
    // included, ends in a newline.
    EXPECT_EQ(out.written,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n  <Value>&amp;amp; &lt;b&gt;</Value>\n</Root>\n");
    // Elements keep their document alive after it is released.
    doc.Release();
    TXString name;
    child->GetNodeName(name);
    EXPECT_STREQ(name.GetCharPtr(), "Value");
}

TEST_F(SimFilesTest, XMLReadingRefusesEntitiesAndKeepsTheDocument) {
    KCOMPtr<Korvane::IXMLDocumentFile> doc(Korvane::IID_XMLDocumentFile);
    // Holds a comment between B and C, which the walk below must step over.
    BufferOf good("<A><B>1</B><!-- c --><C/></A>");
    ASSERT_EQ(doc->ReadFromBuffer(&good, 0), 0);
    BufferOf hostile("<!DOCTYPE A [<!ENTITY x \"y\">]><X>&x;</X>");
    // The DOCTYPE with an entity is refused, and so is the unclosed "<A>". The root checks below
    // show that both failures left the document from the good read in place.
    EXPECT_NE(doc->ReadFromBuffer(&hostile, 0), 0);
    BufferOf broken("<A>");
    EXPECT_NE(doc->ReadFromBuffer(&broken, 0), 0);
    Korvane::IXMLNode* raw = nullptr;
    ASSERT_EQ(doc->GetRootNode(&raw), 0);
    KCOMPtr<Korvane::IXMLNode> root;
    root.Adopt(raw);
    TXString name;
    root->GetNodeName(name);
    EXPECT_STREQ(name.GetCharPtr(), "A");
    ASSERT_EQ(root->GetFirstChildNode(&raw), 0);
    KCOMPtr<Korvane::IXMLNode> b;
    b.Adopt(raw);
    ASSERT_EQ(b->GetNextSiblingNode(&raw), 0);  // the comment is skipped
    KCOMPtr<Korvane::IXMLNode> c;
    c.Adopt(raw);
    c->GetNodeName(name);
    EXPECT_STREQ(name.GetCharPtr(), "C");
    // At the last sibling the call still succeeds and hands back null, unlike GetFirstChildNode on
    // a leaf, which failed.
    EXPECT_EQ(c->GetNextSiblingNode(&raw), 0);
    EXPECT_EQ(raw, nullptr);
}

}  // namespace
