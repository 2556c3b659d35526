// The type formatter's elements: CTypeFormatterItem is one "item", "bitfield" or "group" element
// of a type definition and turns the bytes it describes into a typed value and a display text;
// CTypeFormatterIterator walks sibling elements; STypeFormatterValue is what formatting gives.
// Bytes come as a span: whatever the span lacks counts as missing ("<no data>"), never read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "korvane/IXMLDocumentFile.h"
#include "sdk/KVVariant.h"
#include "sdk/TXString.h"

namespace DebugListView::Data {

struct STypeFormatterValue {
    KVVariant value;
    TXString text;
    uint64_t size = 0;    // the bytes the value occupies
    int64_t field = -1;   // no formatter sets it
    TXString typeName;
};

// One counted reference to a host XML element; copies share the element.
class CXMLElementRef {
public:
    CXMLElementRef() = default;
    // Takes over the caller's reference.
    explicit CXMLElementRef(Korvane::IXMLNode* element) : fElement(element) {}
    CXMLElementRef(const CXMLElementRef& other) : fElement(other.fElement) {
        if (fElement) fElement->AddRef();
    }
    CXMLElementRef& operator=(const CXMLElementRef& other) {
        if (other.fElement) other.fElement->AddRef();
        Reset();
        fElement = other.fElement;
        return *this;
    }
    ~CXMLElementRef() { Reset(); }

    Korvane::IXMLNode* Get() const { return fElement; }
    explicit operator bool() const { return fElement != nullptr; }
    void Reset() {
        if (fElement) fElement->Release();
        fElement = nullptr;
    }

    TXString GetName() const;
    // The attribute's text; empty when the element has none.
    TXString GetAttribute(const char* name) const;
    // The first child element of that name; empty when none.
    CXMLElementRef FindChild(const char* name) const;
    CXMLElementRef FirstChild() const;
    CXMLElementRef NextSibling() const;
    TXString GetText() const;

private:
    Korvane::IXMLNode* fElement = nullptr;
};

class CTypeFormatterItem {
public:
    static constexpr int32_t kItem = 0;
    static constexpr int32_t kBitfield = 1;
    static constexpr int32_t kGroup = 2;

    explicit CTypeFormatterItem(CXMLElementRef element) : fElement(std::move(element)) {}
    // An item without an element: its type is the text given.
    explicit CTypeFormatterItem(const TXString& type) : fType(type) {}

    // 0 for "item" and any unknown element, 1 for "bitfield", 2 for "group" (ignoring case).
    int32_t GetKind() const;
    // Attributes and child texts, trimmed of blanks and tabs.
    TXString GetType() const;
    TXString GetID() const;
    TXString GetBase() const;
    TXString GetLoopVar() const;
    TXString GetName() const;
    TXString GetHelp() const;
    const CXMLElementRef& GetElement() const { return fElement; }

    STypeFormatterValue FormatItem(std::span<const uint8_t> bytes) const;
    // Fills `bitNames` and `bitHelp` with one entry per bit of the field.
    STypeFormatterValue FormatBitfield(std::span<const uint8_t> bytes, std::vector<TXString>& bitNames,
                                       std::vector<TXString>& bitHelp) const;

private:
    TXString Attribute(const char* name) const;
    TXString ChildText(const char* name) const;

    CXMLElementRef fElement;
    TXString fType;
};

class CTypeFormatterIterator {
public:
    CTypeFormatterIterator() = default;
    explicit CTypeFormatterIterator(CXMLElementRef element) : fElement(std::move(element)) {}

    bool IsEmpty() const { return !fElement; }
    CTypeFormatterItem GetItem() const { return CTypeFormatterItem(fElement); }
    // Moves to the next sibling element; false (and empty) after the last.
    bool Next();
    // The first child element of the current one.
    CTypeFormatterIterator GetChildren() const { return CTypeFormatterIterator(fElement.FirstChild()); }

private:
    CXMLElementRef fElement;
};

}  // namespace DebugListView::Data
