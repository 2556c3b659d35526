// The text forms of a control record's values: the names of its enumerations (bindings, alignment
// edges and modes, real edit types, render and view modes, popup resource types), the alignment
// list "group|edge|mode;" and the escape codes that make list texts safe for their separators.
// Names read without regard to letter case; a name that matches nothing reads as value 0, and a
// number outside a list is written as the name of value 0.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/TXString.h"

namespace RavidiDorodur::Controls {

// One alignment group membership of a control: edge 0 kRight, 1 kBottom, 2 kLeft, 3 kColumn;
// mode 0 kResize, 1 kShift.
struct SControlAlignment {
    TXString group;
    int32_t edge = 0;
    int32_t mode = 0;
};

int32_t BindingFromText(const TXString& text);
TXString BindingToText(int32_t value);
int32_t AlignEdgeFromText(const TXString& text);
TXString AlignEdgeToText(int32_t value);
int32_t AlignModeFromText(const TXString& text);
TXString AlignModeToText(int32_t value);
int32_t RealEditTypeFromText(const TXString& text);
TXString RealEditTypeToText(int32_t value);
int32_t RenderModeFromText(const TXString& text);
TXString RenderModeToText(int32_t value);
int32_t ViewModeFromText(const TXString& text);
TXString ViewModeToText(int32_t value);
// "LineType" (any case) is 1, any other text 0; 1 is written "LineType", anything else "Generic".
int32_t PopupResourceTypeFromText(const TXString& text);
TXString PopupResourceTypeToText(int32_t value);

// Replaces "&" by "&AMP", then "_" "&UND", ":" "&DDT", ";" "&DCM", "(" "&OSB", ")" "&CSB",
// "[" "&OAB", "]" "&CAB", "." "&DOT", "," "&CMA", "|" "&UPL".
TXString EncodeListText(const TXString& text);
// Replaces the codes back, "&AMP" last, so that decoding an encoded text gives it back exactly.
TXString DecodeListText(const TXString& text);

// Appends one entry per ";"-piece of exactly three "|"-parts (group, decimal edge, decimal mode);
// other pieces are skipped.
void ParseAlignments(const TXString& text, std::vector<SControlAlignment>& alignments);
// "%s|%d|%d;" per entry, concatenated; the empty text for no entries.
TXString FormatAlignments(const std::vector<SControlAlignment>& alignments);

}  // namespace RavidiDorodur::Controls
