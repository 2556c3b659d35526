// The host's file of typed items at the edges of every kind, and the freezer's comparisons of
// single items: tolerance, case, booleans, colours, counts and items that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <cstring>
#include <limits>
#include <string>

#include "DocumentFreezerTestSupport.h"
#include "HostFixture.h"
#include "foundation/tools/DocumentFreezer/CPrimitive.h"
#include "korvane/ITextFile.h"

using KVFC::Tools::DocumentFreezer::CPrimitive;
namespace Items = KVFC::Tools::DocumentFreezer::Items;

namespace {

// Every test gets a fresh temporary folder and one file path, items.frz. An empty folder fails
// SetUp, which stops the test before its body.
class FreezerItemsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("freezer-items");
        ASSERT_FALSE(fFolder.empty());
        fPath = fFolder + "/items.frz";
    }
    // A file being written; closed by Written().
    KCOMPtr<Korvane::ITextFile> Writer() {
        // Open starts the file for writing. The writer must be closed explicitly, or the write is
        // discarded (see ReleasedWithoutCloseAWrittenFileIsDiscarded).
        KCOMPtr<Korvane::ITextFile> file(Korvane::IID_TextFile);
        KCOMPtr<Korvane::IFileIdentifier> id = FileIdentifier(fPath);
        EXPECT_EQ(file->Open(id.Get()), 0);
        return file;
    }
    KCOMPtr<Korvane::ITextFile> Reader() {
        // OpenRead opens the same path for reading, from the start of the file.
        KCOMPtr<Korvane::ITextFile> file(Korvane::IID_TextFile);
        KCOMPtr<Korvane::IFileIdentifier> id = FileIdentifier(fPath);
        EXPECT_EQ(file->OpenRead(id.Get(), 0), 0);
        return file;
    }
    KCOMPtr<Korvane::ITextFile> ReaderOf(const std::string& bytes) {
        // Overwrites the shared path with the given bytes first, so each call replaces the
        // previous file's content.
        EXPECT_TRUE(WriteFileBytes(fPath, bytes));
        return Reader();
    }

    std::string fFolder;
    std::string fPath;
};

uint64_t Bits(double value) {
    // Comparing bit patterns tells 0.0 from -0.0 and keeps NaN payloads distinct, which operator==
    // on doubles cannot do.
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return bits;
}

// Builds doubles with exact bit patterns, including NaNs that carry a payload.
double FromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

