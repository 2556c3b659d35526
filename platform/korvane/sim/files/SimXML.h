// The simulated host's XML document over libxml2. Reading never touches the network and never
// loads or expands entities: a document whose DOCTYPE declares any entity is refused. Elements
// are counted objects that keep their document alive. A child's name must be an XML Name as the
// parser reads one, and a text is stored as it stands but must hold only characters XML 1.0
// allows; names and texts pass as the string's exact UTF-16 (UTF-8 in the document), and one
// holding a surrogate without its partner is refused. Attributes are written in the order they
// were first set. The document answers the text at a path expression; its settings call is
// recorded. Output is fixed: the declaration, UTF-8, elements indented by two blanks, LF line
// ends. Files go through the host's file layer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct _xmlDoc;

namespace KorvaneSim {

class SimHost;

// Bytes parsed with the host's XML settings: no network, and a DOCTYPE that declares an entity
// is refused (nothing is ever loaded or expanded); null when they are no well-formed document or
// do not decode. libxml2's errors during a read are collected, never printed.
// The caller frees the document (xmlFreeDoc).
_xmlDoc* ParseXMLDocument(const std::string& bytes);

struct SimXMLState {
    std::vector<std::pair<int32_t, int32_t>> settingsCalls;  // each document settings call, in order
};
SimXMLState& GetXMLState();

// Provides IXMLDocumentFile on `host`.
void InstallXML(SimHost& host);

}  // namespace KorvaneSim
