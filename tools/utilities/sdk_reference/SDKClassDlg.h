// SDKClassDlg: the SDK interface reference's dialog (layout 23000). It shows one class of an
// analysed header with its functions (list 6) and the whole type table (list 8), and runs the two
// exports: skeleton documentation pages in the wiki export format for the class and the chosen
// functions (button 12), and C# proxy methods with their sibling files (button 14). Check box 10
// asks for the interface page, check box 11 for the function pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/ui/KVDialog.h"
#include "korvane/ITextFile.h"
#include "sdk/TXString.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"

namespace SDKFR {
class CHostTextWriter;
}

namespace SDKFR::UI {

class SDKClassDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 23000;
    static constexpr short kStringListID = 23000;
    static constexpr int32_t kFunctionList = 6;
    static constexpr int32_t kTypeList = 8;
    static constexpr int32_t kInterfacePageCheck = 10;
    static constexpr int32_t kFunctionPagesCheck = 11;
    static constexpr int32_t kWikiButton = 12;
    static constexpr int32_t kDotNetButton = 14;
    static constexpr size_t kParameterCellBytes = 200;

    // The text the version lines of the wiki pages name.
    static constexpr const char* kDefaultVersionText = "Korvane 2026";

    // Borrows the definition; shows the class at `classIndex`.
    SDKClassDlg(Data::CSDKDefinition* definition, size_t classIndex);
    ~SDKClassDlg() override;

    // Button 12: chooses the file and writes the pages.
    void ExportWiki();
    // Button 14: chooses the C# file and writes it with its siblings.
    void ExportDotNet();

    // One page each into an open file.
    void WriteInterfacePage(CHostTextWriter& file);
    void WriteFunctionPage(CHostTextWriter& file, size_t function, bool classIsISDK);
    // A function's name as its bytes stand.
    std::string_view NameOf(size_t functionIndex) const;

    // The text's bytes read in the ANSI code page (as the host reads a header), written as UTF-8
    // with "&", "<", ">" and the double quote as XML entities; the apostrophe stays, and the
    // characters XML 1.0 cannot hold (control characters but tab, LF and CR, zero bytes, lone
    // surrogates, U+FFFE and U+FFFF) are left out.
    static TXString EscapeXML(const TXString& text);
    static std::string EscapeXMLBytes(std::string_view text);
    // One escaped line into a host text file.
    static void WriteEscapedLine(Korvane::ITextFile* file, const TXString& text);

    // The list cell of a function's parameters: types, names and defaults, cut to 200 bytes.
    TXString FormatParameterCell(const Data::SSDKFunction& function) const;

    const Data::SSDKClass& GetShownClass() const { return fClass; }
    bool IsISDK() const;
    const TXString& GetVersionText() const { return fVersionText; }

    bool fExportInterfacePage = false;
    bool fExportFunctionPages = true;

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    void FillFunctionList();
    void FillTypeList();
    void WritePageStart(CHostTextWriter& file, const std::string& pageName);
    void WritePageEnd(CHostTextWriter& file);
    void WriteText(CHostTextWriter& file, std::string_view line);
    std::string CppText(int64_t typeIndex) const;
    // "virtual R KCOM_CALLTYPE Name(...) = 0;", every text of the header quoted for the wiki, as
    // one line of the file.
    void WriteDeclaration(CHostTextWriter& file, const Data::SSDKFunction& function) const;
    // The type's C++ text with its name quoted for the wiki, and its wiki text (the documented
    // value types linked), handed to a line writer in pieces.
    template <class Line>
    void SpellWikiCppText(int64_t typeIndex, Line& line) const;
    template <class Line>
    void SpellWikiTypeText(int64_t typeIndex, Line& line) const;
    // The page titles and the repeated texts of the wiki pages, made once for the shown class.
    struct SWikiNames;
    const SWikiNames& WikiNames();

    Data::CSDKDefinition* fDefinition;
    const Data::SSDKClass& fClass;
    TXString fVersionText;
    std::shared_ptr<const SWikiNames> fWikiNames;
};

}  // namespace SDKFR::UI
