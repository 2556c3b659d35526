// The Python export: the dialog laid out on the active layer becomes a Python script that builds
// it through the host's `dv` module, with its texts in a separate strings file, in a string list
// of a plug-in file, or in the script itself. It reuses the Dravel export's line producers in
// their Python form and writes the frame around them; the file is UTF-8.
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

class CExportPYScript : public CScriptFileExport {
public:
    CExportPYScript();

    bool WriteScriptFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser, bool includeStrings,
                         bool embedStrings) override;
    bool WriteStringsFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser);
    bool WriteResourceFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser);

    void WriteScript(CScriptLineWriter& w, CLayerTraverser& traverser, bool includeStrings, bool embedStrings);

private:
    static const SScriptFileKind kScriptFileKind;

    void ExportSeparate(CLayerTraverser& traverser) override;
};

}  // namespace RavidiDorodur::Library::DVExporter
