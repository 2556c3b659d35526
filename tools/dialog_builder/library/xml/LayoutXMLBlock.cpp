#include "tools/dialog_builder/library/xml/LayoutXMLBlock.h"

#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace RavidiDorodur::Library::DVExporter {

// The serializer writes the active layer, whose walk and record the exporters also read.
bool MakeLayoutXMLText(CLayerTraverser&, const Controls::CLayoutData&, TXString& xml) {
    Serializator::CXMLSerializator serializator;
    return serializator.ExportToString(xml);
}

}  // namespace RavidiDorodur::Library::DVExporter
