// The document's class naming standard: the setup record format "Setup Record_10" names the
// active standard (field "Active Class Std", a column k) and whether objects are classed
// automatically, and the worksheet "ClassNameStds" lists the module's own class names in column 1
// beside each standard's names. These operations map names both ways, make and assign the
// standard's classes, build the class pop-up list, and read the built-in name lists and single
// record or format fields as text.
#pragma once

#include <cstddef>
#include <vector>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace KVFC::KVObjects {

// The built-in text of (list id, index) of lists 12017 to 12020; empty for anything else.
TXString GetStandardsString(short listID, short index);
// The text of a named field of a record (its value) or a record format (its default); empty text
// for another kind or a missing field.
TXString GetRecordFieldText(QNObjectHandle handle, const TXString& fieldName);

// Module name -> the active standard's name. `result` starts as the name; false only when the
// setup record or the worksheet is missing; rows from 1 are searched when k > 1.
bool MapClassNameToStandard(const TXString& name, TXString& result);
// The active standard's name -> module name, searching rows from 2; true only on a match.
bool MapClassNameFromStandard(const TXString& name, TXString& result);
TXString GetStandardClassName(const TXString& name);
TXString GetClassNameFromStandard(const TXString& name);
bool IsAutoClassingEnabled();

// Makes the class of the active standard named `name` when no document object holds the name,
// its attributes from the name's row of the worksheet (pen colour, line weight, pen and fill
// pattern, fill colours, use-at-creation, definition text: the row's last eight cells). The row
// search needs a standard column of at least 1, the attributes a worksheet of eight columns.
void CreateStandardClass(const TXString& name);
// Makes the object's fill, pen and the related flags follow its class.
void SetAttributesByClass(QNObjectHandle object);
// With auto-classing on ("Use Auto-classing" reads "TRUE"), puts the object into the standard's
// class for the name, made when missing. The plain form answers whether the object went into the
// class; the strict form needs a setup record format and a name, and answers whether the name
// could be mapped.
bool AssignStandardClass(QNObjectHandle object, const TXString& name);
bool AssignStandardClassStrict(QNObjectHandle object, const TXString& name);
// The class pop-up: the default class, the entry's standard name, "-", then every class name
// (none empty, none starting "ZRT#") sorted ignoring case. `selected` is the position of the
// selected name's standard name: 0 for the default class, 1 for the entry's, else its place in
// the sorted part (the last match), or -1.
void BuildClassPopupList(const TXString& entryName, const TXString& selectedName, std::vector<TXString>& list,
                         size_t* selected);
// The module's class name of a pop-up choice: the default class for index -1 or the special
// index (a chosen index of 2 then becomes 0).
TXString ResolveClassPopupChoice(size_t* chosen, const TXString& text, size_t specialIndex);

}  // namespace KVFC::KVObjects
