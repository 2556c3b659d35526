// The wiki export of SDKClassDlg: one file in the wiki's XML export form with an interface page
// for the class and a page for each chosen function, their text in the wiki's documentation
// mark-up, escaped line by line into UTF-8 with every character XML 1.0 cannot hold left out.

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "sdk/KCOM.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "tools/function_reference/data/WikiMarkup.h"
#include "tools/utilities/sdk_reference/CHostTextWriter.h"
#include "tools/utilities/sdk_reference/HostFileChoice.h"
#include "tools/utilities/sdk_reference/SDKClassDlg.h"
#include "win/TextCodec.h"

namespace SDKFR::UI {

namespace {

constexpr const char* kRootStartTag =
    "<mediawiki xmlns=\"http://www.mediawiki.org/xml/export-0.3/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.mediawiki.org/xml/export-0.3/ http://www.mediawiki.org/xml/export-0.3.xsd\" "
    "version=\"0.3\" xml:lang=\"en\">";
constexpr const char* kSiteName = "the Korvane developer wiki";
const std::string kDashes(107, '-');

std::string Bytes(const TXString& text) { return CHostTextWriter::Bytes(text); }

using DVFR::Data::QuoteWikiText;

// A namespace path longer than this is written whole on the class's interface page only; the
// function pages, which would repeat it once each, show its head.
constexpr size_t kRepeatedPathBytes = 255;
constexpr size_t kRepeatedPathHeadBytes = 64;
// Lines longer than this are escaped and handed to the file piece by piece.
constexpr size_t kEscapeChunkBytes = 1 << 16;

// Every namespace name followed by ":".
std::string NamespacePrefix(const Data::SSDKClass& record) {
    std::string text;
    for (const TXString& name : record.namespacePath) text += Bytes(name) + ":";
    return text;
}

std::string NamespaceJoined(const Data::SSDKClass& record) {
    std::string text;
    for (size_t i = 0; i < record.namespacePath.size(); ++i) {
        if (i > 0) text += "::";
        text += Bytes(record.namespacePath[i]);
    }
    return text;
}

// The head of at most `bytes` bytes that splits no double-byte character.
std::string_view HeadOf(std::string_view text, size_t bytes) {
    size_t end = 0;
    while (end < text.size()) {
        const auto byte = static_cast<unsigned char>(text[end]);
        const size_t step = byte >= 0x80 && end + 1 < text.size() && Win::IsDBCSLeadByteEx(Win::GetACP(), byte) ? 2 : 1;
        if (end + step > bytes) break;
        end += step;
    }
    return text.substr(0, end);
}

// One line of a page handed to the file in escaped pieces of about kEscapeChunkBytes, so that a
// line holding a type or name megabytes long is never held whole, quoted or escaped.
class CSDKWikiLineWriter {
public:
    explicit CSDKWikiLineWriter(CHostTextWriter& file) : fFile(file) {}
    // Text that stands as it is in the wiki.
    void Raw(std::string_view text) {
        fLine.append(text);
        FlushFull();
    }
    // A text of the header, quoted for the wiki a piece at a time.
    void Name(std::string_view text) {
        for (size_t begin = 0; begin < text.size();) {
            const size_t cut = HeadOf(text.substr(begin), kEscapeChunkBytes).size();
            const size_t end = begin + (cut > 0 ? cut : std::min<size_t>(text.size() - begin, 2));
            DVFR::Data::AppendWikiText(text, begin, end, fLine);
            begin = end;
            FlushFull();
        }
    }
    void End() {
        Flush();
        fFile.EndLine();
    }

private:
    void FlushFull() {
        if (fLine.size() >= kEscapeChunkBytes) Flush();
    }
    void Flush() {
        if (!fLine.empty()) fFile.Write(SDKClassDlg::EscapeXMLBytes(fLine));
        fLine.clear();
    }

