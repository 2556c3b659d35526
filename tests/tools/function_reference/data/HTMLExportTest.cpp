// The HTML reference: every page byte for byte against golden files, checked by tidy (with an
// allow-list for the category pages' old tag quirks), by a link checker and the hide script by
// node; the Pages folder is replaced only when an earlier export made it; one page per category
// whatever its spelling; cancels leave each page whole or absent; hostile texts of the reference
// and a locale, in every field and every link form, stand on the pages quoted once, never as
// mark-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <libxml/HTMLparser.h>

#include "GeneratorTestSupport.h"
#include "HostFaults.h"
#include "ReferenceGenerator.h"
#include "Sanitizers.h"
#include "SimProgress.h"
#include "korvane/IProgressDialog.h"

namespace {

using namespace GeneratorTesting;
using KorvaneSim::SimDialogScript;

class HTMLExportTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        std::filesystem::create_directories(InFolder("help/Graphics"));
        std::filesystem::copy_file(ReferenceTesting::FixturePath("Graphics/figure.gif"), InFolder("help/Graphics/figure.gif"));
    }
    std::string Pages() { return InFolder("help/Pages"); }
    std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        if (!std::filesystem::exists(Pages())) return names;
        for (const auto& item : std::filesystem::directory_iterator(Pages())) names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs the export with the help folder chosen and the page dialogs closed.
    std::unique_ptr<CDVExport> Export(CItemsProvider& provider, Korvane::IProgressDialog* progress = nullptr,
                                      int dialogs = 1) {
        KorvaneSim::QueueChooserPath(InFolder("help"));
        for (int i = 0; i < dialogs; ++i) KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Ok());
        auto hub = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
        hub->ExportHTML(provider, progress);
        return hub;
    }
    // tidy's findings on a page that are not on the allow-list.
    std::vector<std::string> TidyFindings(const std::string& page) {
        const ChildProcessResult result = RunChildProcess({"tidy", "-q", "-e", "-win1252", page});
        EXPECT_LT(result.exitCode, 2) << page << "\n" << result.output;
        // The pages' old mark-up as the help has always had it: the font face list, anchors named
        // with blanks, tables without summaries, the category pages' tags opened in one cell and
        // closed in another, the Python part's cells outside a table.
        static const char* const kAllowed[] = {"Warning: <a> cannot copy name attribute to id",
                                               "Warning: <font> attribute with missing trailing quote mark",
                                               "Warning: <font> isn't allowed in <tr> elements",
                                               "Warning: <img> lacks \"alt\" attribute",
                                               "Warning: <table> lacks \"summary\" attribute",
                                               "Warning: discarding unexpected </a>",
                                               "Warning: discarding unexpected </font>",
                                               "Warning: discarding unexpected </table>",
                                               "Warning: discarding unexpected </td>",
                                               "Warning: discarding unexpected </tr>",
                                               "Warning: inserting implicit <font>",
                                               "Warning: inserting implicit <table>",
                                               "Warning: missing </a> before <table>",
                                               "Warning: missing </div> before <tr>",
                                               "Warning: missing </font> before <div>",
                                               "Warning: missing </font> before <h3>",
                                               "Warning: missing </font> before <hr>",
                                               "Warning: missing </font> before <p>",
                                               "Warning: plain text isn't allowed in <tr> elements",
                                               "Warning: trimming empty <font>",
                                               "Warning: trimming empty <p>"};
        std::vector<std::string> findings;
        size_t start = 0;
        while (start < result.output.size()) {
            size_t end = result.output.find('\n', start);
            if (end == std::string::npos) end = result.output.size();
            std::string line = result.output.substr(start, end - start);
            start = end + 1;
            const size_t dash = line.find(" - ");
            if (dash != std::string::npos) line = line.substr(dash + 3);
            if (line.empty()) continue;
            bool allowed = false;
            for (const char* prefix : kAllowed) allowed = allowed || line.rfind(prefix, 0) == 0;
            if (!allowed) findings.push_back(line);
        }
        return findings;
    }
    // The link checker: every href into Pages names a page that holds its anchor.
    ChildProcessResult CheckLinks() {
        return RunChildProcess({Python3Interpreter(), SourcePath("tests/tools/function_reference/data/check_page_links.py"),
                                Pages()});
    }
};

