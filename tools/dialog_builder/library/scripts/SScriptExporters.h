// The six exporters a whole script's control lines come from, set up alike for the Dravel, Python
// and test scripts: the id constants, the relations, the creation calls, the alignments, the
// bindings and the width groups, all writing to one writer in one language, with the constants
// padded to the longest control name (20 characters at least).
#pragma once

#include "tools/dialog_builder/library/scripts/CCreationExporter.h"
#include "tools/dialog_builder/library/scripts/CObjectRelationsExporter.h"
#include "tools/dialog_builder/library/scripts/ScriptListeners.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"

namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

struct SScriptExporters {
    // Measures the names over the traverser's layer; `python` picks the lines' language.
    SScriptExporters(CScriptLineWriter& w, SExportContext& context, CLayerTraverser& traverser, bool python);

    CNameMaxLenListener nameLength{20};
    CConstantExporter constants;
    CObjectRelationsExporter relations;
    CCreationExporter creation;
    CAlignmentsExporter alignments;
    CDVBindingsExporter bindings;
    CControlWidthGroupsExporter widthGroups;
};

}  // namespace RavidiDorodur::Library::DVExporter
