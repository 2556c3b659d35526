/*
 * Builds SDKClassDlg around one class of an analysed definition, fixed once by the constructor.
 * OnInitializeContent fills the function list (name, return type, parameter cell) and the type
 * list, which walks every type of the definition. OnDDXInitialize binds check boxes 10 and 11 to
 * the two export fields. OnUpdateUI reads those fields with the list's selection to enable the
 * controls. DispatchEvent routes buttons 12 and 14 to the wiki and C# exports.
 */
#include "tools/utilities/sdk_reference/SDKClassDlg.h"

#include "foundation/ui/KVDialogEventArgs.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/utilities/sdk_reference/CExporter.h"
#include "tools/utilities/sdk_reference/CHostTextWriter.h"
#include "tools/utilities/sdk_reference/HostFileChoice.h"

namespace SDKFR::UI {

namespace {

constexpr int32_t kTextMode = 2;

TXString ListText(short index) { return TXIndexedResStr(SDKClassDlg::kStringListID, index, kTextMode); }

// String list 23000: column headers and the kind and qualifier texts of the type list.
constexpr short kFunctionNameHeader = 30;
constexpr short kParametersHeader = 31;
constexpr short kReturnTypeHeader = 32;
constexpr short kTypeNameHeader = 33;
constexpr short kQualifiersHeader = 34;
constexpr short kKindHeader = 35;
constexpr short kByValueText = 36;
constexpr short kReferenceText = 37;
constexpr short kPointerText = 38;
constexpr short kConstText = 39;
constexpr short kUnsignedText = 40;

}  // namespace

namespace {

// A null definition or an index past the last class gives a static empty class. For example, index
// 5 of three classes gives kNoClass. This keeps the reference fClass always bound, and the
// function list comes out empty.
const Data::SSDKClass& ShownClass(const Data::CSDKDefinition* definition, size_t classIndex) {
    static const Data::SSDKClass kNoClass;
    return definition && classIndex < definition->GetClassCount() ? definition->GetClass(classIndex) : kNoClass;
}

}  // namespace

// The class is borrowed with the definition, which outlives the dialog: a header's class may hold
// megabytes.
SDKClassDlg::SDKClassDlg(Data::CSDKDefinition* definition, size_t classIndex)
    : fDefinition(definition), fClass(ShownClass(definition, classIndex)) {}

SDKClassDlg::~SDKClassDlg() = default;

// Case-insensitive, so "isdk" counts as ISDK too.
bool SDKClassDlg::IsISDK() const { return fClass.name.CompareNoCase("ISDK") == 0; }

// The type's C++ text as bytes, so it can be joined into a std::string cell.
std::string SDKClassDlg::CppText(int64_t typeIndex) const {
    return CHostTextWriter::Bytes(fDefinition->GetCppText(typeIndex));
}

bool SDKClassDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void SDKClassDlg::OnInitializeContent() {
    // The base class runs first, then both lists are filled.
    KVDialog::OnInitializeContent();
    FillFunctionList();
    FillTypeList();
}

// Built as bytes, converted to text once, then cut. For example, parameters "int32_t count" and
// "bool flag" with default "false" give "int32_t count, bool flag = false". A function without
// parameters gives an empty cell.
TXString SDKClassDlg::FormatParameterCell(const Data::SSDKFunction& function) const {
    std::string cell;
    for (size_t i = 0; i < function.parameters.size(); ++i) {
        const Data::SSDKParameter& parameter = function.parameters[i];
        if (i > 0) cell += ", ";
        cell += CppText(parameter.typeIndex);
        cell += ' ';
        cell += CHostTextWriter::Bytes(parameter.name);
        if (parameter.defaultValue.GetLength() != 0) {
            cell += " = ";
            cell += CHostTextWriter::Bytes(parameter.defaultValue);
        }
    }
    TXString text;
    CHostTextWriter::ToText(cell, text);
    // Keeps at most kParameterCellBytes bytes without splitting a character.
    text.TruncateAtCharBoundary(kParameterCellBytes);
    return text;
}

void SDKClassDlg::FillFunctionList() {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kFunctionList);
    if (!list) return;
    list->AddColumn(ListText(kFunctionNameHeader), 200);
    list->AddColumn(ListText(kReturnTypeHeader), 150);
    list->AddColumn(ListText(kParametersHeader), 500);
    // Rows are added in function order, so row i shows function i; ExportWiki relies on that.
    for (size_t i = 0; i < fClass.functions.size(); ++i) {
        const Data::SSDKFunction& function = fClass.functions[i];
        const int32_t row = list->AddRow(function.name, 0);
        if (row < 0) {  // the host's list is full
            // The count is the functions not yet added. For example, 5000 functions with AddRow
            // failing at i = 4096 report 904.
            KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(fClass.functions.size() - i));
            return;
        }
        list->GetItem(row, 1).SetItemText(fDefinition->GetCppText(function.returnTypeIndex));
        list->GetItem(row, 2).SetItemText(FormatParameterCell(function));
    }
}