TEST_F(HTMLExportTest, FixturePagesMatchGoldenFilesAndPassTheirChecks) {
    auto provider = LoadReference("reference.xml");
    auto hub = Export(*provider);
    const std::vector<std::string> names = PageNames();
    // "Objects - Creation" and "objects - creation" share one page; "Objects/Creation" would take
    // the same file name and gets a number.
    EXPECT_EQ(names, (std::vector<std::string>{"DVAdditional.html", "DVByClass.html", "DVByName.html",
                                               "DVByObsolete.html", "DVByVersion.html", "DVScriptHideObsoleteCheck.js",
                                               "DVViewBy.html", "Files.html", "ObjectsCreation.html",
                                               "ObjectsCreation2.html"}));
    for (const std::string& name : names) {
        EXPECT_TRUE(MatchesGolden("function_reference/html/" + name, ReadFileBytes(Pages() + "/" + name))) << name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0) {
            EXPECT_EQ(TidyFindings(Pages() + "/" + name), std::vector<std::string>{}) << name;
        }
    }
    std::string messages;
    for (const std::string& line : Messages(*hub)) messages += line + "\n";
    EXPECT_TRUE(MatchesGolden("function_reference/html/messages.txt", messages));
    const ChildProcessResult links = CheckLinks();
    EXPECT_EQ(links.exitCode, 0) << links.output;
    const ChildProcessResult script = RunChildProcess({"node", "--check", Pages() + "/DVScriptHideObsoleteCheck.js"});
    EXPECT_EQ(script.exitCode, 0) << script.output;
}

std::string OneEntryReference(const std::string& category, const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>" + name +
           "</Name>\n    <Version>1900</Version>\n    <Category>" + category +
           "</Category>\n    <Type>Procedure</Type>\n    <SeeAlso>" + name +
           "</SeeAlso>\n    <ID>1</ID>\n    <Implemented>True</Implemented>\n  </Item>\n</DravelReference>\n";
}

TEST_F(HTMLExportTest, HostileTextsAreEscapedAndEveryLinkHolds) {
    auto provider = LoadReference("codegen_reference.xml");
    Export(*provider);
    for (const std::string& name : PageNames())
        if (name.find(".html") != std::string::npos) {
            EXPECT_EQ(TidyFindings(Pages() + "/" + name), std::vector<std::string>{}) << name;
        }
    const ChildProcessResult links = CheckLinks();
    EXPECT_EQ(links.exitCode, 0) << links.output;
    const std::string page = ReadFileBytes(Pages() + "/TextHostile.html");
    // Parameter names and the return type as text, never as mark-up.
    EXPECT_NE(page.find("<strong>a&quot;b\\</strong>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<b>&amp;amp;"), std::string::npos);
}

// ---- hostile texts in every field ----

// Texts the reference or a locale may hold. Each is mark-up, or breaks mark-up, when it stands on a
// page as it is; the names "qbx", "qbattr", "qbc" and "qbd" stand nowhere in what the publisher
// writes itself, nor does a script element other than the index pages' one or a link to
// "javascript:" (data may stand quoted inside an attribute: an anchor named after a category). The descriptions' own three tags (<I>, </I>, <P>) are left
// out: they are restored by design.
const char* const kHostileTexts[] = {"<script>alert(1)</script>",
                                     "<img src=x onerror=alert(2)>",
                                     "a<b",
                                     "Tom & Jerry <3",
                                     "</blockQuote></tD></tr></TABLE>",
                                     "<qbx qbattr=\"1\">bold?</qbx>",
                                     "\"quoted\" 'single' & &copy; >",
                                     "<!-- qbc --> <![CDATA[qbd]]>",
                                     "<a href=\"javascript:alert(4)\">qblink</a>",
                                     "Z\xC3\xBCrich \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xD0\x9F\xD1\x80\xD0\xB8",
                                     "line\r\nbreak > end",
                                     "x]] [[ y"};
// Every form of the link mark-up, good and bad.
const char* const kLinkForms[] = {"[[name]]",          "[[p:1]]",          "[[p:2]]",         "[[P:3]]",
                                  "[[note:n0]]",       "[[NOTE:n1]]",      "[[note:n2]]",     "[[note:gone]]",
                                  "[[fig:figure.gif]]", "[[fig:<img src=x onerror=alert(3)>.gif]]",
                                  "[[BR]]",            "[[note:<qbx>]]",   "[[fig:",          "[[note:"};
