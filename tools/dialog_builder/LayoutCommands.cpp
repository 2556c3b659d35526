/*
 * Implements each layout command as a thin call. A local exporter, arranger, traverser, serializer
 * or dialog is built on the stack, one method runs, and the object goes out of scope when the
 * command returns. Commands that work on the layer take whichever layer is active when they run.
 * RunGuarded wraps a command so that a failure ends in a critical alert.
 */
#include "tools/dialog_builder/LayoutCommands.h"

#include <new>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/ui/KVAlerts.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/library/walks/CControlArranger.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/scripts/CExportPYScript.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"
#include "tools/dialog_builder/library/xml/LegacyConversion.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"
#include "tools/dialog_builder/ui/CAlrtDlgsTestDlg.h"
#include "tools/dialog_builder/ui/CLayoutPropertiesDlg.h"

namespace RavidiDorodur {

namespace {
// Index of the builder string shown for any failure other than a want of memory.
constexpr short kCommandFailedText = 47;
}  // namespace

void RunGuarded(void (*command)()) {
    // The handler runs instead of letting the failure leave the command; the alert's second text
    // is empty.
    CallFromHostVoid(HostEntry::kToolCommand, command, [](HostCallFailure failure) {
        const short text = failure == HostCallFailure::kOutOfMemory ? kOutOfMemoryText : kCommandFailedText;
        KVFC::KVUI::AlertCritical(UI::BuilderString(kBuilderStrings, text), TXString());
    });
}

// Run mode 0 is the run with the layout's own texts.
void RunLayoutTest() { RunLayoutTest(0); }

void RunLayoutTest(int32_t runMode) {
    Library::DVExporter::CExportTestScript test;
    test.Run(runMode);
}

void ShowLayoutProperties() { UI::ShowLayoutProperties(); }

void RenumberLayout(int32_t firstID) {
    Library::CControlArranger arranger(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    arranger.Renumber(firstID);
}

void ExportLayoutDravel() {
    Library::DVExporter::CExportDVScript exporter;
    exporter.Export();
}

void ExportLayoutPython() {
    Library::DVExporter::CExportPYScript exporter;
    exporter.Export();
}

void ResetLayoutControls() {
    Library::CLayerTraverser traverser(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    traverser.ResetControls();
}

void ArrangeLayout() {
    Library::CControlArranger arranger(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    arranger.Arrange();
}

void ShowLayoutControlIDs() {
    Library::KVFCExporter::CKVFCExporter exporter;
    exporter.ShowControlIDs();
}

void ConvertLegacyLayout() { Library::ConvertLegacyObjects(); }

// Document updates stay off while the layout comes in, however the import ends.
void ImportLayoutXML() {
    // Switching updates off in the constructor and on in the destructor restores them whether
    // ImportFromFile returns or throws.
    struct UpdatesOff {
        UpdatesOff() { HX_EnableDocumentUpdates(gCurrentHostCallback, false); }
        ~UpdatesOff() { HX_EnableDocumentUpdates(gCurrentHostCallback, true); }
    };
    Library::Serializator::CXMLSerializator serializer;
    // Made after the serializer, so it is destroyed first. Updates are back on before the
    // serializer's destructor runs, and they are off only around ImportFromFile.
    const UpdatesOff updatesOff;
    serializer.ImportFromFile();
}

void ExportLayoutXML() {
    Library::Serializator::CXMLSerializator serializer;
    serializer.ExportToFile();
}

void ShowAlertTester() {
    UI::CAlrtDlgsTestDlg dialog;
    dialog.RunLayoutDialog(TXString("MenuDBShowAlert"));
}

void ExportLayoutCPP() {
    Library::KVFCExporter::CKVFCExporter exporter;
    exporter.ExportFiles();
}

}  // namespace RavidiDorodur
