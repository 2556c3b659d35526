/*
 * Tests KVVariant, a tagged value that holds integers, reals, booleans, byte text, wide text with
 * a word, or arrays of owned copies, and that converts between them through a decimal text form.
 * The tests run on HostFixture's simulated host, whose SimSDK block list counts live host blocks
 * and whose main partition counts allocations and can be made to fail them. Table tests pin each
 * constructor's and SetFromText's resulting tag, size and text. ExpectAllOrNothing fails every
 * allocation an operation makes, one at a time, to check that each operation either completes or
 * leaves the value as it was.
 */
#include "sdk/KVVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "SimSDK.h"
#include "sdk/TXString.h"

namespace {

// Builds the string from pointer and length rather than up to a zero byte, so expected texts with
// embedded zero bytes, such as padded short text, compare in full.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }
std::string Text(const KVVariant& v) { return Text(v.ToText()); }

// Narrowing keeps the low bits of the type's width, then widens to 32 bits with the sign for
// signed types: 0x1FF keeps 0xFF, which as int8_t is -1 and so becomes 0xFFFFFFFF.
static_assert(KVVariant::NarrowInteger<int8_t>(0x1FF) == 0xFFFFFFFFu);
static_assert(KVVariant::NarrowInteger<uint8_t>(0x1FF) == 0xFFu);
// 0x18000 keeps 0x8000, which is -32768 as int16_t and sign-extends to 0xFFFF8000; the unsigned
// type keeps 0x8000.
static_assert(KVVariant::NarrowInteger<int16_t>(0x18000) == 0xFFFF8000u);
static_assert(KVVariant::NarrowInteger<uint16_t>(0x18000) == 0x8000u);
// At 32 bits nothing is cut, so both signednesses give the bit pattern back unchanged.
static_assert(KVVariant::NarrowInteger<int32_t>(0x80000000u) == 0x80000000u);
static_assert(KVVariant::NarrowInteger<uint32_t>(0x80000000u) == 0x80000000u);

class KVVariantTest : public HostFixture {
protected:
    // The host's SDK object is the simulator here, and its block list gives the count of host
    // blocks still held.
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    size_t HostBlocks() { return SDK().blocks.size(); }
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }

    // Runs `op` on a fresh `make()` once with every host allocation it asks for failing in turn:
    // each failure must leave the value equal to what it was. Then once without failures, which
    // must give `expected`. Answers how many allocations the operation needed.
    int ExpectAllOrNothing(const std::function<KVVariant()>& make, const std::function<void(KVVariant&)>& op,
                           const KVVariant& expected) {
        // Allocation n is made to fail on pass n; once an operation makes fewer than n
        // allocations, nothing failed on that pass, so it is the clean run, and n - 1 is the count
        // it needs. For an operation needing one allocation, pass 1 fails it and pass 2 succeeds,
        // answering 1.
        for (int n = 1;; ++n) {
            KVVariant value = make();
            const KVVariant before = value;
            const uint64_t start = Partition()->AllocationCount();
            Partition()->FailNthAllocation(n);
            op(value);
            // Failure injection is switched off before the checks so that the comparisons and the
            // next make() allocate normally.
            Partition()->FailNthAllocation(0);
            if (Partition()->AllocationCount() - start < static_cast<uint64_t>(n)) {
                EXPECT_TRUE(value.Equals(expected)) << "without failures: " << Text(value);
                return n - 1;
            }
            EXPECT_TRUE(value.Equals(before)) << "allocation " << n << " failed";
            EXPECT_EQ(value.GetType(), before.GetType()) << "allocation " << n << " failed";
            EXPECT_EQ(value.GetElementCount(), before.GetElementCount()) << "allocation " << n << " failed";
        }
    }
};

// One constructor case: its label, the value built, and the tag, byte size and text form it must
// report.
struct Made {
    const char* what;
    KVVariant value;
    int32_t tag;
    uint64_t size;
    std::string text;
};