// What may never stand raw on a page: the hostile texts' mark-up, and any text quoted twice (no
// hostile text holds an entity but "&copy;").
const char* const kNeverRaw[] = {"<script>", "<img src=x", "& Jerry", "<3", "a<b", "</blockQuote></tD>", "<qbx",
                                 "qbattr=\"", "<!-- qbc", "<![CDATA[qbd", "\"javascript:", "&amp;amp;", "&amp;lt;",
                                 "&amp;gt;", "&amp;quot;"};

std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\r') out += "&#13;";
        else out += c;
    }
    return out;
}

// The words of every tag the publisher writes, as the fixture's golden pages hold them (a figure's
// among them), each once whatever its case.
const std::vector<std::string>& PublisherTagWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> found;
        std::set<std::string> seen;
        static const std::regex tag("<[^<>]*>"), word("[A-Za-z_][A-Za-z0-9_]*");
        const std::string folder = SourcePath("tests/golden/function_reference/html");
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (item.path().extension() != ".html") continue;
            const std::string page = ReadFileBytes(item.path().string());
            for (std::sregex_iterator t(page.begin(), page.end(), tag), end; t != end; ++t) {
                const std::string text = t->str();
                for (std::sregex_iterator w(text.begin(), text.end(), word); w != end; ++w) {
                    std::string lower = w->str();
                    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (seen.insert(lower).second) found.push_back(w->str());
                }
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return words;
}

// The draws of one generated reference. The same draws make a hostile reference and, with
// `clean`, one of the same shape (entries, fields, link forms, figures) whose every name and text
// is a plain stand-in: its pages hold only the mark-up the publisher writes.
struct SDraws {
    ReferenceGenerator::Random random;
    bool clean = false;

    // Hostile text `index`; clean, a plain word, but for the one whose brackets take part in links.
    std::string Text(size_t index) {
        if (!clean || std::string_view(kHostileTexts[index]) == "x]] [[ y") return kHostileTexts[index];
        return "t" + std::to_string(index);
    }
    std::string AnyText() { return Text(random.Below(std::size(kHostileTexts))); }
    // A word of the publisher's tags; clean, a word of none.
    std::string TagWord(size_t index) { return clean ? "qw" + std::to_string(index) : PublisherTagWords()[index]; }
};

// A hostile text, with a link form between two of them now and then.
std::string HostileText(SDraws& draws) {
    std::string text = draws.AnyText();
    if (draws.random.Chance(70)) text += std::string(" ") + kLinkForms[draws.random.Below(std::size(kLinkForms))];
    if (draws.random.Chance(50)) text += " " + draws.AnyText();
    return text;
}

std::string Element(const std::string& name, const std::string& text, int indent = 4) {
    return std::string(indent, ' ') + "<" + name + ">" + XmlText(text) + "</" + name + ">\n";
}

