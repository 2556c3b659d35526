/*
 * Imports texts from older HTML table dumps into a CItemsProvider, and builds wiki page text for
 * SDK methods. WalkDump opens a dump from the base folder and finds its BODY and TABLE. It skips
 * the first TR row and hands every later row's TD cells to a callback. The library import matches
 * rows to entries by name and writes localized descriptions, results, parameter descriptions and
 * class texts back through SetItem; the notes import adds notes by tag. The formatting half fills
 * %NAME%-style placeholders in fixed templates through Fill, which wraps RewriteText.
 */
#include "tools/function_reference/data/CLegacyImport.h"

#include <string>

#include "sdk/KCOM.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

// Cells of one row read at most: a dump's rows hold 46 cells.
constexpr size_t kMaxCells = 4096;

// Library dump columns.
constexpr size_t kNameCell = 32, kClassCell = 2, kClassJCell = 3, kDescriptionJCell = 8, kResultJCell = 38,
                 kParamsJCell = 45;
// Notes dump columns.
constexpr size_t kTagCell = 0, kTextCell = 1, kCommentsCell = 3;

// False for a null node or when its name cannot be read; otherwise compares ignoring case.
bool NameIs(Korvane::IXMLNode* node, const char* name) {
    TXString nodeName;
    return node && node->GetNodeName(nodeName) == 0 && nodeName.CompareNoCase(name) == 0;
}

// The first child of that name (ignoring case), or null.
KCOMPtr<Korvane::IXMLNode> Child(Korvane::IXMLNode* parent, const char* name) {
    // An empty pointer comes back for a null parent, a parent without children, or no match.
    KCOMPtr<Korvane::IXMLNode> child;
    if (!parent) return child;
    Korvane::IXMLNode* first = nullptr;
    if (parent->GetFirstChildNode(&first) != 0 || !first) return child;
    child.Adopt(first);
    while (child && !NameIs(child.Get(), name)) {
        Korvane::IXMLNode* next = nullptr;
        // A failed sibling query ends the walk as if there were no further sibling.
        if (child->GetNextSiblingNode(&next) != 0) next = nullptr;
        child.Adopt(next);
    }
    return child;
}

// The cells of a row of the given name, in order.
std::vector<KCOMPtr<Korvane::IXMLNode>> Cells(Korvane::IXMLNode* row, const char* cellName) {
    std::vector<KCOMPtr<Korvane::IXMLNode>> cells;
    Korvane::IXMLNode* first = nullptr;
    if (!row || row->GetFirstChildNode(&first) != 0 || !first) return cells;
    KCOMPtr<Korvane::IXMLNode> node;
    node.Adopt(first);
    // Reading stops after kMaxCells matching cells, so a malformed row cannot grow the list
    // without bound.
    while (node && cells.size() < kMaxCells) {
        Korvane::IXMLNode* next = nullptr;
        // The next sibling is fetched before the node is moved into the list, because the move
        // leaves `node` empty.
        if (node->GetNextSiblingNode(&next) != 0) next = nullptr;
        if (NameIs(node.Get(), cellName)) cells.push_back(std::move(node));
        node.Adopt(next);
    }
    return cells;
}

TXString CellText(const std::vector<KCOMPtr<Korvane::IXMLNode>>& cells, size_t index) {
    TXString text;
    // An index past the row's end, or a value that cannot be read, gives an empty text.
    if (index < cells.size() && cells[index]->GetNodeValue(text) != 0) text.Clear();
    return text;
}

