/*
 * Supplies a layout-to-XML text maker that leaves its output unchanged and always returns false.
 */
#include "tools/dialog_builder/library/LayoutXMLBlock.h"

namespace RavidiDorodur::Library::DVExporter {

bool MakeLayoutXMLText(CLayerTraverser&, const Controls::CLayoutData&, TXString&) { return false; }

}  // namespace RavidiDorodur::Library::DVExporter