TEST_F(KVVariantTest, ConstructorsSetTagSizeAndTextForm) {
    const unsigned char pascal[] = {3, 'a', 'b', 'c'};
    const char16_t wide[] = u"hi";
    // The tags this table expects are 0 empty, 1 signed, 2 unsigned, 3 double, 4 float, 5 bool, 6
    // bytes, 7 wide text, 8 array, 9 uint64 and 10 for a uint16 made from its tag alone. A value
    // made from a tag alone has size 0; the byte constructor takes only the count given, and a
    // Str255 is copied as its characters padded with zeros to the asked size, or to 64 bytes
    // without one.
    const std::vector<Made> cases = {
        {"default", KVVariant(), 0, 0, ""},
        {"tag alone", KVVariant(KVVariant::kDouble), 3, 0, "0.000000"},
        {"int8", KVVariant(int8_t{-1}), 1, 1, "-1"},
        {"uint8", KVVariant(uint8_t{255}), 2, 1, "255"},
        {"int16", KVVariant(int16_t{-1}), 1, 2, "-1"},
        {"uint16", KVVariant(uint16_t{65535}), 2, 2, "65535"},
        {"int32", KVVariant(int32_t{-2147483647 - 1}), 1, 4, "-2147483648"},
        {"uint32", KVVariant(uint32_t{4294967295u}), 2, 4, "4294967295"},
        {"double", KVVariant(2.5), 3, 8, "2.500000"},
        {"float", KVVariant(0.25f), 4, 4, "0.250000"},
        {"bool", KVVariant(true), 5, 1, "1"},
        {"bytes", KVVariant("xyz", 2), 6, 2, "xy"},
        {"Str255 in 5 bytes", KVVariant(pascal, 5), 6, 5, std::string("abc\0\0", 5)},
        {"Str255 cut to 2 bytes", KVVariant(pascal, 2), 6, 2, "ab"},
        {"Str255 alone", KVVariant(pascal), 6, 64, std::string("abc") + std::string(61, '\0')},
        {"TXString", KVVariant(TXString("hello")), 6, 5, "hello"},
        {"wide text", KVVariant(wide, 4, 7), 7, 4, ""},
        {"uint64", KVVariant(uint64_t{18446744073709551615u}), 9, 8, "18446744073709551615"},
        {"uint16 tag alone", KVVariant(KVVariant::kUInt16), 10, 0, "0"},
        {"array tag alone", KVVariant(KVVariant::kArray), 8, 0, ""},
    };
    for (const Made& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.GetType(), c.tag);
        EXPECT_EQ(c.value.GetSize(), c.size);
        EXPECT_EQ(Text(c.value), c.text);
        // IsEmpty holds exactly for tag 0, so a value made from a tag alone is not empty even with
        // no bytes.
        EXPECT_EQ(c.value.IsEmpty(), c.tag == 0);
    }
}

// Signed integers show their sign at every width, in text and when widened; unsigned ones never
// do, and unsigned 32-bit values read back what they print.
TEST_F(KVVariantTest, SignedValuesKeepTheirSignUnsignedOnesNeverGetOne) {
    const KVVariant minusOne(int8_t{-1});
    EXPECT_EQ(Text(minusOne), "-1");
    EXPECT_EQ(minusOne.GetInt8(), -1);
    EXPECT_EQ(minusOne.GetInt16(), -1);
    EXPECT_EQ(minusOne.GetInt32(), -1);
    // Widening keeps the sign bits, and the unsigned 16-bit view of -1 is 65535.
    EXPECT_EQ(minusOne.GetUInt16(), 65535);
    EXPECT_EQ(minusOne.GetDouble(), -1.0);
    EXPECT_EQ(KVVariant(int16_t{-300}).GetInt32(), -300);
    EXPECT_EQ(KVVariant(uint8_t{255}).GetInt32(), 255);
    EXPECT_EQ(KVVariant(uint16_t{65535}).GetInt32(), 65535);

    KVVariant big(uint32_t{4294967295u});
    EXPECT_EQ(Text(big), "4294967295");
    EXPECT_EQ(big.GetUInt64(), 4294967295u);
    EXPECT_EQ(big.GetDouble(), 4294967295.0);
    KVVariant unsignedValue(uint32_t{0});
    // The text of the largest uint32 reads back whole, with no clamp at the signed 32-bit maximum.
    unsignedValue.SetFromText(big.ToText());
    EXPECT_EQ(unsignedValue.GetUInt32(), 4294967295u);
    unsignedValue.SetFromText("2147483648");
    EXPECT_EQ(unsignedValue.GetUInt32(), 2147483648u);
    EXPECT_EQ(KVVariant(TXString("4294967295")).GetUInt32(), 4294967295u);
    EXPECT_EQ(KVVariant(uint64_t{4294967295u}).GetUInt32(), 4294967295u);
}