// Opens a dump and calls `row` for each row after the first, with its "TD" cells.
template <class RowFunction>
void WalkDump(const char* fileName, RowFunction row) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    // Any failure to make, locate, parse or descend the file returns without calling `row` at all.
    if (!file || !document || file->SetInBaseFolder(9, true, fileName) != 0 || document->ReadFromFile(file.Get()) != 0)
        return;
    Korvane::IXMLNode* rootNode = nullptr;
    if (document->GetRootNode(&rootNode) != 0 || !rootNode) return;
    KCOMPtr<Korvane::IXMLNode> root;
    root.Adopt(rootNode);
    KCOMPtr<Korvane::IXMLNode> body = Child(root.Get(), "BODY");
    KCOMPtr<Korvane::IXMLNode> table = Child(body.Get(), "TABLE");
    if (!table) return;
    Korvane::IXMLNode* first = nullptr;
    if (table->GetFirstChildNode(&first) != 0 || !first) return;
    KCOMPtr<Korvane::IXMLNode> node;
    node.Adopt(first);
    bool header = true;
    while (node) {
        Korvane::IXMLNode* next = nullptr;
        // As in Cells, the sibling is taken first, so the callback cannot disturb the walk.
        if (node->GetNextSiblingNode(&next) != 0) next = nullptr;
        if (NameIs(node.Get(), "TR")) {
            // Only TR children count as rows, and the first of them is the header.
            if (header) header = false;
            else row(Cells(node.Get(), "TD"));
        }
        node.Adopt(next);
    }
}

TXString Trimmed(TXString text) {
    text.TrimLeft();
    text.TrimRight();
    return text;
}

}  // namespace

CLegacyImport::CLegacyImport() = default;
CLegacyImport::~CLegacyImport() = default;

void CLegacyImport::ReadCellTable(Korvane::IXMLNode* cell, std::vector<TXString>& texts) {
    texts.clear();
    if (!cell) return;
    KCOMPtr<Korvane::IXMLNode> table = Child(cell, "TABLE");
    KCOMPtr<Korvane::IXMLNode> row = Child(table.Get(), "TR");
    for (const auto& data : Cells(row.Get(), "TD")) {
        TXString text;
        if (data->GetNodeValue(text) != 0) text.Clear();
        texts.push_back(text);
    }
}

void CLegacyImport::ImportLibraryDump(CItemsProvider& provider) {
    // The locale is switched for good: GetItem and SetItem put the entry in it, and the class text
    // is stored under it. A false answer from SetLocale goes unchecked.
    provider.SetLocale(kLegacyDumpLocale);
    WalkDump(kLegacyLibraryDump, [&](const std::vector<KCOMPtr<Korvane::IXMLNode>>& cells) {
        const TXString name = CellText(cells, kNameCell);
        if (name.GetLength() == 0) return;
        const int64_t index = provider.FindItem(name);
        if (index < 0) return;
        // The entry is changed on a copy and written back whole at the end; SetItem's answer is
        // not checked.
        CItemData copy = provider.GetItem(static_cast<size_t>(index));
        std::vector<TXString> params;
        // The parameters lie in a nested table in cell 45; a shorter row passes null and gives no
        // parameters.
        ReadCellTable(kParamsJCell < cells.size() ? cells[kParamsJCell].Get() : nullptr, params);
        const TXString description = CleanBreakMarkers(CellText(cells, kDescriptionJCell));
        const TXString result = CleanBreakMarkers(CellText(cells, kResultJCell));
        const TXString classText = CleanBreakMarkers(CellText(cells, kClassJCell));
        // The class text is keyed by the class name in cell 2 and is stored only when its
        // translation is not empty.
        if (classText.GetLength() > 0)
            provider.GetLocalesManager().SetClassText(provider.GetLocale(), CellText(cells, kClassCell), classText);
        copy.SetLocalizedDescription(description);
        copy.SetLocalizedResult(result);
        // Only the entry's existing parameters are filled, and an empty cell keeps that
        // parameter's current description.
        for (size_t i = 0; i < copy.GetParamCount() && i < params.size(); ++i) {
            const TXString text = CleanBreakMarkers(params[i]);
            if (text.GetLength() == 0) continue;
            SParamData param = copy.GetLocalizedParam(i);
            param.Desc = text;
            copy.SetLocalizedParam(i, param);
        }
        provider.SetItem(static_cast<size_t>(index), copy);
    });
}

