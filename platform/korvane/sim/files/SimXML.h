// The simulated host's XML document over libxml2. Reading never touches the network and never
// loads or expands entities: a document whose DOCTYPE declares any entity is refused. Elements
// are counted objects that keep their document alive. A child's name must be an XML Name, and a
// text is stored as it stands but must hold only characters XML 1.0 allows; names and texts pass
// to UTF-8 through the string's code page. Output is fixed: the declaration, UTF-8, elements
// indented by two blanks, LF line ends. Files go through the host's file layer.
#pragma once

namespace KorvaneSim {

class SimHost;

// Provides IXMLDocumentFile on `host`.
void InstallXML(SimHost& host);

}  // namespace KorvaneSim