    CHostTextWriter& fFile;
    std::string fLine;
};

}  // namespace

// Made once per dialog: a class of many functions under a long path writes that path once, and
// every title stays a bounded, legal and distinct wiki title.
struct SDKClassDlg::SWikiNames {
    std::string classPage;            // "KCOM:" + each NS: + CLASS
    std::string namespaceCategory;    // "KCOM" + each ":" NS
    std::string unspecifiedCategory;  // the class page's title with "(Unspecified)"
    std::string namespaceLine;        // the function pages' path, quoted
    std::vector<std::string> functionPages;
};

const SDKClassDlg::SWikiNames& SDKClassDlg::WikiNames() {
    if (fWikiNames) return *fWikiNames;
    auto names = std::make_shared<SWikiNames>();
    const std::string prefix = NamespacePrefix(fClass);
    const std::string className = Bytes(fClass.name);
    const DVFR::Data::CWikiTitleMaker classTitle({"KCOM:", prefix, className});
    names->classPage = classTitle.Make({});
    names->unspecifiedCategory = classTitle.Make({"(Unspecified)"});
    std::string category = "KCOM";
    for (const TXString& name : fClass.namespacePath) category += ":" + Bytes(name);
    names->namespaceCategory = DVFR::Data::MakeWikiTitle({category});
    const std::string joined = NamespaceJoined(fClass);
    names->namespaceLine = joined.size() <= kRepeatedPathBytes
                               ? QuoteWikiText(joined)
                               : QuoteWikiText(HeadOf(joined, kRepeatedPathHeadBytes)) + "...";
    // Overloads share a name: each of them is told apart by its parameter types.
    std::unordered_map<std::string_view, size_t> uses;
    for (const Data::SSDKFunction& function : fClass.functions)
        ++uses[std::string_view(function.name.GetCharPtr(), function.name.GetLength())];
    names->functionPages.reserve(fClass.functions.size());
    for (const Data::SSDKFunction& function : fClass.functions) {
        const std::string_view name(function.name.GetCharPtr(), function.name.GetLength());
        std::string signature;
        if (uses[name] > 1) {
            signature = "(";
            for (size_t i = 0; i < function.parameters.size(); ++i) {
                if (i > 0) signature += ", ";
                signature += CppText(function.parameters[i].typeIndex);
            }
            signature += ")";
        }
        names->functionPages.push_back(classTitle.Make({"::", name, signature}));
    }
    DVFR::Data::MakeWikiTitlesDistinct(names->functionPages);
    fWikiNames = std::move(names);
    return *fWikiNames;
}

std::string SDKClassDlg::EscapeXMLBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    bool ascii = true;
    for (char c : text) ascii = ascii && c > 0 && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        DVFR::Data::AppendXMLUTF8(text.data(), text.size(), true, out);
        return out;
    }
    // Header texts are bytes in the code page the host read them in (the ANSI one); XML wants
    // their characters, as UTF-8.
    if (text.size() > static_cast<size_t>(INT32_MAX)) return out;
    const auto length = static_cast<int32_t>(text.size());
    std::u16string wide(static_cast<size_t>(Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, text.data(), length, nullptr, 0)), u'\0');
    if (!wide.empty())
        Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, text.data(), length, wide.data(), static_cast<int32_t>(wide.size()));
    // A zero would end the quoting; XML cannot hold it anyway, so it goes like the other controls.
    size_t start = 0;
    for (size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && wide[i] != u'\0') continue;
        DVFR::Data::AppendXMLUTF8(wide.data() + start, i - start, true, out);
        start = i + 1;
    }
    return out;
}

TXString SDKClassDlg::EscapeXML(const TXString& text) {
    TXString escaped;
    CHostTextWriter::ToText(EscapeXMLBytes(Bytes(text)), escaped);
    return escaped;
}

void SDKClassDlg::WriteEscapedLine(Korvane::ITextFile* file, const TXString& text) {
    if (file) file->WriteLine(EscapeXML(text));
}

void SDKClassDlg::WriteDeclaration(CHostTextWriter& file, const Data::SSDKFunction& function) const {
    CSDKWikiLineWriter line(file);
    line.Raw("virtual ");
    SpellWikiCppText(function.returnTypeIndex, line);
    line.Raw(" KCOM_CALLTYPE ");
    line.Name(std::string_view(function.name.GetCharPtr(), function.name.GetLength()));
    line.Raw("(");
    for (size_t i = 0; i < function.parameters.size(); ++i) {
        const Data::SSDKParameter& parameter = function.parameters[i];
        if (i > 0) line.Raw(", ");
        SpellWikiCppText(parameter.typeIndex, line);
        line.Raw(" ");
        line.Name(std::string_view(parameter.name.GetCharPtr(), parameter.name.GetLength()));
        if (parameter.defaultValue.GetLength() != 0) {
            line.Raw(" = ");
            line.Name(std::string_view(parameter.defaultValue.GetCharPtr(), parameter.defaultValue.GetLength()));
        }
    }
    line.Raw(") = 0;");
    line.End();
}

template <class Line>
void SDKClassDlg::SpellWikiCppText(int64_t typeIndex, Line& line) const {
    if (!fDefinition || typeIndex < 0 || static_cast<size_t>(typeIndex) >= fDefinition->GetTypeCount()) return;
    Data::SpellTypePieces(fDefinition->GetType(typeIndex), false, line);
}