// A reference of a few entries with hostile texts in every field and the notes n0 to n2. Entry
// names and categories are now and then a word of the publisher's own tags, examples often hold
// a figure: an example's links stay out of the figure's tags.
std::string HostileReference(SDraws& draws) {
    ReferenceGenerator::Random& random = draws.random;
    const size_t words = PublisherTagWords().size();
    std::set<size_t> namesTaken;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n";
    const uint32_t count = 2 + random.Below(4);
    for (uint32_t n = 0; n < count; ++n) {
        const bool function = random.Chance(50);
        out += "  <Item>\n";
        const size_t nameWord = random.Chance(50) ? random.Below(static_cast<uint32_t>(words)) : words;
        if (nameWord < words && namesTaken.insert(nameWord).second) out += Element("Name", draws.TagWord(nameWord));
        else out += Element("Name", "E" + std::to_string(n) + " " + draws.AnyText());
        out += Element("Version", std::to_string(1300 + 100 * random.Below(8)));
        if (random.Chance(30)) out += Element("OldVersion", random.Chance(50) ? "2021" : HostileText(draws));
        const uint32_t category = random.Below(10);
        out += Element("Category", category < 5   ? std::string("Text")
                                   : category < 7 ? draws.AnyText()
                                   : category < 9 ? draws.TagWord(random.Below(static_cast<uint32_t>(words)))
                                                  : (draws.clean ? "qcategory" : "onerror=alert(1)<!--"));
        if (random.Chance(40)) out += Element("CategorySecondary", HostileText(draws));
        out += Element("Type", function ? "Function" : "Procedure");
        if (function) out += Element("ReturnType", HostileText(draws));
        out += Element("Description", HostileText(draws) + " " + HostileText(draws));
        out += Element("ShortDesc", HostileText(draws));
        out += Element("Result", HostileText(draws));
        out += Element("SeeAlso", random.Chance(50) ? "E0" : HostileText(draws));
        out += Element("Comments", HostileText(draws));
        std::string example = HostileText(draws);
        if (random.Chance(40)) example += " [[fig:figure.gif]] " + draws.AnyText();
        out += Element("Example", example);
        out += Element("ID", std::to_string(n + 1));
        if (random.Chance(30)) out += Element("ModernName", HostileText(draws));
        out += Element("Implemented", "True");
        const uint32_t params = random.Below(4);
        if (params > 0) {
            out += "    <Params>\n";
            for (uint32_t p = 0; p < params; ++p) {
                out += "      <Param>\n" + Element("Name", draws.AnyText(), 8) +
                       Element("Type", ReferenceGenerator::kModeNames[random.Below(47)], 8) +
                       Element("Desc", HostileText(draws), 8) + "      </Param>\n";
            }
            out += "    </Params>\n";
        }
        out += "  </Item>\n";
    }
    for (int note = 0; note < 3; ++note)
        out += "  <Note>\n" + Element("Tag", "n" + std::to_string(note)) + Element("Text", HostileText(draws)) +
               "  </Note>\n";
    return out + "</DravelReference>\n";
}

// The Japanese locale of the reference's entries, hostile texts in every field it has.
std::string HostileLocale(SDraws& draws, const CItemsProvider& provider) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference locale=\"ja\">\n  <Info>\n" +
                      Element("Description", HostileText(draws)) + Element("Result", HostileText(draws)) +
                      "  </Info>\n";
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = const_cast<CItemsProvider&>(provider).GetItem(i);
        out += "  <Item>\n" + Element("Name", UTF8(entry.GetName())) + Element("Description", HostileText(draws)) +
               Element("Result", HostileText(draws));
        if (entry.GetParamCount() > 0) {
            out += "    <Params>\n";
            for (size_t p = 0; p < entry.GetParamCount(); ++p)
                out += "      <Param>\n" + Element("Desc", HostileText(draws), 8) + "      </Param>\n";
            out += "    </Params>\n";
        }
        out += "  </Item>\n";
    }
    for (int note = 0; note < 3; ++note)
        out += "  <Note>\n" + Element("Tag", "n" + std::to_string(note)) + Element("Text", HostileText(draws)) +
               Element("Comment", HostileText(draws)) + "  </Note>\n";
    return out + "</DravelReference>\n";
}

// Every (tag, attribute) pair of the pages of a folder as an HTML parser reads them, a tag alone
// as (tag, ""); names in lower case.
std::set<std::pair<std::string, std::string>> TagsAndAttributes(const std::string& folder) {
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".html") continue;
        const std::string bytes = ReadFileBytes(item.path().string());
        htmlDocPtr document = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "windows-1252",
                                             HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        EXPECT_NE(document, nullptr) << item.path();
        if (!document) continue;
        std::vector<xmlNodePtr> stack{xmlDocGetRootElement(document)};
        while (!stack.empty()) {
            const xmlNodePtr node = stack.back();
            stack.pop_back();
            for (xmlNodePtr next = node; next; next = next->next) {
                if (next->type != XML_ELEMENT_NODE) continue;
                const std::string tag = reinterpret_cast<const char*>(next->name);
                pairs.emplace(tag, "");
                for (xmlAttrPtr attribute = next->properties; attribute; attribute = attribute->next)
                    pairs.emplace(tag, reinterpret_cast<const char*>(attribute->name));
                if (next->children) stack.push_back(next->children);
            }
        }
        xmlFreeDoc(document);
    }
    return pairs;
}