void CLegacyImport::ImportNotesDump(CItemsProvider& provider) {
    WalkDump(kLegacyNotesDump, [&](const std::vector<KCOMPtr<Korvane::IXMLNode>>& cells) {
        SNote note;
        note.Tag = CellText(cells, kTagCell);
        if (note.Tag.GetLength() == 0) return;
        note.Text = CellText(cells, kTextCell);
        note.Comment = CellText(cells, kCommentsCell);
        // A cell that holds nothing but this marker, in any case, counts as empty.
        if (note.Text.CompareNoCase("[{BR]]") == 0) note.Text.Clear();
        if (note.Comment.CompareNoCase("[{BR]]") == 0) note.Comment.Clear();
        const size_t units = CountTextUnits(note.Text);
        // A text starting with "{{" loses its first two and last two UTF-16 units: "{{abc}}" (7
        // units) keeps the 3 units from index 2, "abc".
        if (units >= 4 && note.Text.Find("{{", 0, true) == 0) {
            // The wrapping braces go; the text's own UTF-16 stays exact.
            std::u16string wide = note.Text.GetWideString();
            wide = wide.substr(2, wide.size() - 4);
            note.Text.AssignWide(wide.c_str(), note.Text.GetEncoding());
        }
        // emplace leaves an existing note of the same tag in place, so the first row for a tag
        // wins.
        provider.GetNotes().emplace(note.Tag, note);
    });
}

TXString CleanBreakMarkers(const TXString& text) {
    TXString stripped = text;
    stripped.Replace("[[BR]]", "", true);
    // The text is returned unchanged, markers included, unless removing every "[[BR]]" leaves
    // nothing: "[[BR]][[BR]]" gives an empty text, while "a[[BR]]" comes back as it was.
    return stripped.GetLength() == 0 ? TXString() : text;
}

TXString EscapeHtmlText(const TXString& text) {
    static const STextRewrite kBreaks[] = {{"<br>", "\r\n"}};
    static const STextRewrite kSpaces[] = {{"&nbsp;", " "}};
    TXString broken, spaced, escaped;
    // First "<br>" becomes CRLF, then "&nbsp;" a space, then the result is HTML-quoted; if any
    // step fails, the answer is an empty text.
    if (!RewriteText(text, kBreaks, 1, true, broken) || !RewriteText(broken, kSpaces, 1, false, spaced) ||
        !QuoteHTML(spaced, escaped))
        return TXString();
    return escaped;
}

namespace {

const char kRule[] =
    "-----------------------------------------------------------------------------------------------------------";
// 107 dashes plus the terminating NUL.
static_assert(sizeof kRule == 108);

// Fills each placeholder once, left to right: a value that holds a placeholder stays as it is.
TXString Fill(const TXString& templ, std::initializer_list<std::pair<const char*, TXString>> values) {
    std::vector<STextRewrite> rules;
    // The rules point into the values' own buffers, which live until the call returns; a failed
    // rewrite gives an empty text.
    for (const auto& [find, value] : values) rules.push_back({find, value.GetCharPtr()});
    TXString out;
    if (!RewriteText(templ, rules.data(), rules.size(), false, out)) return TXString();
    return out;
}

}  // namespace

