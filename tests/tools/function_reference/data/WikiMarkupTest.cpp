// The wiki quoting layer: texts keep no mark-up of their own, and titles are legal, bounded and
// distinct for distinct texts, alike for narrow and UTF-16 texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/function_reference/data/WikiMarkup.h"

namespace {

using namespace DVFR::Data;

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(WikiMarkupTest, TextsKeepNoMarkupOfTheirOwn) {
    struct Case {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"Plain_name Sint32&", "Plain_name Sint32&"},
        {"a]]b[[c", "a&#93;&#93;b&#91;&#91;c"},
        {"{{T|x}}", "&#123;&#123;T&#124;x&#125;&#125;"},
        {"<nowiki>", "&#60;nowiki&#62;"},
        {"''bold''", "&#39;&#39;bold&#39;&#39;"},
        {"__NOTOC__", "_&#95;NOTOC_&#95;"},
        {"&lt; &#91; &#x5B; & &; &x", "&#38;lt; &#38;#91; &#38;#x5B; & &; &x"},
        {"#list", "&#35;list"},
        {"----", "&#45;---"},
        {"= h =", "&#61; h ="},
        {" pre", "&#32;pre"},
        {"a#b:c", "a#b:c"},
        {"a\n*b\r\n= c\r-d", "a\n&#42;b\r\n&#61; c\r&#45;d"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteWikiText(c.text), c.quoted) << c.text;
        std::u16string wide;
        AppendWikiText(Wide(c.text), wide);
        EXPECT_EQ(wide, Wide(c.quoted)) << c.text;
    }
    // A surrogate pair and characters past ASCII stay as they are.
    std::u16string wide;
    AppendWikiText(u"\U0001F600[\u00E9", wide);
    EXPECT_EQ(wide, u"\U0001F600&#91;\u00E9");
}

TEST(WikiMarkupTest, TitlesAreLegalBoundedAndDistinct) {
    EXPECT_EQ(MakeWikiTitle({"KCOM:", "Korvane:", "ISDK"}), "KCOM:Korvane:ISDK");
    const std::string illegal = MakeWikiTitle({"KCOM:a]]|b"});
    EXPECT_EQ(illegal.rfind("KCOM:a___b~", 0), 0u) << illegal;
    EXPECT_NE(MakeWikiTitle({"KCOM:a]]|b"}), MakeWikiTitle({"KCOM:a[[|b"}));
    EXPECT_EQ(MakeWikiTitle({"KCOM:a]]|b"}), MakeWikiTitle({"KCOM:a]", "]|b"})) << "pieces are one text";
    const std::string longName(1 << 20, 'x');
    const std::string a = MakeWikiTitle({"KCOM:", longName, "::F"});
    const std::string b = MakeWikiTitle({"KCOM:", longName, "::G"});
    EXPECT_LE(a.size(), kMaxWikiTitleBytes);
    EXPECT_NE(a, b);
    const CWikiTitleMaker maker({"KCOM:", longName});
    EXPECT_EQ(maker.Make({"::", "F"}), a);
    // Characters past ASCII count with their UTF-8 size.
    const std::u16string wideTitle = MakeWikiTitle(std::u16string(200, u'\u4E00'));
    EXPECT_LE(wideTitle.size() * 3, kMaxWikiTitleBytes);
    EXPECT_NE(wideTitle.find(u'~'), std::u16string::npos);

    std::vector<std::string> titles = {"F", "G", "F", "F (2)", "F"};
    MakeWikiTitlesDistinct(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"F", "G", "F (3)", "F (2)", "F (4)"}));
}

// A long text is quoted a piece at a time, each piece read in the whole text's context: cut at
// any place, the pieces make the quoting of the whole.
TEST(WikiMarkupTest, QuotingInPiecesIsQuotingTheWhole) {
    for (const std::string text : {"*a__b&amp;c&x", "&#x1F;;__", "-[[x]]''", " &lt;___&"}) {
        const std::string whole = QuoteWikiText(text);
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            std::string pieces;
            AppendWikiText(text, 0, cut, pieces);
            AppendWikiText(text, cut, text.size(), pieces);
            EXPECT_EQ(pieces, whole) << text << " cut at " << cut;
        }
    }
}

// A text that reads as a digest title, or one that holds a character the XML layer drops, would
// share its title with another text: both take a digest title of their own.
TEST(WikiMarkupTest, NoTextTakesTheTitleOfAnother) {
    const std::string longText = "KCOM:" + std::string(300, 'x');
    const std::string digested = MakeWikiTitle({longText});
    ASSERT_NE(digested, longText);
    EXPECT_NE(MakeWikiTitle({digested}), digested);
    std::vector<std::string> titles = {digested, MakeWikiTitle({digested})};
    for (const char* text : {"KCOM:A", "KCOM:A\x01", "KCOM:A\t", "KCOM:A\r", "KCOM:A\n", "KCOM:A\x1F"}) {
        const std::string title = MakeWikiTitle({text});
        for (char c : title) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << title;
        titles.push_back(title);
    }
    // Still the text itself: a "~" or hex digits alone, or fewer digits than a digest has.
    for (const char* text : {"KCOM:~A", "KCOM:A~0123456789abcdeg", "KCOM:A~0123456789abcde", "KCOM:A~0123456789ABCDEF"})
        EXPECT_EQ(MakeWikiTitle({text}), text);
    std::vector<std::string> distinct = titles;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());

    const std::u16string wideLong(300, u'\u4E00');
    const std::u16string wideDigested = MakeWikiTitle(wideLong);
    EXPECT_NE(MakeWikiTitle(wideDigested), wideDigested);
    for (const std::u16string& dropped : {std::u16string(u"A\x01"), std::u16string(u"A\xD800"), std::u16string(u"A\xDC00"),
                                          std::u16string(u"A\xFFFE"), std::u16string(u"A\xFFFF")}) {
        const std::u16string title = MakeWikiTitle(dropped);
        EXPECT_NE(title, MakeWikiTitle(u"A"));
        EXPECT_EQ(title.rfind(u"A_~", 0), 0u);
    }
    EXPECT_EQ(MakeWikiTitle(u"A\U0001F600"), u"A\U0001F600") << "a pair is a character";
}

}  // namespace
