// The wiki page file, the wiki tables, the synonyms file, python.out and the method definition
// file: golden files of the fixture, xmllint against schemas of our own, small checkers of each
// file's form; the wiki in UTF-8 from every text's UTF-16, a Japanese legacy dump kept byte for
// byte through the ja locale into the wiki, and the legacy importers' edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "tools/function_reference/data/CLegacyImport.h"
#include "tools/function_reference/data/WikiMarkup.h"

namespace {

using namespace GeneratorTesting;
using KorvaneSim::SimDialogScript;

// The five names that several tests export together. The fixture page, category table and
// reference-list golden files are all produced from this list, so changing it changes what each of
// those golden files must hold.
const std::vector<TXString> kFixtureNames = {"CreatePolygon", "GetBBoxRect", "SetTextStyleValue",
                                             "AcquireExportPDFSettingsAndLocation", "ThisNameIsLongerThanTwenty"};

// Each helper wraps one external step the tests share: an export written through the simulated
// save chooser, a schema check by xmllint, or a Python checker script run on a produced file.
class WikiExportTest : public GeneratorFixture {
protected:
    // The chooser path is queued before the export asks for it, and the file read back is the one
    // named by that path, so a caller that passes another file name gets that file's bytes. The
    // names list goes through unchanged; an empty list has a meaning of its own, tested below.
    std::string ExportWiki(CItemsProvider& provider, const std::vector<TXString>& names, const std::string& file = "dv.wiki.xml") {
        KorvaneSim::QueueChooserPath(InFolder(file));
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        hub.ExportWikiPages(provider, names);
        return ReadFileBytes(InFolder(file));
    }
    // With --noout, only xmllint's exit code and messages count. A nonzero exit records a failure
    // carrying xmllint's output and also returns false, so a caller that wraps the call in
    // EXPECT_TRUE reports the failure a second time and the test goes on.
    bool Validates(const std::string& schema, const std::string& file) {
        const ChildProcessResult result =
            RunChildProcess({"xmllint", "--noout", "--schema", ReferenceTesting::SchemaPath(schema), file});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.exitCode == 0;
    }
    // The script is passed with -c, so inside it sys.argv[0] is "-c" and the given arguments start
    // at sys.argv[1]. Every checker in this file indexes its arguments from 1 for that reason.
    ChildProcessResult RunChecker(const std::string& script, const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {Python3Interpreter(), "-c", script};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunChildProcess(command);
    }
};

// The whole fixture export is checked three ways: byte for byte against the golden page file,
// against the MediaWiki export schema, and through the save chooser run it made.
TEST_F(WikiExportTest, FixturePagesMatchTheGoldenFileAndTheSchema) {
    auto provider = LoadReference("reference.xml");
    const std::string wiki = ExportWiki(*provider, kFixtureNames);
    EXPECT_TRUE(MatchesGolden("function_reference/wiki/dv.wiki.xml", wiki));
    // xmllint reads a file rather than the returned bytes, so the path the chooser was answered
    // with is passed.
    EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
    // The real universal time, not the local one.
    EXPECT_NE(wiki.find("<timestamp>2026-03-04T05:06:07Z</timestamp>"), std::string::npos);
    // The last chooser run is the save that ExportWiki's queued path answered. Its kind, title and
    // proposed file name are what the export asked the user with.
    const auto& run = KorvaneSim::GetChoosers().runs.back();
    EXPECT_EQ(run.kind, "save");
    EXPECT_EQ(run.title, "Export WIKI pages");
    EXPECT_EQ(run.defaultName, "dv.wiki.xml");
}

// An empty choice does not export every entry; it takes those the reference marks with version
// 1900. Two fixture names must have pages and CreatePolygon must not.
TEST_F(WikiExportTest, AnEmptyChoiceTakesTheEntriesOfVersion1900) {
    auto provider = LoadReference("reference.xml");
    const std::string wiki = ExportWiki(*provider, {});
    EXPECT_NE(wiki.find("<title>DV:AcquireExportPDFSettingsAndLocation</title>"), std::string::npos);
    EXPECT_NE(wiki.find("<title>DV:ThisNameIsLongerThanTwenty</title>"), std::string::npos);
    EXPECT_EQ(wiki.find("<title>DV:CreatePolygon</title>"), std::string::npos);
}

// The ja locale file is loaded and locale 72 is chosen before the export, so titles gain "/ja" and
// the locale's texts replace the reference's. The edited blocks show which controls survive. Tab
// is kept because XML carries it, while bell and vertical tab are dropped: "bell\x07 vertical\x0b
// gone" comes out as "bell vertical gone".
TEST_F(WikiExportTest, EveryTextIsUTF8FromItsUTF16AndUnwritableCharactersAreDropped) {
    auto provider = LoadReference("reference.xml");
    // The fixture is copied into a "locales" subfolder of the test folder, and Load is pointed at
    // that folder.
    ReferenceTesting::ReferenceFixture::CopyFixture("Dravel Reference.ja.xml", "locales/Dravel Reference.ja.xml");
    provider->GetLocalesManager().Load(ReferenceTesting::FolderAt(InFolder("locales")).Get());
    ASSERT_TRUE(provider->SetLocale(72));
    const int64_t index = provider->FindItem("GetBBoxRect");
    // Comments and description receive different controls, so the expectations can tell a kept tab
    // from dropped bell and vertical tab characters.
    provider->GetItem(static_cast<size_t>(index)).SetComments(FromUTF8("bell\x07 and tab\t kept"));
    provider->GetItem(static_cast<size_t>(index)).SetDescription(FromUTF8("bell\x07 vertical\x0b gone"));
    const std::string wiki = ExportWiki(*provider, kFixtureNames);
    EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
    EXPECT_NE(wiki.find("<title>DV:CreatePolygon/ja</title>"), std::string::npos);
    EXPECT_NE(wiki.find("{{LocationMain|category=LocationDV/ja|specific=}}"), std::string::npos);
    // The locale file's texts exactly, in UTF-8: Japanese, Cyrillic and the euro sign alike.
    EXPECT_NE(wiki.find("多角形を作成します。"), std::string::npos);
    EXPECT_NE(wiki.find("二行目：Zürich €"), std::string::npos);
    EXPECT_NE(wiki.find("первая точка"), std::string::npos);
    EXPECT_EQ(wiki.find('\x07'), std::string::npos);
    EXPECT_EQ(wiki.find('\x0b'), std::string::npos);
    EXPECT_NE(wiki.find("bell vertical gone"), std::string::npos);
    // The checker decodes the whole file as strict UTF-8; any byte sequence that is not valid
    // UTF-8 makes Python raise, and the exit code becomes nonzero.
    const ChildProcessResult utf8 = RunChecker("import sys; open(sys.argv[1], 'rb').read().decode('utf-8')", {InFolder("dv.wiki.xml")});
    EXPECT_EQ(utf8.exitCode, 0) << utf8.output;
}

TEST_F(WikiExportTest, HostileUnitsInEveryBlockLeaveWellFormedUTF8) {
    // Texts held as UTF-16 with lone surrogate halves, a pair, controls, mark-up and characters
    // outside the code page, in every block of a page: halves and controls dropped, the rest kept,
    // mark-up quoted twice in the blocks (once as the block's text, once for the page) and once
    // in the category line.
    auto provider = LoadReference("reference.xml");
    // One entry with at least one parameter is needed, since the parameter description is one of
    // the blocks written below.
    CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetBBoxRect")));
    ASSERT_GT(entry.GetParamCount(), 0u);
    // The units, in order: "A", a lone high half, "B", a surrogate pair for U+20BB7, "C", controls
    // 0x01 and 0x0B, "D", the mark-up "<&\"", "E", a lone low half, "F", U+56F3 and U+FFFE.
    // Dropping the halves, the controls and U+FFFE leaves "AB", the pair, "CD", the mark-up, "EF"
    // and U+56F3.
    const std::u16string hostile = u"A\xD800" u"B\U00020BB7C\x01\x0B" u"D<&\"E\xDC00" u"F\u56F3\xFFFE";
    // Each block's text is built straight from UTF-16 units with a leading label, so no code page
    // ever sees the hostile units and each block can be found by its label.
    auto wide = [&](const std::u16string& lead) {
        TXString text;
        text.AssignWide((lead + hostile).c_str(), kEncodingFromWide);
        return text;
    };
    entry.SetDescription(wide(u"desc "));
    entry.SetResult(wide(u"result "));
    entry.SetComments(wide(u"remark "));
    entry.GetParamAt(0).Desc = wide(u"param ");
    entry.SetCategory(wide(u"category "));
    const std::string wiki = ExportWiki(*provider, {"GetBBoxRect"});
    EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
    // The UTF-8 of what survives up to "D"; F0 A0 AE B7 is the pair's four bytes. The tail is "EF"
    // followed by the three UTF-8 bytes of U+56F3; U+FFFE leaves nothing.
    const std::string kept = "AB\xF0\xA0\xAE\xB7" "CD";
    const std::string tail = "EF\xE5\x9B\xB3";
    // In every block the mark-up is quoted twice. "<" becomes "&lt;" as the block's text, then its
    // "&" becomes "&amp;" for the page, giving "&amp;lt;". The same happens to "&" and the quote.
    for (const char* block : {"desc ", "result ", "remark ", "param "})
        EXPECT_NE(wiki.find(block + kept + "&amp;lt;&amp;amp;&amp;quot;" + tail), std::string::npos) << block;
    // A category is a page title: "<", the halves and the controls cannot stand in one (the XML
    // would drop the last two, and the title would meet that of the text without them), so the
    // title is the head with each as "_" (the second of "__" quoted) and a digest.
    EXPECT_NE(wiki.find("[[Category:DV Function Reference:category A_B\xF0\xA0\xAE\xB7" "C_&amp;#95;D_&amp;&quot;E_F\xE5\x9B\xB3_~"),
              std::string::npos)
        << wiki.substr(wiki.find("[[Category:DV Function Reference:category"), 200);
    // The dropped halves must leave no stray bytes, so the whole file again has to decode as
    // strict UTF-8.
    const ChildProcessResult utf8 = RunChecker("import sys; open(sys.argv[1], 'rb').read().decode('utf-8')", {InFolder("dv.wiki.xml")});
    EXPECT_EQ(utf8.exitCode, 0) << utf8.output;
}

// Names holding wiki mark-up in every place a page file or a table names them: the page title,
// the see-also links, the category links, the category table and the obsolete table. A function's
// name is an identifier, which may still hold a magic word; a category and a see-also name are
// any text. None may open, close or split a link, call a template or place a table of contents:
// every link target is a legal title, and what a link shows reads back as the name.
TEST_F(WikiExportTest, HostileNamesStayInsideTheirLinks) {
    // Each case is a function name (an identifier, though possibly one holding a magic word), a
    // category and a second see-also name. The last two are free text that carries wiki link, bar,
    // template, magic-word or anchor marks.
    const struct {
        const char* name;
        const char* category;
        const char* seeAlso;
    } cases[] = {
        {"GetEvil", "Objects]] [[Category:Evil", "Other]]Evil[[DV:X"},
        {"GetShown", "Left|Right", "A|B"},
        {"GetTemplate", "{{Delete}}", "{{Template}}"},
        {"Get__TOC__", "__TOC__", "X__NOTOC__"},
        {"GetHash", "Files#top", "Get<b>#1</b> &copy"},
    };
    // Arguments: the page file, the name and the see-also text. The script requires one page
    // titled "DV:" plus the name, and exactly two links each in the see-also block and after
    // "</kvDoc>". Neither part may hold "{{" or "__", and no link target may hold []{}|<>#. The
    // first link must target the page's own title and show the name, the second must show the
    // see-also text, and both category links must sort by the name. A link with no bar shows its
    // target minus the three-character "DV:" head.
    const char* const checker = R"(
import html, re, sys, xml.etree.ElementTree as ET
# Character references as the wiki reads them: only with their semicolon.
def unquote(text):
    return re.sub(r'&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z0-9]+);', lambda m: html.unescape(m.group(0)), text)
ns = {'m': 'http://www.mediawiki.org/xml/export-0.3/'}
name, see = sys.argv[2], sys.argv[3]
pages = ET.parse(sys.argv[1]).getroot().findall('m:page', ns)
assert len(pages) == 1, len(pages)
title = pages[0].find('m:title', ns).text
assert title == 'DV:' + name, title
text = pages[0].find('m:revision/m:text', ns).text
# The see-also block and the category links after the page's own block.
see_block = text[text.index('<seeAlso>'):text.index('</seeAlso>')]
tail = text[text.index('</kvDoc>'):]
links = []
for segment, count in ((see_block, 2), (tail, 2)):
    found = re.findall(r'\[\[(.*?)\]\]', segment)
    assert segment.count('[[') == segment.count(']]') == len(found) == count, segment
    assert '{{' not in segment and '__' not in segment, segment
    links += found
for link in links:
    parts = link.split('|')
    assert len(parts) <= 2 and not set(unquote(parts[0])) & set('[]{}|<>#'), link
targets = [unquote(l.split('|')[0]) for l in links]
shown = [unquote(l.split('|')[1]) if '|' in l else targets[i][3:] for i, l in enumerate(links[:2])]
assert targets[0] == title and shown == [name, see], (targets, shown)
sortKeys = [unquote(l.split('|')[1]) for l in links[2:]]
assert sortKeys == [name, name], sortKeys
)";
    // A fresh provider is loaded for each case so one case's name, category and versions never
    // reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = LoadReference("reference.xml");
        CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetBBoxRect")));
        entry.SetName(c.name);
        // Checking the stored name first means a later mismatch comes from the export, not from
        // SetName.
        ASSERT_EQ(UTF8(entry.GetName()), c.name);
        entry.SetCategory(c.category);
        // An old version equal to the current one makes the entry obsolete, so the obsolete table
        // below has a row for it.
        entry.SetOldVersion(entry.GetVersion());
        // Itself, whose link is the title of its page, and another name.
        entry.SetSeeAlso(TXString(c.name) + ";" + c.seeAlso);
        const std::string wiki = ExportWiki(*provider, {c.name});
        EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
        const ChildProcessResult checked =
            RunChecker(checker, {InFolder("dv.wiki.xml"), c.name, c.seeAlso});
        EXPECT_EQ(checked.exitCode, 0) << checked.output << wiki;