void SDKClassDlg::FillTypeList() {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kTypeList);
    if (!list || !fDefinition) return;
    list->AddColumn(ListText(kTypeNameHeader), 200);
    list->AddColumn(ListText(kKindHeader), 150);
    list->AddColumn(ListText(kQualifiersHeader), 150);
    // The kind and qualifier texts, read once for all rows.
    const TXString byValue = ListText(kByValueText), reference = ListText(kReferenceText), pointer = ListText(kPointerText);
    const TXString constText = ListText(kConstText), unsignedText = ListText(kUnsignedText);
    // Walks every type of the definition, not only those of the shown class.
    int64_t index = fDefinition->GetFirstTypeIndex();
    int64_t notShown = 0;
    do {
        const Data::SSDKType& type = fDefinition->GetType(index);
        // Once the host's list is full the types left are only counted.
        const int32_t row = notShown == 0 ? list->AddRow(type.name, 0) : -1;
        if (row < 0) {
            // In a do-while, continue jumps to the condition, so the walk still reaches the last
            // type while counting.
            ++notShown;
            continue;
        }
        // Reference and pointer get their own texts; any other indirection shows as by value.
        list->GetItem(row, 1).SetItemText(type.indirection == Data::SSDKType::kReference ? reference
                                          : type.indirection == Data::SSDKType::kPointer ? pointer
                                                                                          : byValue);
        TXString qualifiers;
        if (type.isConst) qualifiers = constText;
        if (type.isUnsigned) {
            qualifiers += " ";
            qualifiers += unsignedText.GetCharPtr();
        }
        list->GetItem(row, 2).SetItemText(qualifiers);
    } while (fDefinition->GetNextTypeIndex(index));
    // One alert for all left-out types, given once the walk ends.
    KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(notShown);
}

void SDKClassDlg::OnDDXInitialize() {
    AddDDX_CheckButton(kInterfacePageCheck, &fExportInterfacePage);
    AddDDX_CheckButton(kFunctionPagesCheck, &fExportFunctionPages);
}

void SDKClassDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kFunctionList);
    // A nonzero QueryState counts as a selection in the function list.
    const bool selection = list && list->QueryState() != 0;
    EnableControl(kInterfacePageCheck, !IsISDK());
    EnableControl(kFunctionPagesCheck, selection);
    // The wiki button is enabled when there is something to write: selected functions with
    // function pages asked for, or the interface page asked for on a class other than ISDK. So
    // ISDK with no selection stays disabled.
    EnableControl(kWikiButton, (selection && fExportFunctionPages) || (!IsISDK() && fExportInterfacePage));
}

void SDKClassDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    // Other control IDs are ignored.
    if (controlID == kWikiButton) ExportWiki();
    else if (controlID == kDotNetButton) ExportDotNet();
}

void SDKClassDlg::ExportDotNet() {
    TXString defaultName = fClass.name;
    defaultName += ".cs";
    KCOMPtr<Korvane::IFileIdentifier> file;
    // A save run, since SFileChoice's save defaults to true, offering the class name plus ".cs",
    // e.g. "IFoo.cs".
    if (!ChooseHostFile({"Export .NET classes", defaultName, "cs", "C# source file"}, file)) return;
    // The exporter gets both the definition and the shown class.
    DotNetExporter::CExporter exporter(fDefinition, &fClass);
    exporter.Export(file.Get());
}

}  // namespace SDKFR::UI
