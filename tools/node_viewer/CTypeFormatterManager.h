// CTypeFormatterManager: the type definitions of the type formatter, an XML document read through
// the host's XML service: "definition" elements, each a structure type with its items, bitfields
// and groups, optionally extending a base type and describing a node type's data. The definitions
// come from a host handle of XML bytes given to the manager (none by default, which reads an empty
// document) through the buffer CXMLDefinitionBuffer.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/HostHandle.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/node_viewer/CTypeFormatterItem.h"

namespace DebugListView::Data {

class CTypeFormatterManager {
public:
    // The buffer the host reads the definitions from: the bytes of a host handle, or none.
    class CXMLDefinitionBuffer : public Korvane::Filing::IXMLFileIOBuffer {
    public:
        explicit CXMLDefinitionBuffer(HXHandle data = nullptr) : fData(data) {}
        ~CXMLDefinitionBuffer() override = default;
        // The handle's byte size when one is held; answers 0.
        int32_t GetDataSize(uint64_t* size) override;
        // Copies what remains of the asked count from the read position and moves past it;
        // answers 0.
        int32_t GetData(void* buffer, uint64_t count) override;
        // The buffer is only read: answers 6 and keeps nothing.
        int32_t AppendData(const void* bytes, uint64_t count) override;

    private:
        uint64_t Size() const;

        uint64_t fDataSize = 0;
        HXHandle fData = nullptr;
        uint64_t fPosition = 0;
    };

    // Reads the definitions of the handle (none: an empty document).
    explicit CTypeFormatterManager(HXHandle definitions = nullptr);
    ~CTypeFormatterManager();
    CTypeFormatterManager(const CTypeFormatterManager&) = delete;
    CTypeFormatterManager& operator=(const CTypeFormatterManager&) = delete;

    // One manager for the process, without definitions.
    static CTypeFormatterManager& Instance();

    // The first "definition" under the root whose "type" is the name (ignoring case).
    CTypeFormatterIterator FindDefinition(const TXString& typeName) const;
    // The type's base chain, the most basic type first and the type itself last; nothing for
    // "XXX". A base already in the chain ends it.
    void CollectBaseChain(const TXString& typeName, std::vector<TXString>& chain) const;
    // The "type" of the first definition whose "tdType" names the node type; empty when none.
    TXString GetTypeForNode(int16_t nodeType) const;

private:
    CXMLElementRef Root() const;
    void CollectBaseChain(const TXString& typeName, std::vector<TXString>& chain, std::vector<TXString>& visiting) const;

    KCOMPtr<Korvane::IXMLDocumentFile> fDocument;
};

}  // namespace DebugListView::Data
