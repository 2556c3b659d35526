// List browser wrappers: creating a list browser and reading and changing its columns, rows,
// cells, selection, column data items, cell attributes and settings. Every row takes the dialog
// id and the list browser's item id first. Row and column numbers are 16-bit in the older
// selectors (913 to 946, 958) and 32-bit in the cell attribute selectors; -1 means none, and a
// missing host answers -1 for counts and new indexes so that callers walk nothing.
#pragma once

#include "sdk/HXCall.h"
#include "sdk/HXDialogs.h"

namespace hx::rows {

// ---- creation, columns and rows ---------------------------------------------------------------
struct CreateListBrowser : Row<912, RetNone, Args<I32, I32, Int16, Int16>> {};
// (dialog, list browser, column, header text, width) -> the column's index
struct InsertListBrowserColumn : Row<913, RetI32<-1>, Args<I32, I32, Int16, TXStringText<>, Int16>> {};
// The count is 16-bit with -1 for a missing host, so a loop such as for (int16_t c = 0; c < count;
// ++c) tests 0 < -1 and runs zero times. Keep the loop index signed: an unsigned int index would
// turn the -1 into a huge bound.
struct GetListBrowserColumnCount : Row<917, RetI16<-1>, Args<I32, I32>> {};
// The width comes back through the int16_t pointer and the bool says whether the host answered.
// Give the variable a value before the call and read it only when the result is true.
struct GetListBrowserColumnWidth : Row<916, RetBool<>, Args<I32, I32, Int16, Out<int16_t*>>> {};
// (dialog, list browser, column, kind)
struct SetListBrowserColumnType : Row<931, RetBool<>, Args<I32, I32, Int16, Int16>> {};
// Reads the kind stored by selector 931 for one 16-bit column. RetI16<> names no fallback, unlike
// the count rows with RetI16<-1>, so don't compare this result with -1 to detect a missing host.
struct GetListBrowserColumnType : Row<932, RetI16<>, Args<I32, I32, Int16>> {};
// Display type pair, selectors 943 and 944, with the same (dialog, list browser, column, value)
// shape as the kind pair. The setter's bool reports success and the getter hands the value back as
// its 16-bit result.
struct SetListBrowserColumnDisplayType : Row<943, RetBool<>, Args<I32, I32, Int16, Int16>> {};
struct GetListBrowserColumnDisplayType : Row<944, RetI16<>, Args<I32, I32, Int16>> {};
// Column attribute pair, selectors 945 and 946, shaped like the display type pair; both the column
// and the value are 16-bit.
struct SetListBrowserColumnAttribute : Row<945, RetBool<>, Args<I32, I32, Int16, Int16>> {};
struct GetListBrowserColumnAttribute : Row<946, RetI16<>, Args<I32, I32, Int16>> {};
// Returns nothing (RetNone), so the caller cannot learn here whether the flag took; read it back
// through selector 941 on the next line when that matters. The flag passes as a single Byte.
struct SetListBrowserColumnFlag : Row<937, RetNone, Args<I32, I32, Int16, Byte>> {};
struct GetListBrowserColumnFlag : Row<941, RetBool<>, Args<I32, I32, Int16>> {};
// Unlike the older column rows, the column travels as 32 bits here. The getter's selector 996 is
// one below this setter's 997, so don't assume setters always carry the lower number.
struct SetListBrowserColumnOwnerDrawnType : Row<997, RetNone, Args<I32, I32, I32, Byte>> {};
// -1 also comes back for a missing host, so treat it as no answer before using the value as a
// kind.
struct GetListBrowserColumnOwnerDrawnType : Row<996, RetI32<-1>, Args<I32, I32, I32>> {};
// (dialog, list browser, column, primary text, second text)
struct SetListBrowserColumnHeaderToolTip
    : Row<1036, RetBool<>, Args<I32, I32, I32, TXStringText<>, TXStringText<>>> {};
// Both texts come back through TXString pointers in the setter's order, primary then second. Pass
// two separate strings so the second answer lands apart from the first.
struct GetListBrowserColumnHeaderToolTip
    : Row<1037, RetBool<>, Args<I32, I32, I32, TXStringText<TXString*>, TXStringText<TXString*>>> {};
// Justification pair, selectors 1038 and 1039, all 32-bit. The setter takes the column and the
// justification value, and the getter writes the value through an int32_t pointer and returns a
// bool.
struct SetListBrowserColumnHeaderJust : Row<1038, RetBool<>, Args<I32, I32, I32, I32>> {};
struct GetListBrowserColumnHeaderJust : Row<1039, RetBool<>, Args<I32, I32, I32, Out<int32_t*>>> {};
// Sets one 32-bit value on a 32-bit column and reports success as a bool; no row in this table
// reads it back.
struct SetListBrowserColumnIntValue : Row<1346, RetBool<>, Args<I32, I32, I32, I32>> {};
// Takes one 32-bit value after the dialog and list browser ids and returns a bool; this table has
// no paired reader for it.
struct SendListBrowserColumnCommand : Row<1116, RetBool<>, Args<I32, I32, I32>> {};
// (dialog, list browser, row, text) -> the new row's index
struct InsertListBrowserItem : Row<918, RetI16<-1>, Args<I32, I32, Int16, TXStringText<>>> {};
// The row is a 16-bit index, so pass one that InsertListBrowserItem returned or one below
// GetListBrowserItemCount. A -1 from either of those means there is no row to delete.
struct DeleteListBrowserItem : Row<919, RetBool<>, Args<I32, I32, Int16>> {};
// Clears the rows in one host call, selector 1090, in place of walking GetListBrowserItemCount and
// deleting one row at a time.
struct DeleteAllListBrowserItems : Row<1090, RetBool<>, Args<I32, I32>> {};
// Because the count is 16-bit, 32767 is the largest count the 16-bit row arguments can address.
// With no host the answer is -1, which must never be used as a row index.
struct GetListBrowserItemCount : Row<920, RetI16<-1>, Args<I32, I32>> {};
// Takes only the dialog and list browser ids and returns a bool.
struct RefreshListBrowser : Row<1050, RetBool<>, Args<I32, I32>> {};

// ---- column data items: a text and three image values, -1 for one not set ---------------------
// The first two image values travel as 16 bits, the third as 32; the reader gets all three as 32.
struct InsertListBrowserColumnDataItem
    : Row<923, RetI16<-1>, Args<I32, I32, Int16, TXStringText<>, Int16, Int16, I32>> {};
// (dialog, list browser, column, data item, out text, three out image values)
struct GetListBrowserColumnDataItemInfo
    : Row<924, RetBool<>,
          Args<I32, I32, Int16, Int16, TXStringText<TXString*>, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
// Counts the data items of one 16-bit column. As with the row count, a -1 from a missing host
// makes a counting loop from 0 run zero times.
struct GetNumListBrowserColumnDataItems : Row<926, RetI16<-1>, Args<I32, I32, Int16>> {};
// Removes one data item, chosen by its 16-bit index within the 16-bit column; the next row clears
// a whole column in one call.
struct RemoveListBrowserColumnDataItem : Row<927, RetBool<>, Args<I32, I32, Int16, Int16>> {};
// Being RetNone, this gives no success flag; GetNumListBrowserColumnDataItems can confirm that the
// column is empty afterwards.
struct RemoveAllListBrowserColumnDataItems : Row<928, RetNone, Args<I32, I32, Int16>> {};
// (dialog, list browser, column, text, out index)
struct FindListBrowserColumnDataItem : Row<929, RetBool<>, Args<I32, I32, Int16, TXStringText<>, Out<int16_t*>>> {};
// Selector 930 has the same arguments as 929: the text to look for and an int16_t out index, with
// a bool result. Read the index only when the result is true.
struct FindListBrowserColumnItem : Row<930, RetBool<>, Args<I32, I32, Int16, TXStringText<>, Out<int16_t*>>> {};

// ---- cells and selection: (dialog, list browser, row, column, ...) ----------------------------
// ... text, image index (-1 for none)
struct SetListBrowserItemInfo : Row<921, RetBool<>, Args<I32, I32, Int16, Int16, TXStringText<>, Int16>> {};
// Reader for selector 921. The text lands in the TXString and the 16-bit image index in the
// int16_t, where -1 stands for no image as in the setter.
struct GetListBrowserItemInfo
    : Row<922, RetBool<>, Args<I32, I32, Int16, Int16, TXStringText<TXString*>, Out<int16_t*>>> {};
// Sets a 16-bit state value on one cell; every argument after the ids is 16-bit, like the other
// older cell rows.
struct SetListBrowserItemState : Row<925, RetBool<>, Args<I32, I32, Int16, Int16, Int16>> {};
// Cell rows from here on take a 32-bit row and column. The last value is a column data item index,
// so a 16-bit index from InsertListBrowserColumnDataItem, say 3, widens to 3 here unchanged.
struct SetListBrowserItemUsingColumnDataItem : Row<1385, RetBool<>, Args<I32, I32, I32, I32, I32>> {};
// Gives back, through an int32_t pointer, the data item index the cell uses; this is the reverse
// of selector 1385.
struct GetListBrowserItemColumnDataItem : Row<1386, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>>> {};
// The format setters differ by value width: 999 takes a 32-bit value and 1000 a single Byte, each
// for one cell.
struct SetListBrowserItemFormatValue : Row<999, RetBool<>, Args<I32, I32, I32, I32, I32>> {};
struct SetListBrowserItemFormatByte : Row<1000, RetBool<>, Args<I32, I32, I32, I32, Byte>> {};
// Colours pass as three 32-bit values red, green, blue; -1, -1, -1 resets a colour.
struct SetListBrowserItemFormatColor : Row<1001, RetBool<>, Args<I32, I32, I32, I32, I32, I32, I32>> {};
// Format getters 1002 and 1003 mirror 999 and 1000. The byte getter writes through a uint8_t
// pointer, so its variable must be a uint8_t, not an int32_t.
struct GetListBrowserItemFormatValue : Row<1002, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>>> {};
struct GetListBrowserItemFormatByte : Row<1003, RetBool<>, Args<I32, I32, I32, I32, Out<uint8_t*>>> {};
// Writes red, green and blue through three int32_t pointers, in the setter's order.
struct GetListBrowserItemFormatColor
    : Row<1004, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
// Integer attribute pair, selectors 1011 and 1012: a 32-bit value is set directly and read back
// through a pointer.
struct SetListBrowserItemIntAttribute : Row<1011, RetBool<>, Args<I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemIntAttribute : Row<1012, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>>> {};
// Four parallel cell colours; which is which is the host's.
struct SetListBrowserItemColorOne : Row<1013, RetBool<>, Args<I32, I32, I32, I32, I32, I32, I32>> {};
// Each colour getter writes red, green and blue through three int32_t pointers. The selectors pair
// up as setter then getter, from 1013/1014 through 1019/1020.
struct GetListBrowserItemColorOne
    : Row<1014, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
// The second colour takes the same arguments as the first and only the selector differs. A call
// that swaps One and Two therefore compiles without complaint.
struct SetListBrowserItemColorTwo : Row<1015, RetBool<>, Args<I32, I32, I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemColorTwo
    : Row<1016, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
struct SetListBrowserItemColorThree : Row<1017, RetBool<>, Args<I32, I32, I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemColorThree
    : Row<1018, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
struct SetListBrowserItemColorFour : Row<1019, RetBool<>, Args<I32, I32, I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemColorFour
    : Row<1020, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
// Pattern index pair, 1021 and 1022, with a single 32-bit value per cell.
struct SetListBrowserItemPatternIndex : Row<1021, RetBool<>, Args<I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemPatternIndex : Row<1022, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>>> {};
// Two 32-bit values follow the row and column. The getter writes both back through two int32_t
// pointers in the same order.
struct SetListBrowserItemGradientOrImageRefNumber : Row<1023, RetBool<>, Args<I32, I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemGradientOrImageRefNumber
    : Row<1024, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>>> {};
// Three 32-bit image indexes per cell. These rows share their shape with the colour rows, so the
// compiler will not catch colour parts passed here by mistake.
struct SetListBrowserItemMultImageIndexes : Row<1052, RetBool<>, Args<I32, I32, I32, I32, I32, I32, I32>> {};
struct GetListBrowserItemMultImageIndexes
    : Row<1053, RetBool<>, Args<I32, I32, I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};