template <class Line>
void SDKClassDlg::SpellWikiTypeText(int64_t typeIndex, Line& line) const {
    if (!fDefinition || typeIndex < 0 || static_cast<size_t>(typeIndex) >= fDefinition->GetTypeCount()) return;
    Data::SpellTypePieces(fDefinition->GetType(typeIndex), true, line);
}

void SDKClassDlg::WriteText(CHostTextWriter& file, std::string_view line) {
    if (line.size() <= kEscapeChunkBytes) {
        file.WriteLine(EscapeXMLBytes(line));
        return;
    }
    // A long line goes out in pieces cut between characters, so that no copy of the whole escaped
    // line is made beside the host's file.
    while (!line.empty()) {
        const size_t cut = HeadOf(line, kEscapeChunkBytes).size();
        const size_t take = cut > 0 ? cut : std::min<size_t>(line.size(), 2);
        file.Write(EscapeXMLBytes(line.substr(0, take)));
        line.remove_prefix(take);
    }
    file.EndLine();
}

void SDKClassDlg::WritePageStart(CHostTextWriter& file, const std::string& pageName) {
    file.WriteLine("  <page>");
    file.WriteLine("    <title>" + EscapeXMLBytes(pageName) + "</title>");
    file.WriteLine("    <revision>");
    file.WriteLine(Bytes(DVFR::Data::CDVExport::GetWikiTimestamp()));
    file.WriteLine("      <text>");
}

void SDKClassDlg::WritePageEnd(CHostTextWriter& file) {
    file.WriteLine("      </text>");
    file.WriteLine("    </revision>");
    file.WriteLine("  </page>");
}

void SDKClassDlg::WriteInterfacePage(CHostTextWriter& file) {
    const SWikiNames& names = WikiNames();
    const std::string className = QuoteWikiText(Bytes(fClass.name));
    WritePageStart(file, names.classPage);
    for (const char* line : {"__TOC__", "<kvDoc>", "", kDashes.c_str(), "<desc>"}) WriteText(file, line);
    WriteText(file, "namespace <code>" + QuoteWikiText(NamespaceJoined(fClass)) + "</code>");
    for (const char* line : {"", "..put some descriptoin in here...", "</desc>", "", kDashes.c_str(), "<interface>",
                             "<code lang=\"cpp\">", "...put the class definition, including the UUID, here...",
                             "</code>", "</interface>", "", kDashes.c_str(), "<members>", "<lineList ident=1>"})
        WriteText(file, line);
    for (size_t i = 0; i < fClass.functions.size(); ++i) {
        WriteText(file, "<line>");
        WriteText(file, "[[" + names.functionPages[i] + "|" + QuoteWikiText(Bytes(fClass.functions[i].name)) + "]]");
        WriteText(file, "");
        WriteText(file, "</line>");
    }
    for (const char* line : {"</lineList>", "</members>", "", kDashes.c_str(), "<remark>", ""}) WriteText(file, line);
    WriteText(file, "There is predefined type for [[KCOM:KCOMPtr|smart KCOM pointer KCOMPtr]] to " + className +
                        " interface:");
    WriteText(file, "");
    WriteText(file, "<code lang=\"cpp\">");
    WriteText(file, "typedef KCOMPtr<" + className + ">  " + className + "Ptr;");
    for (const char* line : {"</code>", "</remark>", "", kDashes.c_str(), "<sample>", "", "</sample>", "",
                             kDashes.c_str(), "<version>"})
        WriteText(file, line);
    WriteText(file, "Available from: " + QuoteWikiText(Bytes(fVersionText)));
    for (const char* line : {"</version>", "", kDashes.c_str(), "<seeAlso>", "[[KCOM:KCOMPtr]]", "</seeAlso>", "",
                             "</kvDoc>", ""})
        WriteText(file, line);
    WriteText(file, "[[Category:" + names.namespaceCategory + "|" + className + "]]");
    WritePageEnd(file);
}