TEST_F(FreezerItemsTest, EveryKindReadsBackBitForBitAtItsEdges) {
    // The texts cover the empty string, line ends, backslashes, a tab, control bytes, non-ASCII
    // ANSI bytes and a 300-character string.
    const std::vector<std::string> texts = {
        "", "plain", "line\nends\r\n", "back\\slash\\\\", "tab\there", std::string("\x01\x02\x1f\x7f", 4),
        "caf\xE9 \xFC\xDF \x80",  // non-ASCII characters of the ANSI code page
        std::string(300, 'x')};
    const std::vector<double> reals = {0.0, -0.0, std::numeric_limits<double>::denorm_min(), 1e100, -1e100,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(), FromBits(0x7FF8000000000001ull),
                                       FromBits(0xFFF0000000000ABCull), 0.1, -2.2250738585072014e-308};
    {
        KCOMPtr<Korvane::ITextFile> out = Writer();
        // The length is passed explicitly so that every byte of each text is written.
        for (const std::string& text : texts) ASSERT_TRUE(Items::WriteText(out.Get(), TXString(text.c_str(), text.size())));
        for (uint8_t b : {0, 1, 255}) ASSERT_TRUE(Items::WriteByte(out.Get(), b));
        for (int16_t s : {int16_t(INT16_MIN), int16_t(-1), int16_t(0), int16_t(INT16_MAX)}) ASSERT_TRUE(Items::WriteShort(out.Get(), s));
        for (int32_t i : {INT32_MIN, -1, 0, INT32_MAX}) ASSERT_TRUE(Items::WriteInt(out.Get(), i));
        for (uint64_t c : {uint64_t(0), uint64_t(1), ~uint64_t(0)}) ASSERT_TRUE(Items::WriteCount(out.Get(), c));
        for (double r : reals) ASSERT_TRUE(Items::WriteReal(out.Get(), r));
        // Close is what keeps the written file; the enclosing block ends before reading starts.
        ASSERT_EQ(out->Close(), 0);
    }
    KCOMPtr<Korvane::ITextFile> in = Reader();
    for (const std::string& text : texts) {
        // Every output starts with a preset value so that a successful read is seen to overwrite
        // it.
        TXString read("preset");
        ASSERT_TRUE(Items::ReadText(in.Get(), read));
        // The string's own (ANSI) bytes round trip.
        EXPECT_EQ(std::string(read.GetCharPtr(), read.GetLength()), text);
    }
    for (uint8_t b : {0, 1, 255}) {
        uint8_t read = 7;
        ASSERT_TRUE(Items::ReadByte(in.Get(), read));
        EXPECT_EQ(read, b);
    }
    for (int16_t s : {int16_t(INT16_MIN), int16_t(-1), int16_t(0), int16_t(INT16_MAX)}) {
        int16_t read = 7;
        ASSERT_TRUE(Items::ReadShort(in.Get(), read));
        EXPECT_EQ(read, s);
    }
    for (int32_t i : {INT32_MIN, -1, 0, INT32_MAX}) {
        int32_t read = 7;
        ASSERT_TRUE(Items::ReadInt(in.Get(), read));
        EXPECT_EQ(read, i);
    }
    for (uint64_t c : {uint64_t(0), uint64_t(1), ~uint64_t(0)}) {
        uint64_t read = 7;
        ASSERT_TRUE(Items::ReadCount(in.Get(), read));
        EXPECT_EQ(read, c);
    }
    for (double r : reals) {
        double read = 7;
        ASSERT_TRUE(Items::ReadReal(in.Get(), read));
        EXPECT_EQ(Bits(read), Bits(r));
    }
    // Reading past the last item fails and leaves the output untouched.
    TXString after("kept");
    EXPECT_FALSE(Items::ReadText(in.Get(), after)) << "the end of the file";
    EXPECT_STREQ(after.GetCharPtr(), "kept");
    // The reader is released before the raw bytes are read back.
    in.Release();
    const std::string bytes = ReadFileBytes(fPath);
    EXPECT_NE(bytes.find("T line\\nends\\r\\n\n"), std::string::npos);
    EXPECT_NE(bytes.find("T back\\\\slash\\\\\\\\\n"), std::string::npos);
    EXPECT_NE(bytes.find("T \\u0001\\u0002\\u001F\x7F\n"), std::string::npos);
    // The ANSI byte \xE9 is stored as the UTF-8 pair C3 A9.
    EXPECT_NE(bytes.find("T caf\xC3\xA9"), std::string::npos) << "UTF-8 in the file";
    // A real is written as 16 upper-case hex digits of its bits followed by a decimal form; NaN is
    // written as "nan" and negative zero as "-0".
    EXPECT_NE(bytes.find("R 7FF8000000000001 nan\n"), std::string::npos);
    EXPECT_NE(bytes.find("R 8000000000000000 -0\n"), std::string::npos);
    EXPECT_NE(bytes.find("C 18446744073709551615\n"), std::string::npos);
}

TEST_F(FreezerItemsTest, AReadOfAnotherKindOrAMalformedLineConsumesNothing) {
    const struct {
        const char* bytes;
        const char* what;
    } cases[] = {
        {"B 256\n", "a byte out of range"}, {"S 32768\n", "a short out of range"},
        {"I 2147483648\n", "an int out of range"}, {"C -1\n", "a negative count"},
        {"C 18446744073709551616\n", "a count out of range"}, {"R 3FF000000000000 1\n", "15 hex digits"},
        {"R 3ff0000000000000 1\n", "lower-case hex"}, {"R 3FF0000000000000\n", "no decimal form"},
        {"T a\\qb\n", "an unknown escape"}, {"T \\u0041\n", "an escape of a printable byte"},
        {"T a\tb\n", "a raw control byte"}, {"T \xC3(\n", "not UTF-8"}, {"I 5", "no line end"},
        {"I5\n", "no blank"}, {"X 5\n", "an unknown kind"}, {"I +5\n", "a plus sign"}, {"\n", "an empty line"},
    };
    for (const auto& c : cases) {
        // "T next" follows every bad line. If any failed read moved past the bad line, the final
        // ReadText would read "T next" and succeed, making anyRead true.
        KCOMPtr<Korvane::ITextFile> in = ReaderOf(std::string(c.bytes) + "T next\n");
        TXString text("preset");
        uint8_t b = 9;
        int16_t s = 9;
        int32_t i = 9;
        uint64_t n = 9;
        double r = 9;
        // The || stops at the first read that succeeds, so every read kind runs only while all of
        // them fail.
        const bool anyRead = Items::ReadByte(in.Get(), b) || Items::ReadShort(in.Get(), s) ||
                             Items::ReadInt(in.Get(), i) || Items::ReadCount(in.Get(), n) ||
                             Items::ReadReal(in.Get(), r) || Items::ReadText(in.Get(), text);
        EXPECT_FALSE(anyRead) << c.what;
        EXPECT_TRUE(b == 9 && s == 9 && i == 9 && n == 9 && r == 9) << c.what << ": outputs stay as preset";
        EXPECT_STREQ(text.GetCharPtr(), "preset") << c.what;
    }
    // A real read needs room for eight bytes and answers eight.
    KCOMPtr<Korvane::ITextFile> in = ReaderOf("R 3FF0000000000000 1\n");
    double value = 0;
    // size is both in and out. A buffer of 4 is refused, while 16 is accepted and set to the 8
    // bytes written.
    uint64_t size = 4;
    EXPECT_NE(in->ReadReal(&size, &value), 0);
    size = 16;
    EXPECT_EQ(in->ReadReal(&size, &value), 0);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(value, 1.0);
}