// (dialog, list browser, first row, last row, selected); one row when first equals last
struct SetListBrowserSelection : Row<958, RetBool<>, Args<I32, I32, Int16, Int16, Byte>> {};
// Asks about one 16-bit row and answers with a bool; to test every row, walk from 0 while below
// GetListBrowserItemCount.
struct IsListBrowserItemSelected : Row<940, RetBool<>, Args<I32, I32, Int16>> {};
// (dialog, list browser, out event kind, out row, out column)
struct GetListBrowserEventInfo
    : Row<1115, RetBool<>, Args<I32, I32, Out<int32_t*>, Out<int32_t*>, Out<int32_t*>>> {};

// ---- settings ---------------------------------------------------------------------------------
struct SetListBrowserFlagOne : Row<934, RetNone, Args<I32, I32, Byte>> {};
// Reads the setting written by selector 934. That setter returns nothing, so this reader is the
// way to check that it took.
struct GetListBrowserFlagOne : Row<935, RetBool<>, Args<I32, I32>> {};
// Setters 1075, 1093 and 1266 each take a Byte and return a bool; none of them has a reader in
// this table.
struct SetListBrowserFlagTwo : Row<1075, RetBool<>, Args<I32, I32, Byte>> {};
struct SetListBrowserFlagThree : Row<1093, RetBool<>, Args<I32, I32, Byte>> {};
struct SetListBrowserFlagFour : Row<1266, RetBool<>, Args<I32, I32, Byte>> {};
// (dialog, list browser, first, last, enabled)
struct EnableListBrowserDropOnIndices : Row<1203, RetBool<>, Args<I32, I32, I32, I32, Byte>> {};
// (dialog, list browser, column, flag)
struct SetListBrowserItemFlag : Row<942, RetNone, Args<I32, I32, Int16, Byte>> {};
// Though named for items, this row takes a 16-bit column, as its setter 942 does. The
// ColumnFlagTwo names at the end of the file refer to this pair.
struct GetListBrowserItemFlag : Row<936, RetBool<>, Args<I32, I32, Int16>> {};
// Takes one 32-bit value after the ids, not a 16-bit column, and returns a bool.
struct TestListBrowserItemFlag : Row<1051, RetBool<>, Args<I32, I32, I32>> {};
// Three 16-bit arguments and a 16-bit answer that is -1 with no host; check for -1 before using
// the answer as an index.
struct QueryListBrowser : Row<933, RetI16<-1>, Args<I32, I32, Int16, Int16, Int16>> {};
// Takes the same three 16-bit arguments as selector 933 but returns a bool instead of a value.
struct SendListBrowserRequest : Row<915, RetBool<>, Args<I32, I32, Int16, Int16, Int16>> {};
// This row and selector 1092 below take only the ids and return a 32-bit value that is -1 with no
// host.
struct GetListBrowserValue : Row<998, RetI32<-1>, Args<I32, I32>> {};
struct GetListBrowserIntState : Row<1092, RetI32<-1>, Args<I32, I32>> {};
// Takes only the ids and returns a bool.
struct QueryListBrowserState : Row<1054, RetBool<>, Args<I32, I32>> {};

