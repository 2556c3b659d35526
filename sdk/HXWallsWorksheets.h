// Wall, worksheet and remaining wrappers: the breaks of walls (add, delete, enumerate), wall
// heights and thickness, worksheet cells, and the last stretch of the host's numbered services,
// which the module carries without calling them.
#pragma once

#include "sdk/HXCall.h"

// The host calls this once for every break of a wall during selector 191, passing a value the
// module does not read, the break's index, its offset along the wall, its kind (1 to 4), the
// kind's data, another value the module does not read, and the context the module handed over.
using HXWallBreakCallback = uint8_t (*)(uint64_t, int32_t index, double offset, int32_t kind, void* data, uint64_t,
                                        void* context);

// A worksheet cell as the host reads it: the row, then the column.
struct HXWorksheetCell {
    // Comes first, so brace initialisation such as {3, 2} names row 3, column 2.
    int16_t row;
    // Is a 16-bit integer like the row, as are the counts that 717 writes.
    int16_t column;
};
// The two 16-bit fields leave no padding, so the host reads exactly four bytes: the row, then the
// column.
static_assert(sizeof(HXWorksheetCell) == 4);

using HXRecord10 = hx::OpaqueRecord<10>;

namespace hx::rows {
// (wall, callback, context, + callback pointer)
struct ForEachWallBreak
    : Row<191, RetNone, Args<Handle, Pass<HXWallBreakCallback>, Ptr<void>>, Append<AppendCallback>> {};
// (wall, offset, kind 1 to 4, data of the kind) -> the new break's index, -1 for none
struct AddWallBreak : Row<193, RetI32<-1>, Args<Handle, ByAddress<double>, Int16, Ptr<void>>> {};
// Takes the break index as an Int16. AddWallBreak answers it as a 32-bit value and the callback
// passes it as int32_t, so an index from either must fit in 16 bits before it comes here.
struct DeleteWallBreak : Row<192, RetNone, Args<Handle, Int16>> {};
// Hands the offset over by address, as 193 does, and answers a bool.
struct GetWallBreakAtOffset : Row<196, RetBool<>, Args<Handle, ByAddress<double>>> {};
// Writes four doubles through separate out pointers, in the same order that 296 takes them.
struct GetWallHeights : Row<295, RetNone, Args<Handle, Out<double*>, Out<double*>, Out<double*>, Out<double*>>> {};
// The four values that 295 reads, each a double handed over by address.
struct SetWallHeights
    : Row<296, RetBool<>, Args<Handle, ByAddress<double>, ByAddress<double>, ByAddress<double>, ByAddress<double>>> {};
// Writes the thickness as one double and answers nothing.
struct GetWallThickness : Row<573, RetNone, Args<Handle, Out<double*>>> {};
// Passes its one value as an 8-byte integer by value.
struct SetWallOption : Row<826, RetNone, Args<Handle, U64>> {};
// Takes only the wall handle.
struct SendWallRequest : Row<828, RetNone, Args<Handle>> {};

// (worksheet, out rows, out columns)
struct GetWorksheetRowColumnCount : Row<717, RetNone, Args<Handle, Out<int16_t*>, Out<int16_t*>>> {};
// Passes the cell through a const pointer, so a caller's HXWorksheetCell is only read. The text
// comes back in a TXString handed over through TXStringText.
struct GetWorksheetCellString
    : Row<722, RetNone, Args<Handle, Ptr<const HXWorksheetCell>, TXStringText<TXString*>>> {};
// Takes the same cell form as 722 but writes a double instead of text.
struct GetWorksheetCellValue : Row<723, RetNone, Args<Handle, Ptr<const HXWorksheetCell>, Out<double*>>> {};

// Rows with no caller in the module. "by address" values of unstated type are 8-byte integers.
struct Selector47 : Row<47, RetValue, Args<U64, Int16, Int16>> {};
// Takes one U64 and answers a bool.
struct Selector52 : Row<52, RetBool<>, Args<U64>> {};
struct Selector56 : Row<56, RetValue, Args<U64, U64>> {};
// Hands a double over by address between two Int16 values.
struct Selector194 : Row<194, RetNone, Args<U64, Int16, ByAddress<double>, Int16, U64>> {};
struct Selector227 : Row<227, RetNone, Args<U64>> {};
struct Selector331 : Row<331, RetNone, Args<U64>> {};
struct Selector332 : Row<332, RetNone, Args<U64>> {};
// Has an empty Args list, so it takes no argument at all. 718 is the same. Row 444 also takes
// nothing but answers RetI32<-1>.
struct Selector333 : Row<333, RetValue, Args<>> {};
// Starts with an I32 rather than the U64 that most rows here begin with, as do 439 to 442 and 450.
struct Selector385 : Row<385, RetValue, Args<I32, Int16, Byte>> {};
struct Selector386 : Row<386, RetNone, Args<U64>> {};
struct Selector438 : Row<438, RetBool<>, Args<U64, I32, Int16>> {};
struct Selector439 : Row<439, RetNone, Args<I32, Int16>> {};
struct Selector440 : Row<440, RetValue, Args<I32, Byte>> {};
struct Selector441 : Row<441, RetValue, Args<I32, Int16, U64, Byte>> {};
struct Selector442 : Row<442, RetNone, Args<I32, Int16, U64, Byte>> {};
// Answers RetI32<-1>, the return form that AddWallBreak's comment gives -1 for none. 444, 448, 451
// and 1201 share it.
struct Selector443 : Row<443, RetI32<-1>, Args<Int16>> {};
// Takes no argument and answers RetI32<-1>.
struct Selector444 : Row<444, RetI32<-1>, Args<>> {};
struct Selector445 : Row<445, RetNone, Args<Int16>> {};
struct Selector446 : Row<446, RetNone, Args<U64>> {};
struct Selector447 : Row<447, RetNone, Args<U64>> {};
// Takes two bytes after the first U64, and 451 takes one. Both answer RetI32<-1>.
struct Selector448 : Row<448, RetI32<-1>, Args<U64, Byte, Byte>> {};
struct Selector450 : Row<450, RetNone, Args<I32, Int16, U64, Byte>> {};
struct Selector451 : Row<451, RetI32<-1>, Args<U64, Byte>> {};
// Opens a long run of rows from 712 to 757, most of which start with a U64.
struct Selector712 : Row<712, RetValue, Args<U64>> {};
struct Selector713 : Row<713, RetNone, Args<U64, Byte>> {};
struct Selector714 : Row<714, RetBool<>, Args<U64>> {};
struct Selector715 : Row<715, RetNone, Args<U64, U64>> {};
struct Selector716 : Row<716, RetNone, Args<U64, U64>> {};
// Takes no argument and answers RetValue.
struct Selector718 : Row<718, RetValue, Args<>> {};
struct Selector719 : Row<719, RetNone, Args<U64>> {};
struct Selector720 : Row<720, RetBool<>, Args<U64, U64>> {};
struct Selector721 : Row<721, RetBool<>, Args<U64, U64>> {};
struct Selector724 : Row<724, RetNone, Args<U64, U64, U64>> {};
struct Selector725 : Row<725, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector726 : Row<726, RetNone, Args<U64, U64, U64>> {};
struct Selector727 : Row<727, RetNone, Args<U64, U64, U64, Int16>> {};
struct Selector728 : Row<728, RetNone, Args<U64, U64, U64, U64, U64, U64>> {};
struct Selector729 : Row<729, RetNone, Args<U64, U64, U64, Int16, Int16, U64, U64>> {};
struct Selector730 : Row<730, RetValue, Args<U64>> {};
struct Selector731 : Row<731, RetNone, Args<U64, Int16, U64>> {};
struct Selector732 : Row<732, RetNone, Args<U64, Int16, U64>> {};
struct Selector733 : Row<733, RetNone, Args<U64, Int16, Int16, Int16>> {};
struct Selector734 : Row<734, RetNone, Args<U64, Int16, U64, U64, U64, U64, U64, U64>> {};
// Takes seven Int16 values after the first U64.
struct Selector735 : Row<735, RetNone, Args<U64, Int16, Int16, Int16, Int16, Int16, Int16, Int16>> {};
struct Selector736 : Row<736, RetNone, Args<U64, U64, U64, U64, U64>> {};
struct Selector737 : Row<737, RetNone, Args<U64, U64, U64, Int16, Int16, Int16>> {};
struct Selector738 : Row<738, RetNone, Args<U64, U64, U64, U64, U64, U64>> {};
// Ends in five bytes, and 1111 in seven.
struct Selector739 : Row<739, RetNone, Args<U64, U64, U64, Byte, Byte, Byte, Byte, Byte>> {};
struct Selector740 : Row<740, RetNone, Args<U64, Int16, Int16>> {};
struct Selector741 : Row<741, RetNone, Args<U64, Int16, Int16>> {};
struct Selector742 : Row<742, RetNone, Args<U64, Int16, Int16>> {};
// Opens four rows, 740 to 743, that share one shape: a U64, two Int16 values and no answer.
struct Selector743 : Row<743, RetNone, Args<U64, Int16, Int16>> {};
struct Selector744 : Row<744, RetNone, Args<U64, U64, U64, U64, U64, U64>> {};
struct Selector745 : Row<745, RetNone, Args<U64, U64, U64, Int16, U64, Int16>> {};
struct Selector746 : Row<746, RetNone, Args<U64, U64>> {};
struct Selector747 : Row<747, RetBool<>, Args<U64, U64>> {};
struct Selector748 : Row<748, RetBool<>, Args<U64, U64, U64>> {};
struct Selector749 : Row<749, RetBool<>, Args<U64, Int16>> {};
struct Selector750 : Row<750, RetBool<>, Args<U64, U64, Int16>> {};
struct Selector751 : Row<751, RetNone, Args<U64, Int16, U64>> {};
struct Selector752 : Row<752, RetBool<>, Args<U64, U64, Int16>> {};
struct Selector753 : Row<753, RetBool<>, Args<U64, U64, Int16>> {};
struct Selector754 : Row<754, RetNone, Args<U64, U64, Int16, U64>> {};
struct Selector755 : Row<755, RetNone, Args<U64, U64, Int16, U64>> {};
// Takes a lone Int16 and answers nothing.
struct Selector756 : Row<756, RetNone, Args<Int16>> {};
struct Selector757 : Row<757, RetNone, Args<U64, U64, U64>> {};
struct Selector824 : Row<824, RetNone, Args<U64, Int16, U64>> {};
struct Selector825 : Row<825, RetNone, Args<U64, U64, Int16>> {};
// Is the widest bool row in this run, with two bytes after an Int16.
struct Selector827 : Row<827, RetBool<>, Args<U64, U64, U64, U64, Int16, Byte, Byte>> {};
// Opens the rows 1098 to 1111, most taking two or three U64 values.
struct Selector1098 : Row<1098, RetNone, Args<U64, Int16, Int16, Int16, Byte, Byte>> {};
struct Selector1099 : Row<1099, RetNone, Args<U64, Int16, U64>> {};
struct Selector1100 : Row<1100, RetNone, Args<U64, Int16, Int16>> {};
struct Selector1101 : Row<1101, RetNone, Args<U64, U64, U64, Int16>> {};
struct Selector1102 : Row<1102, RetNone, Args<U64, U64, U64>> {};
struct Selector1103 : Row<1103, RetNone, Args<U64, U64, U64, Byte>> {};
struct Selector1104 : Row<1104, RetNone, Args<U64, U64, U64>> {};
struct Selector1105 : Row<1105, RetNone, Args<U64, U64, U64, Int16>> {};
struct Selector1106 : Row<1106, RetNone, Args<U64, U64, U64>> {};
struct Selector1107 : Row<1107, RetNone, Args<U64, U64, U64, Int16>> {};
struct Selector1108 : Row<1108, RetNone, Args<U64, U64, U64>> {};
// Takes four Int16 values after three U64 values.
struct Selector1109 : Row<1109, RetNone, Args<U64, U64, U64, Int16, Int16, Int16, Int16>> {};
struct Selector1110 : Row<1110, RetNone, Args<U64, U64, U64, U64, U64, U64>> {};
struct Selector1111 : Row<1111, RetNone, Args<U64, U64, U64, Byte, Byte, Byte, Byte, Byte, Byte, Byte>> {};
// Hands over one double and one 8-byte integer by address after an I32.
struct Selector1119 : Row<1119, RetBool<>, Args<U64, I32, ByAddress<double>, ByAddress<uint64_t>>> {};
// Starts with two I32 values and answers RetI32<-1>.
struct Selector1201 : Row<1201, RetI32<-1>, Args<I32, I32, U64, I32>> {};
struct Selector1270 : Row<1270, RetBool<>, Args<U64, U64, U64>> {};
struct Selector1271 : Row<1271, RetBool<>, Args<U64, U64, U64>> {};
struct Selector1272 : Row<1272, RetBool<>, Args<U64, U64, U64, U64>> {};
// Opens seven rows, 1273 to 1279, that share one shape exactly. Only the selector number tells
// them apart.
struct Selector1273 : Row<1273, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
struct Selector1274 : Row<1274, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
struct Selector1275 : Row<1275, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
struct Selector1276 : Row<1276, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
struct Selector1277 : Row<1277, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
struct Selector1278 : Row<1278, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
struct Selector1279 : Row<1279, RetNone, Args<U64, U64, U64, Byte, Byte, Int16>> {};
// Passes six 10-byte opaque records by value after three U64 values.
struct Selector1280 : Row<1280, RetNone,
                             Args<U64, U64, U64, Record<HXRecord10>, Record<HXRecord10>, Record<HXRecord10>,
                                  Record<HXRecord10>, Record<HXRecord10>, Record<HXRecord10>>> {};
struct Selector1281 : Row<1281, RetNone, Args<U64, U64, U64, U64, U64, U64>> {};
struct Selector1303 : Row<1303, RetBool<>, Args<U64>> {};
struct Selector1304 : Row<1304, RetBool<>, Args<U64, Byte>> {};
// Answers a double from a single U64.
struct Selector1305 : Row<1305, RetDouble<>, Args<U64>> {};
// Hands one double over by address and answers a bool.
struct Selector1306 : Row<1306, RetBool<>, Args<U64, ByAddress<double>>> {};
struct Selector1307 : Row<1307, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector1308 : Row<1308, RetBool<>, Args<U64, U64, U64, U64>> {};
struct Selector1309 : Row<1309, RetNone, Args<U64, U64, U64, U64, U64>> {};
// Hands two doubles and two 8-byte integers over by address.
struct Selector1310 : Row<1310, RetBool<>,
                             Args<U64, ByAddress<double>, ByAddress<double>, ByAddress<uint64_t>,
                                  ByAddress<uint64_t>>> {};
// Starts with a U64. The rows after it, 1321 to 1334, all start with an I32.
struct Selector1320 : Row<1320, RetBool<>, Args<U64, I32, U64>> {};
// Takes just two I32 values and answers a bool.
struct Selector1321 : Row<1321, RetBool<>, Args<I32, I32>> {};
struct Selector1322 : Row<1322, RetBool<>, Args<I32, U64>> {};
// Is the widest of the I32-first rows, with a byte and an I32 among U64 values.
struct Selector1323 : Row<1323, RetBool<>, Args<I32, U64, U64, Byte, I32, U64>> {};
struct Selector1324 : Row<1324, RetBool<>, Args<I32, U64, U64>> {};
struct Selector1325 : Row<1325, RetBool<>, Args<I32, U64, U64>> {};
struct Selector1326 : Row<1326, RetBool<>, Args<I32, U64>> {};
struct Selector1327 : Row<1327, RetBool<>, Args<I32, U64, Byte, I32>> {};
struct Selector1328 : Row<1328, RetBool<>, Args<I32, U64, U64, I32>> {};
struct Selector1329 : Row<1329, RetBool<>, Args<I32, U64, U64, I32>> {};
struct Selector1330 : Row<1330, RetBool<>, Args<I32, U64, U64, U64>> {};
struct Selector1331 : Row<1331, RetBool<>, Args<I32, U64>> {};
struct Selector1332 : Row<1332, RetBool<>, Args<I32, U64, U64>> {};
// Takes an Int16 as its last value after the I32 and U64.
struct Selector1333 : Row<1333, RetBool<>, Args<I32, U64, Int16>> {};
struct Selector1334 : Row<1334, RetBool<>, Args<I32, U64, U64>> {};
// Is the last row in WallWorksheetRows.
struct Selector1373 : Row<1373, RetNone, Args<U64, U64, Int16, U64>> {};

using WallWorksheetRows = RowList<ForEachWallBreak, AddWallBreak, DeleteWallBreak, GetWallBreakAtOffset,
                                  GetWallHeights, SetWallHeights, GetWallThickness, SetWallOption, SendWallRequest,
                                  GetWorksheetRowColumnCount, GetWorksheetCellString, GetWorksheetCellValue,
                                  Selector47, Selector52, Selector56, Selector194, Selector227, Selector331,
                                  Selector332, Selector333, Selector385, Selector386, Selector438, Selector439,
                                  Selector440, Selector441, Selector442, Selector443, Selector444, Selector445,
                                  Selector446, Selector447, Selector448, Selector450, Selector451, Selector712,
                                  Selector713, Selector714, Selector715, Selector716, Selector718, Selector719,
                                  Selector720, Selector721, Selector724, Selector725, Selector726, Selector727,
                                  Selector728, Selector729, Selector730, Selector731, Selector732, Selector733,
                                  Selector734, Selector735, Selector736, Selector737, Selector738, Selector739,
                                  Selector740, Selector741, Selector742, Selector743, Selector744, Selector745,
                                  Selector746, Selector747, Selector748, Selector749, Selector750, Selector751,
                                  Selector752, Selector753, Selector754, Selector755, Selector756, Selector757,
                                  Selector824, Selector825, Selector827, Selector1098, Selector1099, Selector1100,
                                  Selector1101, Selector1102, Selector1103, Selector1104, Selector1105, Selector1106,
                                  Selector1107, Selector1108, Selector1109, Selector1110, Selector1111, Selector1119,
                                  Selector1201, Selector1270, Selector1271, Selector1272, Selector1273, Selector1274,
                                  Selector1275, Selector1276, Selector1277, Selector1278, Selector1279, Selector1280,
                                  Selector1281, Selector1303, Selector1304, Selector1305, Selector1306, Selector1307,
                                  Selector1308, Selector1309, Selector1310, Selector1320, Selector1321, Selector1322,
                                  Selector1323, Selector1324, Selector1325, Selector1326, Selector1327, Selector1328,
                                  Selector1329, Selector1330, Selector1331, Selector1332, Selector1333, Selector1334,
                                  Selector1373>;
}  // namespace hx::rows

