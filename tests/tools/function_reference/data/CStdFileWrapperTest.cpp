// The line-gathering text file writer.
#include <gtest/gtest.h>


#include <algorithm>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "CpuTime.h"
#include "ReferenceTestSupport.h"
#include "SimResources.h"
#include "tools/function_reference/data/CStdFileWrapper.h"

namespace {

using DVFR::Data::CStdFileWrapper;
using namespace ReferenceTesting;

class StdFileWrapperTest : public ReferenceFixture {};

TEST_F(StdFileWrapperTest, LinesAreBuiltPiecewise) {
    struct Case {
        void (*build)(CStdFileWrapper&);
        const char* bytes;
    };
    const Case cases[] = {
        {[](CStdFileWrapper& f) { f.Write("a"), f.Write("b"), f.WriteLine("c"); }, "abc\r\n"},
        {[](CStdFileWrapper& f) { f.WriteLine("x"), f.EndLine(), f.EndLine(); }, "x\r\n\r\n\r\n"},
        {[](CStdFileWrapper& f) { f.EndLine(); }, "\r\n"},
        {[](CStdFileWrapper& f) { f.Write("open"), f.EndLine(), f.WriteLines({"1", "", "3"}); }, "open\r\n1\r\n\r\n3\r\n"},
        {[](CStdFileWrapper&) {}, ""},
    };
    const std::string path = InFolder("out.txt");
    for (const Case& c : cases) {
        CStdFileWrapper file;
        c.build(file);  // lines may be gathered before the file is open
        ASSERT_EQ(file.Open(FileAt(path).Detach(), 0), 0);
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(file.GetLines().empty());
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
}

TEST_F(StdFileWrapperTest, ManyLinesKeepTheirOrderAndPieces) {
    // Thousands of lines, far more bytes than one write takes, every 256th built in pieces and
    // some empty: however the wrapper keeps its lines, their order and their pieces reach the
    // file and come back from GetLines.
    CStdFileWrapper file;
    std::string expected;
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        const std::string number = std::to_string(i) + std::string(static_cast<size_t>(i % 131), '.');
        if (i % 256 == 255) {
            file.Write(number.c_str());
            file.Write("-");
            file.WriteLine("end");
            lines.push_back(number + "-end");
        } else if (i % 97 == 0) {
            file.EndLine();
            lines.emplace_back();
        } else {
            file.WriteLine(number.c_str());
            lines.push_back(number);
        }
        expected += lines.back() + "\r\n";
    }
    file.Write("last");
    lines.push_back("last");
    expected += "last\r\n";
    ASSERT_GT(expected.size(), 3u * 64 * 1024);
    // Gathered as texts, then, once the file is open, as the narrow file's bytes.
    const std::string path = InFolder("many.txt");
    for (int round = 0; round < 2; ++round) {
        const std::vector<TXString> gathered = file.GetLines();
        ASSERT_EQ(gathered.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(UTF8(gathered[i]), lines[i]) << i;
        if (round == 0) {
            ASSERT_EQ(file.Open(FileAt(path).Detach(), 0), 0);
        }
    }
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(StdFileWrapperTest, LinesLongerThanABlockStayWhole) {
    // A whole file as one line (as the wiki export writes it), a line grown piece by piece past a
    // block's room, and short lines around them, opened before and after the gathering.
    const std::string huge(150000, 'h');
    std::string grown;
    for (int i = 0; i < 15; ++i) grown += std::string(7000, static_cast<char>('a' + i));
    for (const bool openFirst : {true, false}) {
        const std::string path = InFolder(openFirst ? "long-open.txt" : "long-later.txt");
        CStdFileWrapper file;
        if (openFirst) {
            ASSERT_EQ(file.Open(FileAt(path).Detach(), 0), 0);
        }
        file.WriteLine("first");
        file.WriteLine(huge.c_str());
        for (int i = 0; i < 15; ++i) file.Write(grown.substr(static_cast<size_t>(i) * 7000, 7000).c_str());
        file.EndLine();
        file.WriteLine("last");
        const std::vector<TXString> lines = file.GetLines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(UTF8(lines[1]), huge);
        EXPECT_EQ(UTF8(lines[2]), grown);
        EXPECT_EQ(UTF8(lines[3]), "last");
        if (!openFirst) {
            ASSERT_EQ(file.Open(FileAt(path).Detach(), 0), 0);
        }
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(ReadFileBytes(path), "first\r\n" + huge + "\r\n" + grown + "\r\nlast\r\n");
    }
}

// A line written in many pieces, into a narrow and a wide file: ten times the pieces cost about
// ten times the work (thread CPU time, the best of three), where a line that copied itself at
// each piece cost a hundred times.
TEST_F(StdFileWrapperTest, ALineOfManyPiecesCostsWorkInProportion) {
    const TXString piece("0123456789");
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const size_t small = 5000;
        double seconds[2] = {1e9, 1e9};
        for (int run = 0; run < 3; ++run) {
            for (int size = 0; size < 2; ++size) {
                const size_t pieces = size == 0 ? small : 10 * small;
                CStdFileWrapper file;
                const std::string path = InFolder("pieces.txt");
                ASSERT_EQ(file.Open(FileAt(path).Detach(), mode), 0);
                const double start = ThreadCpuSeconds();
                for (size_t i = 0; i < pieces; ++i) file.Write(piece);
                file.EndLine();
                seconds[size] = std::min(seconds[size], ThreadCpuSeconds() - start);
                const std::vector<TXString> lines = file.GetLines();
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0].GetLength(), 10 * pieces);
                ASSERT_TRUE(file.Close());
            }
        }
        EXPECT_LT(seconds[1], 30 * std::max(seconds[0], 0.002)) << seconds[0] << " s, then " << seconds[1] << " s";
    }
}

