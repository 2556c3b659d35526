// Host callback wrappers that serve a running tool: the mode bar's groups and values (numbered
// from 1 by the host), the tool points collected from the user's clicks, feedback drawing, the
// tool's status queries and properties, and the object under the cursor. Rows that no code of
// the module calls are kept under their selector so that the group is complete.
#pragma once

#include <cstdint>

#include "sdk/HXCall.h"

namespace hx::rows {
// The mode bar. Groups and values are numbered from 1 here; the providers shift them.
struct EnableModeGroup : Row<39, RetNone, Args<Int16, Byte>> {};
// Takes a group and answers a 16-bit value. RetI16<> leaves the fallback at its default, where
// GetSymbolDefinitionType's RetI16<-1> names -1.
struct GetModeValue : Row<40, RetI16<>, Args<Int16>> {};
// Both arguments are 16-bit and follow the from-1 numbering. The selector is the one after
// GetModeValue's 40.
struct SetModeValue : Row<41, RetNone, Args<Int16, Int16>> {};
// Selectors 1252 and 1253 sit far from 39 to 41, but like those rows they take a 16-bit value
// first.
struct SetModeGroupData : Row<1252, RetNone, Args<Int16, U64>> {};
struct SetModeGroupState : Row<1253, RetNone, Args<Int16, Int16>> {};
// Takes one 64-bit value and no 16-bit group argument, unlike the mode bar rows above it.
struct SendModeBarRequest : Row<61, RetNone, Args<U64>> {};
// The length-prefixed string held inside a TXString.
struct AddModeGroupText : Row<1251, RetNone, Args<PascalText<const unsigned char*>>> {};
// Takes the same single length-prefixed string as AddModeGroupText but under selector 38 instead
// of 1251. Both compile for the same argument, so only the chosen wrapper decides which host call
// is made.
struct AddModeGroupTextTwo : Row<38, RetNone, Args<PascalText<const unsigned char*>>> {};
// Tool points: numbered from 0; a missing host counts -1, so no index ever equals the count.
struct GetToolPointCount : Row<621, RetI32<-1>, Args<>> {};
// Valid indices run from 0 to the count minus 1. With three points collected they are 0, 1 and 2,
// and a loop of i < count over a missing host's -1 runs no times. The point itself comes back
// through the WorldPt out pointer, not the return.
struct GetToolPoint : Row<622, RetBool<>, Args<I32, Out<WorldPt*>>> {};
// Takes no index. The point comes back through the out pointer, and the bool is the row's only
// return.
struct GetToolCurrentPoint : Row<623, RetBool<>, Args<Out<WorldPt*>>> {};
// The 3D forms append true after the caller's arguments and use selectors 626 and 631 rather than
// 622 and 623. Each fills a WorldPt3 where the flat forms fill a WorldPt.
struct GetToolPoint3D : Row<626, RetBool<>, Args<I32, Out<WorldPt3*>>, Append<AppendTrue>> {};
struct GetToolCurrentPoint3D : Row<631, RetBool<>, Args<Out<WorldPt3*>>, Append<AppendTrue>> {};
struct PopLastToolPoint : Row<629, RetBool<>, Args<>> {};
// The getter takes nothing and answers only a bool, while SetToolValue at 869 takes a 64-bit
// value, so the two do not carry the same type.
struct GetToolValue : Row<630, RetBool<>, Args<>> {};
struct SetToolValue : Row<869, RetNone, Args<U64>> {};
// The object under the cursor, then two further outs whose content is the host's.
struct GetObjectUnderCursor : Row<46, RetNone, Args<Out<QNObjectHandle*>, Out<void*>, Out<void*>>> {};
// Feedback drawing while the tool runs.
struct DrawLine : Row<42, RetNone, Args<Ptr<const WorldPt>, Ptr<const WorldPt>>> {};
// Like the 3D tool points, the 3D line appends true after its two WorldPt3 pointers and uses its
// own selector, 875 rather than 42.
struct DrawLine3D : Row<875, RetNone, Args<Ptr<const WorldPt3>, Ptr<const WorldPt3>>, Append<AppendTrue>> {};
struct DrawRect : Row<44, RetNone, Args<Ptr<const WorldRect>>> {};
// DrawRect and DrawInRect take the same single rectangle pointer. Only the selector, 44 or 187,
// tells them apart, so the types cannot catch one used for the other.
struct DrawInRect : Row<187, RetNone, Args<Ptr<const WorldRect>>> {};
// The arc's bounding box, its start angle and its sweep.
struct DrawArc : Row<129, RetNone, Args<Ptr<const WorldRect>, F64, F64>> {};
struct SetToolDrawFlag : Row<43, RetNone, Args<U64, Byte>> {};
// The two draw commands differ in their argument: a Byte for A and a 64-bit value for B. Their
// selectors, 216 and 833, are far apart.
struct SendDrawCommandA : Row<216, RetNone, Args<Byte>> {};
struct SendDrawCommandB : Row<833, RetNone, Args<U64>> {};
// The three info rows take nothing and answer a 64-bit value. Their selectors run 652, 650, 651,
// so One has the highest number, not the lowest.
struct GetToolDrawInfoOne : Row<652, Ret64, Args<>> {};
struct GetToolDrawInfoTwo : Row<650, Ret64, Args<>> {};
struct GetToolDrawInfoThree : Row<651, Ret64, Args<>> {};
// Status queries; the selectors are not in the order of the names.
struct GetToolStatusOne : Row<644, RetI32<-1>, Args<>> {};
// Every status row answers -1 when the host is missing, as GetToolPointCount does. Selector 646,
// which falls between these, belongs to Selector646 below, and that row answers a RetValue
// instead.
struct GetToolStatusTwo : Row<645, RetI32<-1>, Args<>> {};
struct GetToolStatusThree : Row<648, RetI32<-1>, Args<>> {};
struct GetToolStatusFour : Row<649, RetI32<-1>, Args<>> {};
struct GetToolStatusFive : Row<647, RetI32<-1>, Args<>> {};
// Tool properties: the tool event id, a property code and the value.
struct SetToolProperty : Row<870, RetBool<>, Args<I32, I32, Byte>> {};
// Takes the same three arguments as SetToolProperty and differs only in selector, 871 against 870,
// so a swap of the two compiles unnoticed.
struct SetToolPropertyFlag : Row<871, RetBool<>, Args<I32, I32, Byte>> {};

// No caller in the module; what they mean is the host's.
struct Selector35 : Row<35, RetNone, Args<Int16>> {};
struct Selector36 : Row<36, RetNone, Args<Int16, Int16>> {};
// Selector37 takes eight 16-bit values, the longest argument list of this group.
struct Selector37 : Row<37, RetNone, Args<Int16, Int16, Int16, Int16, Int16, Int16, Int16, Int16>> {};
struct Selector45 : Row<45, RetNone, Args<U64, U64>> {};
// The only row in this group whose appended argument is a callback rather than a fixed true or
// false.
struct Selector48 : Row<48, RetNone, Args<Int16, Int16, U64, U64>, Append<AppendCallback>> {};
struct Selector49 : Row<49, Ret64, Args<>> {};
struct Selector209 : Row<209, Ret64, Args<>> {};
struct Selector210 : Row<210, RetNone, Args<Int16, I32, U64>> {};
struct Selector211 : Row<211, RetNone, Args<Int16, F64, Int16>> {};
// Passes its double by address, where Selector211 passes one by value. The host therefore reads it
// through a pointer, as with CreateWall's width.
struct Selector214 : Row<214, RetNone, Args<Int16, ByAddress<double>>> {};
struct Selector215 : Row<215, RetNone, Args<Int16, U64>> {};
// Selector277 and Selector646 take nothing and answer a RetValue, unlike the typed RetI32 and
// Ret64 rows that also take nothing.
struct Selector277 : Row<277, RetValue, Args<>> {};
struct Selector278 : Row<278, RetBool<>, Args<Int16, I32>> {};
struct Selector279 : Row<279, RetNone, Args<Int16, I32>> {};
// Selectors 627 and 628 share one shape, (I32, U64) to a bool, as do 632 and 633 with a single
// U64. Only the number tells each pair apart.
struct Selector627 : Row<627, RetBool<>, Args<I32, U64>> {};
struct Selector628 : Row<628, RetBool<>, Args<I32, U64>> {};
struct Selector632 : Row<632, RetBool<>, Args<U64>> {};
struct Selector633 : Row<633, RetBool<>, Args<U64>> {};
struct Selector646 : Row<646, RetValue, Args<>> {};
struct Selector866 : Row<866, RetNone, Args<U64>> {};
// Appends true after its two 64-bit values, like the 3D rows above.
struct Selector868 : Row<868, RetValue, Args<U64, U64>, Append<AppendTrue>> {};
struct Selector900 : Row<900, RetBool<>, Args<Int16, U64>> {};
struct Selector901 : Row<901, RetBool<>, Args<U64>> {};
struct Selector902 : Row<902, RetBool<>, Args<U64>> {};
// Selectors 903 to 906 share one shape, (U64, Int16, U64) to a bool, so the selector number is the
// only difference between them.
struct Selector903 : Row<903, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector904 : Row<904, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector905 : Row<905, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector906 : Row<906, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector910 : Row<910, RetNone, Args<U64>> {};
struct Selector911 : Row<911, RetNone, Args<U64>> {};
struct Selector1040 : Row<1040, RetValue, Args<Int16, I32, U64, U64>> {};
// Selectors 1041 and 1047 share (I32, I32) to a RetValue. Selector 1042 takes the same pair but
// answers nothing.
struct Selector1041 : Row<1041, RetValue, Args<I32, I32>> {};
struct Selector1042 : Row<1042, RetNone, Args<I32, I32>> {};
struct Selector1043 : Row<1043, RetNone, Args<I32>> {};
struct Selector1044 : Row<1044, RetValue, Args<I32>> {};
struct Selector1045 : Row<1045, RetNone, Args<I32, I32, U64>> {};
struct Selector1047 : Row<1047, RetValue, Args<I32, I32>> {};
struct Selector1055 : Row<1055, RetValue, Args<I32, U64>> {};
struct Selector1118 : Row<1118, RetNone, Args<I32, I32, U64>> {};

using ModeBarToolsRows = RowList<EnableModeGroup, GetModeValue, SetModeValue, SetModeGroupData, SetModeGroupState,
                                 SendModeBarRequest, AddModeGroupText, AddModeGroupTextTwo, GetToolPointCount,
                                 GetToolPoint, GetToolCurrentPoint, GetToolPoint3D, GetToolCurrentPoint3D,
                                 PopLastToolPoint, GetToolValue, SetToolValue, GetObjectUnderCursor, DrawLine,
                                 DrawLine3D, DrawRect, DrawInRect, DrawArc, SetToolDrawFlag, SendDrawCommandA,
                                 SendDrawCommandB, GetToolDrawInfoOne, GetToolDrawInfoTwo, GetToolDrawInfoThree,
                                 GetToolStatusOne, GetToolStatusTwo, GetToolStatusThree, GetToolStatusFour,
                                 GetToolStatusFive, SetToolProperty, SetToolPropertyFlag, Selector35, Selector36,
                                 Selector37, Selector45, Selector48, Selector49, Selector209, Selector210,
                                 Selector211, Selector214, Selector215, Selector277, Selector278, Selector279,
                                 Selector627, Selector628, Selector632, Selector633, Selector646, Selector866,
                                 Selector868, Selector900, Selector901, Selector902, Selector903, Selector904,
                                 Selector905, Selector906, Selector910, Selector911, Selector1040, Selector1041,
                                 Selector1042, Selector1043, Selector1044, Selector1045, Selector1047, Selector1055,
                                 Selector1118>;
}  // namespace hx::rows

