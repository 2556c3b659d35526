#include "tools/dialog_builder/library/scripts/CExportDVScript.h"

#include <string>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFileQuery.h"
#include "korvane/IFolderChooser.h"
#include "korvane/IFolderLocation.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "sdk/TXStringArray.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/scripts/CCreationExporter.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/scripts/CObjectRelationsExporter.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/scripts/CTextsExporter.h"
#include "tools/dialog_builder/library/walks/ExportSupport.h"
#include "tools/dialog_builder/library/xml/LayoutXMLBlock.h"
#include "tools/dialog_builder/library/scripts/SScriptExporters.h"
#include "tools/dialog_builder/library/scripts/ScriptListeners.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::DVExporter {

void WriteDravelControlSteps(CScriptLineWriter& w, CLayerTraverser& traverser, const SExportContext& context,
                             SScriptExporters& exporters, bool resizable) {
    w.Text("    {create controls}");
    traverser.TraverseByRelations(&exporters.creation);
    w.Empty();
    w.Text("    {set relations}");
    w.Line("    SetFirstLayoutItem( dialog, %s );", FirstLayoutItemName(traverser, context).GetCharPtr());
    traverser.TraverseRelations(&exporters.relations);
    w.Empty();
    // Alignments and bindings address controls: only those the script created.
    w.Text("    {set alignments}");
    traverser.TraverseCreated(&exporters.alignments);
    exporters.alignments.WriteAlignments(w);
    w.Empty();
    if (resizable) {
        w.Text("    {set bindings}");
        traverser.TraverseCreated(&exporters.bindings);
        w.Empty();
    }
}

void WriteStringsFileHeader(CScriptLineWriter& w) {
    w.Text("// **********************************************");
    w.Line("// \tThis file was automatically generated %s", MakeExportTimestamp().GetCharPtr());
    w.Text("//");
    w.Text("//\tThe string values can be modified only for purposes of localization!");
    w.Text("//\tOtherwise: DO NOT CHANGE THIS FILE -- Use Ravidi Dorodur Tools to to so.");
    w.Text("// ***********************************************/");
    w.Empty();
    w.Empty();
}

void WritePlatformVariables(CScriptLineWriter& w, const SExportContext& context) {
    const Controls::CLayoutData& layout = context.layout;
    const std::vector<Controls::SPlatformVariable> variables = layout.GetVariables();
    if (variables.empty()) return;
    w.Text("    GetVersion(major, minor, maintenance, platform);");
    w.Text("    IF (platform = 1) THEN BEGIN  {IsMac}");
    for (const auto& v : variables)
        if (v.MacValue.GetLength()) w.Line("      %s    := %s;", context.names.Variable(v.Name).GetCharPtr(), v.MacValue.GetCharPtr());
    w.Text("    END ELSE BEGIN");
    for (const auto& v : variables)
        if (v.WinValue.GetLength()) w.Line("      %s    := %s;", context.names.Variable(v.Name).GetCharPtr(), v.WinValue.GetCharPtr());
    w.Text("    END;");
    w.Empty();
}

const CScriptFileExport::SScriptFileKind CExportDVScript::kScriptFileKind = {"dv;px", "Dravel Files", "dv", "kExportKVR"};

CExportDVScript::CExportDVScript() : CScriptFileExport(kScriptFileKind) {}