        // A second hub exports the category table on its own, so the messages it collects are the
        // table's three lines only. The entry's row is the middle one.
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        hub.ExportWikiCategoryTable(*provider, {c.name});
        const std::vector<std::string> table = Messages(hub);
        ASSERT_EQ(table.size(), 3u);
        // The obsolete table's row of the entry: the one it lacks when the entry is not obsolete.
        auto obsoleteRows = [&] {
            // Each call builds the table from a fresh copy of the provider as it stands at that
            // moment. The two calls therefore differ only in the old version cleared between them.
            // Rows are told from other lines by " <sup>".
            CItemsProvider copy(*provider);
            std::multiset<std::string> rows;
            for (const TXString& line : CDVExport::BuildWikiObsoleteTable(copy))
                if (UTF8(line).find(" <sup>") != std::string::npos) rows.insert(UTF8(line));
            return rows;
        };
        const std::multiset<std::string> withEntry = obsoleteRows();
        entry.SetOldVersion("");
        const std::multiset<std::string> without = obsoleteRows();
        std::vector<std::string> obsolete;
        // Both multisets are sorted, so set_difference leaves the rows that appear only while the
        // entry is obsolete. Exactly one such row must exist.
        std::set_difference(withEntry.begin(), withEntry.end(), without.begin(), without.end(),
                            std::back_inserter(obsolete));
        ASSERT_EQ(obsolete.size(), 1u);
        // The category table's rows are "[[category|DV:title|name]]", the obsolete table's "[[DV:title|name]]".
        for (const auto& [line, bars] : {std::pair{table[1], 2}, std::pair{obsolete[0], 1}}) {
            SCOPED_TRACE(line);
            // rfind with start 0 finds "[[" only at the line's start, so the comparison with zero
            // is a starts-with test.
            EXPECT_EQ(line.rfind("[[", 0), 0u);
            const size_t close = line.find("]]");
            ASSERT_NE(close, std::string::npos);
            EXPECT_EQ(line.find("]]", close + 2), std::string::npos);
            EXPECT_EQ(line.find("[[", 2), std::string::npos);
            // Bars are counted only up to the first "]]". The two checks before it already rule
            // out a second link anywhere in the line.
            EXPECT_EQ(std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(close), '|'), bars);
            EXPECT_EQ(line.find("{{"), std::string::npos);
            EXPECT_EQ(line.find("__"), std::string::npos);
        }
    }
}