// One constexpr wrapper per row follows, in the same order as WallWorksheetRows, the named wall
// and worksheet rows first.
inline constexpr hx::Wrapper<hx::rows::ForEachWallBreak> HX_ForEachWallBreak{};
inline constexpr hx::Wrapper<hx::rows::AddWallBreak> HX_AddWallBreak{};
inline constexpr hx::Wrapper<hx::rows::DeleteWallBreak> HX_DeleteWallBreak{};
inline constexpr hx::Wrapper<hx::rows::GetWallBreakAtOffset> HX_GetWallBreakAtOffset{};
inline constexpr hx::Wrapper<hx::rows::GetWallHeights> HX_GetWallHeights{};
inline constexpr hx::Wrapper<hx::rows::SetWallHeights> HX_SetWallHeights{};
inline constexpr hx::Wrapper<hx::rows::GetWallThickness> HX_GetWallThickness{};
inline constexpr hx::Wrapper<hx::rows::SetWallOption> HX_SetWallOption{};
inline constexpr hx::Wrapper<hx::rows::SendWallRequest> HX_SendWallRequest{};
// The three worksheet wrappers follow; 722 and 723 both take an HXWorksheetCell by const pointer.
inline constexpr hx::Wrapper<hx::rows::GetWorksheetRowColumnCount> HX_GetWorksheetRowColumnCount{};
inline constexpr hx::Wrapper<hx::rows::GetWorksheetCellString> HX_GetWorksheetCellString{};
inline constexpr hx::Wrapper<hx::rows::GetWorksheetCellValue> HX_GetWorksheetCellValue{};
// From here the wrappers serve the rows without a caller, in ascending selector order.
inline constexpr hx::Wrapper<hx::rows::Selector47> HX_Selector47{};
inline constexpr hx::Wrapper<hx::rows::Selector52> HX_Selector52{};
inline constexpr hx::Wrapper<hx::rows::Selector56> HX_Selector56{};
inline constexpr hx::Wrapper<hx::rows::Selector194> HX_Selector194{};
inline constexpr hx::Wrapper<hx::rows::Selector227> HX_Selector227{};
inline constexpr hx::Wrapper<hx::rows::Selector331> HX_Selector331{};
inline constexpr hx::Wrapper<hx::rows::Selector332> HX_Selector332{};
inline constexpr hx::Wrapper<hx::rows::Selector333> HX_Selector333{};
inline constexpr hx::Wrapper<hx::rows::Selector385> HX_Selector385{};
inline constexpr hx::Wrapper<hx::rows::Selector386> HX_Selector386{};
inline constexpr hx::Wrapper<hx::rows::Selector438> HX_Selector438{};
inline constexpr hx::Wrapper<hx::rows::Selector439> HX_Selector439{};
inline constexpr hx::Wrapper<hx::rows::Selector440> HX_Selector440{};
inline constexpr hx::Wrapper<hx::rows::Selector441> HX_Selector441{};
inline constexpr hx::Wrapper<hx::rows::Selector442> HX_Selector442{};
inline constexpr hx::Wrapper<hx::rows::Selector443> HX_Selector443{};
inline constexpr hx::Wrapper<hx::rows::Selector444> HX_Selector444{};
inline constexpr hx::Wrapper<hx::rows::Selector445> HX_Selector445{};
inline constexpr hx::Wrapper<hx::rows::Selector446> HX_Selector446{};
inline constexpr hx::Wrapper<hx::rows::Selector447> HX_Selector447{};
inline constexpr hx::Wrapper<hx::rows::Selector448> HX_Selector448{};
inline constexpr hx::Wrapper<hx::rows::Selector450> HX_Selector450{};
inline constexpr hx::Wrapper<hx::rows::Selector451> HX_Selector451{};
inline constexpr hx::Wrapper<hx::rows::Selector712> HX_Selector712{};
inline constexpr hx::Wrapper<hx::rows::Selector713> HX_Selector713{};
inline constexpr hx::Wrapper<hx::rows::Selector714> HX_Selector714{};
inline constexpr hx::Wrapper<hx::rows::Selector715> HX_Selector715{};
inline constexpr hx::Wrapper<hx::rows::Selector716> HX_Selector716{};
inline constexpr hx::Wrapper<hx::rows::Selector718> HX_Selector718{};
inline constexpr hx::Wrapper<hx::rows::Selector719> HX_Selector719{};
inline constexpr hx::Wrapper<hx::rows::Selector720> HX_Selector720{};
inline constexpr hx::Wrapper<hx::rows::Selector721> HX_Selector721{};
inline constexpr hx::Wrapper<hx::rows::Selector724> HX_Selector724{};
inline constexpr hx::Wrapper<hx::rows::Selector725> HX_Selector725{};
inline constexpr hx::Wrapper<hx::rows::Selector726> HX_Selector726{};
inline constexpr hx::Wrapper<hx::rows::Selector727> HX_Selector727{};
inline constexpr hx::Wrapper<hx::rows::Selector728> HX_Selector728{};
inline constexpr hx::Wrapper<hx::rows::Selector729> HX_Selector729{};
inline constexpr hx::Wrapper<hx::rows::Selector730> HX_Selector730{};
inline constexpr hx::Wrapper<hx::rows::Selector731> HX_Selector731{};
inline constexpr hx::Wrapper<hx::rows::Selector732> HX_Selector732{};
inline constexpr hx::Wrapper<hx::rows::Selector733> HX_Selector733{};
inline constexpr hx::Wrapper<hx::rows::Selector734> HX_Selector734{};
inline constexpr hx::Wrapper<hx::rows::Selector735> HX_Selector735{};
inline constexpr hx::Wrapper<hx::rows::Selector736> HX_Selector736{};
inline constexpr hx::Wrapper<hx::rows::Selector737> HX_Selector737{};
inline constexpr hx::Wrapper<hx::rows::Selector738> HX_Selector738{};
inline constexpr hx::Wrapper<hx::rows::Selector739> HX_Selector739{};
inline constexpr hx::Wrapper<hx::rows::Selector740> HX_Selector740{};
inline constexpr hx::Wrapper<hx::rows::Selector741> HX_Selector741{};
inline constexpr hx::Wrapper<hx::rows::Selector742> HX_Selector742{};
inline constexpr hx::Wrapper<hx::rows::Selector743> HX_Selector743{};
inline constexpr hx::Wrapper<hx::rows::Selector744> HX_Selector744{};
inline constexpr hx::Wrapper<hx::rows::Selector745> HX_Selector745{};
inline constexpr hx::Wrapper<hx::rows::Selector746> HX_Selector746{};
inline constexpr hx::Wrapper<hx::rows::Selector747> HX_Selector747{};
inline constexpr hx::Wrapper<hx::rows::Selector748> HX_Selector748{};
inline constexpr hx::Wrapper<hx::rows::Selector749> HX_Selector749{};
inline constexpr hx::Wrapper<hx::rows::Selector750> HX_Selector750{};
inline constexpr hx::Wrapper<hx::rows::Selector751> HX_Selector751{};
inline constexpr hx::Wrapper<hx::rows::Selector752> HX_Selector752{};
inline constexpr hx::Wrapper<hx::rows::Selector753> HX_Selector753{};
inline constexpr hx::Wrapper<hx::rows::Selector754> HX_Selector754{};
inline constexpr hx::Wrapper<hx::rows::Selector755> HX_Selector755{};
inline constexpr hx::Wrapper<hx::rows::Selector756> HX_Selector756{};
inline constexpr hx::Wrapper<hx::rows::Selector757> HX_Selector757{};
inline constexpr hx::Wrapper<hx::rows::Selector824> HX_Selector824{};
inline constexpr hx::Wrapper<hx::rows::Selector825> HX_Selector825{};
inline constexpr hx::Wrapper<hx::rows::Selector827> HX_Selector827{};
inline constexpr hx::Wrapper<hx::rows::Selector1098> HX_Selector1098{};
inline constexpr hx::Wrapper<hx::rows::Selector1099> HX_Selector1099{};
inline constexpr hx::Wrapper<hx::rows::Selector1100> HX_Selector1100{};
inline constexpr hx::Wrapper<hx::rows::Selector1101> HX_Selector1101{};
inline constexpr hx::Wrapper<hx::rows::Selector1102> HX_Selector1102{};
inline constexpr hx::Wrapper<hx::rows::Selector1103> HX_Selector1103{};
inline constexpr hx::Wrapper<hx::rows::Selector1104> HX_Selector1104{};
inline constexpr hx::Wrapper<hx::rows::Selector1105> HX_Selector1105{};
inline constexpr hx::Wrapper<hx::rows::Selector1106> HX_Selector1106{};
inline constexpr hx::Wrapper<hx::rows::Selector1107> HX_Selector1107{};
inline constexpr hx::Wrapper<hx::rows::Selector1108> HX_Selector1108{};
inline constexpr hx::Wrapper<hx::rows::Selector1109> HX_Selector1109{};
inline constexpr hx::Wrapper<hx::rows::Selector1110> HX_Selector1110{};
inline constexpr hx::Wrapper<hx::rows::Selector1111> HX_Selector1111{};
inline constexpr hx::Wrapper<hx::rows::Selector1119> HX_Selector1119{};
inline constexpr hx::Wrapper<hx::rows::Selector1201> HX_Selector1201{};
inline constexpr hx::Wrapper<hx::rows::Selector1270> HX_Selector1270{};
inline constexpr hx::Wrapper<hx::rows::Selector1271> HX_Selector1271{};
inline constexpr hx::Wrapper<hx::rows::Selector1272> HX_Selector1272{};
// These are the wrappers for the seven identically shaped rows 1273 to 1279.
inline constexpr hx::Wrapper<hx::rows::Selector1273> HX_Selector1273{};
inline constexpr hx::Wrapper<hx::rows::Selector1274> HX_Selector1274{};
inline constexpr hx::Wrapper<hx::rows::Selector1275> HX_Selector1275{};
inline constexpr hx::Wrapper<hx::rows::Selector1276> HX_Selector1276{};
inline constexpr hx::Wrapper<hx::rows::Selector1277> HX_Selector1277{};
inline constexpr hx::Wrapper<hx::rows::Selector1278> HX_Selector1278{};
inline constexpr hx::Wrapper<hx::rows::Selector1279> HX_Selector1279{};
inline constexpr hx::Wrapper<hx::rows::Selector1280> HX_Selector1280{};
inline constexpr hx::Wrapper<hx::rows::Selector1281> HX_Selector1281{};
inline constexpr hx::Wrapper<hx::rows::Selector1303> HX_Selector1303{};
inline constexpr hx::Wrapper<hx::rows::Selector1304> HX_Selector1304{};
inline constexpr hx::Wrapper<hx::rows::Selector1305> HX_Selector1305{};
inline constexpr hx::Wrapper<hx::rows::Selector1306> HX_Selector1306{};
inline constexpr hx::Wrapper<hx::rows::Selector1307> HX_Selector1307{};
inline constexpr hx::Wrapper<hx::rows::Selector1308> HX_Selector1308{};
inline constexpr hx::Wrapper<hx::rows::Selector1309> HX_Selector1309{};
inline constexpr hx::Wrapper<hx::rows::Selector1310> HX_Selector1310{};
inline constexpr hx::Wrapper<hx::rows::Selector1320> HX_Selector1320{};
inline constexpr hx::Wrapper<hx::rows::Selector1321> HX_Selector1321{};
inline constexpr hx::Wrapper<hx::rows::Selector1322> HX_Selector1322{};
inline constexpr hx::Wrapper<hx::rows::Selector1323> HX_Selector1323{};
inline constexpr hx::Wrapper<hx::rows::Selector1324> HX_Selector1324{};
inline constexpr hx::Wrapper<hx::rows::Selector1325> HX_Selector1325{};
inline constexpr hx::Wrapper<hx::rows::Selector1326> HX_Selector1326{};
inline constexpr hx::Wrapper<hx::rows::Selector1327> HX_Selector1327{};
inline constexpr hx::Wrapper<hx::rows::Selector1328> HX_Selector1328{};
inline constexpr hx::Wrapper<hx::rows::Selector1329> HX_Selector1329{};
inline constexpr hx::Wrapper<hx::rows::Selector1330> HX_Selector1330{};
inline constexpr hx::Wrapper<hx::rows::Selector1331> HX_Selector1331{};
inline constexpr hx::Wrapper<hx::rows::Selector1332> HX_Selector1332{};
inline constexpr hx::Wrapper<hx::rows::Selector1333> HX_Selector1333{};
inline constexpr hx::Wrapper<hx::rows::Selector1334> HX_Selector1334{};
// Is the last wrapper and belongs to selector 1373.
inline constexpr hx::Wrapper<hx::rows::Selector1373> HX_Selector1373{};