void CExportDVScript::WriteScript(CScriptLineWriter& w, CLayerTraverser& traverser, bool includeStrings, bool embedStrings) {
    fContext.names.Build(traverser, fContext.layout);
    Controls::CLayoutData& layout = fContext.layout;
    // The procedure is named in the name form; the name itself stands in literals.
    const TXString procedure = fContext.names.Layout();
    const char* P = procedure.GetCharPtr();
    TXString quotedName;
    if (!QuoteLiteral(layout.kNameID, ELiteralForm::kDravel, quotedName)) w.MarkFailed();
    const bool indexed = layout.kExportIndexedResource;
    const bool alt = layout.kAltStringSupport;
    const bool helpTable = layout.kHelpStrInTableID;

    SScriptExporters exporters(w, fContext, traverser, false);
    CConstantExporter& constants = exporters.constants;
    CControlWidthGroupsExporter& widthGroups = exporters.widthGroups;
    const CNameMaxLenListener& nameLength = exporters.nameLength;
    const std::vector<TXString> functions = SplitCodeLines(layout.fFunctionsEdit);
    const std::vector<TXString> precode = SplitCodeLines(layout.fPrecodeEdit);
    const int32_t maxID = static_cast<int32_t>(traverser.GetMaxID());
    auto pad = [&](const char* x) { return nameLength.PadToMaxLen(x); };

    w.Text("{**********************************************");
    w.Line("\tThis file was automatically generated %s", MakeExportTimestamp().GetCharPtr());
    w.Text("\t");
    w.Text("\tDO NOT EDIT THIS FILE -- Use Ravidi Dorodur Tools to edit this file.");
    w.Text("***********************************************}");
    w.Empty();
    w.Empty();

    if (!traverser.GetRootControl()) {
        w.Line("PROCEDURE %s;", P);
        // An empty procedure still needs its body.
        w.Text("BEGIN");
        w.Text("END;");
        w.Line("RUN( %s );", P);
    } else {
        w.Line("PROCEDURE %s;", P);
        w.Text("CONST");
        w.Text("    {Alignment constants}");
        w.Line("    %s  = 1;", pad("kRight").GetCharPtr());
        w.Line("    %s  = 2;", pad("kBottom").GetCharPtr());
        w.Line("    %s  = 3;", pad("kLeft").GetCharPtr());
        w.Line("    %s  = 4;", pad("kColumn").GetCharPtr());
        w.Line("    %s  = 0;", pad("kResize").GetCharPtr());
        w.Line("    %s  = 1;", pad("kShift").GetCharPtr());
        // The table constants stand wherever a line names them: numbered strings read from the
        // tables, and the alternative tables start from them.
        const bool needTableIDs = (!includeStrings && indexed) || alt;
        if (needTableIDs) {
            w.Empty();
            w.Text("    { dialog resource ID }");
            w.Line("    %s  = %d;", pad("kTextStrTableID").GetCharPtr(), static_cast<int32_t>(layout.kStrStartID));
            if (helpTable) w.Line("    %s  = %d;", pad("kHelpStrTableID").GetCharPtr(), static_cast<int32_t>(layout.kHelpStrStartID));
        }
        w.Empty();
        w.Text("    { default and cancel button IDs}");
        w.Line("    %s  = 1;", pad("kOK").GetCharPtr());
        w.Line("    %s  = 2;", pad("kCancel").GetCharPtr());
        w.Empty();
        w.Text("    { control IDs}");
        traverser.Traverse(&constants);

        w.Empty();
        w.Text("VAR");
        w.Text("    dialog            :INTEGER;");
        w.Text("    cnt               :INTEGER;");
        if (alt) {
            w.Text("    strTable               :INTEGER;");
            w.Text("    strHelpTable           :INTEGER;");
        }
        const std::vector<Controls::SPlatformVariable> variables = layout.GetVariables();
        if (!variables.empty()) {
            w.Text("    major, minor, maintenance, platform:INTEGER;");
            for (const auto& v : variables) w.Line("    %s    :%s;", fContext.names.Variable(v.Name).GetCharPtr(), v.Type.GetCharPtr());
        }
        widthGroups.BeginDeclarations();
        traverser.Traverse(&widthGroups);
        w.Empty();

        if (includeStrings) {
            CTextsExporter texts(&fContext);
            traverser.Traverse(&texts);
            texts.WritePlugInStringFunction(w, 1000, 2000, false);
        }
        if (indexed) {
            const char* table = alt ? "strTable" : "kTextStrTableID";
            const char* helpTableName = alt ? "strHelpTable" : "kHelpStrTableID";
            w.Text("FUNCTION GetStr(ndx :INTEGER) :STRING;");
            w.Text("BEGIN");
            if (includeStrings)
                w.Text("    GetStr := GetPluginString( ndx + 1000 )");
            else if (embedStrings)
                w.Line("    GetStr := GetPluginString( %s + ndx - 1 )", table);
            else
                w.Line("    GetResourceString(GetStr, %s, ndx);", table);
            w.Text("END;");
            w.Empty();
            w.Text("FUNCTION GetHelpStr(ndx :INTEGER) :STRING;");
            w.Text("BEGIN");
            if (includeStrings)
                w.Text("    GetHelpStr := GetPluginString( ndx + 2000 )");
            else if (embedStrings && !helpTable)
                w.Line("    GetHelpStr := GetPluginString( %s + ndx + %d - 1 )", table, maxID);
            else if (helpTable)
                w.Line("    GetResourceString(GetHelpStr, %s, ndx);", helpTableName);
            else
                w.Line("    GetResourceString(GetHelpStr, %s, ndx + %d);", table, maxID);
            w.Text("END;");
            w.Empty();
        } else {
            TXString path;
            if (!QuoteLiteral(fContext.stringsPath, ELiteralForm::kDravel, path)) w.MarkFailed();
            w.Text("FUNCTION GetStr(ndx :STRING) :STRING;");
            w.Text("BEGIN");
            w.Line("    GetKVRString(GetStr, '%s.kvstrings', ndx);", path.GetCharPtr());
            w.Text("END;");
            w.Empty();
        }
        for (const TXString& line : functions) w.Text(line);
        if (!functions.empty()) w.Empty();
        w.Text("BEGIN");
        WritePlatformVariables(w, fContext);
        for (const TXString& line : precode) w.Text(line);
        if (!precode.empty()) w.Empty();
        widthGroups.BeginComputation();
        traverser.Traverse(&widthGroups);
        widthGroups.WriteComputations();
        if (alt) {
            w.Line("    strTable := Rpstr_GetValueInt( '%s::strTable', kTextStrTableID );", quotedName.GetCharPtr());
            if (helpTable)
                w.Line("    strHelpTable := Rpstr_GetValueInt( '%s::strHelpTable', kHelpStrTableID );", quotedName.GetCharPtr());
            w.Empty();
        }
        const bool resizable = layout.kResizableWidthID || layout.kResizableHeightID;
        auto truth = [](bool on) { return on ? "TRUE" : "FALSE"; };
        const char* helpBox = truth(layout.kHasHelpBoxID);
        if (indexed) {
            if (resizable)
                w.Line("    dialog := CreateResizableLayout(GetStr(3), %s, GetStr(kOK), GetStr(kCancel), %s, %s );", helpBox,
                       truth(layout.kResizableWidthID), truth(layout.kResizableHeightID));
            else
                w.Line("    dialog := CreateLayout(GetStr(3), %s, GetStr(kOK), GetStr(kCancel));", helpBox);
        } else {
            if (resizable)
                w.Line("    dialog := CreateResizableLayout(GetStr('dialog_title'), %s, GetStr('ok_button'), GetStr('cancel_button'), %s, %s );",
                       helpBox, truth(layout.kResizableWidthID), truth(layout.kResizableHeightID));
            else
                w.Line("    dialog := CreateLayout(GetStr('dialog_title'), %s, GetStr('ok_button'), GetStr('cancel_button'));", helpBox);
        }
        w.Empty();
        WriteDravelControlSteps(w, traverser, fContext, exporters, resizable);
        w.Text("    {set help strings}");
        const bool leftCreated = WriteCreatedHelpTexts(w, traverser, &fContext, false, indexed);
        w.Line("    %s", leftCreated ? constants.GetLeftControlLine().GetCharPtr() : "");
        w.Empty();
        w.Text("    { uncomment to test the script");
        w.Text("    IF RunLayoutDialog( dialog, NIL ) = 1 then BEGIN");
        w.Text("    END;}");
        w.Empty();
        w.Text("END;");
        w.Line("RUN( %s );", P);
    }
    if (layout.GetExportXMLInScript()) {
        w.Empty();
        w.Text("{XML defintion of the layout}");
        TXString xml, escaped;
        if (MakeLayoutXMLText(traverser, layout, xml)) {
            if (!EscapeXMLForDravel(xml, escaped)) {
                w.MarkFailed();
                return;
            }
            w.Text("{<BEGIN_XML>");
            w.Text(escaped);
            w.Text("<END_XML>}");
            w.Empty();
        }
    }
}