// Version texts are any text of the reference: each goes through the wiki quoting on the page's
// version block and in the obsolete table's heading, so that none forms a link, a template, a
// table cell, a tag, bold type, a magic word or a list, heading or rule at the start of a line,
// and each reads back as the version the text stands for, every character kept.
TEST_F(WikiExportTest, HostileVersionTextsReadBackAsThemselves) {
    // Each text becomes the old version, and the same text with a leading "v" becomes the current
    // one. Line starts, links, bars, tags, bold, magic words, entities, characters beyond ASCII,
    // surrogate pairs and bidirectional controls are covered.
    const char* const hostile[] = {
        "]]00", "a|b00", "{{Delete}}00", "<b>x</b>00", "'''bold'''00", "__NOTOC__00", "\n*item00", "\n=head=00",
        "\n----00", "\n:indent00", "&amp;00", "版本二〇〇", "\u202Eevil\u202C00", "𠮷𠮷",
    };
    // Arguments: the page, the formatted old and new versions, the obsolete table's heading and
    // the raw text. The version block is split at "<P>"; each half must be free of mark-up and of
    // list, heading or rule marks at a line start. Each half must also read back as its fixed
    // sentence around the formatted version, with line ends compared as LF. Every character beyond
    // ASCII of the raw text must stand in the obsolete half. The heading's " !! " cells must hold
    // the formatted old version.
    const char* const checker = R"(
import html, re, sys, xml.etree.ElementTree as ET
def unquote(text):
    return re.sub(r'&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z0-9]+);', lambda m: html.unescape(m.group(0)), text)
def markup_free(text):
    for mark in ('[[', ']]', '{{', '}}', '|', '<', '>', "''", '__'):
        assert mark not in text, (mark, text)
    for line in re.split(r'\r\n|\n|\r', text):
        assert line[:1] not in ('*', '#', ':', ';', '=', '-', ' '), line
ns = {'m': 'http://www.mediawiki.org/xml/export-0.3/'}
old, new, heading, version = sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
text = ET.parse(sys.argv[1]).getroot().find('m:page/m:revision/m:text', ns).text
# The block's tags are the kvDoc extension's; what stands between them is wiki text.
block = text[text.index('<version>') + len('<version>'):text.index('</version>')]
obsolete, available = block.split('<P>')
markup_free(obsolete)
markup_free(available)
# The XML reader gives every line end as LF.
assert unquote(obsolete) == '\nGetBBoxRect is obsolete as of ' + old.replace('\r\n', '\n'), repr(unquote(obsolete))
assert unquote(available) == '\n\n\nAvailability: from ' + new.replace('\r\n', '\n') + '\n\n', repr(unquote(available))
# Every character past ASCII of the version text itself stands on the page.
assert all(c in unquote(obsolete) for c in version if ord(c) > 127), (version, obsolete)
assert heading.startswith('! '), heading
markup_free(heading[2:].replace(' !! ', ''))
assert old in [unquote(v) for v in heading[2:].split(' !! ')], (heading, old)
)";
    for (const char* version : hostile) {
        SCOPED_TRACE(version);
        auto provider = LoadReference("reference.xml");
        CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetBBoxRect")));
        entry.SetOldVersion(FromUTF8(version));
        entry.SetVersion(FromUTF8(std::string("v") + version));
        const std::string wiki = ExportWiki(*provider, {"GetBBoxRect"});
        EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
        // If several lines start with "! ", the last one is kept as the heading.
        std::string heading;
        CItemsProvider copy(*provider);
        for (const TXString& line : CDVExport::BuildWikiObsoleteTable(copy))
            if (UTF8(line).rfind("! ", 0) == 0) heading = UTF8(line);
        // The checker is given FormatProductVersion's output rather than the raw text, because
        // that output is what the page and the table show.
        const ChildProcessResult checked =
            RunChecker(checker, {InFolder("dv.wiki.xml"), UTF8(CDVExport::FormatProductVersion(entry.GetOldVersion())),
                                 UTF8(CDVExport::FormatProductVersion(entry.GetVersion())), heading, version});
        EXPECT_EQ(checked.exitCode, 0) << checked.output << wiki;
    }
}

