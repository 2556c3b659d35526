// Text block wrappers: creating text blocks, reading and changing their characters, the font,
// size, style and colour of a range of characters, and the values that apply to a whole block,
// plus the group's rows that no code of the module calls. Characters are addressed by a 32-bit
// index from 0; a range is a 32-bit start and a 32-bit count.
#pragma once

#include "sdk/HXCall.h"

namespace hx::rows {
// (text, position, flag, a double) -> the new block, null when creation failed
struct CreateTextBlock
    : Row<265, RetHandle, Args<TXStringText<const TXString*>, Ptr<const WorldPt>, Byte, ByAddress<double>>> {};
struct GetTextLength : Row<493, RetI32<>, Args<Handle>> {};
// (block, position, characters, count of the characters)
struct InsertText : Row<373, RetBool<>, Args<Handle, I32, CountedText<const char*>, I32>> {};
struct DeleteText : Row<251, RetNone, Args<Handle, I32, I32>> {};
// (block, buffer, size): the size goes in as the buffer's size and comes back as the number of
// bytes the host wrote, which the host alone decides.
struct GetText : Row<374, RetBool<>, Args<Handle, CountedText<char*>, Out<int32_t*>>> {};
struct GetCharIndexAtPoint : Row<907, RetI32<>, Args<Handle, Ptr<const WorldPt>>> {};

// Attributes of one character: (block, character, out value).
struct GetTextFont : Row<255, RetNone, Args<Handle, I32, Out<int16_t*>>> {};
struct GetTextSize : Row<254, RetNone, Args<Handle, I32, Out<double*>>> {};
struct GetTextStyle : Row<253, RetNone, Args<Handle, I32, Out<uint8_t*>>> {};
struct GetTextColor : Row<256, RetNone, Args<Handle, I32, Out<int16_t*>>> {};  // a host colour index
// Attributes of a range: (block, start, count, value).
struct SetTextFont : Row<260, RetNone, Args<Handle, I32, I32, Int16>> {};
struct SetTextSize : Row<261, RetNone, Args<Handle, I32, I32, ByAddress<double>>> {};
struct SetTextStyle : Row<262, RetNone, Args<Handle, I32, I32, Byte>> {};
struct SetTextColor : Row<259, RetNone, Args<Handle, I32, I32, Int16>> {};

// Whole-block values. 287: (block, a pointer passed on from the caller, out mode).
struct GetTextWidthMode : Row<287, RetNone, Args<Handle, Ptr<void>, Out<int16_t*>>> {};
struct SetTextWidth : Row<288, RetNone, Args<Handle, F64, Int16>> {};
struct GetTextBlockValueOne : Row<264, RetNone, Args<Handle, Out<int16_t*>>> {};
struct SetTextBlockValueOne : Row<263, RetNone, Args<Handle, Int16>> {};
struct GetTextBlockValueTwo : Row<542, RetBool<>, Args<Handle, Out<double*>>> {};
struct SetTextBlockValueTwo : Row<541, RetNone, Args<Handle, ByAddress<double>>> {};
struct GetTextBlockValueThree : Row<491, RetNone, Args<Handle, Out<int16_t*>>> {};
struct SetTextBlockValueThree : Row<492, RetNone, Args<Handle, Int16>> {};
// (block, out value, a 64-bit value passed on from the caller)
struct GetTextBlockValueFour : Row<507, RetNone, Args<Handle, Out<int16_t*>, U64>> {};
struct GetTextBlockFlag : Row<544, RetBool<>, Args<Handle, Out<uint8_t*>>> {};
struct SetTextBlockFlag : Row<543, RetNone, Args<Handle, Byte>> {};
// (block, index, value)
struct SetTextIndexedValue : Row<258, RetNone, Args<Handle, Int16, ByAddress<double>>> {};

struct Selector252 : Row<252, RetValue, Args<U64>> {};
struct Selector257 : Row<257, RetNone, Args<U64, I32, U64>> {};

using TextBlockRows = RowList<CreateTextBlock, GetTextLength, InsertText, DeleteText, GetText, GetCharIndexAtPoint,
                              GetTextFont, GetTextSize, GetTextStyle, GetTextColor, SetTextFont, SetTextSize,
                              SetTextStyle, SetTextColor, GetTextWidthMode, SetTextWidth, GetTextBlockValueOne,
                              SetTextBlockValueOne, GetTextBlockValueTwo, SetTextBlockValueTwo,
                              GetTextBlockValueThree, SetTextBlockValueThree, GetTextBlockValueFour, GetTextBlockFlag,
                              SetTextBlockFlag, SetTextIndexedValue, Selector252, Selector257>;
}  // namespace hx::rows