bool EscapeXMLForDravel(const TXString& xml, TXString& out) {
    std::string text;
    text.reserve(xml.GetLength() + 64);
    const char* chars = xml.GetCharPtr();
    for (size_t i = 0; i < xml.GetLength(); ++i) {
        if (chars[i] == '{')
            text += "%LB";
        else if (chars[i] == '}')
            text += "%RB";
        else
            text.push_back(chars[i]);
    }
    TXString made(text.data(), text.size());
    if (made.GetLength() != text.size()) return false;
    out = made;
    return out.GetLength() == text.size();
}

bool EscapeXMLForPython(const TXString& xml, TXString& out) {
    std::string text = "#";
    text.reserve(xml.GetLength() + xml.GetLength() / 8 + 16);
    const char* chars = xml.GetCharPtr();
    const char* const end = chars + xml.GetLength();
    // The bytes between two that change are copied as one run.
    const char* run = chars;
    for (const char* at = chars; at < end; ++at) {
        const char c = *at;
        if (c != '#' && c != '\r' && c != '\n') continue;
        text.append(run, static_cast<size_t>(at - run));
        if (c == '#') {
            text += "%NUM";
        } else {
            if (c == '\r' && at + 1 < end && at[1] == '\n') ++at;
            text += "\r\n# ";
        }
        run = at + 1;
    }
    text.append(run, static_cast<size_t>(end - run));
    TXString made(text.data(), text.size());
    if (made.GetLength() != text.size()) return false;
    out = made;
    return out.GetLength() == text.size();
}

