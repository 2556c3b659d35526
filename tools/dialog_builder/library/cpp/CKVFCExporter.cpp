/*
 * Turns the active layer's dialog layout into C++ for the foundation dialog framework. The header
 * and source are built in memory as vectors of lines by traversing the layout with the listener
 * exporters, then written through the host's text file interface. Each Make method rebuilds the
 * name table in fRecord before any listener reads it. The string numbering waits for the constant
 * pass to learn the highest control id. Writing compares the host's failed-string count with the
 * one taken at construction, so a text cut short since then becomes an alert instead of a file.
 */
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileChooser.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/ExportSupport.h"
#include "tools/dialog_builder/library/cpp/KVFCListeners.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"
#include "tools/dialog_builder/ui/CCPPCtrlConstantsDlg.h"

namespace RavidiDorodur::Library::KVFCExporter {

namespace {

// These are indices into the builder strings for the read-only alert, the chooser title and the
// cannot-open alert. kMinimumNameWidth seeds the name width measurement.
constexpr short kReadOnlyText = 4;
constexpr short kChooserTitle = 44;
constexpr short kCannotOpenText = 45;
constexpr size_t kMinimumNameWidth = 20;

// An existing file that reports read-only is the only case that stops the export. A file not yet
// on disk, or one whose queries fail, is let through.
bool IsReadOnlyTarget(Korvane::IFileIdentifier* file) {
    bool exists = false, readOnly = false;
    if (file->ExistsOnDisk(&exists) != 0 || !exists) return false;
    return file->IsReadOnly(&readOnly) == 0 && readOnly;
}

// The alert text is the indexed builder string followed directly by the file's full path.
void AlertWithPath(short index, Korvane::IFileIdentifier* file) {
    TXString text = RavidiDorodur::UI::BuilderString(kBuilderStrings, index);
    text += DVExporter::FullPathOf(file).GetCharPtr();
    KVFC::KVUI::AlertCritical(text, TXString());
}

}  // namespace

// The failed-block count is taken before the layout is loaded, so a string failure while loading
// also marks every later write incomplete. DDX output is switched on, so headers get members and
// sources get bindings.
CKVFCExporter::CKVFCExporter() : fFailedBlocksAtStart(TXString::FailedBlockRequests()) {
    fRecord.ddx = true;
    fRecord.layout.LoadFromLayer(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    fRecord.layout.Normalize();
}

CKVFCExporter::~CKVFCExporter() = default;

// Traverses every control, not only the created ones, with a listener seeded with
// kMinimumNameWidth, and returns the length it ends with.
size_t CKVFCExporter::NameWidth(CLayerTraverser& traverser) const {
    CNameMaxLenListener longest(kMinimumNameWidth);
    traverser.Traverse(&longest);
    return longest.GetMaxLen();
}

void CKVFCExporter::AddCustomStringLines(std::vector<std::string>& lines, size_t width, uint64_t maxID,
                                         bool keyed) const {
    const Controls::CLayoutData& layout = fRecord.layout;
    const std::string dialog = CppLiteral(layout.kNameID);
    // Label strings 1 to MaxID and help strings MaxID + 1 to 2 x MaxID come first in the table.
    uint64_t running = 2 * maxID + 1;
    // running is not reset between tables. With AddToDlgRes and a highest id of 5, the custom
    // strings number 11, 12, 13 and on across all tables, while position restarts at 1 in each
    // table.
    const std::vector<Controls::SStringTable> tables = layout.GetTables();
    for (size_t t = 0; t < tables.size(); ++t) {
        const Controls::SStringTable& table = tables[t];
        uint64_t position = 0;
        for (const auto& [name, constant] : table.strings) {
            ++position;
            // A string with an empty constant is keyed by its own name instead.
            const TXString& key = constant.GetLength() != 0 ? constant : name;
            const std::string identifier = CppLiteral(TXString(CppName(key).c_str()));
            // Two strings whose constants meet in the name form are kept apart by the name table.
            const std::string padded = PadTo(Bytes(fRecord.names.Resource(t, position - 1)), width);
            // Keyed lines look the string up by the dialog's name and the identifier, for example
            // TXResStr("MyDlg", "kTitle"), and need no numbering.
            if (keyed) {
                lines.push_back(Format("#define\t\t%s  TXResStr(\"%s\", \"%s\")\t\t// %s", padded.c_str(), dialog.c_str(),
                                       identifier.c_str(), CppComment(name).c_str()));
                continue;
            }
            // Otherwise each line gives two shorts. With AddToDlgRes these are the dialog's string
            // start id and the running number. Without it, they are the table's id and the
            // string's 1-based position in that table.
            const uint64_t first = layout.AddToDlgRes ? layout.kStrStartID : table.TableID;
            const uint64_t second = layout.AddToDlgRes ? running++ : position;
            lines.push_back(Format("#define\t\t%s  (short)%d, (short)%d\t\t// %s", padded.c_str(),
                                   static_cast<int32_t>(first), static_cast<int32_t>(second), CppComment(name).c_str()));
        }
    }
}

std::vector<std::string> CKVFCExporter::MakeHeaderLines(CLayerTraverser& traverser) const {
    // Names are rebuilt first because the class name and every listener below read them.
    fRecord.names.Build(traverser, fRecord.layout);
    const std::string d = ClassName(fRecord);
    const char* n = d.c_str();
    std::vector<std::string> lines = {
        "#pragma once", "",
        Format("class %s : public KVDialog", n), "{", "public:", Format("\t\t\t\t\t\t%s();", n),
        Format("\tvirtual\t\t\t\t~%s();", n), "",
        "// virtuals", "protected:", "\tvirtual bool\t\tCreateDialogLayout();", "\tvirtual void\t\tOnInitializeContent();",
        "\tvirtual void\t\tOnDDXInitialize();", "\tvirtual void\t\tOnUpdateUI();", "",
        "// events", "protected:", "",
        "// dispatch map", "protected:", "\tDEFINE_EVENT_DISPATH_MAP;"};
    // Handlers and members bind controls by id: only those the layout script creates.
    CEventHandlersExporter handlers(&lines, fRecord, true, false);
    // Handler declarations are appended after the dispatch map line, so they land in its protected
    // section.
    traverser.TraverseCreated(&handlers);
    lines.insert(lines.end(), {"", "// DDX", "protected:"});
    // With ddx off, the DDX section keeps only its heading.
    if (fRecord.ddx) {
        CDDXExporter members(&lines, fRecord, true);
        traverser.TraverseCreated(&members);
    }
    lines.insert(lines.end(), {"", "// Inner data", "private:", "", "};"});
    return lines;
}

std::vector<std::string> CKVFCExporter::MakeSourceLines(CLayerTraverser& traverser,
                                                        const std::string& headerBaseName) const {
    // Sections follow the file's order: includes, control ids, custom string ids, dispatch map,
    // constructor, destructor, layout creation, content, DDX bindings, UI update and handler
    // bodies. Each traversal appends to the one vector in turn.
    fRecord.names.Build(traverser, fRecord.layout);
    const Controls::CLayoutData& layout = fRecord.layout;
    const std::string d = ClassName(fRecord);
    const char* n = d.c_str();
    const std::string tag = CppLiteral(layout.kNameID);
    const size_t width = NameWidth(traverser);
    const bool fromResource = layout.kResourceRoot.GetLength() == 0;
    std::vector<std::string> lines = {"#include \"StdAfx.h\"", "", Format("#include \"%s.h\"", CppLiteral(TXString(headerBaseName.c_str())).c_str()),
                                      "#include \"PluginResource.h\"", "", "// dialog control IDs"};
    // The layout is made from kDialogID whenever the resource root is empty, so it is defined then.
    if (layout.kExportIndexedResource || fromResource)
        lines.push_back(Format("#define\t\t%s  %d", PadTo("kDialogID", width).c_str(), static_cast<int32_t>(layout.kStrStartID)));
    lines.push_back(Format("#define\t\t%s  1", PadTo("kOK", width).c_str()));
    lines.push_back(Format("#define\t\t%s  2", PadTo("kCancel", width).c_str()));
    CConstantExporter constants(&lines, fRecord);
    constants.SetNameWidth(width);
    // The constant pass visits every control, created or not. It also records the highest id,
    // which AddCustomStringLines numbers after, so it must run first.
    traverser.Traverse(&constants);
    lines.push_back("");
    if (!layout.GetTables().empty()) {
        lines.push_back("// custom strings IDs");
        AddCustomStringLines(lines, width, constants.GetMaxID(), false);
    }
    lines.push_back("");
    lines.push_back(Format("EVENT_DISPATCH_MAP_BEGIN( %s );", n));
    CEventHandlersExporter dispatch(&lines, fRecord, false, true);
    traverser.TraverseCreated(&dispatch);
    lines.insert(lines.end(), {"EVENT_DISPATCH_MAP_END;", "", Format("%s::%s()", n, n), "{",
                               "\t// Assign settings tag to this dialog so it would save it's position and size automatically"});
    const std::string root = CppLiteral(layout.kResourceRoot);
    // The settings tag carries the resource root only when there is one.
    if (fromResource)
        lines.push_back(Format("\tthis->SetSavedSettingsTag( \"%s\" );", tag.c_str()));
    else
        lines.push_back(Format("\tthis->SetSavedSettingsTag( \"%s\", \"%s\" );", root.c_str(), tag.c_str()));
    lines.insert(lines.end(), {"}", "", Format("%s::~%s()", n, n), "{", "}", "",
                               Format("bool %s::CreateDialogLayout()", n), "{"});
    if (fromResource) {
        lines.push_back("\treturn this->CreateDialogLayoutFromRsrc( kDialogID );");
    } else {
        // The layout file is named as the script export names it.
        TXString path = layout.kResourceRoot;
        // For a root Res the call reads Res/DialogLayout/, then the safe form of the dialog name,
        // then .dv. The joined path is quoted once more as a whole.
        path += "/DialogLayout/";
        path += DVExporter::MakeSafeFileName(layout.kNameID).GetCharPtr();
        path += ".dv";
        lines.push_back("\treturn this->CreateDialogLayoutFromKVR( \"" + CppLiteral(path) + "\" );");
    }
    lines.insert(lines.end(), {"}", "", Format("void %s::OnInitializeContent()", n), "{",
                               "\tKVDialog::OnInitializeContent();", "", "\t// TODO: Fill up your dialog controls here",
                               "}", "", Format("void %s::OnDDXInitialize()", n), "{"});
    if (fRecord.ddx) {
        CDDXExporter bindings(&lines, fRecord, false);
        traverser.TraverseCreated(&bindings);
    }
    lines.insert(lines.end(), {"", "}", "", Format("void %s::OnUpdateUI()", n), "{", "\tKVDialog::OnUpdateUI();", "}", ""});
    CEventHandlersExporter bodies(&lines, fRecord, false, false);
    traverser.TraverseCreated(&bodies);
    lines.push_back("");
    return lines;
}

void CKVFCExporter::MakeControlIDTexts(CLayerTraverser& traverser, std::string& defineText,
                                       std::string& enumText) const {
    // Unlike the source file, kDialogID appears here only for an indexed resource export, even
    // when the resource root is empty.
    fRecord.names.Build(traverser, fRecord.layout);
    const Controls::CLayoutData& layout = fRecord.layout;
    const size_t width = NameWidth(traverser);
    defineText = "// dialog control IDs\n";
    // The enum is named E plus the layout name, so a layout named MyDlg opens with enum EMyDlg {.
    enumText = "// dialog control IDs\n" + Format("enum %s {", ("E" + Bytes(fRecord.names.Layout())).c_str()) + "\n";
    if (layout.kExportIndexedResource) {
        const std::string name = PadTo("kDialogID", width);
        defineText += Format("#define\t\t%s  %d", name.c_str(), static_cast<int32_t>(layout.kStrStartID)) + "\n";
        enumText += Format("\t%s  = %d,", name.c_str(), static_cast<int32_t>(layout.kStrStartID)) + "\n";
    }
    defineText += Format("#define\t\t%s  1", PadTo("kOK", width).c_str()) + "\n";
    defineText += Format("#define\t\t%s  2", PadTo("kCancel", width).c_str()) + "\n";
    enumText += Format("\t%s  = 1,", PadTo("kOK", width).c_str()) + "\n";
    enumText += Format("\t%s  = 2,", PadTo("kCancel", width).c_str()) + "\n";
    // In text mode the constant exporter fills its own define and enum texts, each entry followed
    // by a newline.
    CConstantExporter constants(std::string("\n"), fRecord);
    constants.SetNameWidth(width);
    traverser.Traverse(&constants);
    defineText += constants.GetDefineText();
    enumText += constants.GetEnumText();
    if (!layout.GetTables().empty()) {
        defineText += "\n// custom strings IDs\n";
        enumText += "\n// custom strings IDs\n";
        std::vector<std::string> lines;
        // Custom strings go only into the define text, in keyed form unless the export uses an
        // indexed resource. The enum text gets just the heading.
        AddCustomStringLines(lines, width, constants.GetMaxID(), !layout.kExportIndexedResource);
        for (const std::string& line : lines) defineText += line + "\n";
    }
    enumText += "};\n";
}

CKVFCExporter::WriteResult CKVFCExporter::WriteLines(Korvane::IFileIdentifier* file,
                                                     const std::vector<std::string>& lines) const {
    // If any host string failed since construction, nothing is opened and the file keeps its old
    // content.
    if (TXString::FailedBlockRequests() != fFailedBlocksAtStart) return WriteResult::kIncomplete;
    KCOMPtr<Korvane::ITextFile> text;
    if (!file || text.Query(Korvane::IID_TextFile) != kKCOMOk) return WriteResult::kCannotOpen;
    text->SetMode(1);
    file->Prepare();
    if (text->Open(file) != 0) return WriteResult::kCannotOpen;
    DVExporter::CScriptLineWriter writer(text.Get());
    for (const std::string& line : lines) {
        TXString hostLine;
        // A line that cannot be formatted is still passed on, but it marks the writer failed, so
        // the result becomes incomplete.
        if (!DVExporter::FormatLine(hostLine, "%s", line.c_str())) writer.MarkFailed();
        writer.Text(hostLine);
    }
    // A file the writer failed is let go unclosed: the host keeps what it held.
    if (writer.Failed() || TXString::FailedBlockRequests() != fFailedBlocksAtStart) return WriteResult::kIncomplete;
    // The file is closed only after every line and the failure count check passed. A close that
    // fails also counts as incomplete.
    return text->Close() == 0 ? WriteResult::kWritten : WriteResult::kIncomplete;
}

// Only kWritten returns true. The other two results alert with the file's path and return false,
// as does any value outside the enum.
bool CKVFCExporter::ReportWrite(Korvane::IFileIdentifier* file, WriteResult result) const {
    switch (result) {
        case WriteResult::kWritten: return true;
        case WriteResult::kCannotOpen: AlertWithPath(kCannotOpenText, file); return false;
        case WriteResult::kIncomplete: AlertWithPath(kOutOfMemoryText, file); return false;
    }
    return false;
}

bool CKVFCExporter::WriteHeaderFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser) {
    try {
        // A bad_alloc from building the lines, including a quoting failure turned into one, is
        // reported the same as a cut-short write.
        return ReportWrite(file, WriteLines(file, MakeHeaderLines(traverser)));
    } catch (const std::bad_alloc&) {
        return ReportWrite(file, WriteResult::kIncomplete);
    }
}

bool CKVFCExporter::WriteSourceFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser) {
    try {
        TXString baseName;
        // A null file leaves the base name empty, and WriteLines then opens nothing.
        if (file) file->GetFileBaseName(baseName);
        return ReportWrite(file, WriteLines(file, MakeSourceLines(traverser, Bytes(baseName))));
    } catch (const std::bad_alloc&) {
        return ReportWrite(file, WriteResult::kIncomplete);
    }
}