inline constexpr hx::Wrapper<hx::rows::CreateTextBlock> HX_CreateTextBlock{};
inline constexpr hx::Wrapper<hx::rows::GetTextLength> HX_GetTextLength{};
inline constexpr hx::Wrapper<hx::rows::InsertText> HX_InsertText{};
inline constexpr hx::Wrapper<hx::rows::DeleteText> HX_DeleteText{};
inline constexpr hx::Wrapper<hx::rows::GetText> HX_GetText{};
inline constexpr hx::Wrapper<hx::rows::GetCharIndexAtPoint> HX_GetCharIndexAtPoint{};
inline constexpr hx::Wrapper<hx::rows::GetTextFont> HX_GetTextFont{};
inline constexpr hx::Wrapper<hx::rows::GetTextSize> HX_GetTextSize{};
inline constexpr hx::Wrapper<hx::rows::GetTextStyle> HX_GetTextStyle{};
inline constexpr hx::Wrapper<hx::rows::GetTextColor> HX_GetTextColor{};
inline constexpr hx::Wrapper<hx::rows::SetTextFont> HX_SetTextFont{};
inline constexpr hx::Wrapper<hx::rows::SetTextSize> HX_SetTextSize{};
inline constexpr hx::Wrapper<hx::rows::SetTextStyle> HX_SetTextStyle{};
inline constexpr hx::Wrapper<hx::rows::SetTextColor> HX_SetTextColor{};
inline constexpr hx::Wrapper<hx::rows::GetTextWidthMode> HX_GetTextWidthMode{};
inline constexpr hx::Wrapper<hx::rows::SetTextWidth> HX_SetTextWidth{};
inline constexpr hx::Wrapper<hx::rows::GetTextBlockValueOne> HX_GetTextBlockValueOne{};
inline constexpr hx::Wrapper<hx::rows::SetTextBlockValueOne> HX_SetTextBlockValueOne{};
inline constexpr hx::Wrapper<hx::rows::GetTextBlockValueTwo> HX_GetTextBlockValueTwo{};
inline constexpr hx::Wrapper<hx::rows::SetTextBlockValueTwo> HX_SetTextBlockValueTwo{};
inline constexpr hx::Wrapper<hx::rows::GetTextBlockValueThree> HX_GetTextBlockValueThree{};
inline constexpr hx::Wrapper<hx::rows::SetTextBlockValueThree> HX_SetTextBlockValueThree{};
inline constexpr hx::Wrapper<hx::rows::GetTextBlockValueFour> HX_GetTextBlockValueFour{};
inline constexpr hx::Wrapper<hx::rows::GetTextBlockFlag> HX_GetTextBlockFlag{};
inline constexpr hx::Wrapper<hx::rows::SetTextBlockFlag> HX_SetTextBlockFlag{};
inline constexpr hx::Wrapper<hx::rows::SetTextIndexedValue> HX_SetTextIndexedValue{};
inline constexpr hx::Wrapper<hx::rows::Selector252> HX_Selector252{};
inline constexpr hx::Wrapper<hx::rows::Selector257> HX_Selector257{};