// html.parser over every page of the folders: no tag, attribute, comment or declaration the
// hostile texts hold. One line a finding.
constexpr char kMarkUpCheck[] =
    "import html.parser, os, sys\n"
    "class Page(html.parser.HTMLParser):\n"
    "    def __init__(self):\n"
    "        super().__init__(convert_charrefs=True)\n"
    "        self.found = []\n"
    "    def handle_starttag(self, tag, attrs):\n"
    "        own = tag == 'script' and attrs == [('src', 'DVScriptHideObsoleteCheck.js')]\n"
    "        if tag in ('script', 'qbx') and not own: self.found.append('<' + tag + ' ' + repr(attrs) + '>')\n"
    "        for name, value in attrs:\n"
    "            if name in ('onerror', 'qbattr') or (value or '').lower().startswith('javascript:'):\n"
    "                self.found.append(tag + ' ' + name + '=' + repr(value))\n"
    "    def handle_endtag(self, tag):\n"
    "        if tag == 'qbx': self.found.append('</' + tag + '>')\n"
    "    def handle_comment(self, data):\n"
    "        if 'qbc' in data: self.found.append('<!--' + data + '-->')\n"
    "    def unknown_decl(self, data):\n"
    "        if 'qbd' in data: self.found.append('<![' + data + ']>')\n"
    "bad = 0\n"
    "for folder in sys.argv[1:]:\n"
    "    for name in sorted(os.listdir(folder)):\n"
    "        if not name.endswith('.html'): continue\n"
    "        page = Page()\n"
    "        page.feed(open(os.path.join(folder, name), 'rb').read().decode('cp1252', 'replace'))\n"
    "        page.close()\n"
    "        for finding in page.found:\n"
    "            bad += 1\n"
    "            print(folder, name, finding)\n"
    "sys.exit(1 if bad else 0)\n";

