/*
 * Reads and writes a plug-in definition as a libxml2 "Definition" element with optional
 * "ToolRecord" and "Image" children, and wraps image bytes in a reference-counted file query
 * image. Reading first resets the structure. Absent attributes keep their defaults; text
 * attributes are taken as they are, numbers must be whole decimals that fit the field's type,
 * flags count true for "true" or "1", and images are hex byte pairs. A malformed number or hex
 * value fails the whole read. Writing emits every field of the element and of the record, and
 * image attributes only when they are not empty.
 */
#include "SimPluginDefinition.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <memory>
#include <new>

#include "SimFiles.h"
#include "SimHexDigits.h"
#include "SimRefCounted.h"
#include "SimXMLChars.h"
#include "korvane/IFileQuery.h"

namespace KorvaneSim {
namespace {

bool Attribute(xmlNodePtr node, const char* name, std::string& out) {
    // xmlGetProp allocates the value, and the unique_ptr frees it with xmlFree on every path. When
    // the attribute is absent, `out` is left untouched.
    std::unique_ptr<xmlChar, void (*)(void*)> value(xmlGetProp(node, X(name)), [](void* p) { xmlFree(p); });
    if (!value) return false;
    out = reinterpret_cast<const char*>(value.get());
    return true;
}

// A whole decimal number within [low, high]; an absent attribute leaves `out`.
bool NumberAttribute(xmlNodePtr node, const char* name, int64_t low, int64_t high, int64_t& out) {
    // An absent attribute is not an error. Empty text, trailing characters or overflow fail: "12x"
    // fails, while " 12" passes because strtoll skips leading spaces.
    std::string text;
    if (!Attribute(node, name, text)) return true;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) return false;
    out = value;
    return true;
}

template <class T>
bool Integer(xmlNodePtr node, const char* name, T& out) {
    // Starts from `out`, so an absent attribute keeps the default. The value is checked against
    // int32 first and then against T: for an int16_t field, "40000" passes the first check and
    // fails the second.
    int64_t value = out;
    if (!NumberAttribute(node, name, INT32_MIN, INT32_MAX, value)) return false;
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(value);
    return true;
}

bool Flag(xmlNodePtr node, const char* name, bool& out) {
    std::string text;
    if (!Attribute(node, name, text)) return true;
    // Any other present text reads as false, not as an error: "yes" gives false.
    out = text == "true" || text == "1";
    return true;
}

bool HexAttribute(xmlNodePtr node, const char* name, std::string& out) {
    std::string text;
    if (!Attribute(node, name, text)) return true;
    // Each pair of digits makes one byte, high digit first, so odd lengths fail. `out` is cleared
    // only when the attribute is present, and an empty attribute gives no bytes.
    if (text.size() % 2 != 0) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]), low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
    }
    return true;
}

// Uppercase, two digits per byte: byte 10 gives "0A".
std::string ToHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

// The index here is the index into toolFlags, on both read and write.
constexpr const char* kToolFlagNames[7] = {"pickAndUpdate", "screenPlane", "projection3D", "cursor2D",
                                           "constrainCursor", "perspective", "screenHints"};

class SimFileQueryImage final : public SimRefCounted<Korvane::IFileQueryImage> {
public:
    SimFileQueryImage(const std::string& standard, const std::string& doubleResolution)
        : SimRefCounted(&GetFileState().liveObjects), fStandard(standard), fDouble(doubleResolution) {}

    // Both size pointers are required. Each buffer may be null on its own, in which case only that
    // image's size is reported.
    int32_t GetImageBytes(void* standard, uint64_t* standardSize, void* doubleResolution, uint64_t* doubleSize) override {
        if (!standardSize || !doubleSize) return 1;
        Fill(fStandard, standard, *standardSize);
        Fill(fDouble, doubleResolution, *doubleSize);
        return 0;
    }

private:
    // Never more than the room the caller gave.
    static void Fill(const std::string& bytes, void* buffer, uint64_t& size) {
        // A null buffer asks only for the size: the full byte count is reported.
        if (!buffer) {
            size = bytes.size();
            return;
        }
        // Never copies more than the room given: 10 bytes with room 4 copies 4 and reports 4.
        const uint64_t count = std::min<uint64_t>(size, bytes.size());
        if (count) std::memcpy(buffer, bytes.data(), count);
        size = count;
    }
    std::string fStandard, fDouble;
};

}  // namespace

