// The Dravel export: the dialog laid out on the active layer becomes one script that builds (and,
// uncommented, runs) it, with its strings in a separate strings file, in a string list of a
// plug-in file, or in the script itself, as the user chooses. The exporter orders the work; the
// lines for controls come from the listeners and visitors it drives over the layer.
#pragma once

#include "tools/dialog_builder/library/scripts/CScriptFileExport.h"

namespace Korvane {
class IFileIdentifier;
}

namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SScriptExporters;

class CExportDVScript : public CScriptFileExport {
public:
    CExportDVScript();

    // False when the script could not be written whole (the alert is shown).
    bool WriteScriptFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser, bool includeStrings,
                         bool embedStrings) override;
    bool WriteStringsFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser);
    bool WriteResourceFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser);

    // The script's lines into an open writer.
    void WriteScript(CScriptLineWriter& w, CLayerTraverser& traverser, bool includeStrings, bool embedStrings);

private:
    static const SScriptFileKind kScriptFileKind;

    void ExportSeparate(CLayerTraverser& traverser) override;
};

// Lines shared with the test script and the Python export.
void WriteStringsFileHeader(CScriptLineWriter& w);
// A Dravel script's steps from the controls' creation through their bindings (a resizable layout's
// only): create, relate from the dialog's first item, align, bind.
void WriteDravelControlSteps(CScriptLineWriter& w, CLayerTraverser& traverser, const SExportContext& context,
                             SScriptExporters& exporters, bool resizable);
void WritePlatformVariables(CScriptLineWriter& w, const SExportContext& context);
// Every "{" as "%LB" and "}" as "%RB", so the layout XML never closes the script comment early.
bool EscapeXMLForDravel(const TXString& xml, TXString& out);
// Every "#" as "%NUM", every line break as a new "# " comment line, "#" in front.
bool EscapeXMLForPython(const TXString& xml, TXString& out);

}  // namespace RavidiDorodur::Library::DVExporter