// Categories (any text; a function's name is an identifier) that meet the titles the export makes
// of others: a long text and one that reads as its digest title, a text with a control character
// (which the XML drops) and the text without it. Every category keeps a page of its own.
TEST_F(WikiExportTest, NoCategoryTakesAnothersTitle) {
    // Category page titles start with this head. The long category's title is made by
    // MakeWikiTitle from the head plus the text.
    const std::string prefix = "DV Function Reference:";
    const std::string longCategory = "Objects" + std::string(300, 'y');
    // Widening each byte to a unit is exact here because the head and the long category are both
    // ASCII.
    const std::u16string longPage(prefix.begin(), prefix.end());
    const std::u16string longTitle = DVFR::Data::MakeWikiTitle(longPage + std::u16string(longCategory.begin(), longCategory.end()));
    // The long category's title minus its head becomes the second category's text. Its own title
    // would then meet the long one's unless the export keeps them apart.
    const std::string digestCategory = std::string(longTitle.begin(), longTitle.end()).substr(prefix.size());
    // Two pairs that could share a title: the long text and the text of its digest title, and a
    // text with a control character (which the XML drops) and the same text without it.
    const std::pair<const char*, std::string> categories[] = {
        {"GetBBoxRect", longCategory},
        {"CreatePolygon", digestCategory},
        {"SetTextStyleValue", "Objects\x01"},
        {"AcquireExportPDFSettingsAndLocation", "Objects"},
    };
    auto provider = LoadReference("reference.xml");
    std::vector<TXString> chosen;
    // Each name must be found before its category is set. The chosen list collects exactly the
    // four edited entries.
    for (const auto& [name, category] : categories) {
        const int64_t index = provider->FindItem(name);
        ASSERT_GE(index, 0) << name;
        provider->GetItem(static_cast<size_t>(index)).SetCategory(FromUTF8(category));
        chosen.push_back(name);
    }
    ExportWiki(*provider, chosen);
    EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
    // For each page the checker takes its last category link, up to the first bar or "]". Four
    // pages must give four different category titles.
    const ChildProcessResult checked = RunChecker(R"(
import re, sys, xml.etree.ElementTree as ET
ns = {'m': 'http://www.mediawiki.org/xml/export-0.3/'}
pages = ET.parse(sys.argv[1]).getroot().findall('m:page', ns)
categories = [re.findall(r'\[\[Category:(DV Function Reference:[^|\]]*)', p.find('m:revision/m:text', ns).text)[-1]
              for p in pages]
assert len(pages) == 4 and len(set(categories)) == 4, categories
)",
                                                  {InFolder("dv.wiki.xml")});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// A locale file's labels are any text: the see-also and version labels go through the wiki quoting,
