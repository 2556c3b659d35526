// The text forms of the presentation values of list-like controls, kept in the control record's
// "value": the choices of list boxes, popups and pull-down menu groups ("Red;a&DCMb;", each choice
// encoded and ended by ";"), and the two flags and the columns with their items of list browsers
// ("TRUE;FALSE;FALSE;Name.60.0.[a,TRUE,0,1]b,FALSE,2,0];": "[" once before a column's items and
// "]" after each). One reader and one writer of each form, for the editors and the exporters.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/TXString.h"

namespace RavidiDorodur::UI {

struct SListBrowserColumnItem {
    bool flag = false;
    int32_t firstValue = 0;   // index of the item's first pull-down, 0 to 6
    int32_t secondValue = 0;  // index of its second pull-down, 0 or 1
    TXString name;
};

struct SListBrowserColumn {
    TXString name;
    int32_t width = 60;
    int32_t kind = 0;  // index of the kind pull-down, 0 to 2
    std::vector<SListBrowserColumnItem> items;
};

struct SListBrowserValues {
    bool firstFlag = false;
    bool secondFlag = false;
    std::vector<SListBrowserColumn> columns;
};

// Choices of a list: split at ";" (adjacent ones give an empty choice, a final empty piece is
// dropped), each decoded.
std::vector<TXString> ParseListText(const TXString& text);
TXString FormatListText(const std::vector<TXString>& choices);

// A column without a name is "column", one without a width 60; a missing kind, flag or value is
// 0 or false. Names are decoded once, after the splitting.
SListBrowserValues ParseListBrowserText(const TXString& text);
TXString FormatListBrowserText(const SListBrowserValues& values);

}  // namespace RavidiDorodur::UI