using ListBrowserRows = RowList<
    // creation, columns and rows
    CreateListBrowser, InsertListBrowserColumn, GetListBrowserColumnCount, GetListBrowserColumnWidth,
    SetListBrowserColumnType, GetListBrowserColumnType, SetListBrowserColumnDisplayType,
    GetListBrowserColumnDisplayType, SetListBrowserColumnAttribute, GetListBrowserColumnAttribute,
    SetListBrowserColumnFlag, GetListBrowserColumnFlag, SetListBrowserColumnOwnerDrawnType,
    GetListBrowserColumnOwnerDrawnType, SetListBrowserColumnHeaderToolTip, GetListBrowserColumnHeaderToolTip,
    SetListBrowserColumnHeaderJust, GetListBrowserColumnHeaderJust, SetListBrowserColumnIntValue,
    SendListBrowserColumnCommand, InsertListBrowserItem, DeleteListBrowserItem, DeleteAllListBrowserItems,
    GetListBrowserItemCount, RefreshListBrowser,
    // column data items
    InsertListBrowserColumnDataItem, GetListBrowserColumnDataItemInfo, GetNumListBrowserColumnDataItems,
    RemoveListBrowserColumnDataItem, RemoveAllListBrowserColumnDataItems, FindListBrowserColumnDataItem,
    FindListBrowserColumnItem,
    // cells and selection
    SetListBrowserItemInfo, GetListBrowserItemInfo, SetListBrowserItemState, SetListBrowserItemUsingColumnDataItem,
    GetListBrowserItemColumnDataItem, SetListBrowserItemFormatValue, SetListBrowserItemFormatByte,
    SetListBrowserItemFormatColor, GetListBrowserItemFormatValue, GetListBrowserItemFormatByte,
    GetListBrowserItemFormatColor, SetListBrowserItemIntAttribute, GetListBrowserItemIntAttribute,
    SetListBrowserItemColorOne, GetListBrowserItemColorOne, SetListBrowserItemColorTwo, GetListBrowserItemColorTwo,
    SetListBrowserItemColorThree, GetListBrowserItemColorThree, SetListBrowserItemColorFour,
    GetListBrowserItemColorFour, SetListBrowserItemPatternIndex, GetListBrowserItemPatternIndex,
    SetListBrowserItemGradientOrImageRefNumber, GetListBrowserItemGradientOrImageRefNumber,
    SetListBrowserItemMultImageIndexes, GetListBrowserItemMultImageIndexes, SetListBrowserSelection,
    IsListBrowserItemSelected, GetListBrowserEventInfo,
    // settings
    SetListBrowserFlagOne, GetListBrowserFlagOne, SetListBrowserFlagTwo, SetListBrowserFlagThree,
    SetListBrowserFlagFour, EnableListBrowserDropOnIndices, SetListBrowserItemFlag, GetListBrowserItemFlag,
    TestListBrowserItemFlag, QueryListBrowser, SendListBrowserRequest, GetListBrowserValue, GetListBrowserIntState,
    QueryListBrowserState>;
}  // namespace hx::rows

