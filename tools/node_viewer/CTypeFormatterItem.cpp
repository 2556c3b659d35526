/*
 * Reads the type formatter's XML elements and turns raw bytes into typed values with display
 * texts. CXMLElementRef wraps each host XML call so that a failing call gives an empty name, text
 * or reference instead of an error, which lets FindChild, FirstChild and NextSibling be chained
 * without checks. CTypeFormatterItem takes its type from the element's "type" attribute, or from
 * the text it was built with, and works out how many bytes that type takes. It then reads those
 * bytes in the processor's order into an STypeFormatterValue, whose size tells how many of the
 * given bytes the value used.
 */
#include "tools/node_viewer/CTypeFormatterItem.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "foundation/tools/CRGBColor.h"
#include "tools/node_viewer/CUtils.h"
#include "tools/node_viewer/NodeHost.h"

namespace DebugListView::Data {
namespace {

constexpr const char* kNoData = "<no data>";
constexpr const char* kUnknownText = "<unknown>";

// A value of the processor's order, read from bytes that may lie anywhere.
template <class T>
T Read(std::span<const uint8_t> bytes) {
    // memcpy rather than a cast because the span's data may be unaligned; each caller in this file
    // has already checked that the span holds sizeof(T) bytes.
    T value{};
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

// Takes the text by value, so the caller's string is left untouched.
TXString Trimmed(TXString text) {
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Type names match without regard to case, so "UINT16" and "uint16" read the same.
bool IsType(const TXString& type, const char* name) { return type.CompareNoCase(name) == 0; }

// A text shorter than the prefix never matches, so Left is never asked for more characters than
// there are.
bool StartsWithNoCase(const TXString& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return text.GetLength() >= length && text.Left(length).CompareNoCase(prefix) == 0;
}

// The decimal number that `text` holds from `start` (digits, then an optional closing "]" for
// "byte["), or false. Numbers beyond what a byte count can be are refused.
bool CountAfter(const TXString& text, size_t start, bool bracket, uint64_t& count) {
    // Example: "PStr31" from start 4 gives count 31, and "byte[16]" from start 5 gives 16 with the
    // "]" skipped. The bracket is optional, so "byte[16" also passes, but any other trailing
    // character, as in "PStr31x", fails.
    const char* p = text.GetCharPtr() + start;
    count = 0;
    size_t digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        // The check before each multiply keeps count at or below UINT32_MAX, so need = count + 1
        // in FormatItem cannot wrap; a longer digit run fails instead.
        if (count > (UINT32_MAX - 9) / 10) return false;
        count = count * 10 + static_cast<uint64_t>(*p - '0');
    }
    // A missing digit run, as in "PStr" alone, is refused rather than read as a count of zero.
    if (digits == 0) return false;
    if (bracket && *p == ']') ++p;
    return *p == '\0';
}

}  // namespace

// ---- elements -----------------------------------------------------------------------------------

TXString CXMLElementRef::GetName() const {
    TXString name;
    // A null element leaves the name empty.
    if (fElement) fElement->GetNodeName(name);
    return name;
}

TXString CXMLElementRef::GetAttribute(const char* name) const {
    TXString value;
    // A nonzero host result means failure; whatever was written into value is cleared, so a
    // missing attribute reads as empty.
    if (fElement && fElement->GetNodeAttributeValue(TXString(name), value) != 0) value.Clear();
    return value;
}

CXMLElementRef CXMLElementRef::FindChild(const char* name) const {
    Korvane::IXMLNode* child = nullptr;
    // On failure the child is forced to null, so the returned reference is empty and tests false.
    if (fElement && fElement->FindChildNode(TXString(name), &child) != 0) child = nullptr;
    return CXMLElementRef(child);
}

CXMLElementRef CXMLElementRef::FirstChild() const {
    Korvane::IXMLNode* child = nullptr;
    if (fElement && fElement->GetFirstChildNode(&child) != 0) child = nullptr;
    return CXMLElementRef(child);
}

CXMLElementRef CXMLElementRef::NextSibling() const {
    Korvane::IXMLNode* sibling = nullptr;
    if (fElement && fElement->GetNextSiblingNode(&sibling) != 0) sibling = nullptr;
    return CXMLElementRef(sibling);
}

TXString CXMLElementRef::GetText() const {
    TXString text;
    if (fElement && fElement->GetNodeValue(text) != 0) text.Clear();
    return text;
}

bool CTypeFormatterIterator::Next() {
    // Assigning releases the current element; past the last sibling the iterator becomes empty,
    // and further calls keep it empty.
    fElement = fElement.NextSibling();
    return static_cast<bool>(fElement);
}

// ---- items --------------------------------------------------------------------------------------

TXString CTypeFormatterItem::Attribute(const char* name) const { return Trimmed(fElement.GetAttribute(name)); }

TXString CTypeFormatterItem::ChildText(const char* name) const { return Trimmed(fElement.FindChild(name).GetText()); }

int32_t CTypeFormatterItem::GetKind() const {
    const TXString name = fElement.GetName();
    if (name.CompareNoCase("bitfield") == 0) return kBitfield;
    if (name.CompareNoCase("group") == 0) return kGroup;
    return kItem;
}

TXString CTypeFormatterItem::GetType() const { return fElement ? Attribute("type") : Trimmed(fType); }
TXString CTypeFormatterItem::GetID() const { return Attribute("id"); }
TXString CTypeFormatterItem::GetBase() const { return Attribute("base"); }
TXString CTypeFormatterItem::GetLoopVar() const { return Attribute("loopVar"); }
TXString CTypeFormatterItem::GetName() const { return ChildText("name"); }
TXString CTypeFormatterItem::GetHelp() const { return ChildText("help"); }

STypeFormatterValue CTypeFormatterItem::FormatItem(std::span<const uint8_t> bytes) const {
    STypeFormatterValue result;
    // typeName is filled even when formatting fails, so a caller can still show which type was
    // asked for.
    const TXString type = GetType();
    result.typeName = type;
    // Bitfields and groups are not formatted here: they come back with only typeName set, size 0
    // and empty text.
    if (GetKind() != kItem) return result;

    // The bytes a type takes; false for a type without a size of its own.
    uint64_t need = 0;
    // Filled by CountAfter for "PStr" and "byte[" types, and used again below to cap a PStr's
    // length.
    uint64_t count = 0;
    // Example: "PStr31" needs 32 bytes (the length byte plus 31 characters) and "byte[16]" needs
    // 16. A cstring needs only one byte here; its real length is found below.
    if (IsType(type, "sint8") || IsType(type, "uint8") || IsType(type, "hex8") || IsType(type, "tdType") ||
        IsType(type, "OpacityRef") || IsType(type, "Boolean"))
        need = 1;
    else if (IsType(type, "sint16") || IsType(type, "uint16") || IsType(type, "hex16") || IsType(type, "ColorRef"))
        need = 2;
    else if (IsType(type, "sint32") || IsType(type, "uint32") || IsType(type, "hex32") || IsType(type, "RefNumber"))
        need = 4;
    else if (IsType(type, "double") || IsType(type, "WorldCoord") || IsType(type, "BlankHandle"))
        need = 8;
    else if (StartsWithNoCase(type, "PStr") && CountAfter(type, 4, false, count))
        need = count + 1;
    else if (StartsWithNoCase(type, "byte[") && CountAfter(type, 5, true, count))
        need = count;
    else if (IsType(type, "cstring"))
        need = 1;  // at least the terminator or one character
    else {
        // An unsupported type returns with size 0 and a text naming the type.
        result.text.Format("<unknown type from item> : %s", type.GetCharPtr());
        return result;
    }
    // Too few bytes gives "<no data>" with the size the type would need, except that a cstring
    // reports 0 because its length is unknown. The empty check also catches "byte[0]", whose need
    // is 0.
    if (bytes.size() < need || bytes.empty()) {
        result.text = kNoData;
        result.size = IsType(type, "cstring") ? 0 : need;
        return result;
    }

    // size defaults to need; only the cstring branch replaces it.
    result.size = need;
    TXString& text = result.text;
    if (IsType(type, "sint8")) {
        const auto v = Read<int8_t>(bytes);
        result.value.SetInt8(v);
        text.Format("%d", v);
    } else if (IsType(type, "sint16")) {
        const auto v = Read<int16_t>(bytes);
        result.value.SetInt16(v);
        text.Format("%d", v);
    } else if (IsType(type, "sint32")) {
        const auto v = Read<int32_t>(bytes);
        result.value.SetInt32(v);
        text.Format("%d", v);
    } else if (IsType(type, "uint8")) {
        const auto v = Read<uint8_t>(bytes);
        result.value.SetUInt8(v);
        text.Format("%u", v);
    } else if (IsType(type, "uint16")) {
        const auto v = Read<uint16_t>(bytes);
        result.value.SetUInt16(v);
        text.Format("%u", v);
    } else if (IsType(type, "uint32")) {
        const auto v = Read<uint32_t>(bytes);
        result.value.SetUInt32(v);
        text.Format("%u", v);
    } else if (IsType(type, "hex8")) {
        const auto v = Read<uint8_t>(bytes);
        result.value.SetUInt8(v);
        text.Format("0x%.2X", v);
    } else if (IsType(type, "hex16")) {
        const auto v = Read<uint16_t>(bytes);
        result.value.SetUInt16(v);
        text.Format("0x%.4X", v);
    } else if (IsType(type, "hex32")) {
        const auto v = Read<uint32_t>(bytes);
        result.value.SetUInt32(v);
        text.Format("0x%.8X", v);
    } else if (IsType(type, "double") || IsType(type, "WorldCoord")) {
        const bool coord = IsType(type, "WorldCoord");
        const auto v = Read<double>(bytes);
        result.value.SetDouble(v);
        // Values at or beyond ±DBL_MAX, infinities included, print as named limits instead of a
        // number; other WorldCoord values get a " mm" suffix.
        if (v >= DBL_MAX) text = coord ? "kMaxOutOfRangeWorldCoord" : "kMaxOutOfRangeDouble";
        else if (v <= -DBL_MAX) text = coord ? "- kMaxOutOfRangeWorldCoord" : "- kMaxOutOfRangeDouble";
        else text.Format(coord ? "%f mm" : "%f", v);
    } else if (IsType(type, "tdType")) {
        const auto v = Read<uint8_t>(bytes);
        result.value.SetUInt8(v);
        // CUtils looks the byte up as a node type number, so its name can be printed beside it.
        text.Format("%d (%s)", v, CUtils::Instance().GetTypeName(static_cast<int16_t>(v)).GetCharPtr());
    } else if (IsType(type, "RefNumber")) {
        const auto v = Read<int32_t>(bytes);
        result.value.SetInt32(v);
        text.Format("RefNumber: %d", v);
    } else if (IsType(type, "BlankHandle")) {
        const auto v = Read<uint64_t>(bytes);
        result.value.SetUInt64(v);
        // The host looks the pointer up among its handles; one it does not hold has no size.
        const auto handle = reinterpret_cast<QNObjectHandle>(static_cast<uintptr_t>(v));
        // A zero value skips the host lookup; otherwise the node's type name and number are shown
        // only when the host reports a handle size above zero.
        if (handle && NodeHost::GetHandleSize(handle) > 0) {
            const int16_t nodeType = NodeHost::GetType(handle);
            text.Format("BlankHandle: 0x%IX : %s(%d)", static_cast<uintptr_t>(v),
                        CUtils::Instance().GetTypeName(nodeType).GetCharPtr(), nodeType);
        } else {
            text.Format("BlankHandle: 0x%IX ", static_cast<uintptr_t>(v));
        }
    } else if (IsType(type, "cstring")) {
        // The string runs to the first zero byte, or to the end of the span when there is none.
        // Size is the length without the terminator: bytes "ab\0c" give "ab" and size 2.
        const void* zero = std::memchr(bytes.data(), 0, bytes.size());
        const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes.data()) : bytes.size();
        const TXString value(reinterpret_cast<const char*>(bytes.data()), length);
        result.value.SetText(value);
        text = value;
        result.size = length;
    } else if (StartsWithNoCase(type, "PStr")) {
        // The length byte never reaches past the field.
        const size_t length = std::min<size_t>(bytes[0], static_cast<size_t>(count));
        // The characters follow the length byte. For "PStr31" whose first byte is 40, only 31
        // characters are taken, and the size check above has already ensured the span holds all 32
        // bytes.
        const TXString value(reinterpret_cast<const char*>(bytes.data() + 1), length);
        result.value.SetText(value);
    } else if (IsType(type, "ColorRef")) {
        const auto v = Read<uint16_t>(bytes);
        result.value.SetUInt16(v);
        // CRGBColor is built from the value read as signed 16 bits, and its red, green and blue
        // parts are printed beside the number.
        const KVFC::Tools::CRGBColor color(static_cast<int16_t>(v));
        text.Format("ColorRef: %u RGB(%u;%u;%u)", v, color.GetRed(), color.GetGreen(), color.GetBlue());
    } else if (IsType(type, "OpacityRef")) {
        const auto v = Read<uint8_t>(bytes);
        result.value.SetUInt8(v);
        text.Format("OpacityRef: 0x%X", v);
    } else if (StartsWithNoCase(type, "byte[")) {
        // A byte array gets size count but no value, and its text is "<no data>".
        text = kNoData;
    } else if (IsType(type, "Boolean")) {
        const auto v = Read<uint8_t>(bytes);
        // Any nonzero byte counts as true.
        result.value.SetBool(v != 0);
        text = v ? "TRUE" : "FALSE";
    }
    return result;
}

STypeFormatterValue CTypeFormatterItem::FormatBitfield(std::span<const uint8_t> bytes, std::vector<TXString>& bitNames,
                                                       std::vector<TXString>& bitHelp) const {
    STypeFormatterValue result;
    const TXString type = GetType();
    result.typeName = type;
    // Elements other than bitfields return only typeName and leave bitNames and bitHelp untouched.
    if (GetKind() != kBitfield) return result;
    uint64_t need = 0;
    // Only 8, 16 and 32 bit integer types can hold a bitfield; anything else returns size 0 and a
    // text naming the type.
    if (IsType(type, "sint8") || IsType(type, "uint8")) need = 1;
    else if (IsType(type, "sint16") || IsType(type, "uint16")) need = 2;
    else if (IsType(type, "sint32") || IsType(type, "uint32")) need = 4;
    if (need == 0) {
        result.text.Format("<unknown type from bitfield> : %s", type.GetCharPtr());
        return result;
    }
    // Size is set before the length check, so a span that is too short still reports how many
    // bytes the field takes, and the bit names below are filled anyway.
    result.size = need;
    if (bytes.size() < need) {
        result.text = kNoData;
    } else if (need == 1) {
        // For one byte both signednesses read the same bits; only the type stored in the variant
        // differs.
        const auto v = Read<int8_t>(bytes);
        if (IsType(type, "sint8")) result.value.SetInt8(v);
        else result.value.SetUInt8(static_cast<uint8_t>(v));
        result.text.Format("0x%X", static_cast<int32_t>(v));
    } else if (IsType(type, "sint16")) {
        const auto v = Read<int16_t>(bytes);
        result.value.SetInt16(v);
        result.text.Format("0x%X", static_cast<int32_t>(v));
    } else if (IsType(type, "uint16")) {
        const auto v = Read<uint16_t>(bytes);
        result.value.SetUInt16(v);
        result.text.Format("0x%X", static_cast<uint32_t>(v));
    } else if (IsType(type, "sint32")) {
        const auto v = Read<int32_t>(bytes);
        result.value.SetInt32(v);
        result.text.Format("0x%X", v);
    } else {
        const auto v = Read<uint32_t>(bytes);
        result.value.SetUInt32(v);
        result.text.Format("0x%X", v);
    }
    // There is one name and one help entry per bit: a 16-bit field gets 16 entries, indexed by
    // each bit element's num attribute.
    const size_t bits = static_cast<size_t>(need) * 8;
    bitNames.resize(bits);
    bitHelp.resize(bits);
    // Walks the children of the "bits" child. Missing elements give empty references, so a
    // bitfield without bits ends the loop at once, and children not named "bit" are skipped.
    for (CXMLElementRef bit = fElement.FindChild("bits").FirstChild(); bit; bit = bit.NextSibling()) {
        if (bit.GetName().CompareNoCase("bit") != 0) continue;
        TXString num;
        // The num attribute is read untrimmed, and a bit element without it is skipped.
        if (!bit.Get() || bit.Get()->GetNodeAttributeValue(TXString("num"), num) != 0) continue;
        const int32_t index = num.ToInt();
        // A bit outside the field names nothing.
        if (index < 0 || static_cast<size_t>(index) >= bits) continue;
        const CXMLElementRef name = bit.FindChild("name");
        const CXMLElementRef help = bit.FindChild("help");
        // A missing name or help child shows as "<unknown>", and a later bit element with the same
        // num overwrites an earlier one. Entries that no element names keep what resize left
        // there, which is empty when the vectors started empty.
        bitNames[static_cast<size_t>(index)] = name ? name.GetText() : TXString(kUnknownText);
        bitHelp[static_cast<size_t>(index)] = help ? help.GetText() : TXString(kUnknownText);
    }
    return result;
}

}  // namespace DebugListView::Data