TXString FormatSdkParamsBlock(const SSdkMethod& method) {
    const TXString& definition = method.Definition;
    const int64_t open = definition.FindChar('(');
    const int64_t close = definition.ReverseFindChar(')');
    // The parameters lie between the first '(' and the last ')'; if either is missing or they are
    // out of order, the answer is empty.
    if (open < 0 || close < 0 || close <= open) return TXString();
    TXString text = definition.Mid(static_cast<size_t>(open) + 1, static_cast<size_t>(close - open - 1));
    // The trailing comma lets the loop take the last parameter like the others: "(long a, IFoo*
    // p)" yields the pieces "long a" and "IFoo* p".
    text += ",";
    std::string lines;
    for (int64_t comma = text.FindChar(','); comma >= 0; comma = text.FindChar(',')) {
        const TXString piece = Trimmed(text.Left(static_cast<size_t>(comma)));
        text.Delete(0, static_cast<size_t>(comma) + 1);
        TXString name = piece, type;
        const int64_t blank = piece.FindChar(' ');
        // The split is at the first blank: "IFoo* p" gives type "IFoo*" and name "p", and a piece
        // without a blank is all name, with an empty type.
        if (blank >= 0) {
            type = piece.Left(static_cast<size_t>(blank));
            name = piece.Mid(static_cast<size_t>(blank) + 1);
        }
        const TXString line = Fill("&lt;line&gt;\r\n%NAME%\r\n%TYPE%\r\n%DESC%\r\n&lt;/line&gt;\r\n",
                                   {{"%NAME%", EscapeHtmlText(Trimmed(name))},
                                    {"%TYPE%", EscapeHtmlText(Trimmed(type))},
                                    {"%DESC%", TXString()}});
        lines.append(line.GetCharPtr(), line.GetLength());
    }
    if (lines.empty()) return TXString();
    TXString joined;
    joined.AssignChars(lines.data(), lines.size());
    // The block opens with the rule line, as the page's own sections do, because it is inserted
    // bare between them.
    TXString block = kRule;
    block += "\r\n&lt;params&gt;\r\n&lt;lineList ident=1&gt;\r\n%LINES%&lt;/lineList&gt;\r\n&lt;/params&gt;\r\n\r\n";
    return Fill(block, {{"%LINES%", joined}});
}

TXString FormatSdkWikiPage(const SSdkMethod& method) {
    std::string page =
        "  <page>\r\n"
        "    <title>KCOM:Korvane:ISDK::%NAME%</title>\r\n"
        "    <revision>\r\n"
        "\t   <timestamp>2008-08-13T18:29:07Z</timestamp>\r\n"
        "      <text>__TOC__\r\n"
        "&lt;kvDoc&gt;\r\n";
    // Each section is a blank line, the rule, and the content wrapped in escaped open and close
    // tags.
    auto section = [&page](const char* tag, const std::string& content) {
        page += "\r\n";
        page += kRule;
        page += "\r\n&lt;";
        page += tag;
        page += "&gt;\r\n";
        page += content;
        page += "&lt;/";
        page += tag;
        page += "&gt;\r\n\r\n";
    };
    section("desc", "namespace &lt;code&gt;Korvane&lt;/code&gt;\r\n\r\nMember of [[KCOM:Korvane:ISDK]]\r\n\r\n%INFO%\r\n");
    section("def", "&lt;funcDef lang=&quot;cpp&quot;&gt;\r\n%DEF%\r\n&lt;/funcDef&gt;\r\n");
    // The parameters go in without a section wrapper, since FormatSdkParamsBlock brings its own
    // rule and tags.
    page += "%PARAMETERS%\r\n";
    section("return", "Returns ...\r\n");
    section("remark", "%REMARKS%\r\n");
    section("sample", "%EXAMPLE%\r\n");
    section("version", "Availability: from Korvane 2009\r\n");
    section("seeAlso", "");
    page +=
        "&lt;/kvDoc&gt;\r\n"
        "\r\n"
        "[[Category:KCOM:Korvane:ISDK|%NAME%]]\r\n"
        "[[Category:KCOM:Korvane:ISDK(Unspecified)|%NAME%]]</text>\r\n"
        "    </revision>\r\n"
        "  </page>\r\n"
        "\r\n"
        "\r\n";
    TXString templ;
    templ.AssignChars(page.data(), page.size());
    // Placeholders are filled only after the whole template is built, so texts taken from the
    // method are never scanned for placeholders themselves.
    return Fill(templ, {{"%NAME%", method.Name},
                        {"%INFO%", EscapeHtmlText("?")},
                        {"%DEF%", EscapeHtmlText(method.Definition)},
                        {"%CATEGORY%", TXString()},
                        {"%PARAMETERS%", FormatSdkParamsBlock(method)},
                        {"%REMARKS%", TXString()},
                        {"%EXAMPLE%", TXString()}});
}

}  // namespace DVFR::Data
