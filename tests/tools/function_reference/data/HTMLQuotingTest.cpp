// The byte forms of the quoting layer that the HTML pages join their lines with, each against the
// text form it stands for: quoted bytes against QuoteHTML, converted bytes against AssignWide,
// over hostile texts held as bytes alone, as exact UTF-16 and as UTF-16 made of their bytes, in
// single- and double-byte code pages. And the narrow rewrite's rule order and failures.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "win/TextCodec.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

std::string Bytes(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Hostile texts as UTF-16: every quoted character, entities, controls, surrogates whole and
// lone, characters the ANSI code page cannot hold, and a text longer than a short conversion.
std::vector<std::u16string> HostileUnits() {
    return {u"",
            u"plain",
            u"a & b < c > d \"e\" 'f'",
            u"&amp; &lt;I&gt; &#13;",
            u"\"\"\"<<<>>>&&&",
            std::u16string(u"\x01\t<\r\n\x7f\"", 7),
            u"Z\u00FCrich \u20AC \u56F3\u5F62 <\u041F\u0440\u0438> &",
            u"\U00020BB7&\U0001F600\"",
            std::u16string(u"\xD800<\xDC00&\xDBFF", 5),
            std::u16string(300, u'<') + u"\u56F3" + std::u16string(300, u'"')};
}

// Texts held as bytes alone: quotes, bytes of every range, a lead byte before a quoted byte, and
// zeros inside, which end a text's copy.
std::vector<std::string> HostileBytes() {
    return {"",
            "plain",
            "a & b < c > d \"e\" 'f'",
            "\x80\xFF&\xE9<",
            std::string("a<b\0c", 5),
            std::string("\0<", 2),
            std::string("plain\0", 6),
            "\x81<\x82\xA0&\x9F\"",
            "\xE0>\xFC&",
            std::string(500, '&')};
}

// Every form a text may take: bytes alone in each tag, exact UTF-16 in each tag, and UTF-16
// made of the bytes (which need not convert back to them). Made in place, as a copy of a text
// ends at its first zero.
std::deque<TXString> HostileTexts() {
    std::deque<TXString> texts;
    for (const int32_t tag : {kEncodingUnstated, kEncodingUTF8, kEncodingMac}) {
        TXString tagged;
        tagged.AssignWide(u"", tag);
        for (const std::string& bytes : HostileBytes()) {
            for (const bool withUTF16 : {false, true}) {
                TXString& text = texts.emplace_back();
                text = tagged.Left(0);
                text.AssignChars(bytes.data(), bytes.size());
                if (withUTF16) text.GetWideString();
            }
        }
        for (const std::u16string& units : HostileUnits()) texts.emplace_back().AssignWide(units.c_str(), tag);
    }
    return texts;
}

class HTMLQuotingTest : public ReferenceFixture {
protected:
    void TearDown() override {
        Win::SetAnsiCodePage(1252);
        ReferenceFixture::TearDown();
    }
};

TEST_F(HTMLQuotingTest, AppendedQuotedBytesAreThoseOfTheQuotedText) {
    for (const uint32_t ansi : {1252u, 932u}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(ansi));
        for (const TXString& text : HostileTexts()) {
            const TXString quoted = QuoteHTML(text);
            std::string appended = "kept:";
            AppendQuotedHTML(text, appended);
            EXPECT_EQ(appended, "kept:" + Bytes(quoted))
                << ansi << " tag " << text.GetEncoding() << " wide " << (text.PeekWideString() != nullptr) << " \""
                << Bytes(text) << "\"";
        }
    }
}

TEST_F(HTMLQuotingTest, ConvertedBytesAreThoseAssignWideGives) {
    for (const uint32_t ansi : {1252u, 932u}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(ansi));
        for (const int32_t tag : {kEncodingFromWide, kEncodingUTF8, kEncodingMac}) {
            for (const std::u16string& units : HostileUnits()) {
                TXString text;
                text.AssignWide(units.c_str(), tag);
                std::string appended = "kept:";
                EXPECT_TRUE(AppendNarrowOfWide(units.c_str(), tag, appended));
                EXPECT_EQ(appended, "kept:" + Bytes(text)) << ansi << " tag " << tag;
            }
        }
    }
}

TEST_F(HTMLQuotingTest, NarrowQuotingReplacesTheResultWholeOrNotAtAll) {
    TXString out = FromUTF8("\u56F3\u5F62 held as UTF-16");
    ASSERT_NE(out.PeekWideString(), nullptr);
    TXString tagged;
    tagged.AssignWide(u"", kEncodingMac);
    TXString text = tagged.Left(0);
    text.AssignChars("a<b", 3);
    ASSERT_TRUE(QuoteHTML(text, out));
    EXPECT_EQ(Bytes(out), "a&lt;b");
    EXPECT_EQ(out.GetEncoding(), kEncodingMac);
    EXPECT_EQ(out.PeekWideString(), nullptr);  // no UTF-16 form of the earlier text stays
    // A zero inside ends a text, so the quoted bytes cannot all be taken: the output stays.
    const TXString before = out;
    EXPECT_FALSE(QuoteHTML(TXString("x<y\0z", 5), out));
    EXPECT_TRUE(IsSameText(out, before));
}

TEST_F(HTMLQuotingTest, NarrowRewriteAppliesTheFirstRuleThatMatchesInOrder) {
    struct SCase {
        std::vector<STextRewrite> rules;
        bool ignoreCase;
        const char* text;
        const char* expected;
    };
    const SCase cases[] = {
        // A longer rule before a one-byte rule of the same first byte wins where it matches.
        {{{"ab", "X"}, {"a", "Y"}}, false, "ab a aab", "X Y YX"},
        // A one-byte rule first hides a longer rule after it.
        {{{"a", "Y"}, {"ab", "X"}}, false, "ab", "Yb"},
        // Ignoring case, either case of a letter starts a rule; otherwise only its own.
        {{{"a", "1"}, {"B", "2"}}, true, "aAbB", "1122"},
        {{{"a", "1"}, {"B", "2"}}, false, "aAbB", "1Ab2"},
        {{{"A", "1"}}, true, "a\xC1", "1\xC1"},
        // A rule that is not ASCII never applies; an empty replacement deletes.
        {{{"\xE9", "e"}, {"-", ""}}, false, "\xE9-\xE9", "\xE9\xE9"},
        // Nothing a rule wrote is read again.
        {{{"a", "aa"}, {"aa", "b"}}, false, "a", "aa"},
    };
    for (const SCase& c : cases) {
        TXString out;
        ASSERT_TRUE(RewriteText(TXString(c.text), c.rules.data(), c.rules.size(), c.ignoreCase, out)) << c.text;
        EXPECT_EQ(Bytes(out), c.expected) << c.text;
    }
    // In a double-byte code page no rule starts on the second byte of a character.
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    const STextRewrite lt[] = {{"<", "&lt;"}};
    TXString out;
    ASSERT_TRUE(RewriteText(TXString("\x81<<"), lt, 1, false, out));
    EXPECT_EQ(Bytes(out), "\x81<&lt;");
}

}  // namespace