TEST_F(FreezerItemsTest, ReleasedWithoutCloseAWrittenFileIsDiscarded) {
    // Content written earlier must survive a writer that is released without Close.
    ASSERT_TRUE(WriteFileBytes(fPath, "I 0\n"));
    {
        KCOMPtr<Korvane::ITextFile> out = Writer();
        ASSERT_TRUE(Items::WriteInt(out.Get(), 5));
    }
    EXPECT_EQ(ReadFileBytes(fPath), "I 0\n");
    KCOMPtr<Korvane::ITextFile> out = Writer();
    // Once OpenRead fails with no identifier, the object has no open file, so the write that
    // follows fails too.
    EXPECT_NE(out->OpenRead(nullptr, 0), 0) << "no file identifier";
    EXPECT_FALSE(Items::WriteInt(out.Get(), 1)) << "nothing open";
}

// Comparisons of one item against an expected value.
struct Comparison {
    // file holds the raw lines the comparison reads.
    const char* file;
    std::function<bool(Korvane::ITextFile*, KVFC::Tools::IDocumentFreezerAsserter*)> compare;
    bool matches;
    const char* message;  // the one failure, when it does not match
};

TEST_F(FreezerItemsTest, ComparisonsOfSingleItems) {
    const char* unit = "KVFC\\Tools\\DocumentFreezer\\Primitive";
    using A = KVFC::Tools::IDocumentFreezerAsserter;
    auto real = [unit](double expected) {
        return [unit, expected](Korvane::ITextFile* f, A* a) { return CPrimitive::AssertReal(f, expected, "r", a, unit, 1); };
    };
    // Formats a real line the way the writer does: 16 upper-case hex digits, then %.17g.
    auto realLine = [](double v) {
        char buffer[64];
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        std::snprintf(buffer, sizeof buffer, "R %016llX %.17g\n", static_cast<unsigned long long>(bits), v);
        return std::string(buffer);
    };
    const std::string r1e7 = realLine(1e-7), r2e6 = realLine(2e-6), r10005 = realLine(1000.0005),
                      r1002 = realLine(1000.002), rnan = realLine(std::nan("")), r0 = realLine(0.0);
    // For reals, differences of 1e-7 from 0 and 0.0005 from 1000 still match, while 2e-6 and 0.002
    // fail. NaN matches nothing, not even NaN. A byte of 2 is shown as TRUE but does not equal
    // true, and a short of -1 is shown as 65535. A colour needs three byte lines. An item of the
    // wrong kind gives "Unable to read", except for counts, which report their own message.
    const Comparison cases[] = {
        {r1e7.c_str(), real(0.0), true, ""},
        {r2e6.c_str(), real(0.0), false, "Unexpected value 0.000002 when it should be 0.000000 for variable 'r'"},
        {r10005.c_str(), real(1000.0), true, ""},
        {r1002.c_str(), real(1000.0), false,
         "Unexpected value 1000.002000 when it should be 1000.000000 for variable 'r'"},
        {rnan.c_str(), real(std::nan("")), false, "Unexpected value nan when it should be nan for variable 'r'"},
        {r0.c_str(), real(std::nan("")), false, "Unexpected value 0.000000 when it should be nan for variable 'r'"},
        {"B 2\n", [unit](auto f, A* a) { return CPrimitive::AssertBool(f, true, "flag", a, unit, 1); }, false,
         "Unexpected value TRUE when it should be TRUE for variable 'flag'"},
        {"B 0\n", [unit](auto f, A* a) { return CPrimitive::AssertBool(f, true, "flag", a, unit, 1); }, false,
         "Unexpected value FALSE when it should be TRUE for variable 'flag'"},
        {"B 200\n", [unit](auto f, A* a) { return CPrimitive::AssertByte(f, 7, "b", a, unit, 1); }, false,
         "Unexpected value 200 when it should be 7 for variable 'b'"},
        {"S -1\n", [unit](auto f, A* a) { return CPrimitive::AssertShort(f, 2, "s", a, unit, 1); }, false,
         "Unexpected value 65535 when it should be 2 for variable 's'"},
        {"I -5\n", [unit](auto f, A* a) { return CPrimitive::AssertInt(f, 5, "i", a, unit, 1); }, false,
         "Unexpected value -5 when it should be 5 for variable 'i'"},
        {"T WALLS\n", [unit](auto f, A* a) { return CPrimitive::AssertString(f, "Walls", "n", a, unit, 1); }, true, ""},
        {"T Wall\n", [unit](auto f, A* a) { return CPrimitive::AssertString(f, "Walls", "n", a, unit, 1); }, false,
         "Unexpected value 'Wall' when it should be 'Walls' for variable 'n'"},
        {"B 1\nB 2\nB 3\n",
         [unit](auto f, A* a) {
             KVFC::Tools::CRGBColor color;
             color.SetRGB(1, 2, 4);
             return CPrimitive::AssertColor(f, color, "c", a, unit, 1);
         },
         false, "Unexpected color (1,2,3) when it should be (1,2,4) for variable 'c'"},
        {"B 1\nB 2\n",
         [unit](auto f, A* a) { return CPrimitive::AssertColor(f, KVFC::Tools::CRGBColor(), "c", a, unit, 1); },
         false, "Unable to read value for variable 'c'"},
        {"T 5\n", [unit](auto f, A* a) { return CPrimitive::AssertInt(f, 5, "i", a, unit, 1); }, false,
         "Unable to read value for variable 'i'"},
        {"I 5\n", [unit](auto f, A* a) { return CPrimitive::AssertString(f, "5", "t", a, unit, 1); }, false,
         "Unable to read value for variable 't'"},
        {"C 3\n", [unit](auto f, A* a) { return CPrimitive::AssertCount(f, 2, "count differs", a, unit, 1); }, false,
         "count differs"},
        {"I 2\n", [unit](auto f, A* a) { return CPrimitive::AssertCount(f, 2, "count differs", a, unit, 1); }, false,
         "count differs"},
    };
    for (const Comparison& c : cases) {
        RecordingAsserter asserter;
        KCOMPtr<Korvane::ITextFile> in = ReaderOf(c.file);
        // Returns whether the item matched; every mismatch must add exactly one failure carrying
        // the given unit.
        EXPECT_EQ(c.compare(in.Get(), &asserter), c.matches) << c.file;
        if (c.matches) {
            EXPECT_TRUE(asserter.failures.empty()) << c.file;
        } else {
            ASSERT_EQ(asserter.failures.size(), 1u) << c.file;
            EXPECT_EQ(asserter.failures[0].message, c.message);
            EXPECT_EQ(asserter.failures[0].unit, unit);
        }
        // A fresh reader repeats each case without an asserter, and the answer must be the same.
        KCOMPtr<Korvane::ITextFile> again = ReaderOf(c.file);
        EXPECT_EQ(c.compare(again.Get(), nullptr), c.matches) << c.file << " without an asserter";
    }
}