bool CExportDVScript::WriteScriptFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser, bool includeStrings,
                                      bool embedStrings) {
    CExportTextFile target(file, ELineEncoding::kNarrow, fContext.lostTextsAtStart);
    if (!target.Open()) return true;  // reported; the other files are still written
    WriteScript(target.Writer(), traverser, includeStrings, embedStrings);
    if (target.Finish()) return true;
    AlertExportStopped();
    return false;
}

bool CExportDVScript::WriteStringsFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser) {
    fContext.names.Build(traverser, fContext.layout);
    Controls::CLayoutData& layout = fContext.layout;
    CExportTextFile main(file, ELineEncoding::kWide, fContext.lostTextsAtStart);
    if (!main.Open()) return true;
    WriteStringsFileHeader(main.Writer());
    CTextsExporter texts(&fContext);
    traverser.Traverse(&texts);
    // Help texts of their own table go to a file of their own beside the main one.
    KCOMPtr<Korvane::IFileIdentifier> helpIdentifier;
    std::unique_ptr<CExportTextFile> help;
    if (layout.kHelpStrInTableID && layout.kExportIndexedResource && helpIdentifier.Query(Korvane::IID_FileIdentifier) == kKCOMOk) {
        TXString path, name;
        file->GetFullPath(path);
        FormatLine(name, "%d %s_HelpStrings.kvstrings", static_cast<int32_t>(layout.kHelpStrStartID),
                   MakeSafeFileName(layout.kNameID).GetCharPtr());
        if (helpIdentifier->SetFromFullPath(path) == 0 && helpIdentifier->SetFileName(TextOfUTF8Line(name)) == 0) {
            help = std::make_unique<CExportTextFile>(helpIdentifier.Get(), ELineEncoding::kWide, fContext.lostTextsAtStart);
            if (help->Open())
                WriteStringsFileHeader(help->Writer());
            else
                help.reset();
        }
    }
    texts.WriteStringsFileBody(main.Writer(), help ? &help->Writer() : nullptr);
    bool whole = main.Finish();
    if (help) whole = help->Finish() && whole;
    if (!whole) {
        AlertExportStopped();
        return false;
    }
    if (layout.AddToDlgRes) return true;
    for (const Controls::SStringTable& table : layout.GetTables()) {
        KCOMPtr<Korvane::IFileIdentifier> tableFile;
        if (tableFile.Query(Korvane::IID_FileIdentifier) != kKCOMOk) return true;
        TXString path, name;
        file->GetFullPath(path);
        const TXString tableName = MakeSafeFileName(table.TableName);
        if (table.TableID != 0)
            FormatLine(name, "%d %s.kvstrings", static_cast<int32_t>(table.TableID), tableName.GetCharPtr());
        else
            FormatLine(name, "%s.kvstrings", tableName.GetCharPtr());
        if (tableFile->SetFromFullPath(path) != 0 || tableFile->SetFileName(TextOfUTF8Line(name)) != 0) continue;
        CExportTextFile target(tableFile.Get(), ELineEncoding::kWide, fContext.lostTextsAtStart);
        if (!target.Open()) continue;
        WriteStringsFileHeader(target.Writer());
        target.Writer().Empty();
        TXString comment;
        if (!QuoteLiteral(table.TableName, ELiteralForm::kCppComment, comment)) target.Writer().MarkFailed();
        target.Writer().Line("// Custom strings \"%s\"", comment.GetCharPtr());
        int32_t counter = 1;
        texts.WriteTableStrings(target.Writer(), counter, table);
        if (!target.Finish()) {
            AlertExportStopped();
            return false;
        }
    }
    return true;
}

