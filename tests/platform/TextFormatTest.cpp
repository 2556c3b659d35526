/*
 * Checks a Windows-style printf formatter and the text helpers around it against the answers the
 * Windows C runtime gives. Two variadic helpers pass their arguments to Win::FormatV and
 * Win::FormattedLength, so each case reads like an ordinary printf call. The tests cover
 * conversions and refusals, the bounded-buffer return rules, saturating integer parsing and 64-bit
 * parsing, number reading and writing that ignore the process locale, ASCII-only case functions,
 * and multibyte searches that follow the current ANSI code page. The locale test changes
 * LC_NUMERIC for the C library and the code-page test changes the ANSI code page, and each sets
 * the default back when it finishes.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ChildProcess.h"
#include "win/Format.h"
#include "win/RuntimeText.h"
#include "win/TextCodec.h"

namespace {

// Formats into a 256-byte stack buffer and returns the n characters written. A negative count from
// FormatV becomes the text "(failed)", so a refusal shows up as an ordinary string mismatch in the
// tests.
std::string Formatted(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int32_t n = Win::FormatV(buffer, sizeof buffer, format, args);
    va_end(args);
    return n < 0 ? std::string("(failed)") : std::string(buffer, static_cast<size_t>(n));
}

// Returns the length the format would produce without writing any output, or -1 when the format is
// refused, as the Length("%n") case expects.
int32_t Length(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = Win::FormattedLength(format, args);
    va_end(args);
    return n;
}

// Each pair sets the formatter's output beside the text Windows prints. As traced examples, %hd
// takes 70000 modulo 65536 and prints 4464, %hhu takes 300 modulo 256 and prints 44, and the exact
// halfway value 2.25 rounds to 2.2. %p prints 16 zero-padded uppercase hex digits. Wide strings
// and wide characters come out as single bytes of the 1252 code page.
TEST(TextFormatTest, TranslatesTheWindowsConversions) {
    const std::pair<std::string, std::string> cases[] = {
        {Formatted("%I64d|%I64u", INT64_MIN, UINT64_MAX), "-9223372036854775808|18446744073709551615"},
        {Formatted("%I64X %I64x", int64_t{0xABCDEF0123}, int64_t{-1}), "ABCDEF0123 ffffffffffffffff"},
        {Formatted("%Id %Iu", ptrdiff_t{-3}, size_t{1} << 40), "-3 1099511627776"},
        {Formatted("%I32d %I32u", -7, 0xFFFFFFFFu), "-7 4294967295"},
        // long is 32-bit on Windows: %ld reads an int32_t, %lu an uint32_t.
        {Formatted("%ld %lu %lx", int32_t{-1}, uint32_t{4000000000u}, int32_t{-1}), "-1 4000000000 ffffffff"},
        {Formatted("%lld %hd %hhu", INT64_MAX, 70000, 300), "9223372036854775807 4464 44"},
        {Formatted("[%5.2f][%-6s][%*d][%.*s]", 3.14159, "ab", 4, 42, 2, "abcdef"), "[ 3.14][ab    ][  42][ab]"},
        {Formatted("%e %g %+.1f", 12345.678, 0.0001, 2.25), "1.234568e+04 0.0001 +2.2"},
        {Formatted("%ls|%S|%.2ls", u"h\u00E9llo", u"x\u20AC", u"abc"), "h\xE9llo|x\x80|ab"},
        {Formatted("%c%lc%C%hC", 'x', u'\u00E9', u'\u20AC', 'y'), "x\xE9\x80y"},
        {Formatted("%p", reinterpret_cast<void*>(0x12AB)), "00000000000012AB"},
        {Formatted("%s %ls", static_cast<const char*>(nullptr), static_cast<const char16_t*>(nullptr)), "(null) (null)"},
        {Formatted("100%% %d", 5), "100% 5"},
    };
    // EXPECT_EQ does not stop the test, so every case is checked even after an earlier one fails.
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

// %n, an unknown conversion letter and a lone trailing % are each refused with a negative count,
// and the length query refuses them the same way.
TEST(TextFormatTest, RefusesWhatWindowsRefuses) {
    int count = 0;
    EXPECT_EQ(Formatted("a%n", &count), "(failed)");
    EXPECT_EQ(Formatted("%y"), "(failed)");
    EXPECT_EQ(Formatted("abc%"), "(failed)");
    EXPECT_EQ(Length("%n", &count), -1);
    // The buffer is filled with non-zero bytes so that the next check proves the formatter wrote
    // its own terminator after the partial output "ab".
    char buffer[8] = "zzzzzzz";
    EXPECT_EQ(Win::Format(buffer, sizeof buffer, "ab%y"), -1);
    EXPECT_STREQ(buffer, "ab") << "what came before the bad conversion, terminated";
    EXPECT_EQ(Win::Format(buffer, sizeof buffer, nullptr), -1);
}

// These rules differ from C99 snprintf. Output that fills the buffer exactly returns its full
// count with no terminator. Output that does not fit is cut to the buffer size and answered with
// -1. A null buffer of size 0 returns the length the output would have.
TEST(TextFormatTest, BoundedFormattingAnswersAsWindowsDoes) {
    char buffer[8];
    // Filling the buffer with '#' lets each check see whether anything was written at index 4.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(Win::Format(buffer, 4, "%s", "abc"), 3);
    EXPECT_STREQ(buffer, "abc");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(Win::Format(buffer, 4, "%s", "abcd"), 4) << "exactly the size: no terminator";
    EXPECT_EQ(std::string(buffer, 5), "abcd#");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(Win::Format(buffer, 4, "%d", 123456), -1) << "longer: cut, no terminator";
    EXPECT_EQ(std::string(buffer, 5), "1234#");
    EXPECT_EQ(Win::Format(nullptr, 0, "%d", 123456), 6) << "no buffer: the length";
    // The number -12 takes 3 characters, the dash 1 and "xyz" 3, which gives 7 in all.
    EXPECT_EQ(Length("%I64d-%s", int64_t{-12}, "xyz"), 7);
    // A zero-padded width of 500 is reported in full, and a width of 200 fits the 256-byte helper
    // buffer, with the digit last.
    EXPECT_EQ(Length("%0500d", 1), 500);
    const std::string wide = Formatted("%0200d", 1);
    EXPECT_EQ(wide.size(), 200u);
    EXPECT_EQ(wide.back(), '1');
}

// ---- numbers ---------------------------------------------------------------------------------

TEST(TextFormatTest, AtoiSaturates) {
    // The cases expect leading whitespace and one sign to be skipped, digits to be read up to the
    // first non-digit, and no digits to give 0. Values outside int32 clamp to INT32_MAX or
    // INT32_MIN. For example, 4294967296 is 2^32, which would wrap to 0 in 32 bits but is expected
    // as INT32_MAX.
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},          {"  -17xyz", -17},      {"\t\n+5", 5},
        {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX}, {"-2147483649", INT32_MIN},
        {"99999999999999999999999", INT32_MAX}, {"-99999999999999999999999", INT32_MIN},
        {"", 0},             {"abc", 0},             {"- 5", 0},
        // Nine digits and what follows them, ten digits, and leading zeros past nine.
        {"0", 0},            {"7 ", 7},              {"123456789x", 123456789},
        {"999999999", 999999999}, {"1000000000", 1000000000}, {"000000000012", 12},
        {"4294967296", INT32_MAX},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(Win::StringToInt(text), expected) << text;
    EXPECT_EQ(Win::StringToInt(nullptr), 0);
}

TEST(TextFormatTest, ParsesUnsigned64AsWindowsDoes) {
    struct Case {
        const char* text;
        int base;
        uint64_t value;
        size_t read;
    };
    // Each case gives the text, the base, the expected value and the number of characters
    // consumed. An overflow saturates at UINT64_MAX but still consumes all 20 digits, and "-1"
    // negates modulo 2^64. Base 0 detects the 0x prefix, while base 10 stops after the "0". In
    // octal, 777 is 7*64+7*8+7 = 511, and in base 36, "zz" is 35*36+35 = 1295.
    const Case cases[] = {
        {"18446744073709551615", 10, UINT64_MAX, 20},
        {"18446744073709551616", 10, UINT64_MAX, 20},
        {"-1", 10, UINT64_MAX, 2},
        {" 0x1F!", 0, 31, 5},
        {"0x1F", 10, 0, 1},
        {"777", 8, 511, 3},
        {"zz", 36, 1295, 2},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(Win::StringToUInt64(c.text, &end, c.base), c.value) << c.text;
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.read) << c.text;
    }
}

// A locale whose decimal point is a comma, built for the test in a private folder, since the
// machine may have none. localedef and its UTF-8 character map come with the "locales" package,
// which scripts/setup.sh installs.
class CommaLocale {
public:
    // Failures are recorded in fProblem instead of being thrown, so the test reports them through
    // its own assertion. The localedef result is only read when setlocale cannot find the locale
    // it should have built.
    CommaLocale() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-locale-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the path of the folder
        // it created.
        if (!mkdtemp(pattern.data())) {
            fProblem = "no private folder for the locale";
            return;
        }
        fDirectory = pattern;
        const auto source = fDirectory / "comma.src";
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3\n"
                                 "END LC_NUMERIC\n";
        const ChildProcessResult built = RunChildProcess(
            {"localedef", "-c", "-i", source.string(), "-f", "UTF-8", (fDirectory / "xx_COMMA.UTF-8").string()});
        // LOCPATH has to be set before setlocale, because it is what makes the C library look in
        // this folder for the locale name.
        setenv("LOCPATH", fDirectory.c_str(), 1);
        if (setlocale(LC_NUMERIC, "xx_COMMA.UTF-8") == nullptr)
            fProblem = "localedef could not build the locale (exit " + std::to_string(built.exitCode) + "): " + built.output;
    }
    // Sets LC_NUMERIC back to C before removing LOCPATH and the folder. remove_all is given an
    // error_code so that a failure there cannot throw from a destructor. The empty check skips
    // removal when no folder was made.
    ~CommaLocale() {
        setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
        std::error_code ignored;
        if (!fDirectory.empty()) std::filesystem::remove_all(fDirectory, ignored);
    }
    // Empty when the locale is in force, else what went wrong.
    const std::string& Problem() const { return fProblem; }

private:
    std::filesystem::path fDirectory;
    std::string fProblem;
};

// The snprintf probe proves the C library now writes a comma. The checks after it then show that
// the Win functions still write '.' and read only '.'. "1,5" therefore reads as 1.0 and stops at
// the comma.
TEST(TextFormatTest, NoLocaleChangesNumbers) {
    CommaLocale comma;
    ASSERT_EQ(comma.Problem(), "");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale is in force for the C library";

    EXPECT_EQ(Formatted("%.2f %g", 1.5, 0.25), "1.50 0.25");
    const char* end = nullptr;
    EXPECT_EQ(Win::StringToDouble("1.5e2x", &end), 150.0);
    EXPECT_EQ(*end, 'x');
    EXPECT_EQ(Win::StringToDouble("1,5", &end), 1.0);
    EXPECT_EQ(*end, ',');
}

// A hex float is accepted: 0x1p-2 is 1 × 2^-2 = 0.25. An overflow such as 1e999 gives HUGE_VAL,
// and text with no number gives 0.
TEST(TextFormatTest, StringToDoubleReadsWhatStrtodReads) {
    const std::pair<const char*, double> cases[] = {
        {"  -2.5", -2.5}, {"1e308", 1e308}, {"0x1p-2", 0.25}, {"abc", 0.0}, {"", 0.0}, {"1e999", HUGE_VAL},
    };
    for (auto [text, value] : cases) EXPECT_EQ(Win::StringToDouble(text, nullptr), value) << text;
    EXPECT_EQ(Win::StringToDouble(nullptr, nullptr), 0.0);
}

// ---- case and multibyte text -----------------------------------------------------------------

TEST(TextFormatTest, CaseKnowsOnlyASCII) {
    // Bytes above 0x7F, such as 0xE9, and EOF pass through unchanged, because only ASCII letters
    // have case here.
    EXPECT_EQ(Win::ToUpperChar('a'), 'A');
    EXPECT_EQ(Win::ToUpperChar(0xE9), 0xE9);
    EXPECT_EQ(Win::ToLowerChar('Z'), 'z');
    EXPECT_EQ(Win::ToLowerChar(EOF), EOF);
    EXPECT_EQ(Win::CompareNoCase("Hello", "hELLO"), 0);
    // Letters compare lower-cased, so "_" (0x5F) sorts before "a" (0x61) but after "A" would not.
    EXPECT_LT(Win::CompareNoCase("_", "A"), 0);
    EXPECT_GT(Win::CompareNoCase("\xE9", "\xC9"), 0) << "no case outside ASCII";
    EXPECT_LT(Win::CompareNoCase("ab", "abc"), 0);
    // The count limits the comparison to the first 3 characters, so the differing fourth
    // characters matter only when the count is 4.
    EXPECT_EQ(Win::CompareNoCaseCounted("abcX", "ABCy", 3), 0);
    EXPECT_NE(Win::CompareNoCaseCounted("abcX", "ABCy", 4), 0);
}

// The second argument of GetByteType is the type of the byte before. So 'a' after a lead byte is a
// trail byte, after a trail byte it is single again, and 0x7F after a lead byte is illegal. The
// test starts in 1252, switches to 932, and sets 1252 back at its end.
TEST(TextFormatTest, MultibyteFunctionsFollowTheAnsiCodePage) {
    // In 932, 0x82 0x61 is one character whose trail byte looks like "a".
    const char text[] = "\x82" "a" "xa";
    EXPECT_EQ(Win::FindMultiByteString(text, "a"), text + 1) << "1252: every byte is a character";
    EXPECT_EQ(Win::GetByteType(0x82, Win::kByteSingle), Win::kByteSingle);
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    EXPECT_EQ(Win::FindMultiByteString(text, "a"), text + 3) << "never on a trail byte";
    EXPECT_EQ(Win::FindMultiByteString(text, "\x82" "a"), text);
    EXPECT_EQ(Win::FindMultiByteString(text, ""), text);
    EXPECT_EQ(Win::FindMultiByteString(text, "b"), nullptr);
    EXPECT_EQ(Win::GetByteType(0x82, Win::kByteSingle), Win::kByteLead);
    EXPECT_EQ(Win::GetByteType('a', Win::kByteLead), Win::kByteTrail);
    EXPECT_EQ(Win::GetByteType(0x7F, Win::kByteLead), Win::kByteIllegal);
    EXPECT_EQ(Win::GetByteType('a', Win::kByteTrail), Win::kByteSingle);
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

}  // namespace
