/*
 * Checks CUUID's conversions between braced text, raw bytes, four 32-bit numbers and the Windows
 * GUID layout, its short text over a caller-supplied alphabet, and the identifiers it creates by
 * default. Malformed text is expected to produce a new identifier rather than an error, so those
 * tests compare two parses of the same text. The last test writes generated identifiers to a
 * temporary file and has a Python script check their version. A fixed line that the script rejects
 * is appended, to show that the script can fail.
 */
#include "foundation/tools/CUUID.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TestFiles.h"
#include "HostFixture.h"

using KVFC::Tools::CUUID;

namespace {

class CUUIDTest : public HostFixture {};

std::string Text(const TXString& text) { return text.GetCharPtr(); }

// Renders all 16 bytes as 32 lowercase hex digits; digits has room for two characters plus
// snprintf's terminator.
std::string BytesHex(const CUUID& id) {
    uint8_t bytes[16];
    id.GetBytes(bytes, 16);
    std::string out;
    char digits[3];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        out += digits;
    }
    return out;
}

TEST_F(CUUIDTest, ParsesTheBracedFormInEitherCase) {
    const CUUID id(TXString("{00112233-4455-6677-8899-aabbccddeeff}"));
    EXPECT_EQ(BytesHex(id), "00112233445566778899aabbccddeeff");
    // Output is uppercase whatever the input case, and ToString(false) drops the braces.
    EXPECT_EQ(Text(id.ToString()), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(Text(id.ToString(false)), "00112233-4455-6677-8899-AABBCCDDEEFF");
    Win::GUID guid{};
    id.GetGUID(guid);
    // Data1, Data2 and Data3 take the first 4, 2 and 2 bytes in text order, and Data4 takes the
    // last 8 as they stand.
    EXPECT_EQ(guid.Data1, 0x00112233u);
    EXPECT_EQ(guid.Data2, 0x4455);
    EXPECT_EQ(guid.Data3, 0x6677);
    EXPECT_EQ(guid.Data4[0], 0x88);
    EXPECT_EQ(guid.Data4[7], 0xFF);
    EXPECT_EQ(CUUID(guid), id);
    // Characters other than digits count 0; the positions are all that is checked.
    EXPECT_EQ(Text(CUUID(TXString("{zz112233-4455-6677-8899-aabbccddeeff}")).ToString()),
              "{00112233-4455-6677-8899-AABBCCDDEEFF}");
}

TEST_F(CUUIDTest, MalformedTextsGiveFreshIdentifiers) {
    // The five texts are: no braces, a dash moved to the end, no closing brace, empty text, and an
    // underscore in place of a dash.
    const char* const texts[] = {"00112233-4455-6677-8899-aabbccddeeff", "{00112233-4455-6677-8899aabbccddeeff0}",
                                 "{00112233-4455-6677-8899-aabbccddeeff", "", "{00112233_4455-6677-8899-aabbccddeeff}"};
    std::set<std::string> seen;
    for (const char* text : texts) {
        const CUUID a{TXString(text)};
        const CUUID b{TXString(text)};
        // Two parses of the same bad text differ, so the fallback makes a new identifier each time
        // rather than a fixed value.
        EXPECT_NE(a, b) << text;
        seen.insert(Text(a.ToString()));
    }
    // Five distinct texts from five cases show that no two fallbacks coincide.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CUUIDTest, NumbersBytesAndGUIDConvertBothWays) {
    const Win::GUID guid{0xB4B088B1, 0x3793, 0x11DB, {0x9C, 0x35, 0x00, 0x50, 0x8D, 0x5E, 0x98, 0x51}};
    const CUUID id(guid);
    EXPECT_EQ(Text(id.ToString()), "{B4B088B1-3793-11DB-9C35-00508D5E9851}");
    Win::GUID back{};
    id.GetGUID(back);
    EXPECT_EQ(std::memcmp(&back, &guid, sizeof guid), 0);

    const CUUID numbers(0x04030201u, 0x08070605u, 0x0C0B0A09u, 0x100F0E0Du);
    // Each number is laid out least significant byte first: 0x04030201 gives bytes 01 02 03 04.
    EXPECT_EQ(BytesHex(numbers), "0102030405060708090a0b0c0d0e0f10");
    Uint32 a, b, c, d;
    numbers.GetUint32s(a, b, c, d);
    EXPECT_EQ(CUUID(a, b, c, d), numbers);

    const uint8_t four[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    // Fewer than 16 bytes fill the front, and the rest is zero.
    EXPECT_EQ(BytesHex(CUUID(four, 4)), "deadbeef000000000000000000000000");
    uint8_t wide[20];
    std::memset(wide, 0xAA, sizeof wide);
    // Asking for 20 bytes writes the 16 identifier bytes and zeroes the 4 beyond them, overwriting
    // the 0xAA fill.
    numbers.GetBytes(wide, 20);
    EXPECT_EQ(wide[15], 0x10);
    EXPECT_EQ(wide[19], 0);
    EXPECT_EQ(Text(CUUID::HexByte(0x0A)), "0A");
    EXPECT_EQ(CUUID::HexDigitValue('f'), 15);
    // A character that is not a hex digit counts as 0, the same rule the parser applies.
    EXPECT_EQ(CUUID::HexDigitValue('g'), 0);
}

TEST_F(CUUIDTest, ShortTextOverAnAlphabet) {
    const CUUID id(1u, 0xFFFFFFFFu, 61u, 0u);
    // Each 32-bit number becomes six digits, least significant first. 1 gives 1 followed by five
    // zeros, and 61 gives the alphabet's last character. For 4294967295, the remainder mod 62 is
    // 3, which is written first, and the top digit is 4 (4294967295 / 62^5 = 4.69), which is
    // written last.
    EXPECT_EQ(Text(id.ToShortString("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
              "100000" "3CFfg4" "z00000" "000000");
    EXPECT_EQ(Text(id.ToShortString("")), "");
    // With two characters, only the low six bits of each number survive: 61 is 111101 in binary,
    // written low bit first as b a b b b b.
    EXPECT_EQ(Text(id.ToShortString("ab")), "baaaaa" "bbbbbb" "babbbb" "aaaaaa");
}

TEST_F(CUUIDTest, NewIdentifiersAreTimeBasedAndAgreeWithPythonsUuid) {
    const std::filesystem::path folder = MakeTemporaryFolder("uuid");
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "ids.txt").string();
    std::ofstream out(path);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const CUUID id;
        Win::GUID guid{};
        id.GetGUID(guid);
        char fields[64];
        std::snprintf(fields, sizeof fields, " %08X %04X %04X", unsigned(guid.Data1), unsigned(guid.Data2),
                      unsigned(guid.Data3));
        // Each line holds the braced text, the bytes in hex, then Data1, Data2 and Data3 in hex.
        out << Text(id.ToString()) << " " << BytesHex(id) << fields << "\n";
        seen.insert(Text(id.ToString()));
    }
    out << "{00112233-4455-6677-8899-AABBCCDDEEFF} 00112233445566778899aabbccddeeff 00112233 4455 6677\n";
    out.close();
    // Fifty identifiers made in quick succession are all distinct.
    EXPECT_EQ(seen.size(), 50u);
    // The fixed line comes after the 50 generated ones, so a non-zero exit here shows the script
    // does reject a line.
    EXPECT_NE(RunTool({"python3", SourcePath("tests/foundation/tools/uuid_check.py"), path}), 0)
        << "the fixed line is not version 1";
    // Without the fixed line every identifier is a version 1 one.
    std::ofstream trimmed(path + ".v1");
    std::ifstream in(path);
    std::string line;
    // Copies only the first 50 lines, which are the generated identifiers.
    for (int i = 0; i < 50 && std::getline(in, line); ++i) trimmed << line << "\n";
    trimmed.close();
    EXPECT_EQ(RunTool({"python3", SourcePath("tests/foundation/tools/uuid_check.py"), path + ".v1"}), 0);
    // With --any-version, the script accepts the whole file, the fixed line included.
    EXPECT_EQ(RunTool({"python3", SourcePath("tests/foundation/tools/uuid_check.py"), "--any-version", path}), 0);
}

}  // namespace