void SDKClassDlg::WriteFunctionPage(CHostTextWriter& file, size_t index, bool classIsISDK) {
    if (index >= fClass.functions.size()) return;
    const Data::SSDKFunction& function = fClass.functions[index];
    const SWikiNames& names = WikiNames();
    const std::string name = QuoteWikiText(Bytes(function.name));
    WritePageStart(file, names.functionPages[index]);
    for (const char* line : {"__TOC__", "<kvDoc>", "", kDashes.c_str(), "<desc>"}) WriteText(file, line);
    WriteText(file, "namespace <code>" + names.namespaceLine + "</code>");
    WriteText(file, "");
    WriteText(file, "Member of [[" + names.classPage + "]]");
    for (const char* line : {"", "...put some description here...", "</desc>", "", kDashes.c_str(), "<def>",
                             "<funcDef lang=\"cpp\">"})
        WriteText(file, line);
    WriteDeclaration(file, function);
    for (const char* line : {"</funcDef>", "</def>", "", kDashes.c_str(), "<params>", "<lineList ident=1>"})
        WriteText(file, line);
    for (const Data::SSDKParameter& parameter : function.parameters) {
        WriteText(file, "<line>");
        WriteText(file, QuoteWikiText(Bytes(parameter.name)));
        CSDKWikiLineWriter typeLine(file);
        SpellWikiTypeText(parameter.typeIndex, typeLine);
        typeLine.End();
        WriteText(file, "no info.");
        WriteText(file, "</line>");
    }
    for (const char* line : {"</lineList>", "</params>", "", kDashes.c_str(), "<return>"}) WriteText(file, line);
    if (!classIsISDK) {
        for (const char* line :
             {"Uses standard [[KCOM:KCOMError|KCOM Error Reporting]].", "", "Return value meaning:", "<lineList ident=1>",
              "<line>", "kKCOMError_NotInitialized", "Bad KCOM instance used to call the fuction.", "</line>", "<line>",
              "kKCOMError_Failed", "Routine failed.", "</line>", "</lineList>"})
            WriteText(file, line);
    }
    for (const char* line : {"</return>", "", kDashes.c_str(), "<remark>", "</remark>", "", kDashes.c_str(),
                             "<sample>", "</sample>", "", kDashes.c_str(), "<seeAlso>", "</seeAlso>", "",
                             kDashes.c_str(), "<version>"})
        WriteText(file, line);
    WriteText(file, "Availability: from " + QuoteWikiText(Bytes(fVersionText)));
    for (const char* line : {"", "</version>", "", "</kvDoc>", ""}) WriteText(file, line);
    WriteText(file, "[[Category:" + names.classPage + "|" + name + "]]");
    if (classIsISDK) WriteText(file, "[[Category:" + names.unspecifiedCategory + "|" + name + "]]");
    WritePageEnd(file);
}

std::string_view SDKClassDlg::NameOf(size_t functionIndex) const {
    const TXString& name = fClass.functions[functionIndex].name;
    return std::string_view(name.GetCharPtr(), name.GetLength());
}

void SDKClassDlg::ExportWiki() {
    fVersionText = kDefaultVersionText;
    KCOMPtr<Korvane::IFileIdentifier> target;
    if (!ChooseHostFile({"Export WIKI pages", "sdk.wiki.xml", "xml", "XML file"}, target)) return;

    CHostTextWriter file;
    if (!file.Open(target.Get(), 1)) {
        KVFC::KVUI::AlertCritical("Cannot open the file for writing", TXString());
        return;
    }
    file.WriteLine(kRootStartTag);
    const bool isISDK = IsISDK();
    if (fExportInterfacePage && !isISDK) WriteInterfacePage(file);
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kFunctionList);
    if (fExportFunctionPages && list) {
        int32_t row = list->GetFirstSelectedRow();
        int32_t selected = 0;
        std::unordered_set<std::string_view> selectedNames;
        if (row >= 0) {
            do {
                WriteFunctionPage(file, static_cast<size_t>(row), isISDK);
                if (static_cast<size_t>(row) < fClass.functions.size()) selectedNames.insert(NameOf(static_cast<size_t>(row)));
                ++selected;
            } while (list->GetNextSelectedRow(row));
        }
        // The functions past the host's full list have no row to select: choosing every row
        // chooses them too, so that the export is the whole class whatever the list could show,
        // and choosing a row chooses the overloads of its name among them, as the name names them all.
        const int32_t rows = list->GetNumRows();
        if (rows > 0)
            for (size_t index = static_cast<size_t>(rows); index < fClass.functions.size(); ++index)
                if (selected == rows || selectedNames.count(NameOf(index)) != 0) WriteFunctionPage(file, index, isISDK);
    }
    file.WriteLine("</mediawiki>");
    if (!file.Close()) {
        KVFC::KVUI::AlertCritical("Cannot write the file", TXString());
        return;
    }
    TXString done("Make sure the export XML contains correct version information, links and so on before submitting in ");
    done += kSiteName;
    KVFC::KVUI::AlertInform(done, TXString(), false);
}

}  // namespace SDKFR::UI
