#include "tools/dialog_builder/controls/ControlTextForms.h"

#include <cstring>

#include "sdk/TXStringBuilder.h"
#include "sdk/TextSplitting.h"

namespace RavidiDorodur::Controls {

namespace {

template <size_t N>
int32_t FromNames(const TXString& text, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (text.CompareNoCase(names[i]) == 0) return static_cast<int32_t>(i);
    return 0;
}

template <size_t N>
TXString ToName(int32_t value, const char* const (&names)[N]) {
    return TXString(value >= 0 && static_cast<size_t>(value) < N ? names[value] : names[0]);
}

constexpr const char* kBindings[] = {"kNone", "kFixed", "kProp"};
// The right edge is written with a small k; list 0x81 spells the choice "KRight".
constexpr const char* kEdges[] = {"kRight", "kBottom", "kLeft", "kColumn"};
constexpr const char* kModes[] = {"kResize", "kShift"};
constexpr const char* kRealEditTypeConstants[] = {"kEditRealType_RealNumber", "kEditRealType_Angle",
                                                  "kEditRealType_Dimension", "kEditRealType_CoordX",
                                                  "kEditRealType_CoordY"};
constexpr const char* kRenderModes[] = {"kWireframe",        "kUnshadPolygon", "kShadPolygon",    "kShadPolyNoLines",
                                        "kFinalShadPolygon", "kHiddenLine",    "kDashedHiddenLine", "kOpenGL",
                                        "kFastLumen",        "kFastLumenShadows", "kFinalQualLumen", "kCustomLumen",
                                        "kArtisticLumen",    "kSketch"};
constexpr const char* kViewModes[] = {"kTopPlan",    "kFront",     "kBack",          "kLeft",         "kRight",
                                      "kTop",        "kBottom",    "kRightIsom",     "kLeftIsom",     "kRightRIsom",
                                      "kLeftRIsom",  "kBotRightIsom", "kBotLeftIsom", "kBotRightRIsom", "kBotLeftRIsom"};

// The escape code of each separator; "&" itself is one of them.
struct Escape {
    char plain;
    char code[4];  // three letters and a zero
};
constexpr Escape kEscapes[] = {{'&', "AMP"}, {'_', "UND"}, {':', "DDT"}, {';', "DCM"}, {'(', "OSB"}, {')', "CSB"},
                               {'[', "OAB"}, {']', "CAB"}, {'.', "DOT"}, {',', "CMA"}, {'|', "UPL"}};

// The code of each byte value, null for the bytes that stand for themselves.
struct CodeTable {
    const char* codes[256] = {};
    constexpr CodeTable() {
        for (const Escape& e : kEscapes) codes[static_cast<unsigned char>(e.plain)] = e.code;
    }
};
constexpr CodeTable kCodes;

const char* CodeOf(char c) { return kCodes.codes[static_cast<unsigned char>(c)]; }

// The plain character of the code "&XYZ" at `p` (at least four characters), or 0.
char PlainOf(const char* p) {
    for (const Escape& e : kEscapes)
        if (p[1] == e.code[0] && p[2] == e.code[1] && p[3] == e.code[2]) return e.plain;
    return 0;
}

// A text with room for `length` characters, or an empty one when the room cannot be had (the
// string counts the block it did not get).
bool MakeRoom(TXString& out, size_t length) {
    out.Reserve(length);
    return out.GetCapacity() >= length + 2;
}

}  // namespace

int32_t BindingFromText(const TXString& text) { return FromNames(text, kBindings); }
TXString BindingToText(int32_t value) { return ToName(value, kBindings); }
int32_t AlignEdgeFromText(const TXString& text) { return FromNames(text, kEdges); }
TXString AlignEdgeToText(int32_t value) { return ToName(value, kEdges); }
int32_t AlignModeFromText(const TXString& text) { return FromNames(text, kModes); }
TXString AlignModeToText(int32_t value) { return ToName(value, kModes); }
int32_t RealEditTypeFromText(const TXString& text) { return FromNames(text, kRealEditTypeConstants); }
TXString RealEditTypeToText(int32_t value) { return ToName(value, kRealEditTypeConstants); }
int32_t RenderModeFromText(const TXString& text) { return FromNames(text, kRenderModes); }
TXString RenderModeToText(int32_t value) { return ToName(value, kRenderModes); }
int32_t ViewModeFromText(const TXString& text) { return FromNames(text, kViewModes); }
TXString ViewModeToText(int32_t value) { return ToName(value, kViewModes); }
int32_t PopupResourceTypeFromText(const TXString& text) { return text.CompareNoCase("LineType") == 0 ? 1 : 0; }
TXString PopupResourceTypeToText(int32_t value) { return TXString(value == 1 ? "LineType" : "Generic"); }

// One pass gives what the eleven replacements in turn give: no code's letters hold a separator,
// so no replacement makes a later pattern match.
TXString EncodeListText(const TXString& text) {
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    size_t encoded = length;
    for (size_t i = 0; i < length; ++i)
        if (CodeOf(chars[i])) encoded += 3;
    TXString out;
    if (!MakeRoom(out, encoded)) return out;
    char* to = out.GetCharPtr();
    for (size_t i = 0; i < length; ++i) {
        if (const char* code = CodeOf(chars[i])) {
            *to++ = '&';
            *to++ = code[0];
            *to++ = code[1];
            *to++ = code[2];
        } else {
            *to++ = chars[i];
        }
    }
    *to = '\0';
    out.SetLength(encoded);
    return out;
}

// One pass gives what the replacements in their order give: every code starts with "&" and holds
// only letters after it, so two codes never overlap, and a replaced code yields a separator that
// no code contains, so no new code appears except from "&AMP", which is replaced last and so
// never joins a later match.
TXString DecodeListText(const TXString& text) {
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    TXString out;
    if (!MakeRoom(out, length)) return out;
    char* to = out.GetCharPtr();
    for (size_t i = 0; i < length; ++i) {
        if (chars[i] == '&' && i + 3 < length) {
            if (const char plain = PlainOf(chars + i)) {
                *to++ = plain;
                i += 3;
                continue;
            }
        }
        *to++ = chars[i];
    }
    *to = '\0';
    out.SetLength(static_cast<size_t>(to - out.GetCharPtr()));
    return out;
}

void ParseAlignments(const TXString& text, std::vector<SControlAlignment>& alignments) {
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ";", 1);
    std::vector<TXString> parts;
    for (const TXString& piece : pieces) {
        SplitStringAtChars(piece, parts, "|", 1);
        if (parts.size() != 3) continue;
        SControlAlignment entry;
        entry.group = parts[0];
        entry.edge = parts[1].ToInt();
        entry.mode = parts[2].ToInt();
        alignments.push_back(entry);
    }
}

TXString FormatAlignments(const std::vector<SControlAlignment>& alignments) {
    TXStringBuilder out;
    for (const SControlAlignment& entry : alignments)
        out.Add(entry.group).Add('|').AddInt(entry.edge).Add('|').AddInt(entry.mode).Add(';');
    return out.Make();
}

}  // namespace RavidiDorodur::Controls