// so that none forms a link, a template, a table cell, a tag, bold type, a magic word or a list at
// the start of a line, and each reads back as itself; so do the names of the definition and
// parameter blocks.
TEST_F(WikiExportTest, HostileLocaleLabelsAndNamesReadBackAsThemselves) {
    // Each case gives the see-also, obsolete and available labels as free text with link,
    // template, tag, bold, magic-word, line-start, bidirectional and non-basic-plane content.
    const struct {
        const char* seeAlso;
        const char* obsolete;
        const char* available;
    } cases[] = {
        {"]] [[DV:X|y]]", "a|b {{x}}", "<b>bold</b> '''t'''"},
        {"__NOTOC__ x__TOC__", "\r\n*item\r\n#n", "関数 \u202Eevil\u202C 𠮷"},
        {"*see", "= head =", "----"},
    };
    // Arguments: the page, the three labels, the formatted old and new versions and the parameter
    // name. Every argument has CRLF turned into LF first, since the XML reader gives line ends as
    // LF. The see-also label is the text before the first "[[DV:" link. The definition blocks may
    // start lines with the page's own indentation marks, so they are checked with marks_free only.
    const char* const checker = R"(
import html, re, sys, xml.etree.ElementTree as ET
def unquote(text):
    return re.sub(r'&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z0-9]+);', lambda m: html.unescape(m.group(0)), text)
def marks_free(text):
    for mark in ('[[', ']]', '{{', '}}', '|', '<', '>', "''", '__'):
        assert mark not in text, (mark, text)
def markup_free(text):
    marks_free(text)
    for line in re.split(r'\r\n|\n|\r', text):
        assert line[:1] not in ('*', '#', ':', ';', '=', '-', ' '), line
def between(text, open_tag, close_tag):
    start = text.index(open_tag) + len(open_tag)
    return text[start:text.index(close_tag, start)]
ns = {'m': 'http://www.mediawiki.org/xml/export-0.3/'}
see, old_label, new_label, old, new, param = [a.replace('\r\n', '\n') for a in sys.argv[2:]]
text = ET.parse(sys.argv[1]).getroot().find('m:page/m:revision/m:text', ns).text
# The block's tags are the kvDoc extension's; what stands between them is wiki text.
see_block = between(text, '<seeAlso>', '</seeAlso>')
label = see_block[:see_block.index('[[DV:')]
markup_free(label)
assert unquote(label) == '\n' + see + '\n', repr(unquote(label))
obsolete, available = between(text, '<version>', '</version>').split('<P>')
markup_free(obsolete)
markup_free(available)
assert unquote(obsolete) == '\nGetBBoxRect ' + old_label + ' ' + old, repr(unquote(obsolete))
assert unquote(available) == '\n\n\n' + new_label + ' ' + new + '\n\n', repr(unquote(available))
# The definition lines are indented by the page's own marks.
for lang in ('dv', 'py'):
    definition = between(text, '<funcDef lang="%s">' % lang, '</funcDef>')
    marks_free(definition)
    assert param in unquote(definition), (param, definition)
names = [l.split('\n')[1] for l in re.findall(r'<line>(.*?)</line>', text, re.S)]
for name in names:
    markup_free(name)
assert param in [unquote(n) for n in names], names
)";
    // A parameter name carrying a link end, a bar, a template, a magic word and bold marks. It
    // must read back inside both definition blocks and the parameter lines.
    const char* const param = "p]]|{{x}}__NOTOC__'''";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obsolete);
        auto provider = LoadReference("reference.xml");
        // The labels as a locale file holds them: XML-escaped, each line end as "&#13;" and LF.
        auto field = [](const char* tag, const char* text) {
            std::string escaped;
            for (char ch : UTF8(CDVExport::EscapeHTML(FromUTF8(text))))
                escaped += ch == '\r' ? std::string("&#13;") : std::string(1, ch);
            return std::string("<") + tag + ">" + escaped + "</" + tag + ">";
        };
        std::filesystem::create_directories(InFolder("locales"));
        // The written locale file holds only the three labels and one item. That is enough for
        // locale 72 to load with these labels.
        ASSERT_TRUE(WriteFileBytes(InFolder("locales/Dravel Reference.ja.xml"),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference locale=\"ja\">\n<Info>" +
                                       field("ObsoleteFrom", c.obsolete) + field("AvailableFrom", c.available) +
                                       field("SeeAlsoDVFunctions", c.seeAlso) +
                                       "</Info>\n<Item><Name>CreatePolygon</Name></Item>\n</DravelReference>\n"));
        provider->GetLocalesManager().Load(ReferenceTesting::FolderAt(InFolder("locales")).Get());
        ASSERT_TRUE(provider->SetLocale(72));
        // The loaded label must equal the case's text exactly, so a mismatch in the checker points
        // at the export rather than at loading.
        ASSERT_EQ(UTF8(provider->GetLocalesManager().GetInfo(72).ObsoleteFrom), c.obsolete);
        CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetBBoxRect")));
        ASSERT_GT(entry.GetParamCount(), 0u);
        entry.GetParamAt(0).Name = FromUTF8(param);
        // A nonempty old version gives the version block both halves that the checker splits at
        // "<P>".
        entry.SetOldVersion("1300");
        // A see-also entry puts a "[[DV:" link in the block, which the checker uses to cut the
        // label off.
        entry.SetSeeAlso("CreatePolygon");
        const std::string wiki = ExportWiki(*provider, {"GetBBoxRect"});
        EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
        const ChildProcessResult checked =
            RunChecker(checker, {InFolder("dv.wiki.xml"), c.seeAlso, c.obsolete, c.available,
                                 UTF8(CDVExport::FormatProductVersion(entry.GetOldVersion())),
                                 UTF8(CDVExport::FormatProductVersion(entry.GetVersion())), param});
        EXPECT_EQ(checked.exitCode, 0) << checked.output << wiki;
    }
}

TEST_F(WikiExportTest, RewrittenBlocksKeepCharactersOutsideTheCodePage) {
    // On a code-page-1252 machine, texts held as UTF-16 whose blocks are rewritten before they
    // reach the page: the example loses its break tags, the comments their outer blanks, the
    // see-also list is cut into names. Every character comes out as UTF-8, none as "?".
    auto provider = LoadReference("reference.xml");
    CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetBBoxRect")));
    // "[[BR]]" is the example's break marker; the page shows it as a CRLF inside the code tags, as
    // expected below.
    entry.SetExample(FromUTF8("例 = 一;[[BR]]Площадь(𠮷);"));
    // The outer blank and tabs are trimmed away while the inner blanks stay, giving the remark
    // shown in the expectation below.
    entry.SetComments(FromUTF8(" \t注意してください 𠮷 Ψ\t "));
    // The list is cut at the comma and the semicolon and each name is trimmed. The three names
    // then become three "[[DV:...]]" links separated by CRLF and "| ".
    entry.SetSeeAlso(FromUTF8(" 多角形を作成,Площадь ;\t𠮷名前 "));
    const std::string wiki = ExportWiki(*provider, {"GetBBoxRect"});
    EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
    EXPECT_NE(wiki.find("&lt;code lang='dv'&gt;\r\n例 = 一;\r\nПлощадь(𠮷);&lt;/code&gt;"), std::string::npos) << wiki;
    EXPECT_NE(wiki.find("&lt;remark&gt;\r\n注意してください 𠮷 Ψ&lt;/remark&gt;"), std::string::npos) << wiki;
    EXPECT_NE(wiki.find("[[DV:多角形を作成]] \r\n| [[DV:Площадь]] \r\n| [[DV:𠮷名前]] \r\n&lt;/seeAlso&gt;"),
              std::string::npos)
        << wiki;
    // The search starts at "<mediawiki" to skip the XML declaration, whose "<?xml" holds a
    // question mark. After that, any "?" would be a character lost in conversion.
    EXPECT_EQ(wiki.find('?', wiki.find("<mediawiki")), std::string::npos) << wiki;
}