void CKVFCExporter::ExportFiles() {
    // The traverser and the layout are both switched to UTF-8 before any text is built from them.
    CLayerTraverser traverser(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    // The sources are UTF-8, built from every text's characters.
    fRecord.layout.UseUTF8Texts();
    traverser.UseUTF8Texts();
    KCOMPtr<Korvane::IFileChooser> chooser;
    if (chooser.Query(Korvane::IID_FileChooser) != kKCOMOk) return;
    chooser->SetTitle(RavidiDorodur::UI::BuilderString(kBuilderStrings, kChooserTitle));
    chooser->AddFilterText(TXString("cpp"), TXString("C++ File"));
    chooser->SetDefaultFileName(fRecord.layout.kNameID);
    chooser->SetDefaultExtension(TXString("cpp"));
    // A cancelled or failed save dialog ends the export without an alert.
    if (chooser->RunSaveDialog() != 0) return;
    Korvane::IFileIdentifier* chosenSource = nullptr;
    Korvane::IFileIdentifier* chosenHeader = nullptr;
    KCOMPtr<Korvane::IFileIdentifier> source, header;
    // The one chosen file is fetched twice, once for each output. The extensions set below are
    // what tell the two apart.
    if (chooser->GetSelectedFile(0, &chosenSource) == 0) source.Adopt(chosenSource);
    if (chooser->GetSelectedFile(0, &chosenHeader) == 0) header.Adopt(chosenHeader);
    if (!source || !header) return;
    // A name the host cannot give the header's extension would put both files in one place.
    if (source->SetExtension(TXString("cpp")) != 0 || header->SetExtension(TXString("h")) != 0) {
        AlertWithPath(kCannotOpenText, source.Get());
        return;
    }
    // Both targets are checked before either is written, so one read-only file stops the whole
    // export.
    for (Korvane::IFileIdentifier* target : {source.Get(), header.Get()}) {
        if (IsReadOnlyTarget(target)) {
            AlertWithPath(kReadOnlyText, target);
            return;
        }
    }
    DVExporter::ReportUnreachedControls(traverser);
    // The header goes first. The source is written whatever the header's outcome, and each reports
    // its own alert.
    WriteHeaderFile(header.Get(), traverser);
    WriteSourceFile(source.Get(), traverser);
}

void CKVFCExporter::ShowControlIDs() {
    std::string defineText, enumText;
    try {
        // Unlike ExportFiles, this traverser and the layout are not switched to UTF-8 here.
        CLayerTraverser traverser(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
        MakeControlIDTexts(traverser, defineText, enumText);
    } catch (const std::bad_alloc&) {
        // No file is involved here, so the alert is given a null file identifier.
        AlertWithPath(kOutOfMemoryText, nullptr);
        return;
    }
    RavidiDorodur::Library::UI::CCPPCtrlConstantsDlg dialog(TXString(defineText.c_str()), TXString(enumText.c_str()));
    // Runs only when its layout can be made; the answer changes nothing.
    dialog.RunLayoutDialog(TXString("KVFCExporterShowCPPCtrlIDs"));
}

}  // namespace RavidiDorodur::Library::KVFCExporter