// The task's own cases, before any random one: a parameter named as a script, a note that is an
// image with a handler, the same from a locale, and two harmless texts that broke the page.
TEST_F(HTMLExportTest, LinkedParameterNamesAndNotesAreEscapedOnce) {
    const std::string reference =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Linked</Name>\n"
        "    <Version>1900</Version>\n    <Category>Text</Category>\n    <Type>Procedure</Type>\n"
        "    <Description>Takes [[p:1]] and [[p:2]]; [[note:x]] [[note:y]]</Description>\n"
        "    <ID>1</ID>\n    <Implemented>True</Implemented>\n    <Params>\n"
        "      <Param>\n        <Name>&lt;script&gt;alert(1)&lt;/script&gt;</Name>\n        <Type>intMode</Type>\n"
        "      </Param>\n      <Param>\n        <Name>a&lt;b</Name>\n        <Type>intMode</Type>\n      </Param>\n"
        "    </Params>\n  </Item>\n"
        "  <Note>\n    <Tag>x</Tag>\n    <Text>&lt;img src=x onerror=alert(2)&gt;</Text>\n  </Note>\n"
        "  <Note>\n    <Tag>y</Tag>\n    <Text>Tom &amp; Jerry &lt;3</Text>\n  </Note>\n</DravelReference>\n";
    auto provider = LoadReferenceText(reference);
    Export(*provider);
    const std::string page = ReadFileBytes(Pages() + "/Text.html");
    EXPECT_NE(page.find("Takes &lt;script&gt;alert(1)&lt;/script&gt; and a&lt;b; &lt;img src=x onerror=alert(2)&gt; "
                        "Tom &amp; Jerry &lt;3</BLOCKQUOTE>"),
              std::string::npos)
        << page;
    const ChildProcessResult tidy = RunChildProcess({"tidy", "-q", "-e", "-win1252", Pages() + "/Text.html"});
    EXPECT_LT(tidy.exitCode, 2) << tidy.output;

    // The same note from a locale.
    std::filesystem::create_directories(InFolder("locales"));
    WriteFileBytes(InFolder("locales/Dravel Reference.ja.xml"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference locale=\"ja\">\n"
                   "  <Item>\n    <Name>Linked</Name>\n    <Description>[[note:x]] [[note:y]]</Description>\n  </Item>\n"
                   "  <Note>\n    <Tag>x</Tag>\n    <Text>&lt;img src=x onerror=alert(5)&gt;</Text>\n  </Note>\n"
                   "  <Note>\n    <Tag>y</Tag>\n    <Text>Tom &amp; Jerry &lt;3</Text>\n  </Note>\n"
                   "</DravelReference>\n");
    provider->GetLocalesManager().Load(ReferenceTesting::FolderAt(InFolder("locales")).Get());
    ASSERT_TRUE(provider->SetLocale(72));
    std::filesystem::remove_all(Pages());
    Export(*provider);
    const std::string localized = ReadFileBytes(Pages() + "/Text.html");
    EXPECT_NE(localized.find("&lt;img src=x onerror=alert(5)&gt; Tom &amp; Jerry &lt;3"), std::string::npos) << localized;
    EXPECT_EQ(localized.find("<img src=x"), std::string::npos) << localized;
}

// The property: seeded random references with hostile texts in every field, every link form,
// names and categories that are words of the publisher's tags and, every other case, a locale of
// hostile texts; every page passes tidy with a status below 2 and holds no mark-up the data wrote:
// an HTML parser finds on the pages the very tags and attributes of a clean export of the same
// shape.
TEST_F(HTMLExportTest, HostileTextsInEveryFieldNeverBecomeMarkUp) {
    constexpr uint64_t kSeed = 20261214;
    constexpr int kCases = 40;
    ReferenceGenerator::Random random(kSeed);
    std::vector<std::string> folders;
    const bool tidyChecks = !LeftToThePlainRun("tidy and the Python mark-up check on the pages");
    for (int n = 0; n < kCases; ++n) {
        SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(kSeed));
        // The clean export first, from a copy of the draws the hostile one then makes.
        std::string kept[2];
        for (const bool clean : {true, false}) {
            SDraws draws{random, clean};
            auto provider = LoadReferenceText(HostileReference(draws));
            if (n % 2 == 1) {
                const std::string locales = InFolder((clean ? "clean-locales" : "locales") + std::to_string(n));
                std::filesystem::create_directories(locales);
                WriteFileBytes(locales + "/Dravel Reference.ja.xml", HostileLocale(draws, *provider));
                provider->GetLocalesManager().Load(ReferenceTesting::FolderAt(locales).Get());
                ASSERT_TRUE(provider->SetLocale(72));
            }
            std::filesystem::remove_all(Pages());
            Export(*provider);
            KorvaneSim::GetDialogs().DropQueuedScripts();
            kept[clean] = InFolder((clean ? "clean-pages" : "pages") + std::to_string(n));
            std::filesystem::rename(Pages(), kept[clean]);
            if (!clean) random = draws.random;
        }
        folders.push_back(kept[false]);
        EXPECT_EQ(TagsAndAttributes(kept[false]), TagsAndAttributes(kept[true]));
        size_t pages = 0;
        for (const auto& item : std::filesystem::directory_iterator(kept[false])) {
            if (item.path().extension() != ".html") continue;
            ++pages;
            const std::string path = item.path().string();
            if (tidyChecks) {
                const ChildProcessResult tidy = RunChildProcess({"tidy", "-q", "-e", "-win1252", path});
                EXPECT_GE(tidy.exitCode, 0) << path;
                EXPECT_LT(tidy.exitCode, 2) << path << "\n" << tidy.output.substr(0, 2000);
            }
            const std::string bytes = ReadFileBytes(path);
            for (const char* raw : kNeverRaw) {
                const size_t at = bytes.find(raw);
                EXPECT_EQ(at, std::string::npos)
                    << path << ": " << raw << " in ..." << bytes.substr(at == std::string::npos ? 0 : at - std::min<size_t>(at, 80), 160);
            }
        }
        EXPECT_GT(pages, 5u);
    }
    if (!tidyChecks) return;
    std::vector<std::string> command = {Python3Interpreter(), "-c", kMarkUpCheck};
    command.insert(command.end(), folders.begin(), folders.end());
    const ChildProcessResult markUp = RunChildProcess(command);
    EXPECT_EQ(markUp.exitCode, 0) << markUp.output.substr(0, 4000);
}