bool ReadPluginDefinition(xmlNodePtr element, SimPluginDefinition& d) {
    // Resets everything so no value from an earlier read survives; `present` stays true even when
    // the read later fails.
    d = SimPluginDefinition();
    d.present = true;
    // Plain text attributes cannot fail; an absent one stays empty.
    Attribute(element, "universalName", d.universalName);
    Attribute(element, "title", d.title);
    Attribute(element, "category", d.category);
    Attribute(element, "helpText", d.helpText);
    Attribute(element, "helpID", d.helpID);
    if (!Integer(element, "needs", d.needs) || !Integer(element, "needsNot", d.needsNot) ||
        !Integer(element, "subType", d.subType) || !Flag(element, "resetOnMove", d.resetOnMove) ||
        !Flag(element, "resetOnRotate", d.resetOnRotate) || !Flag(element, "insertOnEdge", d.insertOnEdge) ||
        !Flag(element, "noBreak", d.noBreak) || !Flag(element, "halfBreak", d.halfBreak) ||
        !Flag(element, "hideCaps", d.hideCaps))
        return false;
    // Only ToolRecord and Image children are read, and others are ignored. A repeated child
    // overwrites only the attributes it carries.
    for (xmlNodePtr child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcmp(child->name, X("ToolRecord")) == 0) {
            d.hasToolRecord = true;
            for (int i = 0; i < 7; ++i)
                if (!Flag(child, kToolFlagNames[i], d.toolFlags[i])) return false;
            Attribute(child, "message", d.message);
            if (!Integer(child, "waitMoveDistance", d.waitMoveDistance) ||
                !Integer(child, "constraintFlags", d.constraintFlags) || !Integer(child, "barDisplay", d.barDisplay) ||
                !Integer(child, "minCompatibleVersion", d.minCompatibleVersion))
                return false;
        } else if (xmlStrcmp(child->name, X("Image")) == 0) {
            d.hasImage = true;
            if (!HexAttribute(child, "standard", d.standardImage) || !HexAttribute(child, "double", d.doubleImage))
                return false;
        }
    }
    return true;
}

bool WritePluginDefinition(xmlNodePtr root, const SimPluginDefinition& d) {
    // An absent definition writes nothing and succeeds.
    if (!d.present) return true;
    xmlNodePtr element = xmlNewChild(root, nullptr, X("Definition"), nullptr);
    if (!element) return false;
    auto set = [](xmlNodePtr node, const char* name, const std::string& value) {
        // xmlSetProp returns null on failure, which turns into false here.
        return xmlSetProp(node, X(name), X(value.c_str())) != nullptr;
    };
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    bool ok = set(element, "universalName", d.universalName) && set(element, "title", d.title) &&
              set(element, "category", d.category) && set(element, "helpText", d.helpText) &&
              set(element, "helpID", d.helpID) && set(element, "needs", std::to_string(d.needs)) &&
              set(element, "needsNot", std::to_string(d.needsNot)) && set(element, "subType", std::to_string(d.subType)) &&
              set(element, "resetOnMove", flag(d.resetOnMove)) && set(element, "resetOnRotate", flag(d.resetOnRotate)) &&
              set(element, "insertOnEdge", flag(d.insertOnEdge)) && set(element, "noBreak", flag(d.noBreak)) &&
              set(element, "halfBreak", flag(d.halfBreak)) && set(element, "hideCaps", flag(d.hideCaps));
    if (ok && d.hasToolRecord) {
        xmlNodePtr record = xmlNewChild(element, nullptr, X("ToolRecord"), nullptr);
        ok = record != nullptr;
        // The loop stops at the first attribute that cannot be set.
        for (int i = 0; ok && i < 7; ++i) ok = set(record, kToolFlagNames[i], flag(d.toolFlags[i]));
        ok = ok && set(record, "message", d.message) &&
             set(record, "waitMoveDistance", std::to_string(d.waitMoveDistance)) &&
             set(record, "constraintFlags", std::to_string(d.constraintFlags)) &&
             set(record, "barDisplay", std::to_string(d.barDisplay)) &&
             set(record, "minCompatibleVersion", std::to_string(d.minCompatibleVersion));
    }
    if (ok && d.hasImage) {
        xmlNodePtr image = xmlNewChild(element, nullptr, X("Image"), nullptr);
        // An empty image writes no attribute, and reading the element back leaves that image
        // empty.
        ok = image != nullptr && (d.standardImage.empty() || set(image, "standard", ToHex(d.standardImage))) &&
             (d.doubleImage.empty() || set(image, "double", ToHex(d.doubleImage)));
    }
    return ok;
}

Korvane::IFileQueryImage* NewFileQueryImage(const std::string& standard, const std::string& doubleResolution) {
    return new (std::nothrow) SimFileQueryImage(standard, doubleResolution);
}

}  // namespace KorvaneSim