// As in the memory header, there is one inline constexpr wrapper per row, named HX_ plus the row's
// name and kept in the RowList's order.
inline constexpr hx::Wrapper<hx::rows::EnableModeGroup> HX_EnableModeGroup{};
inline constexpr hx::Wrapper<hx::rows::GetModeValue> HX_GetModeValue{};
inline constexpr hx::Wrapper<hx::rows::SetModeValue> HX_SetModeValue{};
inline constexpr hx::Wrapper<hx::rows::SetModeGroupData> HX_SetModeGroupData{};
inline constexpr hx::Wrapper<hx::rows::SetModeGroupState> HX_SetModeGroupState{};
inline constexpr hx::Wrapper<hx::rows::SendModeBarRequest> HX_SendModeBarRequest{};
inline constexpr hx::Wrapper<hx::rows::AddModeGroupText> HX_AddModeGroupText{};
inline constexpr hx::Wrapper<hx::rows::AddModeGroupTextTwo> HX_AddModeGroupTextTwo{};
// The -1 fallback for a missing host travels with this wrapper's row, so a loop bounded by its
// answer never reaches HX_GetToolPoint.
inline constexpr hx::Wrapper<hx::rows::GetToolPointCount> HX_GetToolPointCount{};
inline constexpr hx::Wrapper<hx::rows::GetToolPoint> HX_GetToolPoint{};
inline constexpr hx::Wrapper<hx::rows::GetToolCurrentPoint> HX_GetToolCurrentPoint{};
inline constexpr hx::Wrapper<hx::rows::GetToolPoint3D> HX_GetToolPoint3D{};
inline constexpr hx::Wrapper<hx::rows::GetToolCurrentPoint3D> HX_GetToolCurrentPoint3D{};
inline constexpr hx::Wrapper<hx::rows::PopLastToolPoint> HX_PopLastToolPoint{};
inline constexpr hx::Wrapper<hx::rows::GetToolValue> HX_GetToolValue{};
inline constexpr hx::Wrapper<hx::rows::SetToolValue> HX_SetToolValue{};
inline constexpr hx::Wrapper<hx::rows::GetObjectUnderCursor> HX_GetObjectUnderCursor{};
inline constexpr hx::Wrapper<hx::rows::DrawLine> HX_DrawLine{};
inline constexpr hx::Wrapper<hx::rows::DrawLine3D> HX_DrawLine3D{};
inline constexpr hx::Wrapper<hx::rows::DrawRect> HX_DrawRect{};
inline constexpr hx::Wrapper<hx::rows::DrawInRect> HX_DrawInRect{};
inline constexpr hx::Wrapper<hx::rows::DrawArc> HX_DrawArc{};
inline constexpr hx::Wrapper<hx::rows::SetToolDrawFlag> HX_SetToolDrawFlag{};
inline constexpr hx::Wrapper<hx::rows::SendDrawCommandA> HX_SendDrawCommandA{};
inline constexpr hx::Wrapper<hx::rows::SendDrawCommandB> HX_SendDrawCommandB{};
inline constexpr hx::Wrapper<hx::rows::GetToolDrawInfoOne> HX_GetToolDrawInfoOne{};
inline constexpr hx::Wrapper<hx::rows::GetToolDrawInfoTwo> HX_GetToolDrawInfoTwo{};
inline constexpr hx::Wrapper<hx::rows::GetToolDrawInfoThree> HX_GetToolDrawInfoThree{};
inline constexpr hx::Wrapper<hx::rows::GetToolStatusOne> HX_GetToolStatusOne{};
inline constexpr hx::Wrapper<hx::rows::GetToolStatusTwo> HX_GetToolStatusTwo{};
inline constexpr hx::Wrapper<hx::rows::GetToolStatusThree> HX_GetToolStatusThree{};
inline constexpr hx::Wrapper<hx::rows::GetToolStatusFour> HX_GetToolStatusFour{};
inline constexpr hx::Wrapper<hx::rows::GetToolStatusFive> HX_GetToolStatusFive{};
inline constexpr hx::Wrapper<hx::rows::SetToolProperty> HX_SetToolProperty{};
inline constexpr hx::Wrapper<hx::rows::SetToolPropertyFlag> HX_SetToolPropertyFlag{};
// From here the wrappers follow the selector rows, each under its number like the row it wraps.
inline constexpr hx::Wrapper<hx::rows::Selector35> HX_Selector35{};
inline constexpr hx::Wrapper<hx::rows::Selector36> HX_Selector36{};
inline constexpr hx::Wrapper<hx::rows::Selector37> HX_Selector37{};
inline constexpr hx::Wrapper<hx::rows::Selector45> HX_Selector45{};
inline constexpr hx::Wrapper<hx::rows::Selector48> HX_Selector48{};
inline constexpr hx::Wrapper<hx::rows::Selector49> HX_Selector49{};
inline constexpr hx::Wrapper<hx::rows::Selector209> HX_Selector209{};
inline constexpr hx::Wrapper<hx::rows::Selector210> HX_Selector210{};
inline constexpr hx::Wrapper<hx::rows::Selector211> HX_Selector211{};
inline constexpr hx::Wrapper<hx::rows::Selector214> HX_Selector214{};
inline constexpr hx::Wrapper<hx::rows::Selector215> HX_Selector215{};
inline constexpr hx::Wrapper<hx::rows::Selector277> HX_Selector277{};
inline constexpr hx::Wrapper<hx::rows::Selector278> HX_Selector278{};
inline constexpr hx::Wrapper<hx::rows::Selector279> HX_Selector279{};
inline constexpr hx::Wrapper<hx::rows::Selector627> HX_Selector627{};
inline constexpr hx::Wrapper<hx::rows::Selector628> HX_Selector628{};
inline constexpr hx::Wrapper<hx::rows::Selector632> HX_Selector632{};
inline constexpr hx::Wrapper<hx::rows::Selector633> HX_Selector633{};
inline constexpr hx::Wrapper<hx::rows::Selector646> HX_Selector646{};
inline constexpr hx::Wrapper<hx::rows::Selector866> HX_Selector866{};
inline constexpr hx::Wrapper<hx::rows::Selector868> HX_Selector868{};
inline constexpr hx::Wrapper<hx::rows::Selector900> HX_Selector900{};
inline constexpr hx::Wrapper<hx::rows::Selector901> HX_Selector901{};
inline constexpr hx::Wrapper<hx::rows::Selector902> HX_Selector902{};
inline constexpr hx::Wrapper<hx::rows::Selector903> HX_Selector903{};
inline constexpr hx::Wrapper<hx::rows::Selector904> HX_Selector904{};
inline constexpr hx::Wrapper<hx::rows::Selector905> HX_Selector905{};
inline constexpr hx::Wrapper<hx::rows::Selector906> HX_Selector906{};
inline constexpr hx::Wrapper<hx::rows::Selector910> HX_Selector910{};
inline constexpr hx::Wrapper<hx::rows::Selector911> HX_Selector911{};
inline constexpr hx::Wrapper<hx::rows::Selector1040> HX_Selector1040{};
inline constexpr hx::Wrapper<hx::rows::Selector1041> HX_Selector1041{};
inline constexpr hx::Wrapper<hx::rows::Selector1042> HX_Selector1042{};
inline constexpr hx::Wrapper<hx::rows::Selector1043> HX_Selector1043{};
inline constexpr hx::Wrapper<hx::rows::Selector1044> HX_Selector1044{};
inline constexpr hx::Wrapper<hx::rows::Selector1045> HX_Selector1045{};
inline constexpr hx::Wrapper<hx::rows::Selector1047> HX_Selector1047{};
inline constexpr hx::Wrapper<hx::rows::Selector1055> HX_Selector1055{};
inline constexpr hx::Wrapper<hx::rows::Selector1118> HX_Selector1118{};