bool EmbedDialogStrings(SExportContext& context, CLayerTraverser& traverser) {
    context.names.Build(traverser, context.layout);
    Controls::CLayoutData& layout = context.layout;
    KCOMPtr<Korvane::IFileChooser> chooser;
    if (chooser.Query(Korvane::IID_FileChooser) != kKCOMOk) return true;
    chooser->SetTitle(ExportText("kStr_ChooseDVO_DVM_DVT"));
    chooser->AddFilterText("dvo;dvm;dvt", "Script Files (dvo;dvm;dvt)");
    chooser->SetDefaultExtension("dvo");
    if (chooser->RunOpenDialog() != 0) return true;
    Korvane::IFileIdentifier* chosen = nullptr;
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) return true;
    KCOMPtr<Korvane::IFileIdentifier> file;
    file.Adopt(chosen);
    KCOMPtr<Korvane::IFileQuery> query;
    if (query.Query(Korvane::IID_FileQuery) != kKCOMOk) return true;
    if (query->Open(file.Get()) != 0) {
        KVFC::KVUI::AlertCritical(TXIndexedResStr(13005, 18, 2), TXString());
        return true;
    }
    CTextsExporter texts(&context);
    traverser.Traverse(&texts);
    TXStringArray strings;
    if (!texts.BuildStringList(strings) || TXString::FailedBlockRequests() != context.lostTextsAtStart) {
        // Left open without Close: the plug-in file keeps what it held.
        AlertExportStopped();
        return false;
    }
    int32_t count = 0;
    query->GetStringListCount(&count);
    bool replaced = false;
    for (int32_t i = 0; i < count && !replaced; ++i) {
        TXString name;
        int16_t id = 0;
        TXStringArray old;
        if (query->GetStringList(i, name, &id, old) != 0) continue;
        if (id != static_cast<int16_t>(layout.kStrStartID)) continue;
        query->SetStringListName(i, layout.kNameID);
        query->SetStringListStrings(i, strings);
        replaced = true;
    }
    if (!replaced) query->AddStringList(layout.kNameID, static_cast<int16_t>(layout.kStrStartID), strings);
    if (query->Close() != 0) {
        TXString text = TXIndexedResStr(kExportMessages, kCannotOpenMessage, 2);
        TXString path;
        file->GetFullPath(path);
        text += path.GetCharPtr();
        KVFC::KVUI::AlertCritical(text, TXString());
    }
    return true;
}

