// The host's XML document: IXMLDocumentFile holds one document tree, reads it from a file or a
// buffer, writes it to either and answers the text at a path expression; IXMLNode is one element
// of it, reference counted, with its name, text, attributes and child elements;
// Filing::IXMLFileIOBuffer is the in-memory buffer the module implements for the host to read
// from and write into. Operations answer 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IFileIdentifier.h"

namespace Korvane {

namespace Filing {

// Implemented by the module. Not a component object: the host borrows it for one call.
class IXMLFileIOBuffer {
public:
    virtual ~IXMLFileIOBuffer() = default;
    virtual int32_t GetDataSize(uint64_t* size) = 0;                       // slot 1: bytes to read
    virtual int32_t GetData(void* buffer, uint64_t count) = 0;             // slot 2
    virtual int32_t AppendData(const void* bytes, uint64_t count) = 0;     // slot 3: written text
};

}  // namespace Filing

inline constexpr KVIID IID_XMLDocumentFile = "{7274D087-3799-11DB-9C35-00508D5E9851}"_kviid;

class IXMLNode : public IKVUnknown {
public:
    virtual int32_t GetNodeName(TXString& name) = 0;                        // slot 4
    // The element's text content.
    virtual int32_t GetNodeValue(TXString& value) = 0;                      // slot 6
    virtual int32_t SetNodeValue(const TXString& value) = 0;                // slot 7
    // Fails when the element has no attribute of that name.
    virtual int32_t GetNodeAttributeValue(const TXString& name, TXString& value) = 0;        // slot 8
    // A new attribute follows those the element has; an existing one keeps its place.
    virtual int32_t SetNodeAttributeValue(const TXString& name, const TXString& value) = 0;  // slot 9
    virtual int32_t AddChildNode(const TXString& name, IXMLNode** child) = 0;  // slot 17
    // The first child element of that name; non-zero, with a null child, when there is none.
    virtual int32_t FindChildNode(const TXString& name, IXMLNode** child) = 0;               // slot 18
    // The same lookup under the host's second name for it.
    virtual int32_t GetChildNode(const TXString& name, IXMLNode** child) = 0;                // slot 19
    // Non-zero when the element has no child element.
    virtual int32_t GetFirstChildNode(IXMLNode** child) = 0;                // slot 22
    // Null after the last sibling element.
    virtual int32_t GetNextSiblingNode(IXMLNode** sibling) = 0;             // slot 24
};

class IXMLDocumentFile : public IKVUnknown {
public:
    virtual int32_t CreateNewDocument(const TXString& rootName) = 0;                      // slot 3
    virtual int32_t ReadFromFile(IFileIdentifier* file) = 0;                              // slot 4
    virtual int32_t ReadFromBuffer(Filing::IXMLFileIOBuffer* buffer, int32_t zero) = 0;   // slot 5
    virtual int32_t WriteToFile(IFileIdentifier* file, int32_t zero) = 0;                 // slot 6
    virtual int32_t WriteToBuffer(Filing::IXMLFileIOBuffer* buffer, int32_t zero) = 0;    // slot 7
    // Null when the document has no root element.
    virtual int32_t GetRootNode(IXMLNode** root) = 0;                                     // slot 8
    // The text a path expression names, empty when nothing matches. Steps are separated by "/";
    // the first names the root element; "name[n]" is the n-th child of that name, counted from
    // 0 ("name" alone the first); a last step "$name" is an attribute of the element reached,
    // otherwise the answer is the text of the element reached.
    virtual int32_t GetValueAtPath(const TXString& path, TXString& value) = 0;           // slot 9
    // The document's write settings; the host keeps them with the document.
    virtual int32_t SetDocumentSettings(int32_t first, int32_t second) = 0;               // slot 10
};

}  // namespace Korvane