// What the getters read when the value is not of their own kind: its text form as a decimal.
TEST_F(KVVariantTest, GettersOfAnotherKindReadTheTextForm) {
    // The double's text "2.700000" is read as a decimal integer, which stops at the point and so
    // truncates toward zero.
    EXPECT_EQ(KVVariant(2.7).GetInt32(), 2) << "towards zero";
    EXPECT_EQ(KVVariant(-2.7).GetInt32(), -2);
    EXPECT_EQ(KVVariant(2.5).GetInt32(), 2);
    // 2.5 reads as 2, nonzero, so true; 0.5 reads as 0, so false.
    EXPECT_TRUE(KVVariant(2.5).GetBool());
    EXPECT_FALSE(KVVariant(0.5).GetBool());
    // A bool keeps only the low byte of the number, and 256 has a low byte of 0.
    EXPECT_FALSE(KVVariant(TXString("256")).GetBool()) << "low byte 0";
    EXPECT_TRUE(KVVariant(TXString("257")).GetBool());
    // 300 does not fit a byte: 300 - 256 = 44. Likewise 70000 - 65536 = 4464 for 16 bits.
    EXPECT_EQ(KVVariant(int16_t{300}).GetInt8(), 44) << "low byte of the text's number";
    EXPECT_EQ(KVVariant(int32_t{70000}).GetUInt16(), 4464);
    EXPECT_EQ(KVVariant(TXString("abc")).GetInt32(), 0);
    // Leading spaces are skipped and reading stops at the first non-digit; text with no digits at
    // all reads as 0.
    EXPECT_EQ(KVVariant(TXString(" 42xyz")).GetInt32(), 42);
    EXPECT_EQ(KVVariant(1e20).GetInt32(), std::numeric_limits<int32_t>::max()) << "saturates as atoi does";
    EXPECT_EQ(KVVariant(-1e20).GetInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(KVVariant(int16_t{5}).GetStrictInt32(), 5) << "through the text: not 4 bytes";
    EXPECT_EQ(KVVariant(int32_t{-5}).GetStrictInt32(), -5);
    // -3 widened to 64 bits and taken as unsigned is 2^64 - 3, that is max - 2.
    EXPECT_EQ(KVVariant(int32_t{-3}).GetUInt64(), std::numeric_limits<uint64_t>::max() - 2);
    EXPECT_EQ(KVVariant(int32_t{7}).GetDouble(), 7.0);
    // A float reaches a double by widening; through its text 0.1f would give 0.1, which differs
    // from the widened float.
    EXPECT_EQ(KVVariant(0.1f).GetDouble(), static_cast<double>(0.1f)) << "widened, not read from text";
    EXPECT_EQ(KVVariant(0.1).GetFloat(), 0.1f);
    EXPECT_EQ(KVVariant(1e300).GetFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(KVVariant(TXString("1e300")).GetFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(KVVariant(TXString("-3.25")).GetDouble(), -3.25);
    EXPECT_EQ(KVVariant().GetInt32(), 0);
    EXPECT_EQ(KVVariant(KVVariant::kSignedInteger).GetInt8(), 0);
    // %f prints all 301 integer digits of 1e300, then ".000000", seven more characters: 308 in
    // all.
    EXPECT_EQ(Text(KVVariant(1e300)).size(), 301u + 7u) << "%f of a large double is not cut";
    // Both values of the flag must give the same result as the named getter for every width.
    for (bool flag : {false, true}) {
        const KVVariant v(int8_t{-2});
        EXPECT_EQ(v.GetIntegerValue<int8_t>(flag), v.GetInt8());
        EXPECT_EQ(v.GetIntegerValue<uint8_t>(flag), v.GetUInt8());
        EXPECT_EQ(v.GetIntegerValue<int16_t>(flag), v.GetInt16());
        EXPECT_EQ(v.GetIntegerValue<uint16_t>(flag), v.GetUInt16());
        EXPECT_EQ(v.GetIntegerValue<int32_t>(flag), v.GetInt32());
        EXPECT_EQ(v.GetIntegerValue<uint32_t>(flag), v.GetUInt32());
    }
}

// One SetFromText case: the starting value, the text given, and the tag, size and text form that
// must follow.
struct FromText {
    const char* what;
    KVVariant value;
    std::string text;
    int32_t tag;
    uint64_t size;
    std::string result;
};

TEST_F(KVVariantTest, SetFromTextReadsIntoTheValuesOwnKind) {
    // The text is read into the value's own kind and width: "300" into a signed byte gives 300 -
    // 256 = 44, "70000" into a uint16 gives 4464. Unlike GetBool, a bool set from "256" becomes
    // true, and from text other than TRUE or a number it becomes false. Byte text is resized to
    // the new text, short text is padded to 64 bytes, 64 characters of short text leave tag 11
    // with no bytes, and empty and array values are left unchanged.
    const std::vector<FromText> cases = {
        {"signed byte keeps its width", KVVariant(int8_t{0}), "300", 1, 1, "44"},
        {"signed", KVVariant(int32_t{0}), "-12", 1, 4, "-12"},
        {"unsigned takes the magnitude", KVVariant(uint32_t{0}), "-7", 2, 4, "7"},
        {"double", KVVariant(0.0), "3.75", 3, 8, "3.750000"},
        {"float", KVVariant(0.0f), "0.5", 4, 4, "0.500000"},
        {"bool from TRUE", KVVariant(false), "TRUE", 5, 1, "1"},
        {"bool from a number", KVVariant(false), "256", 5, 1, "1"},
        {"bool from other text", KVVariant(true), "yes", 5, 1, "0"},
        {"bytes", KVVariant(TXString("old")), "new text", 6, 8, "new text"},
        {"uint64", KVVariant(uint64_t{0}), "18446744073709551615", 9, 8, "18446744073709551615"},
        {"uint16 of its tag alone gets two bytes", KVVariant(KVVariant::kUInt16), "70000", 10, 2, "4464"},
        {"signed of its tag alone takes 4 bytes", KVVariant(KVVariant::kSignedInteger), "-9", 1, 4, "-9"},
        {"short text", KVVariant(KVVariant::kShortText), "abc", 6, 64, "abc" + std::string(61, '\0')},
        {"short text too long", KVVariant(KVVariant::kShortText), std::string(64, 'x'), 11, 0, ""},
        {"empty", KVVariant(), "5", 0, 0, ""},
        {"array", KVVariant(KVVariant::kArray), "5", 8, 0, ""},
    };
    for (const FromText& c : cases) {
        SCOPED_TRACE(c.what);
        KVVariant value = c.value;
        value.SetFromText(TXString(c.text.c_str()));
        EXPECT_EQ(value.GetType(), c.tag);
        EXPECT_EQ(value.GetSize(), c.size);
        EXPECT_EQ(Text(value), c.result);
    }
    // A wide text value keeps its characters and word when given text.
    KVVariant wide(u"ab", 4, 9);
    wide.SetFromText("zz");
    EXPECT_TRUE(wide.Equals(KVVariant(u"ab", 4, 9))) << "wide text ignores it";
}

TEST_F(KVVariantTest, ConvertedStoresKeepTheKindAndWidth) {
    KVVariant byte(int8_t{0});
    // Put keeps a one-byte signed value one byte wide, so 300 is stored as 44.
    byte.PutInt32(300);
    EXPECT_EQ(byte.GetSize(), 1u);
    EXPECT_EQ(byte.GetUInt8(), 44);

    KVVariant real(1.5);
    real.PutInt32(7);
    EXPECT_EQ(real.GetType(), KVVariant::kDouble);
    EXPECT_EQ(real.GetDouble(), 7.0);

    KVVariant wide(int32_t{0});
    wide.PutInt8(-1);
    EXPECT_EQ(wide.GetSize(), 4u);
    EXPECT_EQ(wide.GetInt32(), -1);
    wide.PutUInt8(200);
    // 200 as an unsigned byte does not go through the signed byte path; its text "200" is read
    // into the 32-bit value.
    EXPECT_EQ(wide.GetInt32(), 200) << "an unsigned byte read through its text";
    wide.PutDouble(-2.9);
    // The double's text "-2.900000" reads as -2, truncated toward zero.
    EXPECT_EQ(wide.GetInt32(), -2);
    wide.PutUInt32(4294967295u);
    // The text "4294967295" exceeds the signed range and clamps to its maximum rather than
    // wrapping to -1.
    EXPECT_EQ(wide.GetInt32(), std::numeric_limits<int32_t>::max()) << "saturates into the signed range";

    KVVariant flag(false);
    flag.PutInt32(2);
    EXPECT_TRUE(flag.GetBool());
    KVVariant text(TXString("x"));
    text.PutBool(true);
    // Put on byte text stores the argument's text form.
    EXPECT_EQ(Text(text), "1");
    text.PutFloat(0.5f);
    EXPECT_EQ(Text(text), "0.500000");

    // An empty value takes the argument's kind and width.
    struct Empty {
        std::function<void(KVVariant&)> put;
        int32_t tag;
        uint64_t size;
        std::string text;
    };
    // With no kind of its own, an empty value takes the argument's tag and byte width, so PutInt16
    // gives tag 1 and 2 bytes.
    const std::vector<Empty> empties = {
        {[](KVVariant& v) { v.PutInt8(-5); }, 1, 1, "-5"},
        {[](KVVariant& v) { v.PutUInt8(250); }, 2, 1, "250"},
        {[](KVVariant& v) { v.PutInt16(-2); }, 1, 2, "-2"},
        {[](KVVariant& v) { v.PutUInt16(60000); }, 2, 2, "60000"},
        {[](KVVariant& v) { v.PutInt32(-70000); }, 1, 4, "-70000"},
        {[](KVVariant& v) { v.PutUInt32(3000000000u); }, 2, 4, "3000000000"},
        {[](KVVariant& v) { v.PutFloat(1.5f); }, 4, 4, "1.500000"},
        {[](KVVariant& v) { v.PutDouble(-0.25); }, 3, 8, "-0.250000"},
        {[](KVVariant& v) { v.PutBool(true); }, 5, 1, "1"},
    };
    for (const Empty& e : empties) {
        KVVariant value;
        e.put(value);
        EXPECT_EQ(value.GetType(), e.tag) << e.text;
        EXPECT_EQ(value.GetSize(), e.size) << e.text;
        EXPECT_EQ(Text(value), e.text);
    }
}

TEST_F(KVVariantTest, TypedSettersChangeTheKind) {
    const unsigned char pascal[] = {2, 'o', 'k'};
    // The first text's block is large enough for every later kind, so no setter needs a new block.
    KVVariant v(TXString("a long text that needs room"));
    // Each Set returns the value itself, which lets the result be read in the same expression, and
    // replaces the kind rather than converting into it.
    EXPECT_EQ(v.SetInt16(-3).GetType(), KVVariant::kSignedInteger);
    EXPECT_EQ(Text(v), "-3");
    EXPECT_EQ(Text(v.SetUInt16(65535)), "65535");
    EXPECT_EQ(Text(v.SetInt32(-4)), "-4");
    EXPECT_EQ(Text(v.SetUInt32(5)), "5");
    EXPECT_EQ(Text(v.SetInt8(-6)), "-6");
    EXPECT_EQ(Text(v.SetUInt8(7)), "7");
    EXPECT_EQ(Text(v.SetDouble(0.5)), "0.500000");
    EXPECT_EQ(Text(v.SetFloat(-0.5f)), "-0.500000");
    EXPECT_EQ(Text(v.SetBool(false)), "0");
    EXPECT_EQ(Text(v.SetUInt64(9)), "9");
    EXPECT_EQ(Text(v.SetText("c text")), "c text");
    EXPECT_EQ(Text(v.SetText(pascal)), "ok");
    EXPECT_EQ(Text(v.SetText(TXString("txstring"))), "txstring");
    // SetShortText stores the Str255 as 64 bytes of byte text, equal to the value a Str255
    // constructor builds.
    EXPECT_EQ(v.SetShortText(pascal).GetSize(), 64u);
    EXPECT_EQ(v.GetType(), KVVariant::kBytes);
    EXPECT_TRUE(v.Equals(KVVariant(pascal))) << "the rest of the 64 bytes is zero";
    EXPECT_EQ(HostBlocks(), 1u) << "every setter reused the first block";
}

TEST_F(KVVariantTest, EqualsComparesTagSizeAndMeaningfulBytes) {
    KVVariant shrunk(TXString("abcdefgh"));
    shrunk.SetText("ab");
    // Only tag, size and the bytes in use are compared, not the size of the block behind them.
    EXPECT_TRUE(shrunk.Equals(KVVariant(TXString("ab")))) << "capacities differ";
    // Same number, different sizes; the next pair has the same size but tags 1 and 2.
    EXPECT_FALSE(KVVariant(int8_t{5}).Equals(KVVariant(int32_t{5})));
    EXPECT_FALSE(KVVariant(int32_t{5}).Equals(KVVariant(uint32_t{5})));
    EXPECT_TRUE(KVVariant().Equals(KVVariant()));
    // Both have tag 6 and no bytes, so they are equal.
    EXPECT_TRUE(KVVariant(KVVariant::kBytes).Equals(KVVariant(TXString(""))));
    // A wide text's word and every one of its bytes count.
    EXPECT_TRUE(KVVariant(u"abcd", 8, 1).Equals(KVVariant(u"abcd", 8, 1)));
    EXPECT_FALSE(KVVariant(u"abcd", 8, 1).Equals(KVVariant(u"abcx", 8, 1)));
    // Same characters, different word, so not equal.
    EXPECT_FALSE(KVVariant(u"abcd", 8, 1).Equals(KVVariant(u"abcd", 8, 2)));
    KVVariant assigned(u"abcd", 8, 1);
    // Assigning a value made from its tag alone leaves no bytes and no word, and two such values
    // compare equal.
    assigned = KVVariant(KVVariant::kWideText);
    EXPECT_TRUE(assigned.Equals(KVVariant(KVVariant::kWideText))) << "no word to compare";
    EXPECT_EQ(assigned.GetSize(), 0u);
}

TEST_F(KVVariantTest, ShortAndWideTextGetters) {
    Str255 out = {};
    // A value that is not short text answers false but still writes its text form, as a length
    // byte then characters.
    EXPECT_FALSE(KVVariant(int32_t{-12}).GetShortText(out));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "-12");
    out[0] = 0;
    // Text of 63 characters is rejected and the output is left untouched, so its length byte stays
    // 0.
    EXPECT_FALSE(KVVariant(TXString(std::string(63, 'x').c_str())).GetShortText(out));
    EXPECT_EQ(out[0], 0) << "63 characters do not fit";
    // Short text made from its tag alone answers true and accepts a null output.
    EXPECT_TRUE(KVVariant(KVVariant::kShortText).GetShortText(nullptr));

    const char16_t text[] = u"wide";
    const KVVariant wide(text, 8, 0xDEADBEEF);
    char16_t buffer[8] = {};
    uint32_t word = 0;
    // With no buffer, the answer is the size in bytes of the wide text, 8 for four characters.
    EXPECT_EQ(wide.GetWideText(nullptr, 0), 8u);
    // The limit counts bytes: 4 bytes copy two characters and answer 4.
    EXPECT_EQ(wide.GetWideText(buffer, 4), 4u);
    EXPECT_EQ(std::u16string(buffer, 2), u"wi");
    EXPECT_EQ(wide.GetWideTextAndWord(buffer, 100, &word), 8u);
    EXPECT_EQ(std::u16string(buffer, 4), u"wide");
    EXPECT_EQ(word, 0xDEADBEEF);
    word = 1;
    // A value that is not wide text answers 0 and leaves the word as it was.
    EXPECT_EQ(KVVariant(TXString("abc")).GetWideTextAndWord(buffer, 100, &word), 0u);
    EXPECT_EQ(word, 1u);
}

TEST_F(KVVariantTest, HostArraysOwnCopiesOfTheirElements) {
    KVVariant array;
    // Through a const reference, GetElement answers a reference, and an out-of-range index gives
    // gEmptyVariant; through a non-const one it answers a pointer, null out of range.
    const KVVariant& view = array;
    KVVariant element(int32_t{1});
    // The first AddElement turns the empty value into an array, and each element is copied in, so
    // changing `element` afterwards does not reach the array.
    array.AddElement(element);
    element.SetInt32(2);
    array.AddElement(element);
    array.AddElement(KVVariant(TXString("three")));
    ASSERT_EQ(array.GetType(), KVVariant::kArray);
    ASSERT_EQ(array.GetElementCount(), 3u);
    EXPECT_EQ(view.GetElement(0).GetInt32(), 1);
    EXPECT_EQ(view.GetElement(1).GetInt32(), 2);
    EXPECT_EQ(Text(view.GetElement(2)), "three");
    // An array has no text form.
    EXPECT_EQ(Text(array), "");
    EXPECT_EQ(&view.GetElement(3), &gEmptyVariant);
    EXPECT_EQ(array.GetElement(3), nullptr) << "nothing writable out of range";
    array.GetElement(0)->SetText("one");
    EXPECT_EQ(Text(view.GetElement(0)), "one");

    for (int i = 0; i < 10; ++i) array.AddElement(KVVariant(int32_t{i}));
    EXPECT_EQ(array.GetElementCount(), 13u);
    // Removing index 1 shifts later elements down, so "three" moves to index 1; an index past the
    // end is ignored.
    array.RemoveElement(1);
    array.RemoveElement(99);
    EXPECT_EQ(array.GetElementCount(), 12u);
    EXPECT_EQ(Text(view.GetElement(1)), "three");
    // The array is copied as it stands before the append, so the copy holds 12 elements while the
    // array grows to 13.
    array.AddElement(array);
    EXPECT_EQ(array.GetElementCount(), 13u);
    EXPECT_EQ(view.GetElement(12).GetElementCount(), 12u) << "an array may hold a copy of itself";
    array.ClearElements();
    EXPECT_EQ(array.GetElementCount(), 0u);
    EXPECT_EQ(array.GetType(), KVVariant::kArray);
    // Clearing frees the elements but keeps the array kind with its list record and pointer list;
    // the third block belongs to `element`.
    EXPECT_EQ(HostBlocks(), 3u) << "the list record and its pointers remain, beside `element`";

    // An array made from its tag alone has no list, and values of other kinds ignore AddElement
    // and keep their value.
    KVVariant tagOnly(KVVariant::kArray);
    tagOnly.AddElement(element);
    EXPECT_EQ(tagOnly.GetElementCount(), 0u) << "made from its tag: no list";
    KVVariant number(int32_t{5});
    number.AddElement(element);
    EXPECT_EQ(number.GetElementCount(), 0u);
    EXPECT_EQ(number.GetInt32(), 5);
}

TEST_F(KVVariantTest, CopiesOfHostArraysCopyTheElements) {
    KVVariant inner;
    inner.AddElement(KVVariant(2.5));
    KVVariant array;
    array.AddElement(KVVariant(int8_t{-1}));
    array.AddElement(inner);

    const KVVariant copy = array;
    ASSERT_EQ(copy.GetElementCount(), 2u);
    EXPECT_EQ(copy.GetElement(1).GetElement(0).GetDouble(), 2.5);
    EXPECT_TRUE(copy.Equals(array));
    // Copying duplicates every element, nested arrays included, so the copy's elements live at
    // other addresses.
    EXPECT_NE(&copy.GetElement(0), array.GetElement(0));

    KVVariant assigned(TXString("text"));
    assigned = array;
    EXPECT_TRUE(assigned.Equals(array));
    array.GetElement(1)->GetElement(0)->SetDouble(3.5);
    // Changing a nested element of the source after assignment does not reach the assigned copy.
    EXPECT_FALSE(assigned.Equals(array)) << "arrays of equal size differ in an element";
    EXPECT_EQ(std::as_const(assigned).GetElement(1).GetElement(0).GetDouble(), 2.5);

    // Assigning an element of an array to the array itself.
    assigned = *assigned.GetElement(1);
    EXPECT_EQ(assigned.GetElementCount(), 1u);
    EXPECT_EQ(std::as_const(assigned).GetElement(0).GetDouble(), 2.5);
    assigned = KVVariant(int16_t{4});
    EXPECT_EQ(Text(assigned), "4");
    const KVVariant& self = assigned;
    // Assigning a value to itself keeps its contents.
    assigned = self;
    EXPECT_EQ(Text(assigned), "4");

    KVVariant first, second;
    first.AddElement(KVVariant(int32_t{1}));
    second.AddElement(KVVariant(int32_t{2}));
    EXPECT_FALSE(first.Equals(second));
    second.AddElement(KVVariant(int32_t{1}));
    second.RemoveElement(0);
    // Arrays compare element by element in order; after removing the 2, second holds just 1, as
    // first does.
    EXPECT_TRUE(first.Equals(second));
    EXPECT_TRUE(KVVariant(KVVariant::kArray).Equals(KVVariant(KVVariant::kArray)));
}

TEST_F(KVVariantTest, ResetEmptiesAndReleasesOnRequest) {
    KVVariant v(TXString("abc"));
    // Reset(false) empties the value but keeps its block; Reset(true) also gives the block back to
    // the host.
    v.Reset(false);
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(v.GetSize(), 0u);
    EXPECT_EQ(HostBlocks(), 1u);
    v.Reset(true);
    EXPECT_EQ(HostBlocks(), 0u);

    KVVariant tagOnly(KVVariant::kWideText);
    tagOnly.Reset(false);
    EXPECT_TRUE(tagOnly.IsEmpty()) << "a value without a block empties too";

    KVVariant array;
    array.AddElement(KVVariant(TXString("x")));
    array.AddElement(array);
    EXPECT_GT(HostBlocks(), 4u);
    // The elements, their bytes and the list are freed; only the value's own block remains.
    array.Reset(false);
    EXPECT_EQ(HostBlocks(), 1u) << "only the value's own block stays";
    array.AddElement(KVVariant(int32_t{3}));
    EXPECT_EQ(std::as_const(array).GetElement(0).GetInt32(), 3) << "the kept block holds a new list";
    // Setting another kind discards the list built in the kept block and reuses that block.
    array.SetDouble(1.0);
    EXPECT_EQ(array.GetElementCount(), 0u);
    EXPECT_EQ(HostBlocks(), 1u);

    KVVariant reserved;
    // Reserving 10 elements of 8 bytes gives room for 80 bytes, so an 80-character text needs no
    // new block.
    reserved.Reserve(10, 8);
    ASSERT_EQ(HostBlocks(), 2u);
    reserved.SetText(std::string(80, 'r').c_str());
    EXPECT_EQ(HostBlocks(), 2u) << "80 bytes fit the reserved block";
    // A count times width that overflows 64 bits leaves the value as it was, still 80 bytes.
    reserved.Reserve(std::numeric_limits<uint64_t>::max(), 2);
    EXPECT_EQ(reserved.GetSize(), 80u);
}

// Every operation that needs host memory either completes or leaves the value as it was.
TEST_F(KVVariantTest, AFailedHostAllocationLeavesTheValueUnchanged) {
    const auto text = [] { return KVVariant(TXString("before")); };
    const auto array = [] {
        KVVariant a;
        for (int i = 0; i < 4; ++i) a.AddElement(KVVariant(int32_t{i}));
        return a;
    };
    KVVariant nested = array();
    nested.AddElement(array());
    KVVariant grownArray = array();
    grownArray.AddElement(KVVariant(TXString("more")));
    KVVariant fresh;
    fresh.AddElement(KVVariant(TXString("more")));

    // Each count is the host allocations the operation needs: one block for the new bytes, one per
    // element, its bytes, and a longer pointer list, plus the list record when starting from
    // empty; copying a nested array needs more than ten.
    EXPECT_EQ(ExpectAllOrNothing(text, [](KVVariant& v) { v.SetDouble(1.0); }, KVVariant(1.0)), 1);
    EXPECT_EQ(ExpectAllOrNothing(text, [](KVVariant& v) { v.SetText("a longer text"); },
                                 KVVariant(TXString("a longer text"))), 1);
    EXPECT_EQ(ExpectAllOrNothing([] { return KVVariant(); }, [](KVVariant& v) { v.PutInt32(-3); },
                                 KVVariant(int32_t{-3})), 1);
    EXPECT_GT(ExpectAllOrNothing(text, [&](KVVariant& v) { v = nested; }, nested), 10);
    const KVVariant seven(uint64_t{7});
    EXPECT_EQ(ExpectAllOrNothing(array, [&](KVVariant& v) { v = seven; }, seven), 1);
    const KVVariant more(TXString("more"));
    EXPECT_EQ(ExpectAllOrNothing(array, [&](KVVariant& v) { v.AddElement(more); }, grownArray), 3)
        << "the element, its bytes, a longer pointer list";
    EXPECT_EQ(ExpectAllOrNothing([] { return KVVariant(); }, [&](KVVariant& v) { v.AddElement(more); }, fresh), 4)
        << "and the list record";

    // With every allocation failing, both a copy and a constructed value come out empty instead of
    // half made.
    Partition()->FailAllAllocations(true);
    const KVVariant failedCopy = nested;
    const KVVariant failedValue(int32_t{5});
    Partition()->FailAllAllocations(false);
    EXPECT_TRUE(failedCopy.IsEmpty());
    EXPECT_TRUE(failedValue.IsEmpty());
}

}  // namespace