TEST_F(FreezerItemsTest, TagsThatCannotBeReadFailSilently) {
    // A minimal subclass with trivial Freeze and Assert, so that AssertTag can be called on its
    // own.
    struct Primitive : CPrimitive {
        Primitive() : CPrimitive(nullptr) {}
        bool Freeze(Korvane::ITextFile*, int32_t) override { return true; }
        bool Assert(Korvane::ITextFile*, int32_t, KVFC::Tools::IDocumentFreezerAsserter*) override { return true; }
    } primitive;
    RecordingAsserter asserter;
    KCOMPtr<Korvane::ITextFile> in = ReaderOf("I 1\n");
    // A line that is not text fails without recording a failure.
    EXPECT_FALSE(primitive.AssertTag(in.Get(), "Gr:B", &asserter, "u", 1));
    EXPECT_TRUE(asserter.failures.empty());
    in = ReaderOf("T gr:b\n");
    // Tags are compared ignoring case, so "gr:b" matches "Gr:B".
    EXPECT_TRUE(primitive.AssertTag(in.Get(), "Gr:B", &asserter, "u", 1)) << "ignoring case";
    in = ReaderOf("T Ly:B\n");
    // A readable tag that differs records exactly one failure naming both tags.
    EXPECT_FALSE(primitive.AssertTag(in.Get(), "Gr:B", &asserter, "u", 1));
    ASSERT_EQ(asserter.failures.size(), 1u);
    EXPECT_EQ(asserter.failures[0].message, "Unexpected tag found 'Ly:B' while looking for 'Gr:B'");
}

}  // namespace
