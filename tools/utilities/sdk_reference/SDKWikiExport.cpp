// The wiki export of SDKClassDlg: one file in the wiki's XML export form with an interface page
// for the class and a page for each chosen function, their text in the wiki's documentation
// mark-up, escaped line by line into UTF-8 with every character XML 1.0 cannot hold left out.

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "sdk/KCOM.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/TextQuoting.h"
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

}  // namespace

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

std::string SDKClassDlg::FormatDeclaration(const Data::SSDKFunction& function) const {
    std::string line = "virtual " + CppText(function.returnTypeIndex) + " KCOM_CALLTYPE " + Bytes(function.name) + "(";
    for (size_t i = 0; i < function.parameters.size(); ++i) {
        const Data::SSDKParameter& parameter = function.parameters[i];
        if (i > 0) line += ", ";
        line += CppText(parameter.typeIndex) + " " + Bytes(parameter.name);
        if (parameter.defaultValue.GetLength() != 0) line += " = " + Bytes(parameter.defaultValue);
    }
    return line + ") = 0;";
}

void SDKClassDlg::WriteText(CHostTextWriter& file, std::string_view line) { file.WriteLine(EscapeXMLBytes(line)); }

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
    const std::string className = Bytes(fClass.name);
    const std::string qualified = NamespacePrefix(fClass) + className;
    WritePageStart(file, "KCOM:" + qualified);
    for (const char* line : {"__TOC__", "<kvDoc>", "", kDashes.c_str(), "<desc>"}) WriteText(file, line);
    WriteText(file, "namespace <code>" + NamespaceJoined(fClass) + "</code>");
    for (const char* line : {"", "..put some descriptoin in here...", "</desc>", "", kDashes.c_str(), "<interface>",
                             "<code lang=\"cpp\">", "...put the class definition, including the UUID, here...",
                             "</code>", "</interface>", "", kDashes.c_str(), "<members>", "<lineList ident=1>"})
        WriteText(file, line);
    for (const Data::SSDKFunction& function : fClass.functions) {
        const std::string name = Bytes(function.name);
        WriteText(file, "<line>");
        WriteText(file, "[[KCOM:" + qualified + "::" + name + "|" + name + "]]");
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
    WriteText(file, "Available from: " + Bytes(fVersionText));
    for (const char* line : {"</version>", "", kDashes.c_str(), "<seeAlso>", "[[KCOM:KCOMPtr]]", "</seeAlso>", "",
                             "</kvDoc>", ""})
        WriteText(file, line);
    std::string category = "[[Category:KCOM";
    for (const TXString& name : fClass.namespacePath) category += ":" + Bytes(name);
    WriteText(file, category + "|" + className + "]]");
    WritePageEnd(file);
}

void SDKClassDlg::WriteFunctionPage(CHostTextWriter& file, size_t index, bool classIsISDK) {
    if (index >= fClass.functions.size()) return;
    const Data::SSDKFunction& function = fClass.functions[index];
    const std::string qualified = NamespacePrefix(fClass) + Bytes(fClass.name);
    const std::string name = Bytes(function.name);
    WritePageStart(file, "KCOM:" + qualified + "::" + name);
    for (const char* line : {"__TOC__", "<kvDoc>", "", kDashes.c_str(), "<desc>"}) WriteText(file, line);
    WriteText(file, "namespace <code>" + NamespaceJoined(fClass) + "</code>");
    WriteText(file, "");
    WriteText(file, "Member of [[KCOM:" + qualified + "]]");
    for (const char* line : {"", "...put some description here...", "</desc>", "", kDashes.c_str(), "<def>",
                             "<funcDef lang=\"cpp\">"})
        WriteText(file, line);
    WriteText(file, FormatDeclaration(function));
    for (const char* line : {"</funcDef>", "</def>", "", kDashes.c_str(), "<params>", "<lineList ident=1>"})
        WriteText(file, line);
    for (const Data::SSDKParameter& parameter : function.parameters) {
        WriteText(file, "<line>");
        WriteText(file, Bytes(parameter.name));
        WriteText(file, Bytes(fDefinition->GetWikiText(parameter.typeIndex)));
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
    WriteText(file, "Availability: from " + Bytes(fVersionText));
    for (const char* line : {"", "</version>", "", "</kvDoc>", ""}) WriteText(file, line);
    WriteText(file, "[[Category:KCOM:" + qualified + "|" + name + "]]");
    if (classIsISDK) WriteText(file, "[[Category:KCOM:" + qualified + "(Unspecified)|" + name + "]]");
    WritePageEnd(file);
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
        if (row >= 0) {
            do {
                WriteFunctionPage(file, static_cast<size_t>(row), isISDK);
                ++selected;
            } while (list->GetNextSelectedRow(row));
        }
        // The functions past the host's full list have no row to select: choosing every row
        // chooses them too, so that the export is the whole class whatever the list could show.
        const int32_t rows = list->GetNumRows();
        if (rows > 0 && selected == rows)
            for (size_t index = static_cast<size_t>(rows); index < fClass.functions.size(); ++index)
                WriteFunctionPage(file, index, isISDK);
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