TEST_F(StdFileWrapperTest, DestroyedWithoutCloseLeavesTheTarget) {
    const std::string path = InFolder("kept.txt");
    WriteFileBytes(path, "old bytes");
    {
        CStdFileWrapper file;
        ASSERT_EQ(file.Open(FileAt(path).Detach(), 1), 0);
        file.WriteLine("new");
    }
    EXPECT_EQ(ReadFileBytes(path), "old bytes");
}

TEST_F(StdFileWrapperTest, WideFileReadsBackAsAStringsFile) {
    const std::string path = InFolder("Help.kvstrings");
    CStdFileWrapper file;
    ASSERT_EQ(file.Open(FileAt(path).Detach(), 1), 0);
    file.WriteLine("// generated");
    file.EndLine();
    file.WriteLine("\"CreatePolygon\" = \"Creates a polygon: \\\"p\\\" \\\\ 100\xB0 and 5\x80.\";");
    file.WriteLine(FromUTF8("\"Japanese\" = \"図形\";"));
    ASSERT_TRUE(file.Close());
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const auto parsed = KorvaneSim::ParseStringsFile(bytes);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->badLines.empty());
    EXPECT_EQ(parsed->entries.at(u"CreatePolygon"), u"Creates a polygon: \"p\" \\ 100° and 5€.");
    EXPECT_EQ(parsed->entries.at(u"Japanese"), u"図形");
}

TEST_F(StdFileWrapperTest, ManyWideLinesReachTheFileInOrderAsUTF16) {
    // Far more units than one write takes: narrow, UTF-16 and empty lines, lines given as units,
    // and an open line at the end, each as its UTF-16 and CR LF after the byte-order mark.
    CStdFileWrapper file;
    std::u16string expected = u"\uFEFF";
    for (int i = 0; i < 12000; ++i) {
        const std::string number = std::to_string(i);
        const std::u16string wideNumber(number.begin(), number.end());
        if (i % 5 == 0) {
            file.WriteLine(FromUTF8("図形 " + number));
            expected += u"図形 " + wideNumber;
        } else if (i % 5 == 1) {
            file.WriteLine((u"𠮷 " + wideNumber).c_str(), kEncodingFromWide);
            expected += u"𠮷 " + wideNumber;
        } else if (i % 5 == 2) {
            file.EndLine();
        } else {
            file.WriteLine(("caf\xE9 " + number).c_str());
            expected += u"café " + wideNumber;
        }
        expected += u"\r\n";
    }
    file.Write("open");
    expected += u"open\r\n";
    const std::string path = InFolder("many.kvstrings");
    ASSERT_EQ(file.Open(FileAt(path).Detach(), 1), 0);
    ASSERT_TRUE(file.Close());
    std::string bytes;
    for (char16_t unit : expected) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

// Close with the host partition refusing its N-th block, for every N Close asks for: files of
// several blocks, narrow ones with blocks of other lengths and of the same length, and a wide one.
// Close answers true and the file holds every line, or false and the target keeps its bytes.
TEST_F(StdFileWrapperTest, ARefusedBlockInCloseLeavesTheTargetOldOrWhole) {
    struct Case {
        uint8_t mode;
        size_t lineLength;
    };
    KVMM::Partition* partition = Host().MainPartition();
    for (const Case& c : {Case{0, 70}, Case{0, 1022}, Case{1, 90}}) {
        const std::string path = InFolder("swept.txt");
        const auto fill = [&](CStdFileWrapper& file) {
            // Lines of 1022 bytes and CR LF make blocks of the same length; lines of other
            // lengths make later blocks longer than earlier ones.
            for (int i = 0; i < 200000 / static_cast<int>(c.lineLength); ++i) {
                std::string line = std::to_string(i) + std::string(c.lineLength, static_cast<char>('a' + i % 26));
                line.resize(c.lineLength == 1022 ? c.lineLength : c.lineLength + i % 61);
                if (c.mode == 1 && i % 3 == 0) file.WriteLine(FromUTF8(line + "\xE5\x9B\xB3"));
                else file.WriteLine(line.c_str());
            }
        };
        CStdFileWrapper whole;
        fill(whole);
        ASSERT_EQ(whole.Open(FileAt(path).Detach(), c.mode), 0);
        ASSERT_TRUE(whole.Close());
        const std::string expected = ReadFileBytes(path);
        size_t refused = 0;
        SweepAllocationFailures([&](uint64_t n) {
            WriteFileBytes(path, "old");
            const size_t liveBefore = partition->LiveBlocks();
            bool closed = false, reached = false;
            {
                CStdFileWrapper file;
                fill(file);
                EXPECT_EQ(file.Open(FileAt(path).Detach(), c.mode), 0);
                const uint64_t start = partition->AllocationCount();
                partition->FailNthAllocation(n);
                closed = file.Close();
                reached = partition->AllocationCount() >= start + n;
                partition->FailNthAllocation(0);
            }
            refused += !closed;
            EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "refusal " << n;
            EXPECT_EQ(ReadFileBytes(path), closed ? expected : "old") << "mode " << int(c.mode) << " refusal " << n;
            return reached;
        });
        EXPECT_GT(refused, 0u) << int(c.mode);
    }
}

TEST_F(StdFileWrapperTest, WithoutTheHostsTextFileNothingOpens) {
    Host().WithdrawInterface(Korvane::IID_TextFile);
    CStdFileWrapper file;
    EXPECT_NE(file.Open(FileAt(InFolder("x.txt")).Detach(), 0), 0);
    file.WriteLine("x");
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(std::filesystem::exists(InFolder("x.txt")));
}

}  // namespace