TEST_F(HTMLExportTest, DescriptionsRestoreTheirThreeTagsInAnyCaseAndNoOther) {
    // One entry a description, each with one form of tag, as it stands in the file and on the page.
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;I&gt;it&lt;/i&gt;", "<I>it</I>"},
        {"a&lt;p&gt;", "a<P>"},
        {"&lt;/I&gt; b", "</I> b"},
        {"c &lt;i&gt;", "c <I>"},
        {"&lt;B&gt;b&lt;/B&gt; &lt;I &gt; &lt;/P&gt; &lt;/ I&gt;", "&lt;B&gt;b&lt;/B&gt; &lt;I &gt; &lt;/P&gt; &lt;/ I&gt;"},
        {"&amp;lt;P&amp;gt; &lt;", "&amp;lt;P&amp;gt; &lt;"}};
    std::string reference = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        reference += "  <Item>\n    <Name>Tagged" + std::to_string(i) +
                     "</Name>\n    <Version>1900</Version>\n    <Category>Text</Category>\n"
                     "    <Type>Procedure</Type>\n    <Description>" + cases[i].first + "</Description>\n"
                     "    <ID>" + std::to_string(i + 1) + "</ID>\n    <Implemented>True</Implemented>\n  </Item>\n";
    auto provider = LoadReferenceText(reference + "</DravelReference>\n");
    Export(*provider);
    const std::string page = ReadFileBytes(Pages() + "/Text.html");
    for (const auto& [text, shown] : cases)
        EXPECT_NE(page.find(std::string("<BLOCKQUOTE>\r\n") + shown + "</BLOCKQUOTE>"), std::string::npos) << text;
}

TEST_F(HTMLExportTest, LinksPercentEncodePageNamesAndAnchors) {
    auto provider = LoadReferenceText(OneEntryReference("A&amp;B #1? 100%", "Odd"));
    Export(*provider);
    EXPECT_TRUE(std::filesystem::exists(Pages() + "/A&B#1?100%.html"));
    EXPECT_NE(ReadFileBytes(Pages() + "/DVByName.html").find("<A href = \"A%26B%231%3F100%25.html#Odd\""),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(Pages() + "/DVByClass.html").find("<li><a href=\"#A%26B%20%231%3F%20100%25\">A&amp;B #1? 100%</a></li>"),
              std::string::npos);
    const ChildProcessResult links = CheckLinks();
    EXPECT_EQ(links.exitCode, 0) << links.output;
}

TEST_F(HTMLExportTest, ExamplesLinkNamesButNeverInsideAnEntity) {
    CDVExport::LinkMap links;
    links["LT"] = "Page.html#Lt";
    links["H"] = "Page.html#H";
    EXPECT_EQ(UTF8(CDVExport::FormatExample(links, "SetName(h, &lt;Lt&gt;);[[BR]]end", {"SetName", ""})),
              "<B>SetName</B>(<A HREF = \"Page.html#H\">h</A>, &lt;<A HREF = \"Page.html#Lt\">Lt</A>&gt;);\r\nend");
}

// Entries named after a word of a figure's tags: the tags stand as the conversion wrote them, and
// only the text around them is linked.
TEST_F(HTMLExportTest, ExamplesLinkNamesButNeverInsideAFiguresTags) {
    const std::string figure = "<DIV ALIGN = \"CENTER\"><IMG SRC = \"../Graphics/figure.gif\" border = \"0\" "
                               "width = \"120\" height = \"40\"></DIV>";
    CDVExport::LinkMap links;
    for (const char* name : {"DIV", "ALIGN", "CENTER", "IMG", "SRC", "GRAPHICS", "FIGURE", "GIF", "BORDER", "WIDTH", "HEIGHT"})
        links[name] = (std::string("onerror=alert(1)%3C!--.html#") + name).c_str();
    EXPECT_EQ(UTF8(CDVExport::FormatExample(links, TXString(("Width " + figure + " gif").c_str()), {"", ""})),
              "<A HREF = \"onerror=alert(1)%3C!--.html#WIDTH\">Width</A> " + figure +
                  " <A HREF = \"onerror=alert(1)%3C!--.html#GIF\">gif</A>");
}

TEST_F(HTMLExportTest, AForeignPagesFolderIsLeftAlone) {
    std::filesystem::create_directories(Pages());
    WriteFileBytes(Pages() + "/notes.txt", "mine");
    auto provider = LoadReference("reference.xml");
    KorvaneSim::QueueChooserPath(InFolder("help"));
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.ExportHTML(*provider, nullptr);
    EXPECT_EQ(PageNames(), std::vector<std::string>{"notes.txt"});
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "The old help pages could not be deleted.");
    EXPECT_EQ(alerts[0].advice, "Close every program that uses the help folder, then export again.");
}