bool CExportDVScript::WriteResourceFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser) {
    fContext.names.Build(traverser, fContext.layout);
    Controls::CLayoutData& layout = fContext.layout;
    CExportTextFile target(file, ELineEncoding::kNarrow, fContext.lostTextsAtStart);
    if (!target.Open()) return true;
    CScriptLineWriter& w = target.Writer();
    w.Text("/**********************************************");
    w.Line("\tThis file was automatically generated %s", MakeExportTimestamp().GetCharPtr());
    w.Text("\t");
    w.Text("\tDO NOT EDIT THIS FILE -- Use Ravidi Dorodur Tools to edit this file.");
    w.Text("***********************************************/");
    w.Empty();
    w.Empty();
    if (layout.GetInsertResIncludes()) {
        for (const char* line : {"#ifndef REZ_FOR_MACHO", "    #define REZ_FOR_MACHO 0", "#endif", "", "#if REZ_FOR_MACHO",
                                 "    #include <Carbon/Carbon.r>", "#else", "    #include \"MacTypes.r\"", "#endif", "",
                                 "#include \"HXRsrc.r\"", ""})
            w.Text(line);
    } else {
        w.Empty();
        w.Empty();
    }
    TXString base, name;
    file->GetFileBaseName(base);
    QuoteLiteral(layout.kNameID, ELiteralForm::kRez, name);
    TXString quotedBase;
    QuoteLiteral(base, ELiteralForm::kRez, quotedBase);
    w.Line("read 'TEXT' (%d, \"%s\")\t\t\t\t\t\"%s.dv\";", static_cast<int32_t>(layout.kStrStartID), name.GetCharPtr(),
           quotedBase.GetCharPtr());
    w.Empty();
    CTextsExporter texts(&fContext);
    traverser.Traverse(&texts);
    texts.WriteResourceStrings(w);
    if (target.Finish()) return true;
    AlertExportStopped();
    return false;
}

void CExportDVScript::ExportSeparate(CLayerTraverser& traverser) {
    Controls::CLayoutData& layout = fContext.layout;
    KCOMPtr<Korvane::IFolderChooser> chooser;
    if (chooser.Query(Korvane::IID_FolderChooser) != kKCOMOk) return;
    // The builder's list, by its key.
    TXString list;
    list.Format("%d *", static_cast<int>(kBuilderStrings));
    const TXString prompt = TXResStr(list.GetCharPtr(), "kStr_ChooseExportKVRFolder", 2);
    chooser->SetTitle(prompt);
    chooser->SetPrompt(prompt);
    if (chooser->Run() != 0) return;
    Korvane::IFolderLocation* chosen = nullptr;
    if (chooser->GetSelectedFolder(&chosen) != 0 || !chosen) return;
    KCOMPtr<Korvane::IFolderLocation> folder;
    folder.Adopt(chosen);
    TXString base;
    if (layout.kExportIndexedResource)
        FormatLine(base, "%d %s", static_cast<int32_t>(layout.kStrStartID), layout.kNameID.GetCharPtr());
    else
        base = layout.kNameID;
    base = MakeSafeFileName(base);
    KCOMPtr<Korvane::IFileIdentifier> script, strings;
    if (script.Query(Korvane::IID_FileIdentifier) != kKCOMOk || strings.Query(Korvane::IID_FileIdentifier) != kKCOMOk) return;
    TXString scriptName = "DialogLayout/", stringsName = "Strings/";
    scriptName += base.GetCharPtr();
    scriptName += ".dv";
    stringsName += base.GetCharPtr();
    stringsName += ".kvstrings";
    // Names are made of the layout's UTF-8 texts: the host gets their characters.
    if (script->SetInFolder(folder.Get(), TextOfUTF8Line(scriptName)) != 0 ||
        strings->SetInFolder(folder.Get(), TextOfUTF8Line(stringsName)) != 0)
        return;
    TXString root = layout.kResourceRoot;
    if (root.GetLength() == 0) folder->GetName(root);
    FormatLine(fContext.stringsPath, "%s/Strings/%s", root.GetCharPtr(), base.GetCharPtr());
    if (RefuseReadOnly(script.Get()) || RefuseReadOnly(strings.Get())) return;
    CreateParentFolder(script.Get());
    CreateParentFolder(strings.Get());
    if (!WriteScriptFile(script.Get(), traverser, false, false)) return;
    WriteStringsFile(strings.Get(), traverser);
}

}  // namespace RavidiDorodur::Library::DVExporter