TEST_F(WikiExportTest, JapaneseLegacyDumpGoesThroughTheLocaleIntoTheWikiByteForByte) {
    // The dump is copied into a "dumps" subfolder, and base folder 9 is pointed there so the
    // importer finds it.
    std::filesystem::create_directories(InFolder("dumps"));
    CopyFixture("dv.14DVLibrary.cleared.txt", "dumps/dv.14DVLibrary.cleared.txt");
    KorvaneSim::SetBaseFolder(9, true, InFolder("dumps"));
    {
        auto provider = LoadReference("reference.xml");
        CLegacyImport().ImportLibraryDump(*provider);
        // The import itself switches the provider to locale 72.
        EXPECT_EQ(provider->GetLocale(), 72);
        std::filesystem::create_directories(InFolder("locales"));
        ASSERT_TRUE(provider->GetLocalesManager().Save(ReferenceTesting::FolderAt(InFolder("locales")).Get()));
    }
    ASSERT_TRUE(std::filesystem::exists(InFolder("locales/Dravel Reference.ja.xml")));
    auto provider = LoadReference("reference.xml");
    provider->GetLocalesManager().Load(ReferenceTesting::FolderAt(InFolder("locales")).Get());
    ASSERT_TRUE(provider->SetLocale(72));
    const std::string wiki = ExportWiki(*provider, {"CreatePolygon"});
    EXPECT_TRUE(Validates("MediaWikiExport.xsd", InFolder("dv.wiki.xml")));
    // The dump's bytes, a character outside the basic plane among them; its break marker converted.
    EXPECT_NE(wiki.find("多角形を作成します。&lt;BR&gt;\r\n二行目：Zürich € 𠮷"), std::string::npos) << wiki;
    EXPECT_NE(wiki.find("新しい多角形"), std::string::npos);
    EXPECT_NE(wiki.find("最初の点"), std::string::npos);
    EXPECT_NE(wiki.find("三番目"), std::string::npos);
    // The class text for "Objects" must also reach the locale file exactly, including its
    // non-ASCII dash.
    EXPECT_EQ(UTF8(provider->GetLocalesManager().GetClassText(72, "Objects", "")), "オブジェクト – 作成");
}

TEST_F(WikiExportTest, LibraryDumpEdgeCases) {
    std::filesystem::create_directories(InFolder("dumps"));
    CopyFixture("dv.14DVLibrary.cleared.txt", "dumps/dv.14DVLibrary.cleared.txt");
    KorvaneSim::SetBaseFolder(9, true, InFolder("dumps"));
    auto provider = LoadReference("reference.xml");
    const size_t polygon = static_cast<size_t>(provider->FindItem("CreatePolygon"));
    const size_t box = static_cast<size_t>(provider->FindItem("GetBBoxRect"));
    ASSERT_TRUE(provider->SetLocale(72));
    // The box entry gets a localized description the dump can overwrite. Because the dump holds
    // only break markers for it, the import must clear the description, not leave "before".
    provider->GetItem(box).SetLocalizedDescription("before");
    CLegacyImport().ImportLibraryDump(*provider);
    // Only markers: cleared. A parameter list longer than the parameters: used up to their count;
    // an empty text leaves the parameter's translation as it was.
    EXPECT_EQ(UTF8(provider->GetItem(box).GetLocalizedDescription()), "");
    // Index 15 lies within the parameter count, while the dump's list may run longer; the excess
    // items are not used.
    EXPECT_EQ(UTF8(provider->GetItem(box).GetLocalizedParam(15).Desc), "一");
    EXPECT_EQ(UTF8(provider->GetItem(polygon).GetLocalizedDescription()), "多角形を作成します。[[BR]]二行目：Zürich € 𠮷");
    // An empty text in the dump leaves the translation as it was, which for this parameter is
    // empty.
    EXPECT_EQ(UTF8(provider->GetItem(polygon).GetLocalizedParam(1).Desc), "");
    EXPECT_EQ(UTF8(provider->GetItem(polygon).GetLocalizedParam(2).Desc), "三番目");
}

TEST_F(WikiExportTest, NotesDumpEdgeCases) {
    std::filesystem::create_directories(InFolder("dumps"));
    CopyFixture("dv.14DVNotes.cleared.txt", "dumps/dv.14DVNotes.cleared.txt");
    KorvaneSim::SetBaseFolder(9, true, InFolder("dumps"));
    auto provider = LoadReference("reference.xml");
    CLegacyImport().ImportNotesDump(*provider);
    const NotesMap& notes = provider->GetNotes();
    auto text = [&](const char* tag) {
        const auto found = notes.find(tag);
        return found == notes.end() ? std::string("<none>") : UTF8(found->second.Text);
    };
    // The stored note keeps its "<", ">" and "&" as plain characters.
    EXPECT_EQ(text("Warning"), "Mind the <gap> & more");  // the stored note keeps its text
    EXPECT_EQ(text("brace4"), "");
    EXPECT_EQ(text("brace3"), "{{x");
    EXPECT_EQ(text("intro"), "An introduction.[[BR]]Second line.");
    EXPECT_EQ(text("japanese"), "注意してください");
    // A dump record with an empty tag must add no note under the empty key.
    EXPECT_EQ(notes.count(""), 0u);
}

TEST_F(WikiExportTest, MissingDumpsChangeNothingButTheLocale) {
    // The folder "nowhere" is never created, so both dumps are missing.
    KorvaneSim::SetBaseFolder(9, true, InFolder("nowhere"));
    auto provider = LoadReference("reference.xml");
    const size_t notes = provider->GetNotes().size();
    CLegacyImport import;
    import.ImportLibraryDump(*provider);
    import.ImportNotesDump(*provider);
    // Even with nothing imported, the library import still switches to locale 72, and the notes
    // keep their count.
    EXPECT_EQ(provider->GetLocale(), 72);
    EXPECT_EQ(provider->GetNotes().size(), notes);
}

