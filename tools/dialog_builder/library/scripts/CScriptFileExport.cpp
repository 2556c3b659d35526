/*
 * Runs the export command shared by both script exports. Export loads the active layer's layout,
 * asks how the strings should go, and reports unreached controls. It then either leaves the
 * separate case to the derived ExportSeparate or has ExportToChosenScript ask for a script file.
 * The derived export's SScriptFileKind supplies the chooser's filter, default extension and button
 * text, and its WriteScriptFile writes the lines.
 */
#include "tools/dialog_builder/library/scripts/CScriptFileExport.h"

#include "foundation/objects/KVLayerObj.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/ExportSupport.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::DVExporter {

// Example: a root that is an ordinary control gives its constant name, a left control gives
// "12605", and a layer without a root gives an empty text.
TXString FirstLayoutItemName(const CLayerTraverser& traverser, const SExportContext& context) {
    const Controls::CDBControl* root = traverser.GetRootControl();
    const Controls::CControlData* data = root ? root->GetData() : nullptr;
    if (!data) return TXString();
    if (data->isLeftCtrl) return TXString("12605");
    return context.names.Control(*data);
}

bool CScriptFileExport::EmbedStringsInPlugIn(CLayerTraverser& traverser) { return EmbedDialogStrings(fContext, traverser); }

void CScriptFileExport::ExportToChosenScript(CLayerTraverser& traverser, bool embed) {
    Controls::CLayoutData& layout = fContext.layout;
    KCOMPtr<Korvane::IFileChooser> chooser;
    if (chooser.Query(Korvane::IID_FileChooser) != kKCOMOk) return;
    chooser->SetTitle(ExportText("kChooseScriptFile"));
    chooser->AddFilter(fKind->filterExtensions, fKind->filterName);
    chooser->EndFilters();
    chooser->SetDefaultFileName(layout.kNameID);
    chooser->SetDefaultExtension(fKind->extension);
    // A non-zero answer from the save dialog ends the command without writing anything.
    if (chooser->RunSaveDialog() != 0) return;
    Korvane::IFileIdentifier* chosen = nullptr;
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) return;
    KCOMPtr<Korvane::IFileIdentifier> file;
    // Adopt takes over the reference that GetSelectedFile handed out, so it is released together
    // with file.
    file.Adopt(chosen);
    CreateParentFolder(file.Get());
    CForcedNumbering numbering(layout);
    if (embed) {
        // The script is written without strings and in the embedded form; the plug-in is asked for
        // only when that script was written whole.
        if (WriteScriptFile(file.Get(), traverser, false, true)) EmbedStringsInPlugIn(traverser);
    } else {
        WriteScriptFile(file.Get(), traverser, true, false);
    }
}

void CScriptFileExport::Export() {
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    CLayerTraverser traverser(layer);
    if (!LoadLayoutForScript(layer, fContext, traverser)) return;
    const int16_t answer = KVFC::KVUI::AlertQuestion(
        ExportText("kSelectTypeOfResourceExport"), ExportText("kSelectTypeOfResourceExport_Advice"), 1,
        ExportText(fKind->separateButtonKey), ExportText("kCancelButton"), ExportText("kEmbedButton"),
        ExportText("kIncludeResourcesInScriptFile"));
    // Unreached controls are reported only when an export follows; any other answer writes
    // nothing.
    if (answer == 1 || answer == 3 || answer == 4) ReportUnreachedControls(traverser);
    if (answer == 1)
        ExportSeparate(traverser);
    else if (answer == 3)
        ExportToChosenScript(traverser, true);
    else if (answer == 4)
        ExportToChosenScript(traverser, false);
}

}  // namespace RavidiDorodur::Library::DVExporter
