/*
 * Tests for the simulated text files. A file identifier points at out.txt in a per-test temporary
 * folder, fText writes to it, and ReadLines opens a fresh reader to get the lines back. Narrow
 * mode writes the given bytes ended by CR LF, and after BeginUnicode lines are UTF-16 behind a
 * single FF FE mark. Readers accept CR LF, LF or a lone CR as a line end, in both widths. The last
 * test shows that the earlier bytes survive a refused open, a writer released without Close, and a
 * failed write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostFixture.h"
#include "SimFiles.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

class SimTextLinesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("simtextlines");
        ASSERT_FALSE(fFolder.empty());
        fPath = fFolder + "/out.txt";
        fFile.Query(Korvane::IID_FileIdentifier);
        ASSERT_EQ(fFile->SetFromFullPath(TXString(fPath.c_str())), 0);
        fText.Query(Korvane::IID_TextFile);
        ASSERT_TRUE(fText);
    }
    void TearDown() override {
        fText.Release();
        fFile.Release();
        std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }
    // A failed open returns the single line "<not opened>", so the failure is visible in the
    // compared vector. Each line is copied with its length so that embedded NULs are kept.
    std::vector<std::string> ReadLines() {
        std::vector<std::string> lines;
        KCOMPtr<Korvane::ITextFile> reader(Korvane::IID_TextFile);
        if (reader->OpenRead(fFile.Get(), 0) != 0) return {"<not opened>"};
        TXString line;
        while (reader->ReadLine(line) == 0) lines.emplace_back(line.GetCharPtr(), line.GetLength());
        reader->Close();
        return lines;
    }
    std::string fFolder;
    std::string fPath;
    KCOMPtr<Korvane::IFileIdentifier> fFile;
    KCOMPtr<Korvane::ITextFile> fText;
};

TEST_F(SimTextLinesTest, NarrowLinesAreBytesEndedByCRLFAndReadBackWithoutTheirEnds) {
    // Here SetMode comes before Open, while the wide test calls it after Open; both orders are
    // accepted.
    ASSERT_EQ(fText->SetMode(1), 0);
    ASSERT_EQ(fText->Open(fFile.Get()), 0);
    ASSERT_EQ(fText->WriteLine("first"), 0);
    ASSERT_EQ(fText->WriteString("cell\t"), 0);
    ASSERT_EQ(fText->WriteString("Z\xFCrich \x80"), 0);  // cp1252 bytes pass as they stand
    ASSERT_EQ(fText->WriteEndOfLine(), 0);
    ASSERT_EQ(fText->WriteLine(""), 0);
    // A wide write before BeginUnicode is refused and adds no bytes, as the expected file content
    // confirms.
    EXPECT_NE(fText->WriteStringUnicode("wide before the switch"), 0);
    ASSERT_EQ(fText->Close(), 0);
    // WriteLine appends CR LF, WriteString appends nothing, WriteEndOfLine adds the end alone, and
    // an empty WriteLine gives a bare CR LF.
    EXPECT_EQ(ReadFileBytes(fPath), "first\r\ncell\tZ\xFCrich \x80\r\n\r\n");
    EXPECT_EQ(KorvaneSim::GetFileState().textFileModes, std::vector<int32_t>{1});
    EXPECT_EQ(ReadLines(), (std::vector<std::string>{"first", "cell\tZ\xFCrich \x80", ""}));

    // LF alone ends a line too, and a last line without an end is still a line.
    ASSERT_TRUE(WriteFileBytes(fPath, "a\nb\r\n\r\nlast"));
    EXPECT_EQ(ReadLines(), (std::vector<std::string>{"a", "b", "", "last"}));
    ASSERT_TRUE(WriteFileBytes(fPath, ""));
    EXPECT_EQ(ReadLines(), std::vector<std::string>{});
    // A CR alone ends a line as the old Mac files end them; CR LF is one end, LF CR two.
    ASSERT_TRUE(WriteFileBytes(fPath, "a\rb\r\rc\r\nd\n\re\r"));
    // Trace: a (CR), b (CR), empty (second CR), c (CR LF as one end), d (LF), empty (the CR after
    // LF ends a new line), e (final CR). That makes seven lines, with no empty line after the last
    // CR.
    EXPECT_EQ(ReadLines(), (std::vector<std::string>{"a", "b", "", "c", "d", "", "e"}));
}

TEST_F(SimTextLinesTest, WideLinesAreUTF16AfterOneByteOrderMark) {
    const std::u16string texts[] = {u"Z\u00FCrich \u20AC", u"\u65E5\u672C\u8A9E \U0001F600", u""};
    ASSERT_EQ(fText->Open(fFile.Get()), 0);
    ASSERT_EQ(fText->SetMode(1), 0);
    ASSERT_EQ(fText->BeginUnicode(), 0);
    ASSERT_EQ(fText->BeginUnicode(), 0);
    for (const std::u16string& text : texts) ASSERT_EQ(fText->WriteLineUnicode(TXString(text.c_str())), 0);
    ASSERT_EQ(fText->Close(), 0);

    const std::string bytes = ReadFileBytes(fPath);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(bytes.substr(2, 2), "\xFF\xFE");  // one mark only
    // Python reads the file as UTF-16 (the mark tells the byte order) and sees CR LF line ends.
    const ChildProcessResult python = RunChildProcess(
        {"python3", "-c",
         "import sys; t = open(sys.argv[1], 'rb').read().decode('utf-16'); print(ascii(t))", fPath});
    ASSERT_EQ(python.exitCode, 0) << python.output;
    // Python's ascii() form shows each of the three lines ended by CR LF, the last line being
    // empty.
    EXPECT_EQ(python.output, "'Z\\xfcrich \\u20ac\\r\\n\\u65e5\\u672c\\u8a9e \\U0001f600\\r\\n\\r\\n'\n");

    KCOMPtr<Korvane::ITextFile> reader(Korvane::IID_TextFile);
    ASSERT_EQ(reader->OpenRead(fFile.Get(), 0), 0);
    TXString line;
    for (const std::u16string& text : texts) {
        ASSERT_EQ(reader->ReadLine(line), 0);
        EXPECT_EQ(std::u16string(line.GetWideString()), text);
    }
    // A fourth read fails at end of file, so the final CR LF adds no extra empty line.
    EXPECT_NE(reader->ReadLine(line), 0);
    reader->Close();

    // Wide lines end at CR LF, LF or a CR alone too.
    ASSERT_TRUE(WriteFileBytes(fPath, std::string("\xFF\xFE" "a\0\r\0b\0\n\0\r\0\r\0\n\0c\0", 18)));
    ASSERT_EQ(reader->OpenRead(fFile.Get(), 0), 0);
    for (const std::u16string text : {u"a", u"b", u"", u"", u"c"}) {
        ASSERT_EQ(reader->ReadLine(line), 0);
        EXPECT_EQ(std::u16string(line.GetWideString()), text);
    }
    EXPECT_NE(reader->ReadLine(line), 0);
    reader->Close();
}

TEST_F(SimTextLinesTest, OpenIsRefusedWithoutWriteBitsAndAnUnclosedOrFailedFileKeepsTheOldBytes) {
    ASSERT_TRUE(WriteFileBytes(fPath, "old"));
    ASSERT_EQ(::chmod(fPath.c_str(), 0444), 0);
    // The mode-0444 file is refused even for root, so the check rests on the permission bits
    // rather than on a failed write.
    EXPECT_NE(fText->Open(fFile.Get()), 0);  // also as root
    // After the refused open, a write fails too.
    EXPECT_NE(fText->WriteLine("x"), 0);
    ASSERT_EQ(::chmod(fPath.c_str(), 0644), 0);

    {
        KCOMPtr<Korvane::ITextFile> text(Korvane::IID_TextFile);
        ASSERT_EQ(text->Open(fFile.Get()), 0);
        ASSERT_EQ(text->WriteLine("new"), 0);
    }  // released unclosed
    // The writer released without Close leaves the file as it was, so written lines reach out.txt
    // only on Close.
    EXPECT_EQ(ReadFileBytes(fPath), "old");

    ASSERT_EQ(fText->Open(fFile.Get()), 0);
    ASSERT_EQ(fText->WriteLine("one"), 0);
    KorvaneSim::FailNthFileWrite(2);  // the line's end
    EXPECT_NE(fText->WriteLine("two"), 0);
    // After the failed write, Close reports failure as well and the file keeps "old".
    EXPECT_NE(fText->Close(), 0);
    EXPECT_EQ(ReadFileBytes(fPath), "old");
    size_t files = 0;
    // Only out.txt is left in the folder, so the failed write leaves no other file behind.
    for (auto& entry : std::filesystem::directory_iterator(fFolder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

}  // namespace