TEST_F(WikiExportTest, SdkPagesAreWellFormedAndParameterLinesEscaped) {
    // As this case shows, each parameter becomes a line element holding the rest of its
    // declaration followed by its first word: "const TXString& name" gives "TXString& name" then
    // "const", and "short n" gives "n" then "short". Tags are HTML-escaped.
    const TXString block = FormatSdkParamsBlock({"Foo", "void Foo(const TXString& name, short n)"});
    EXPECT_NE(UTF8(block).find("&lt;line&gt;\r\nTXString&amp; name\r\nconst\r\n\r\n&lt;/line&gt;\r\n"
                               "&lt;line&gt;\r\nn\r\nshort\r\n\r\n&lt;/line&gt;\r\n&lt;/lineList&gt;"),
              std::string::npos)
        << UTF8(block);
    // With no parentheses, or with the closing one before the opening one, there is no parameter
    // list and the block is empty.
    EXPECT_EQ(FormatSdkParamsBlock({"Foo", "void Foo"}).GetLength(), 0u);
    EXPECT_EQ(FormatSdkParamsBlock({"Foo", "void Foo) const ("}).GetLength(), 0u);
    // A single page is not a document, so it is wrapped in a "pages" root before the schema check.
    const std::string page = UTF8(FormatSdkWikiPage({"Foo", "void Foo(const TXString& name, short n) <%DEF%>"}));
    WriteFileBytes(InFolder("sdk.xml"), "<pages>\n" + page + "</pages>\n");
    EXPECT_TRUE(Validates("SdkWikiPage.xsd", InFolder("sdk.xml")));
    EXPECT_NE(page.find("&lt;%DEF%&gt;"), std::string::npos) << "a placeholder in a value stays";
    // "<Br>" becomes CRLF and "&nbsp;" a blank, while the other "&", "<", ">" and quotes are
    // escaped.
    EXPECT_EQ(UTF8(EscapeHtmlText("a<Br>b&nbsp;c & <x> \"q\"")), "a\r\nb c &amp; &lt;x&gt; &quot;q&quot;");
    // A text made only of break markers, in either case, is cleared. A marker beside other text
    // stays as it is.
    EXPECT_EQ(UTF8(CleanBreakMarkers("[[br]][[BR]]")), "");
    EXPECT_EQ(UTF8(CleanBreakMarkers("Text[[BR]]More")), "Text[[BR]]More");
}

TEST_F(WikiExportTest, CategoryAndObsoleteTables) {
    auto provider = LoadReference("reference.xml");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    // The category table's lines are gathered from the hub's messages and joined with LF before
    // the golden comparison.
    hub.ExportWikiCategoryTable(*provider, kFixtureNames);
    std::string table;
    for (const std::string& line : Messages(hub)) table += line + "\n";
    EXPECT_TRUE(MatchesGolden("function_reference/wiki/category_table.txt", table));

    // The obsolete table is built from a copy of the provider, as in the name tests.
    CItemsProvider copy(*provider);
    std::string obsolete;
    for (const TXString& line : CDVExport::BuildWikiObsoleteTable(copy)) obsolete += UTF8(line) + "\n";
    EXPECT_TRUE(MatchesGolden("function_reference/wiki/obsolete_table.txt", obsolete));
    // The dialog script is queued before the export, which shows the dialog. It expects the
    // dialog's context and title and then answers OK.
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript()
                                             .Context("DVExportWikiObsoleteTable")
                                             .Expect(0, "title", "DV Export Wiki Obsolete Table")
                                             .Ok());
    hub.ExportWikiObsoleteTable(*provider);
}

