/*
 * Writes a complete Dravel test program for the active layer's layout, keeps a byte copy of what
 * it wrote, and hands that copy to the host's script engine with a RUN line added at the end. Run
 * chooses the seed. WriteTestScript loads and checks the layout and writes the file through a
 * CScriptLineWriter. WriteFullTestScript lays out the program: constants, variables, a
 * GetPlugInString lookup with labels at 1000 plus the control id and help texts at 2000 plus the
 * id, the item handler, then the body that builds and runs the dialog. The module-wide seed
 * carries over from one mode-1 run to a later mode-2 run.
 */
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"

#include <string>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/IScriptRunner.h"
#include "sdk/Random15.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/scripts/CCreationExporter.h"
#include "tools/dialog_builder/library/scripts/CDVHandlerExporter.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/scripts/CObjectRelationsExporter.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/scripts/CTextsExporter.h"
#include "tools/dialog_builder/library/walks/ExportSupport.h"
#include "tools/dialog_builder/library/scripts/SScriptExporters.h"
#include "tools/dialog_builder/library/scripts/ScriptListeners.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"
#include "win/WallClock.h"

namespace RavidiDorodur::Library::DVExporter {

namespace {

// Zero means no randomized test has stored a seed. Run adds this value into the next new seed, and
// mode 2 reuses it as it stands.
int32_t gLastTestSeed = 0;

constexpr const char* kTestScriptName = "_RavidiDorodur6Test.dv";

// Seconds since 1970 of the host's clock (UTC), cut to 32 bits.
int32_t CurrentSeconds() {
    Win::SYSTEMTIME t{};
    Win::GetSystemTime(&t);
    // Days from the civil date (proleptic Gregorian).
    const int64_t y = static_cast<int64_t>(t.wYear) - (t.wMonth <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t m = t.wMonth;
    // Day of a year that starts in March: March gives (153*0+2)/5 = 0, April gives (153*1+2)/5 =
    // 31, and January gives (153*10+2)/5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.wDay - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = era * 146097 + doe - 719468;
    const int64_t seconds = days * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
    // Keeps only the low 32 bits, so the value wraps around rather than saturating once the
    // seconds pass the int32 range.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

bool PointAtTestScript(KCOMPtr<Korvane::IFileIdentifier>& file) {
    if (file.Query(Korvane::IID_FileIdentifier) != kKCOMOk) return false;
    // Succeeds only when the identifier could be made and pointed at the fixed test file name;
    // writing and ReadTestScript both use this same place.
    return file->SetInStandardFolder(2, true, kTestScriptName) == 0;
}

void WriteFullTestScript(CScriptLineWriter& w, CLayerTraverser& traverser, SExportContext& context) {
    // Names must be built before any exporter below asks context.names for a control, variable or
    // value name.
    context.names.Build(traverser, context.layout);
    Controls::CLayoutData& layout = context.layout;
    SScriptExporters exporters(w, context, traverser, false);
    CConstantExporter& constants = exporters.constants;
    CControlWidthGroupsExporter& widthGroups = exporters.widthGroups;
    CTextsExporter texts(&context);
    CDVHandlerExporter handler(w, &context);

    w.Text("PROCEDURE RUN_DB6TestDialog;");
    w.Text("CONST");
    w.Text("    kOK                   = 1;");
    w.Text("    kCancel               = 2;");
    // The control constants are written between kCancel and kRight, so every created control's
    // name is declared before the handler and the body use it.
    traverser.Traverse(&constants);
    w.Text("    kRight                = 1;");
    w.Text("    kBottom               = 2;");
    w.Text("    kLeft                 = 3;");
    w.Text("    kColumn               = 4;");
    w.Text("    kResize               = 0;");
    w.Text("    kShift                = 1;");
    w.Text("VAR");
    w.Text("    dialog            :INTEGER;");
    w.Text("    cnt, tmp          :INTEGER;");
    w.Text("    boo               :BOOLEAN;");
    // The platform version variables are declared only when the layout has variables of its own;
    // WritePlatformVariables fills them in the body.
    const std::vector<Controls::SPlatformVariable> variables = layout.GetVariables();
    if (!variables.empty()) {
        w.Text("    major, minor, maintenance, platform:INTEGER;");
        for (const auto& v : variables) w.Line("    %s    :%s;", context.names.Variable(v.Name).GetCharPtr(), v.Type.GetCharPtr());
    }
    // The width groups exporter is traversed twice: here in declaration mode for the VAR section,
    // and again in computation mode after the pre-code.
    widthGroups.BeginDeclarations();
    traverser.Traverse(&widthGroups);
    w.Empty();
    // This traversal fills the records that WritePlugInStringFunction reads; without it only the
    // OK, Cancel and title entries would be written. Example: a control with id 7 gets its label
    // at 1007 and its help at 2007, which is where GetStr(7) and GetHelpStr(7) below look.
    traverser.Traverse(&texts);
    texts.WritePlugInStringFunction(w, 1000, 2000, false);
    w.Empty();
    w.Text("FUNCTION GetStr(ndx :INTEGER) :STRING;");
    w.Text("BEGIN");
    w.Text("    GetStr := GetPlugInString(ndx + 1000);");
    w.Text("END;");
    w.Empty();
    w.Text("FUNCTION GetHelpStr(ndx :INTEGER) :STRING;");
    w.Text("BEGIN");
    w.Text("    GetHelpStr := GetPlugInString(ndx + 2000);");
    w.Text("END;");
    w.Empty();
    w.Text("PROCEDURE dialog_Handler(VAR item :LONGINT; data :LONGINT);");
    w.Text("BEGIN");
    w.Text("   CASE item OF");
    // The handler sets up and answers only the controls the script created.
    for (int32_t phase = 1; phase <= 3; ++phase) {
        // Three passes over the created controls, each with its own phase set on the handler, put
        // all CASE entries of one phase before those of the next phase.
        handler.SetPhase(phase);
        traverser.TraverseCreated(&handler);
    }
    w.Text("   END;");
    w.Text("END;");
    w.Empty();
    const std::vector<TXString> functions = SplitCodeLines(layout.fFunctionsEdit);
    for (const TXString& line : functions) w.Text(line);
    if (!functions.empty()) w.Empty();
    w.Text("BEGIN");
    WritePlatformVariables(w, context);
    const std::vector<TXString> precode = SplitCodeLines(layout.fPrecodeEdit);
    for (const TXString& line : precode) w.Text(line);
    if (!precode.empty()) w.Empty();
    widthGroups.BeginComputation();
    traverser.Traverse(&widthGroups);
    widthGroups.WriteComputations();
    auto truth = [](bool on) { return on ? "TRUE" : "FALSE"; };
    // Either resize flag makes the dialog resizable, and the same flag is passed on to the control
    // steps.
    const bool resizable = layout.kResizableWidthID || layout.kResizableHeightID;
    if (resizable)
        w.Line("    dialog := CreateResizableLayout(GetStr(3), %s, GetStr(kOK), GetStr(kCancel), %s, %s );", truth(layout.kHasHelpBoxID),
               truth(layout.kResizableWidthID), truth(layout.kResizableHeightID));
    else
        w.Line("    dialog := CreateLayout(GetStr(3), %s, GetStr(kOK), GetStr(kCancel));", truth(layout.kHasHelpBoxID));
    w.Empty();
    WriteDravelControlSteps(w, traverser, context, exporters, resizable);
    w.Text("    {set help strings}");
    // A help line is written for each created control except a left control. The left control's
    // line comes from the constants exporter only when one was found; otherwise the line holds
    // only its indent.
    const bool leftCreated = WriteCreatedHelpTexts(w, traverser, &context, false, true);
    w.Line("    %s", leftCreated ? constants.GetLeftControlLine().GetCharPtr() : "");
    w.Empty();
    w.Text("    {run test dialog}");
    w.Text("    IF RunLayoutDialog( dialog, dialog_Handler ) = 1 then BEGIN");
    w.Text("    END;");
    w.Text("END;");
}

}  // namespace

int32_t GetLastTestSeed() { return gLastTestSeed; }
void SetLastTestSeed(int32_t seed) { gLastTestSeed = seed; }

// When the query fails, fTextFile stays empty, and both WriteTestScript and ReadTestScript return
// early.
CExportTestScript::CExportTestScript() { fTextFile.Query(Korvane::IID_TextFile); }

bool CExportTestScript::WriteTestScript(bool randomize) {
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    CLayerTraverser traverser(layer);
    // A refused layout leaves fRefused set, so Run returns without showing a second alert.
    if (!LoadLayoutForScript(layer, fContext, traverser)) {
        fRefused = true;
        return false;
    }
    ReportUnreachedControls(traverser);
    // numbering lives until this method returns, so it covers the whole write.
    CForcedNumbering numbering(fContext.layout);
    fContext.randomizeTexts = randomize;
    if (!fTextFile) return false;
    KCOMPtr<Korvane::IFileIdentifier> file;
    if (!PointAtTestScript(file)) return false;
    Korvane::IFolderLocation* parent = nullptr;
    if (file->GetParentFolder(&parent) == 0 && parent) {
        KCOMPtr<Korvane::IFolderLocation> folder;
        // Adopt takes over the reference that GetParentFolder handed out, so it is released at the
        // end of this block.
        folder.Adopt(parent);
        folder->CreateOnDisk();
    }
    if (file->Prepare() != 0) return false;
    fTextFile->SetMode(1);
    if (fTextFile->Open(file.Get()) != 0) return false;
    bool whole;
    // fWritten is cleared before writing, so it holds only this run's bytes even when the write
    // stops part way.
    fWritten.clear();
    {
        CScriptLineWriter w(fTextFile.Get());
        w.KeepCopyIn(&fWritten);
        // Gives the writer the lost-text count the context held when the export began; Run checks
        // the same mark after writing.
        w.WatchLostTextsSince(fContext.lostTextsAtStart);
        // A layer without a root control still gets an empty procedure, so the RUN line that Run
        // appends names a procedure that exists.
        if (traverser.GetRootControl()) {
            WriteFullTestScript(w, traverser, fContext);
        } else {
            w.Text("PROCEDURE RUN_DB6TestDialog;");
            w.Text("BEGIN");
            w.Text("END;");
        }
        // whole is read inside the block, before the writer is destroyed.
        whole = !w.Failed();
    }
    if (!whole) {
        // Released unclosed: the file keeps what an earlier test left, and nothing is run.
        fTextFile.Release();
        fTextFile.Query(Korvane::IID_TextFile);
        return false;
    }
    // The result is true only when the text file also closes without error.
    return fTextFile->Close() == 0;
}

TXString CExportTestScript::ReadTestScript() {
    KCOMPtr<Korvane::IFileIdentifier> file;
    if (!fTextFile || !PointAtTestScript(file)) return TXString();
    bool exists = false;
    // A missing file gives an empty text, as does a failed check or a failed open.
    if (file->ExistsOnDisk(&exists) != 0 || !exists) return TXString();
    if (fTextFile->OpenRead(file.Get(), 0) != 0) return TXString();
    std::string text;
    TXString line;
    while (fTextFile->ReadLine(line) == 0) {
        text.append(line.GetCharPtr(), line.GetLength());
        text += "\r\n";
    }
    fTextFile->Close();
    TXString out(text.data(), text.size());
    // A text cut short by a failed allocation is never run.
    return out.GetLength() == text.size() ? out : TXString();
}

void CExportTestScript::Run(int32_t mode) {
    // Mode 0, and any mode other than 1 or 2, leaves seed at 0, which writes the texts as laid
    // out.
    int32_t seed = 0;
    if (mode == 1) {
        // The unsigned addition wraps around instead of overflowing. Example: 1000 seconds and a
        // last seed of 5 give seed 1005. A sum that wraps to 0 turns randomization off for this
        // run and stores 0.
        seed = static_cast<int32_t>(static_cast<uint32_t>(CurrentSeconds()) + static_cast<uint32_t>(gLastTestSeed));
        SeedRandom15(static_cast<uint32_t>(seed));
        gLastTestSeed = seed;
    } else if (mode == 2) {
        // With no earlier mode-1 run the stored seed is 0, so mode 2 writes the texts as laid out.
        seed = gLastTestSeed;
        SeedRandom15(static_cast<uint32_t>(seed));
    }
    // A test file that was not written whole is never run: an earlier test's file may be left.
    const bool written = WriteTestScript(seed != 0);
    // The refusal already showed its alert, so no failure alert follows.
    if (fRefused) return;
    // The text the file was written with: read back by lines, a lone LF in a caption or help
    // text would come back as a line end.
    TXString text = written ? TXString(fWritten.data(), fWritten.size()) : TXString();
    if (text.GetLength() != fWritten.size()) text.Clear();
    // A text that came out short anywhere on the way is never run.
    if (TXString::FailedBlockRequests() != fContext.lostTextsAtStart) text.Clear();
    // The length is taken before the append, so the check below can tell whether the RUN line was
    // added.
    const size_t length = text.GetLength();
    if (length) text += "RUN( RUN_DB6TestDialog );";
    // A text that could not grow by the RUN line is as good as none.
    if (length == 0 || text.GetLength() == length) {
        KVFC::KVUI::AlertCritical("Test dialog export failed", TXString());
        return;
    }
    KCOMPtr<Korvane::IScriptRunner> runner;
    // Without a script runner nothing is run and no alert is shown.
    if (runner.Query(Korvane::IID_ScriptRunner) != kKCOMOk) return;
    // The script's lines are UTF-8: the host gets their characters.
    if (runner->RunScript(TextOfUTF8Line(text), Korvane::kScriptDravel) != 0)
        KVFC::KVUI::AlertCritical("Test dialog Dravel execution failed!", TXString());
}

}  // namespace RavidiDorodur::Library::DVExporter
