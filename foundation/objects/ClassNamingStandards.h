// The document's class naming standard: the setup record format "Setup Record_10" names the
// active standard (field "Active Class Std", a column k) and whether objects are classed
// automatically, and the worksheet "ClassNameStds" lists the module's own class names in column 1
// beside each standard's names. These operations map names both ways and read the built-in
// name lists and single record or format fields as text.
#pragma once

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

}  // namespace KVFC::KVObjects