// The synonyms file is exported from the code-generation reference with an empty choice, then
// checked against its golden file, its schema and its counts.
TEST_F(WikiExportTest, SynonymsFileMatchesGoldenSchemaAndCounts) {
    auto provider = LoadReference("codegen_reference.xml");
    KorvaneSim::QueueChooserPath(InFolder("synonyms.xml"));
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.ExportSearchSynonyms(*provider, {});
    EXPECT_TRUE(MatchesGolden("function_reference/wiki/synonyms.xml", ReadFileBytes(InFolder("synonyms.xml"))));
    EXPECT_TRUE(Validates("Synonyms.xsd", InFolder("synonyms.xml")));
    // The root's start must be "0", and num and total must both equal the number of Synonym
    // elements. Each synonym's term must appear in its Variant text.
    const ChildProcessResult counts = RunChecker(
        "import sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "n = len(root.findall('Synonym'))\n"
        "assert root.get('start') == '0' and int(root.get('num')) == n == int(root.get('total')), (n, root.attrib)\n"
        "for s in root.findall('Synonym'): assert s.get('term') in s.find('Variant').text, s.attrib\n",
        {InFolder("synonyms.xml")});
    EXPECT_EQ(counts.exitCode, 0) << counts.output;
    // The save chooser's title and proposed name come from the last run, the one that answered
    // with synonyms.xml.
    const auto& run = KorvaneSim::GetChoosers().runs.back();
    EXPECT_EQ(run.title, "Save File");
    EXPECT_EQ(run.defaultName, "synonyms");

    // Nothing chosen: the declaration, the empty list and its end.
    auto empty = LoadReferenceText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference/>\n");
    KorvaneSim::QueueChooserPath(InFolder("none.xml"));
    hub.ExportSearchSynonyms(*empty, {});
    // The file uses CRLF line ends, and its declaration has a blank before "?>".
    EXPECT_EQ(ReadFileBytes(InFolder("none.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Synonyms start=\"0\" num=\"0\" total=\"0\">\r\n\r\n</Synonyms>\r\n");
}

TEST_F(WikiExportTest, FixtureReferenceListsMatchGoldenFiles) {
    auto provider = LoadReference("reference.xml");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    KorvaneSim::QueueChooserPath(InFolder("synonyms.xml"));
    hub.ExportSearchSynonyms(*provider, kFixtureNames);
    EXPECT_TRUE(MatchesGolden("function_reference/fixture/synonyms.xml", ReadFileBytes(InFolder("synonyms.xml"))));
    EXPECT_TRUE(Validates("Synonyms.xsd", InFolder("synonyms.xml")));
    // Standard folder 2 is pointed at the test folder so python.out is written where ReadFileBytes
    // looks.
    KorvaneSim::SetStandardFolder(2, true, fFolder);
    hub.ExportPythonOut(*provider);
    EXPECT_TRUE(MatchesGolden("function_reference/fixture/python.out", ReadFileBytes(InFolder("python.out"))));
    KorvaneSim::QueueChooserPath(InFolder("StandardMethodDefs.def"));
    hub.ExportMethodDefs(*provider, nullptr);
    EXPECT_TRUE(MatchesGolden("function_reference/fixture/StandardMethodDefs.def",
                              ReadFileBytes(InFolder("StandardMethodDefs.def"))));
    // The interface export writes into a source tree that must exist first. Each of its files and
    // its messages are compared with golden files.
    MakeSourceTree();
    CDVExport interfaceHub(SPerforceConnection("p", "u", "c"));
    interfaceHub.ExportInterface(*provider, nullptr);
    for (const std::string& file : kInterfaceFiles)
        EXPECT_TRUE(MatchesGolden("function_reference/fixture/" + BaseName(file), Output(file))) << file;
    std::string messages;
    for (const std::string& line : Messages(interfaceHub)) messages += line + "\n";
    EXPECT_TRUE(MatchesGolden("function_reference/fixture/interface_messages.txt", messages));
}

TEST_F(WikiExportTest, NamesAreCutIntoWords) {
    // The expectations fix the cutting rules by example. A capital after a lower-case letter
    // starts a word, and "_" separates words and is dropped. "SetRField" gives "SetR" and "Field",
    // while "HMove", "SetHDS", "Str2Num" and "ABC" stay whole. "GetPtL3D" gives only "Get" and
    // "Pt", and a one-letter or empty name gives no words.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"GetObjectByName", {"Get", "Object", "By", "Name"}}, {"Set_Value", {"Set", "Value"}},
        {"SetRField", {"SetR", "Field"}}, {"HMove", {"HMove"}}, {"SetHDS", {"SetHDS"}}, {"Str2Num", {"Str2Num"}},
        {"GetPtL3D", {"Get", "Pt"}}, {"ABC", {"ABC"}}, {"X", {}}, {"", {}}};
    for (const auto& [name, expected] : cases) {
        std::vector<TXString> words;
        CDVExport::CutNameIntoWords(name, words);
        EXPECT_EQ(UTF8(words), expected) << name;
    }
}

TEST_F(WikiExportTest, PythonOutMatchesGoldenAndItsForm) {
    KorvaneSim::SetStandardFolder(2, true, fFolder);
    auto provider = LoadReference("codegen_reference.xml");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.ExportPythonOut(*provider);
    EXPECT_TRUE(MatchesGolden("function_reference/wiki/python.out", ReadFileBytes(InFolder("python.out"))));
    // The file is read as code page 1252 and must end "\n\r\n". Dropping the last two characters
    // and then the empty piece after the final LF leaves the entry lines. In each line, the
    // backreference requires the name after "DV:" to equal the one after "def dv.".
    const ChildProcessResult form = RunChecker(
        "import re, sys\n"
        "data = open(sys.argv[1], 'rb').read().decode('cp1252')\n"
        "assert data.endswith('\\n\\r\\n'), repr(data[-10:])\n"
        "lines = data[:-2].split('\\n')[:-1]\n"
        "assert lines, 'no lines'\n"
        "for line in lines: assert re.fullmatch(r'DV:(\\w+)\\tdef dv\\.\\1\\(.*\\):<br>    return .+', line), line\n",
        {InFolder("python.out")});
    EXPECT_EQ(form.exitCode, 0) << form.output;

    auto empty = LoadReferenceText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference/>\n");
    hub.ExportPythonOut(*empty);
    // With no entries, the file holds only the trailing CRLF.
    EXPECT_EQ(ReadFileBytes(InFolder("python.out")), "\r\n");
}

TEST_F(WikiExportTest, MethodDefinitionsMatchGoldenAndTheirForm) {
    auto provider = LoadReference("codegen_reference.xml");
    const int64_t index = provider->FindItem("GetPoints");
    // The description is 250 "x", a blank line, a figure marker, and "short line" with trailing
    // blanks. It drives the wrapping rule checked below.
    provider->GetItem(static_cast<size_t>(index))
        .SetDescription(FromUTF8(std::string(250, 'x') + "\n\n[[fig:figure.gif]]short line   \n"));
    KorvaneSim::QueueChooserPath(InFolder("StandardMethodDefs.def"));
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.ExportMethodDefs(*provider, nullptr);
    const std::string defs = ReadFileBytes(InFolder("StandardMethodDefs.def"));
    EXPECT_TRUE(MatchesGolden("function_reference/methods/StandardMethodDefs.def", defs));
    // Wrapped at 100 characters, the 250 "x" become lines of 100, 100 and 50, each led by "%". The
    // blank line and the figure marker leave no line, and "short line" loses its trailing blanks.
    EXPECT_NE(defs.find("%" + std::string(100, 'x') + "\r\n%" + std::string(100, 'x') + "\r\n%" + std::string(50, 'x') +
                        "\r\n%short line\r\n"),
              std::string::npos);
    EXPECT_EQ(KorvaneSim::GetChoosers().runs.back().kind, "save");
    // Lines are split at CRLF and the empty piece after the last one is dropped. Each entry must
    // be one "#" line, then one "@" line, then any number of "%" lines. A "%" line may be at most
    // 101 characters (the mark plus 100) and may not end in whitespace.
    const ChildProcessResult form = RunChecker(
        "import sys\n"
        "lines = open(sys.argv[1], 'rb').read().decode('cp1252').split('\\r\\n')[:-1]\n"
        "expect = '#'\n"
        "for line in lines:\n"
        "    assert line[:1] in '#@%', line\n"
        "    if line[0] == '#': assert expect in '#%', line; expect = '@'\n"
        "    elif line[0] == '@': assert expect == '@', line; expect = '%'\n"
        "    else: assert expect == '%' and len(line) <= 101 and line == line.rstrip(), line\n",
        {InFolder("StandardMethodDefs.def")});
    EXPECT_EQ(form.exitCode, 0) << form.output;
}

}  // namespace
