// The command both script exports run: load and check the active layer's layout, ask how the
// strings go (a separate strings file, a plug-in file's string list, or the script itself), then
// ask for the targets and write them. What differs between the Dravel and the Python export (the
// file type offered, the separate mode's button, the script's lines) comes from the derived export.
#pragma once

#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"

namespace Korvane {
class IFileIdentifier;
}
namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::DVExporter {

// The name both scripts give SetFirstLayoutItem: the root control's constant, the fixed id of a
// left control, or nothing when the layer has no root.
TXString FirstLayoutItemName(const CLayerTraverser& traverser, const SExportContext& context);

class CScriptFileExport {
public:
    virtual ~CScriptFileExport() = default;

    // The whole command: asks the mode, then the targets.
    void Export();

    // False when the script could not be written whole (the alert is shown).
    virtual bool WriteScriptFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser, bool includeStrings,
                                 bool embedStrings) = 0;
    // Asks for a plug-in file and puts the dialog's string list into it.
    bool EmbedStringsInPlugIn(CLayerTraverser& traverser);

    SExportContext& Context() { return fContext; }

protected:
    // The script file type a chooser offers, and the key of the separate mode's button text.
    struct SScriptFileKind {
        const char* filterExtensions;
        const char* filterName;
        const char* extension;
        const char* separateButtonKey;
    };

    explicit CScriptFileExport(const SScriptFileKind& kind) : fKind(&kind) {}
    CScriptFileExport(const CScriptFileExport&) = default;
    CScriptFileExport& operator=(const CScriptFileExport&) = default;

    // The script and its strings file, each where the user says.
    virtual void ExportSeparate(CLayerTraverser& traverser) = 0;

    SExportContext fContext;

private:
    void ExportToChosenScript(CLayerTraverser& traverser, bool embed);

    const SScriptFileKind* fKind;
};

}  // namespace RavidiDorodur::Library::DVExporter