TEST_F(HTMLExportTest, ASecondRunReplacesAnEarlierExportAndListsNoPages) {
    auto provider = LoadReference("reference.xml");
    auto first = Export(*provider);
    EXPECT_EQ(first->GetNewPages().size(), 9u);
    const std::string before = ReadFileBytes(Pages() + "/Files.html");
    auto second = Export(*provider, nullptr, 0);
    EXPECT_TRUE(second->GetNewPages().empty());
    EXPECT_TRUE(second->GetExistingPages().empty());
    EXPECT_EQ(ReadFileBytes(Pages() + "/Files.html"), before);
    // A category gone between the runs leaves its former page listed.
    const int64_t index = provider->FindItem("SetTextStyleValue");
    ASSERT_GE(index, 0);
    provider->GetItem(static_cast<size_t>(index)).SetImplemented(false);
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Context("DVExportHTMLExistingPage").Ok());
    auto third = Export(*provider, nullptr, 0);
    ASSERT_EQ(third->GetExistingPages().size(), 1u);
    EXPECT_EQ(UTF8(third->GetExistingPages()[0]), Pages() + "/ObjectsCreation2.html");
}

// The host's walk over the former pages fails at its first or its second file: the walk stops, the
// failure leaves the export, of its own kind, once the walk has returned, the former pages stay
// as they were (a list cut short decides nothing), and the next export replaces them.
TEST_F(HTMLExportTest, AFailureInThePageWalkLeavesTheFormerPagesAndTheExport) {
    auto provider = LoadReference("reference.xml");
    Export(*provider);
    std::map<std::string, std::string> before;
    for (const std::string& name : PageNames()) before[name] = ReadFileBytes(Pages() + "/" + name);
    ASSERT_GE(before.size(), 2u);
    for (FaultKind kind : kAllFaults) {
        for (int skip : {0, 1}) {
            SCOPED_TRACE(FaultName(kind) + " at file " + std::to_string(skip));
            const size_t alerts = KorvaneSim::GetDialogs().Alerts().size();
            {
                ScopedHostFault fault(HostEntry::kFolderWalk, kind, skip);
                KorvaneSim::QueueChooserPath(InFolder("help"));
                CDVExport hub(SPerforceConnection("p", "u", "c"));
                try {
                    hub.ExportHTML(*provider, nullptr);
                    ADD_FAILURE() << "the export threw nothing";
                } catch (...) {
                    EXPECT_EQ(HandledFaultKind(), kind);
                }
                EXPECT_EQ(fault.Thrown(), 1);
                EXPECT_TRUE(hub.GetExistingPages().empty());
            }
            EXPECT_EQ(KorvaneSim::GetDialogs().Alerts().size(), alerts);
            std::map<std::string, std::string> after;
            for (const std::string& name : PageNames()) after[name] = ReadFileBytes(Pages() + "/" + name);
            EXPECT_EQ(after, before);
        }
    }
    auto next = Export(*provider, nullptr, 0);
    EXPECT_TRUE(next->GetExistingPages().empty());
    for (const auto& [name, bytes] : before) EXPECT_EQ(ReadFileBytes(Pages() + "/" + name), bytes) << name;
}

TEST_F(HTMLExportTest, CancelAtEveryCheckLeavesEachPageWholeOrAbsent) {
    auto provider = LoadReference("reference.xml");
    std::map<std::string, std::string> whole;
    int32_t questions = 0;
    {
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        Export(*provider, progress.Detach());
        questions = KorvaneSim::GetProgress().cancelQueries;
        for (const std::string& name : PageNames()) whole[name] = ReadFileBytes(Pages() + "/" + name);
    }
    EXPECT_GE(questions, 8);
    for (int32_t query = 1; query <= questions; ++query) {
        std::filesystem::remove_all(Pages());
        KorvaneSim::GetProgress().cancelQueries = 0;
        KorvaneSim::GetProgress().cancelFromQuery = query;
        KorvaneSim::QueueChooserPath(InFolder("help"));
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        hub.ExportHTML(*provider, progress.Detach());
        for (const std::string& name : PageNames())
            EXPECT_EQ(ReadFileBytes(Pages() + "/" + name), whole[name]) << query << " " << name;
        EXPECT_LT(PageNames().size(), whole.size()) << query;
    }
    KorvaneSim::GetProgress().cancelFromQuery = -1;
}

}  // namespace