// Creation, columns and rows
inline constexpr hx::Wrapper<hx::rows::CreateListBrowser> HX_CreateListBrowser{};
// Each HX_ name is an empty constexpr hx::Wrapper object typed by its row, so its call forms come
// from that row's Args and Ret. Editing a row above changes every call made through its name.
inline constexpr hx::Wrapper<hx::rows::InsertListBrowserColumn> HX_InsertListBrowserColumn{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnCount> HX_GetListBrowserColumnCount{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnWidth> HX_GetListBrowserColumnWidth{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnType> HX_SetListBrowserColumnType{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnType> HX_GetListBrowserColumnType{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnDisplayType> HX_SetListBrowserColumnDisplayType{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnDisplayType> HX_GetListBrowserColumnDisplayType{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnAttribute> HX_SetListBrowserColumnAttribute{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnAttribute> HX_GetListBrowserColumnAttribute{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnFlag> HX_SetListBrowserColumnFlag{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnFlag> HX_GetListBrowserColumnFlag{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnOwnerDrawnType> HX_SetListBrowserColumnOwnerDrawnType{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnOwnerDrawnType> HX_GetListBrowserColumnOwnerDrawnType{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnHeaderToolTip> HX_SetListBrowserColumnHeaderToolTip{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnHeaderToolTip> HX_GetListBrowserColumnHeaderToolTip{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnHeaderJust> HX_SetListBrowserColumnHeaderJust{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnHeaderJust> HX_GetListBrowserColumnHeaderJust{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserColumnIntValue> HX_SetListBrowserColumnIntValue{};
inline constexpr hx::Wrapper<hx::rows::SendListBrowserColumnCommand> HX_SendListBrowserColumnCommand{};
// Returns the 16-bit index of the new row, or -1 with no host; keep the index to address the row's
// cells later.
inline constexpr hx::Wrapper<hx::rows::InsertListBrowserItem> HX_InsertListBrowserItem{};
inline constexpr hx::Wrapper<hx::rows::DeleteListBrowserItem> HX_DeleteListBrowserItem{};
inline constexpr hx::Wrapper<hx::rows::DeleteAllListBrowserItems> HX_DeleteAllListBrowserItems{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemCount> HX_GetListBrowserItemCount{};
inline constexpr hx::Wrapper<hx::rows::RefreshListBrowser> HX_RefreshListBrowser{};

// Column data items
inline constexpr hx::Wrapper<hx::rows::InsertListBrowserColumnDataItem> HX_InsertListBrowserColumnDataItem{};
// Takes a TXString pointer and three int32_t pointers for the outputs, even though the first two
// image values went in as 16 bits.
inline constexpr hx::Wrapper<hx::rows::GetListBrowserColumnDataItemInfo> HX_GetListBrowserColumnDataItemInfo{};
inline constexpr hx::Wrapper<hx::rows::GetNumListBrowserColumnDataItems> HX_GetNumListBrowserColumnDataItems{};
inline constexpr hx::Wrapper<hx::rows::RemoveListBrowserColumnDataItem> HX_RemoveListBrowserColumnDataItem{};
inline constexpr hx::Wrapper<hx::rows::RemoveAllListBrowserColumnDataItems> HX_RemoveAllListBrowserColumnDataItems{};
inline constexpr hx::Wrapper<hx::rows::FindListBrowserColumnDataItem> HX_FindListBrowserColumnDataItem{};
inline constexpr hx::Wrapper<hx::rows::FindListBrowserColumnItem> HX_FindListBrowserColumnItem{};

// Cells and selection
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemInfo> HX_SetListBrowserItemInfo{};
// Pass a TXString pointer and an int16_t pointer; the wrapper takes the same argument order as the
// row's Args.
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemInfo> HX_GetListBrowserItemInfo{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemState> HX_SetListBrowserItemState{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemUsingColumnDataItem> HX_SetListBrowserItemUsingColumnDataItem{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemColumnDataItem> HX_GetListBrowserItemColumnDataItem{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemFormatValue> HX_SetListBrowserItemFormatValue{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemFormatByte> HX_SetListBrowserItemFormatByte{};
// Takes seven values: the two ids, the row, the column and the three colour parts.
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemFormatColor> HX_SetListBrowserItemFormatColor{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemFormatValue> HX_GetListBrowserItemFormatValue{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemFormatByte> HX_GetListBrowserItemFormatByte{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemFormatColor> HX_GetListBrowserItemFormatColor{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemIntAttribute> HX_SetListBrowserItemIntAttribute{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemIntAttribute> HX_GetListBrowserItemIntAttribute{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemColorOne> HX_SetListBrowserItemColorOne{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemColorOne> HX_GetListBrowserItemColorOne{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemColorTwo> HX_SetListBrowserItemColorTwo{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemColorTwo> HX_GetListBrowserItemColorTwo{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemColorThree> HX_SetListBrowserItemColorThree{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemColorThree> HX_GetListBrowserItemColorThree{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemColorFour> HX_SetListBrowserItemColorFour{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemColorFour> HX_GetListBrowserItemColorFour{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemPatternIndex> HX_SetListBrowserItemPatternIndex{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemPatternIndex> HX_GetListBrowserItemPatternIndex{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemGradientOrImageRefNumber>
    HX_SetListBrowserItemGradientOrImageRefNumber{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemGradientOrImageRefNumber>
    HX_GetListBrowserItemGradientOrImageRefNumber{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemMultImageIndexes> HX_SetListBrowserItemMultImageIndexes{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemMultImageIndexes> HX_GetListBrowserItemMultImageIndexes{};
// Pass the same row as first and last to change a single row.
inline constexpr hx::Wrapper<hx::rows::SetListBrowserSelection> HX_SetListBrowserSelection{};
inline constexpr hx::Wrapper<hx::rows::IsListBrowserItemSelected> HX_IsListBrowserItemSelected{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserEventInfo> HX_GetListBrowserEventInfo{};

// Settings
inline constexpr hx::Wrapper<hx::rows::SetListBrowserFlagOne> HX_SetListBrowserFlagOne{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserFlagOne> HX_GetListBrowserFlagOne{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserFlagTwo> HX_SetListBrowserFlagTwo{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserFlagThree> HX_SetListBrowserFlagThree{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserFlagFour> HX_SetListBrowserFlagFour{};
inline constexpr hx::Wrapper<hx::rows::EnableListBrowserDropOnIndices> HX_EnableListBrowserDropOnIndices{};
inline constexpr hx::Wrapper<hx::rows::SetListBrowserItemFlag> HX_SetListBrowserItemFlag{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserItemFlag> HX_GetListBrowserItemFlag{};
inline constexpr hx::Wrapper<hx::rows::TestListBrowserItemFlag> HX_TestListBrowserItemFlag{};
// The answer is 16-bit and -1 with no host.
inline constexpr hx::Wrapper<hx::rows::QueryListBrowser> HX_QueryListBrowser{};
inline constexpr hx::Wrapper<hx::rows::SendListBrowserRequest> HX_SendListBrowserRequest{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserValue> HX_GetListBrowserValue{};
inline constexpr hx::Wrapper<hx::rows::GetListBrowserIntState> HX_GetListBrowserIntState{};
inline constexpr hx::Wrapper<hx::rows::QueryListBrowserState> HX_QueryListBrowserState{};

// The names the list browser control uses for rows of this table and of the dialog group's
// table: each refers to the same row, so it keeps that row's forms.
inline constexpr auto& HX_GetListBrowserColumnFlagTwo = HX_GetListBrowserItemFlag;  // 936
// The setter alias shares its row's RetNone, so calls through it give no success flag either.
inline constexpr auto& HX_SetListBrowserColumnFlagTwo = HX_SetListBrowserItemFlag;  // 942
// Refers to HX_Selector914 from HXDialogs.h, so its arguments and result are whatever that row
// declares there, not anything set in this file.
inline constexpr auto& HX_SendListBrowserColumnIndex = HX_Selector914;
// Seven has both a reader, 938, and a setter, 939, in the dialog group's table, while Five and Six
// below have only setters.
inline constexpr auto& HX_GetListBrowserFlagSeven = HX_Selector938;
inline constexpr auto& HX_SetListBrowserFlagSeven = HX_Selector939;
// Six and Five carry selectors 1091 and 1094, and their forms come from the dialog group's rows.
inline constexpr auto& HX_SetListBrowserFlagSix = HX_Selector1091;
inline constexpr auto& HX_SetListBrowserFlagFive = HX_Selector1094;
