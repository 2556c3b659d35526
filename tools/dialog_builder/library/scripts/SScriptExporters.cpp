/*
 * Builds the six exporters on one writer, context and language, then walks the layer once to
 * measure the control names so the constants know how wide to pad them.
 */
#include "tools/dialog_builder/library/scripts/SScriptExporters.h"

#include "tools/dialog_builder/library/walks/CLayerTraverser.h"

namespace RavidiDorodur::Library::DVExporter {

SScriptExporters::SScriptExporters(CScriptLineWriter& w, SExportContext& context, CLayerTraverser& traverser, bool python)
    : constants(w, &context, python),
      relations(w, &context, python),
      creation(w, &context, python),
      alignments(&context, python),
      bindings(w, &context, python),
      widthGroups(w, &context, python) {
    // The measuring walk must come before SetNameWidth, and both before the constants are fed;
    // until then their width stays 0.
    traverser.Traverse(&nameLength);
    constants.SetNameWidth(nameLength.GetMaxLen());
}

}  // namespace RavidiDorodur::Library::DVExporter
