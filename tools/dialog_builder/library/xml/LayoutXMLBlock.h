// The layout XML text that exported scripts carry at their end, so the layout can be imported
// again from the script.
#pragma once

#include "sdk/TXString.h"

namespace RavidiDorodur::Controls {
class CLayoutData;
}
namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::DVExporter {

// False when the text cannot be made.
bool MakeLayoutXMLText(CLayerTraverser& traverser, const Controls::CLayoutData& layout, TXString& xml);

}  // namespace RavidiDorodur::Library::DVExporter
