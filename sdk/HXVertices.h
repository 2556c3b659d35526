// Host callback wrappers for the geometry of drawing objects: vertices of 2D and 3D polygons,
// arcs, loci, end points of linear objects, transform matrices and bounding rectangles, plus the
// rows of the same group that no code of the module calls. Vertex indexes are 16-bit; the read,
// insert, replace and delete selectors (68, 25, 85, 89, 217, 65, 86, 88) count from 1, the
// visibility selectors (329, 330) from 0.
#pragma once

#include <cstdint>

#include "sdk/HXCall.h"

namespace hx::rows {
// Answers the vertex count as a 16-bit integer, so no count above 32767 can come back. With an
// answer of 5, the 1-based selectors (68, 217, 25, 85, 89 and the 3D ones) take indexes 1 to 5,
// and the visibility selectors 329 and 330 take 0 to 4.
struct CountVertices : Row<72, RetI16<>, Args<Handle>> {};
// (polygon, index from 1, out point, out vertex type, out radius)
struct GetVertex : Row<68, RetNone, Args<Handle, Int16, Out<WorldPt*>, Out<int32_t*>, Out<double*>>> {};
// Takes the same argument list as 68 (polygon, 1-based 16-bit index, out point, out vertex type,
// out radius). A call site can switch between selector 68 and 217 without touching its arguments;
// only the selector number differs.
struct GetPolyVertexPoint : Row<217, RetNone, Args<Handle, Int16, Out<WorldPt*>, Out<int32_t*>, Out<double*>>> {};
// (polygon, point, vertex type, radius, visibility); the host reads the radius through a pointer.
struct AddVertex : Row<12, RetNone, Args<Handle, Ptr<const WorldPt>, I32, ByAddress<double>, Byte>> {};
// The new vertex goes before the one at the index.
struct InsertVertex : Row<25, RetNone, Args<Handle, Ptr<const WorldPt>, Int16, I32, ByAddress<double>, Byte>> {};
// The index comes second and the point third. Selector 25 takes them the other way round (point,
// then index), so copying a call between the two must swap them. The radius travels by address, as
// in 12 and 25, and the visibility byte comes last.
struct SetVertex : Row<85, RetNone, Args<Handle, Int16, Ptr<const WorldPt>, I32, ByAddress<double>, Byte>> {};
// Takes a 1-based index. An index taken from 329 or 330 must be raised by one first: visibility
// index 2 names the vertex that this selector and 68 call 3.
struct DeleteVertex : Row<89, RetNone, Args<Handle, Int16>> {};
// Counts from 0 and writes one byte through the out pointer. The vertex that 68 reads at index 3
// is the one this selector reads at index 2.
struct GetVertexVisibility : Row<330, RetNone, Args<Handle, Int16, Out<uint8_t*>>> {};
// Takes a 0-based index and the visibility as a plain byte passed by value. Rows 12, 25 and 85 set
// the same byte as their last argument when they add or replace a vertex.
struct SetVertexVisibility : Row<329, RetNone, Args<Handle, Int16, Byte>> {};
// Answers whether the polygon is closed as a bool, and needs no other argument than the polygon.
struct GetPolyClosed : Row<14, RetBool<>, Args<Handle>> {};
// The closed state goes over as a byte by value, not through a pointer as the radius does in 12,
// 25 and 85.
struct SetPolyClosed : Row<190, RetNone, Args<Handle, Byte>> {};
// Unlike 12, this row takes neither a vertex type nor a radius: only the 3D point and one byte. It
// also carries Append<AppendTrue>, as the other 3D vertex rows (65, 86, 88) do and the 2D vertex
// rows (12, 25, 68, 85) do not. A 2D row copied to make a 3D one must gain that part.
struct Add3DVertex : Row<66, RetNone, Args<Handle, Ptr<const WorldPt3>, Byte>, Append<AppendTrue>> {};
// Reads a 1-based vertex into one WorldPt3. There are no vertex-type or radius outputs here,
// unlike 68 and 217.
struct Get3DVertex : Row<65, RetNone, Args<Handle, Int16, Out<WorldPt3*>>, Append<AppendTrue>> {};
// The point comes before the index, as in 25, and the new vertex goes before the one at that
// 1-based index. There is no vertex type or radius, only the closing byte.
struct Insert3DVertex : Row<88, RetNone, Args<Handle, Ptr<const WorldPt3>, Int16, Byte>, Append<AppendTrue>> {};
// The index comes before the point, as in 85, so this row and 88 take their middle arguments in
// opposite orders.
struct Set3DVertex : Row<86, RetNone, Args<Handle, Int16, Ptr<const WorldPt3>, Byte>, Append<AppendTrue>> {};
// Writes the area as one double through the pointer and answers nothing, so the caller's own
// double holds the only result.
struct GetPolygonArea : Row<282, RetNone, Args<Handle, Out<double*>>> {};
// (arc, out, out, out centre, out, out); callers use the centre and the fourth value.
struct GetArcInfo
    : Row<224, RetNone, Args<Handle, Out<double*>, Out<double*>, Out<WorldPt*>, Out<double*>, Out<double*>>> {};
// (arc, start angle, sweep angle)
struct SetArcAngles : Row<225, RetNone, Args<Handle, F64, F64>> {};
// Writes the two end points through separate out pointers. The first goes to the first pointer and
// the second to the second, the same order that 121 takes them in.
struct GetEndPoints : Row<120, RetNone, Args<Handle, Out<WorldPt*>, Out<WorldPt*>>> {};
// Takes both end points through const pointers, in the order 120 writes them.
struct SetEndPoints : Row<121, RetNone, Args<Handle, Ptr<const WorldPt>, Ptr<const WorldPt>>> {};
// Writes a single 2D point for the locus. The 3D form is 316 and carries Append<AppendTrue>, which
// this row lacks.
struct GetLocusPosition : Row<315, RetNone, Args<Handle, Out<WorldPt*>>> {};
// Takes the new 2D position through a const pointer and answers nothing.
struct SetLocusPosition : Row<318, RetNone, Args<Handle, Ptr<const WorldPt>>> {};
// Pairs with 317 for setting. Both carry Append<AppendTrue>, unlike the 2D locus rows 315 and 318.
struct GetLocus3DPosition : Row<316, RetNone, Args<Handle, Out<WorldPt3*>>, Append<AppendTrue>> {};
// Takes the 3D position through a const pointer, in the same form that 316 writes it.
struct SetLocus3DPosition : Row<317, RetNone, Args<Handle, Ptr<const WorldPt3>>, Append<AppendTrue>> {};
// Writes a whole TransformMatrix through the out pointer. Like 298 it carries Append<AppendTrue>.
struct GetEntityMatrix : Row<297, RetNone, Args<Handle, Out<TransformMatrix*>>, Append<AppendTrue>> {};
// Takes the matrix through a const pointer, in the same form that 297 writes it.
struct SetEntityMatrix : Row<298, RetNone, Args<Handle, Ptr<const TransformMatrix>>, Append<AppendTrue>> {};
// Uses selector 0 and, unlike its setter 8, answers a bool alongside the rectangle it writes
// through the out pointer.
struct GetObjectBounds : Row<0, RetBool<>, Args<Handle, Out<WorldRect*>>> {};
// Answers nothing, so unlike 0 the caller gets no bool back.
struct SetObjectBounds : Row<8, RetNone, Args<Handle, Ptr<const WorldRect>>> {};

// Rows without a caller in the module; their meaning is the host's. A by-address value whose
// type no caller shows travels as ByAddress<uint64_t>.
struct Selector1 : Row<1, RetValue, Args<U64>> {};
// Has the same shape as 1 and 3 (one U64 in, RetValue out). Swapping their numbers would change no
// argument type; only the selector tells them apart.
struct Selector2 : Row<2, RetValue, Args<U64>> {};
struct Selector3 : Row<3, RetValue, Args<U64>> {};
// Takes an I32 after the first U64, where 10 and 11 take an Int16 in the same place.
struct Selector9 : Row<9, RetNone, Args<U64, I32>> {};
struct Selector10 : Row<10, RetNone, Args<U64, Int16>> {};
struct Selector11 : Row<11, RetNone, Args<U64, Int16>> {};
// Takes six U64 values and answers nothing.
struct Selector33 : Row<33, RetNone, Args<U64, U64, U64, U64, U64, U64>> {};
// Answers a bool, while 63 takes the same two U64 values and answers nothing.
struct Selector62 : Row<62, RetBool<>, Args<U64, U64>> {};
struct Selector63 : Row<63, RetNone, Args<U64, U64>> {};
struct Selector104 : Row<104, RetNone, Args<U64, U64, U64, U64, U64>> {};
// Mixes widths: two bytes, then a 32-bit and a 16-bit integer after the first U64. Selector 654
// starts the same way but ends in an F64.
struct Selector105 : Row<105, RetNone, Args<U64, Byte, Byte, I32, Int16>> {};
struct Selector218 : Row<218, RetNone, Args<U64, U64, U64>> {};
// Hands over both doubles by address. 300 and 549 have the same shape, while 301 passes three
// doubles by value.
struct Selector219 : Row<219, RetNone, Args<U64, ByAddress<double>, ByAddress<double>>> {};
// Has the same return form, RetI32<-1>, as AddWallBreak, whose own comment names -1 as no result.
struct Selector222 : Row<222, RetI32<-1>, Args<U64>> {};
struct Selector223 : Row<223, RetNone, Args<U64, Int16>> {};
// Has the same shape as 219 and 549: one U64, then two doubles handed over by address.
struct Selector300 : Row<300, RetNone, Args<U64, ByAddress<double>, ByAddress<double>>> {};
// Passes its three doubles by value as F64, where 300 passes two by address.
struct Selector301 : Row<301, RetNone, Args<U64, F64, F64, F64>> {};
struct Selector302 : Row<302, RetNone, Args<U64, U64, U64, U64>> {};
// Hands a single double over by address after the first U64.
struct Selector304 : Row<304, RetNone, Args<U64, ByAddress<double>>> {};
// Carries Append<AppendTrue> although both of its arguments are plain U64 values.
struct Selector327 : Row<327, RetNone, Args<U64, U64>, Append<AppendTrue>> {};
// Mixes a by-address double with a by-address 8-byte integer, and ends in a U64 and a byte.
struct Selector336 : Row<336, RetValue, Args<U64, U64, ByAddress<double>, ByAddress<uint64_t>, U64, Byte>> {};
// Starts a run of six rows, 420 to 425, that each take one U64 and answer a bool. They are
// followed by 426 to 431, which take the same single U64 and answer nothing.
struct Selector420 : Row<420, RetBool<>, Args<U64>> {};
struct Selector421 : Row<421, RetBool<>, Args<U64>> {};
struct Selector422 : Row<422, RetBool<>, Args<U64>> {};
struct Selector423 : Row<423, RetBool<>, Args<U64>> {};
struct Selector424 : Row<424, RetBool<>, Args<U64>> {};
struct Selector425 : Row<425, RetBool<>, Args<U64>> {};
// Starts the six rows 426 to 431, which take a single U64 and answer nothing.
struct Selector426 : Row<426, RetNone, Args<U64>> {};
struct Selector427 : Row<427, RetNone, Args<U64>> {};
struct Selector428 : Row<428, RetNone, Args<U64>> {};
struct Selector429 : Row<429, RetNone, Args<U64>> {};
struct Selector430 : Row<430, RetNone, Args<U64>> {};
struct Selector431 : Row<431, RetNone, Args<U64>> {};
// Takes six U64 values and answers a bool, where 33 takes the same six and answers nothing.
struct Selector512 : Row<512, RetBool<>, Args<U64, U64, U64, U64, U64, U64>> {};
// Hands three values over by address (one double and two 8-byte integers), with a byte and an
// Int16 between them.
struct Selector513
    : Row<513, RetNone, Args<U64, Byte, ByAddress<double>, ByAddress<uint64_t>, Int16, ByAddress<uint64_t>>> {};
// Has an Int16 second, as do 522 to 548 and 675. The rows 521, 527 and 545 fill the rest with U64
// values.
struct Selector521 : Row<521, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64, U64, U64, U64>> {};
// Ends in three doubles by value, after three by-address 8-byte integers split by a byte.
struct Selector522
    : Row<522, RetBool<>, Args<U64, Int16, Byte, ByAddress<uint64_t>, ByAddress<uint64_t>, Byte, ByAddress<uint64_t>,
                               F64, F64, F64>> {};
// Carries two F64 values between by-address integers.
struct Selector525
    : Row<525, RetBool<>, Args<U64, Int16, Byte, ByAddress<uint64_t>, ByAddress<uint64_t>, F64, F64,
                               ByAddress<uint64_t>>> {};
// Takes six U64 values after the Int16, and answers a bool.
struct Selector527 : Row<527, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64>> {};
// Holds one F64 between by-address integers.
struct Selector528
    : Row<528, RetBool<>, Args<U64, Int16, Byte, ByAddress<uint64_t>, ByAddress<uint64_t>, F64, ByAddress<uint64_t>>>
                               {};
// Takes three F64 values before the last by-address integer.
struct Selector531
    : Row<531, RetBool<>, Args<U64, Int16, Byte, ByAddress<uint64_t>, ByAddress<uint64_t>, F64, F64, F64,
                               ByAddress<uint64_t>>> {};
// Takes four by-address integers before its one F64.
struct Selector534
    : Row<534, RetBool<>, Args<U64, Int16, Byte, ByAddress<uint64_t>, ByAddress<uint64_t>, ByAddress<uint64_t>,
                               ByAddress<uint64_t>, F64, ByAddress<uint64_t>>> {};
// Has the same shape as 223: one U64 and an Int16, answering nothing.
struct Selector535 : Row<535, RetNone, Args<U64, Int16>> {};
// Takes four U64 values after the Int16.
struct Selector545 : Row<545, RetBool<>, Args<U64, Int16, U64, U64, U64, U64>> {};
// Takes two Int16 values after the first U64, as 548 does.
struct Selector546 : Row<546, RetBool<>, Args<U64, Int16, Int16, ByAddress<uint64_t>, ByAddress<uint64_t>, I32>> {};
// Is the widest of the Int16-pair rows, with three by-address integers and two bytes.
struct Selector548
    : Row<548, RetBool<>, Args<U64, Int16, Int16, ByAddress<uint64_t>, Byte, ByAddress<uint64_t>, I32, Byte,
                               ByAddress<uint64_t>>> {};
// Has the same shape as 219 and 300.
struct Selector549 : Row<549, RetNone, Args<U64, ByAddress<double>, ByAddress<double>>> {};
// Takes a single Int16 and no leading U64, as do 555, 556 and 558. Rows 554 and 555 answer a bool,
// while 556 and 558 answer RetValue.
struct Selector554 : Row<554, RetBool<>, Args<Int16>> {};
struct Selector555 : Row<555, RetBool<>, Args<Int16>> {};
struct Selector556 : Row<556, RetValue, Args<Int16>> {};
struct Selector558 : Row<558, RetValue, Args<Int16>> {};
// Takes two U64 values and answers nothing.
struct Selector574 : Row<574, RetNone, Args<U64, U64>> {};
// Matches 105 up to the I32, then ends in an F64 where 105 ends in an Int16.
struct Selector654 : Row<654, RetNone, Args<U64, Byte, Byte, I32, F64>> {};
struct Selector655 : Row<655, RetNone, Args<U64, U64, U64, U64, U64>> {};
// Takes three U64 values after the Int16, and answers a bool.
struct Selector675 : Row<675, RetBool<>, Args<U64, Int16, U64, U64, U64>> {};
// Takes one U64 and answers RetValue. 689 and 690 add an I32 and answer the same way.
struct Selector681 : Row<681, RetValue, Args<U64>> {};
struct Selector682 : Row<682, RetValue, Args<U64, I32>> {};
// Carries Append<AppendTrue>. The next row, 684, does too, while 685 to 692 do not.
struct Selector683 : Row<683, RetBool<>, Args<U64, I32, I32, U64>, Append<AppendTrue>> {};
// Passes a WorldPt3 as Record<WorldPt3>, where the named 3D rows above pass it through Ptr<const
// WorldPt3>.
struct Selector684 : Row<684, RetBool<>, Args<U64, I32, I32, Record<WorldPt3>>, Append<AppendTrue>> {};
// Takes only the U64 and two I32 values. 686, 687, 691 and 692 add one more U64 or F64.
struct Selector685 : Row<685, RetBool<>, Args<U64, I32, I32>> {};
struct Selector686 : Row<686, RetBool<>, Args<U64, I32, I32, U64>> {};
struct Selector687 : Row<687, RetBool<>, Args<U64, I32, I32, F64>> {};
struct Selector688 : Row<688, RetBool<>, Args<U64, I32, U64>> {};
struct Selector689 : Row<689, RetValue, Args<U64, I32>> {};
struct Selector690 : Row<690, RetValue, Args<U64, I32>> {};
struct Selector691 : Row<691, RetBool<>, Args<U64, I32, I32, U64>> {};
struct Selector692 : Row<692, RetBool<>, Args<U64, I32, I32, F64>> {};
// Carries Append<AppendTrue>, as does 710.
struct Selector709 : Row<709, RetBool<>, Args<U64, I32, F64, U64>, Append<AppendTrue>> {};
struct Selector710 : Row<710, RetBool<>, Args<U64, F64, F64, U64>, Append<AppendTrue>> {};
// Has the same shape as 848 and 849: four U64 values and a bool answer.
struct Selector798 : Row<798, RetBool<>, Args<U64, U64, U64, U64>> {};
// Opens the six rows 799 to 804, which all take two U64 values and answer a bool.
struct Selector799 : Row<799, RetBool<>, Args<U64, U64>> {};
struct Selector800 : Row<800, RetBool<>, Args<U64, U64>> {};
struct Selector801 : Row<801, RetBool<>, Args<U64, U64>> {};
struct Selector802 : Row<802, RetBool<>, Args<U64, U64>> {};
struct Selector803 : Row<803, RetBool<>, Args<U64, U64>> {};
struct Selector804 : Row<804, RetBool<>, Args<U64, U64>> {};
struct Selector848 : Row<848, RetBool<>, Args<U64, U64, U64, U64>> {};
struct Selector849 : Row<849, RetBool<>, Args<U64, U64, U64, U64>> {};
// Takes three bytes, then six by-address 8-byte integers, and answers nothing.
struct Selector1056
    : Row<1056, RetNone, Args<U64, Byte, Byte, Byte, ByAddress<uint64_t>, ByAddress<uint64_t>, ByAddress<uint64_t>,
                              ByAddress<uint64_t>, ByAddress<uint64_t>, ByAddress<uint64_t>>> {};
// Is matched by 1211; both take three U64 values and answer a bool.
struct Selector1209 : Row<1209, RetBool<>, Args<U64, U64, U64>> {};
// Passes a 40-byte OpaqueRecord by value, then a byte, as 1212 does.
struct Selector1210 : Row<1210, RetBool<>, Args<U64, Record<hx::OpaqueRecord<40>>, Byte>> {};
struct Selector1211 : Row<1211, RetBool<>, Args<U64, U64, U64>> {};
struct Selector1212 : Row<1212, RetBool<>, Args<U64, Record<hx::OpaqueRecord<40>>, Byte>> {};
// Takes a single U64 and answers RetValue.
struct Selector1237 : Row<1237, RetValue, Args<U64>> {};
// Opens the rows 1248 to 1250, which each take one U64 and answer a double.
struct Selector1248 : Row<1248, RetDouble<>, Args<U64>> {};
struct Selector1249 : Row<1249, RetDouble<>, Args<U64>> {};
struct Selector1250 : Row<1250, RetDouble<>, Args<U64>> {};
// Has the same shape as 1396: one U64 and a bool answer.
struct Selector1392 : Row<1392, RetBool<>, Args<U64>> {};
struct Selector1396 : Row<1396, RetBool<>, Args<U64>> {};
// Takes one byte after the U64 and answers nothing.
struct Selector1397 : Row<1397, RetNone, Args<U64, Byte>> {};
struct Selector1398 : Row<1398, RetNone, Args<U64>> {};
// Has no Args list at all and answers Ret64. 1400 and 1401 also lack an Args list but answer a
// bool.
struct Selector1399 : Row<1399, Ret64> {};
struct Selector1400 : Row<1400, RetBool<>> {};
struct Selector1401 : Row<1401, RetBool<>> {};
// Takes a single byte and nothing else.
struct Selector1427 : Row<1427, RetNone, Args<Byte>> {};

using VertexRows = RowList<
    CountVertices, GetVertex, GetPolyVertexPoint, AddVertex, InsertVertex, SetVertex, DeleteVertex,
    GetVertexVisibility, SetVertexVisibility, GetPolyClosed, SetPolyClosed, Add3DVertex, Get3DVertex,
    Insert3DVertex, Set3DVertex, GetPolygonArea, GetArcInfo, SetArcAngles, GetEndPoints, SetEndPoints,
    GetLocusPosition, SetLocusPosition, GetLocus3DPosition, SetLocus3DPosition, GetEntityMatrix,
    SetEntityMatrix, GetObjectBounds, SetObjectBounds, Selector1, Selector2, Selector3, Selector9, Selector10,
    Selector11, Selector33, Selector62, Selector63, Selector104, Selector105, Selector218, Selector219,
    Selector222, Selector223, Selector300, Selector301, Selector302, Selector304, Selector327, Selector336,
    Selector420, Selector421, Selector422, Selector423, Selector424, Selector425, Selector426, Selector427,
    Selector428, Selector429, Selector430, Selector431, Selector512, Selector513, Selector521, Selector522,
    Selector525, Selector527, Selector528, Selector531, Selector534, Selector535, Selector545, Selector546,
    Selector548, Selector549, Selector554, Selector555, Selector556, Selector558, Selector574, Selector654,
    Selector655, Selector675, Selector681, Selector682, Selector683, Selector684, Selector685, Selector686,
    Selector687, Selector688, Selector689, Selector690, Selector691, Selector692, Selector709, Selector710,
    Selector798, Selector799, Selector800, Selector801, Selector802, Selector803, Selector804, Selector848,
    Selector849, Selector1056, Selector1209, Selector1210, Selector1211, Selector1212, Selector1237,
    Selector1248, Selector1249, Selector1250, Selector1392, Selector1396, Selector1397, Selector1398,
    Selector1399, Selector1400, Selector1401, Selector1427>;
}  // namespace hx::rows

// Each row has one constexpr hx::Wrapper object, named HX_ plus the row's name. They follow the
// same order as VertexRows, the named geometry rows first and then the numbered ones in ascending
// selector order.
inline constexpr hx::Wrapper<hx::rows::CountVertices> HX_CountVertices{};
inline constexpr hx::Wrapper<hx::rows::GetVertex> HX_GetVertex{};
inline constexpr hx::Wrapper<hx::rows::GetPolyVertexPoint> HX_GetPolyVertexPoint{};
inline constexpr hx::Wrapper<hx::rows::AddVertex> HX_AddVertex{};
inline constexpr hx::Wrapper<hx::rows::InsertVertex> HX_InsertVertex{};
inline constexpr hx::Wrapper<hx::rows::SetVertex> HX_SetVertex{};
inline constexpr hx::Wrapper<hx::rows::DeleteVertex> HX_DeleteVertex{};
inline constexpr hx::Wrapper<hx::rows::GetVertexVisibility> HX_GetVertexVisibility{};
inline constexpr hx::Wrapper<hx::rows::SetVertexVisibility> HX_SetVertexVisibility{};
inline constexpr hx::Wrapper<hx::rows::GetPolyClosed> HX_GetPolyClosed{};
inline constexpr hx::Wrapper<hx::rows::SetPolyClosed> HX_SetPolyClosed{};
inline constexpr hx::Wrapper<hx::rows::Add3DVertex> HX_Add3DVertex{};
inline constexpr hx::Wrapper<hx::rows::Get3DVertex> HX_Get3DVertex{};
inline constexpr hx::Wrapper<hx::rows::Insert3DVertex> HX_Insert3DVertex{};
inline constexpr hx::Wrapper<hx::rows::Set3DVertex> HX_Set3DVertex{};
inline constexpr hx::Wrapper<hx::rows::GetPolygonArea> HX_GetPolygonArea{};
inline constexpr hx::Wrapper<hx::rows::GetArcInfo> HX_GetArcInfo{};
inline constexpr hx::Wrapper<hx::rows::SetArcAngles> HX_SetArcAngles{};
inline constexpr hx::Wrapper<hx::rows::GetEndPoints> HX_GetEndPoints{};
inline constexpr hx::Wrapper<hx::rows::SetEndPoints> HX_SetEndPoints{};
inline constexpr hx::Wrapper<hx::rows::GetLocusPosition> HX_GetLocusPosition{};
inline constexpr hx::Wrapper<hx::rows::SetLocusPosition> HX_SetLocusPosition{};
inline constexpr hx::Wrapper<hx::rows::GetLocus3DPosition> HX_GetLocus3DPosition{};
inline constexpr hx::Wrapper<hx::rows::SetLocus3DPosition> HX_SetLocus3DPosition{};
inline constexpr hx::Wrapper<hx::rows::GetEntityMatrix> HX_GetEntityMatrix{};
inline constexpr hx::Wrapper<hx::rows::SetEntityMatrix> HX_SetEntityMatrix{};
inline constexpr hx::Wrapper<hx::rows::GetObjectBounds> HX_GetObjectBounds{};
inline constexpr hx::Wrapper<hx::rows::SetObjectBounds> HX_SetObjectBounds{};
// From here the wrappers serve the rows that have no caller in the module, still in ascending
// selector order.
inline constexpr hx::Wrapper<hx::rows::Selector1> HX_Selector1{};
inline constexpr hx::Wrapper<hx::rows::Selector2> HX_Selector2{};
inline constexpr hx::Wrapper<hx::rows::Selector3> HX_Selector3{};
inline constexpr hx::Wrapper<hx::rows::Selector9> HX_Selector9{};
inline constexpr hx::Wrapper<hx::rows::Selector10> HX_Selector10{};
inline constexpr hx::Wrapper<hx::rows::Selector11> HX_Selector11{};
inline constexpr hx::Wrapper<hx::rows::Selector33> HX_Selector33{};
inline constexpr hx::Wrapper<hx::rows::Selector62> HX_Selector62{};
inline constexpr hx::Wrapper<hx::rows::Selector63> HX_Selector63{};
inline constexpr hx::Wrapper<hx::rows::Selector104> HX_Selector104{};
inline constexpr hx::Wrapper<hx::rows::Selector105> HX_Selector105{};
inline constexpr hx::Wrapper<hx::rows::Selector218> HX_Selector218{};
inline constexpr hx::Wrapper<hx::rows::Selector219> HX_Selector219{};
inline constexpr hx::Wrapper<hx::rows::Selector222> HX_Selector222{};
inline constexpr hx::Wrapper<hx::rows::Selector223> HX_Selector223{};
inline constexpr hx::Wrapper<hx::rows::Selector300> HX_Selector300{};
inline constexpr hx::Wrapper<hx::rows::Selector301> HX_Selector301{};
inline constexpr hx::Wrapper<hx::rows::Selector302> HX_Selector302{};
inline constexpr hx::Wrapper<hx::rows::Selector304> HX_Selector304{};
inline constexpr hx::Wrapper<hx::rows::Selector327> HX_Selector327{};
inline constexpr hx::Wrapper<hx::rows::Selector336> HX_Selector336{};
inline constexpr hx::Wrapper<hx::rows::Selector420> HX_Selector420{};
inline constexpr hx::Wrapper<hx::rows::Selector421> HX_Selector421{};
inline constexpr hx::Wrapper<hx::rows::Selector422> HX_Selector422{};
inline constexpr hx::Wrapper<hx::rows::Selector423> HX_Selector423{};
inline constexpr hx::Wrapper<hx::rows::Selector424> HX_Selector424{};
inline constexpr hx::Wrapper<hx::rows::Selector425> HX_Selector425{};
inline constexpr hx::Wrapper<hx::rows::Selector426> HX_Selector426{};
inline constexpr hx::Wrapper<hx::rows::Selector427> HX_Selector427{};
inline constexpr hx::Wrapper<hx::rows::Selector428> HX_Selector428{};
inline constexpr hx::Wrapper<hx::rows::Selector429> HX_Selector429{};
inline constexpr hx::Wrapper<hx::rows::Selector430> HX_Selector430{};
inline constexpr hx::Wrapper<hx::rows::Selector431> HX_Selector431{};
inline constexpr hx::Wrapper<hx::rows::Selector512> HX_Selector512{};
inline constexpr hx::Wrapper<hx::rows::Selector513> HX_Selector513{};
inline constexpr hx::Wrapper<hx::rows::Selector521> HX_Selector521{};
inline constexpr hx::Wrapper<hx::rows::Selector522> HX_Selector522{};
inline constexpr hx::Wrapper<hx::rows::Selector525> HX_Selector525{};
inline constexpr hx::Wrapper<hx::rows::Selector527> HX_Selector527{};
inline constexpr hx::Wrapper<hx::rows::Selector528> HX_Selector528{};
inline constexpr hx::Wrapper<hx::rows::Selector531> HX_Selector531{};
inline constexpr hx::Wrapper<hx::rows::Selector534> HX_Selector534{};
inline constexpr hx::Wrapper<hx::rows::Selector535> HX_Selector535{};
inline constexpr hx::Wrapper<hx::rows::Selector545> HX_Selector545{};
inline constexpr hx::Wrapper<hx::rows::Selector546> HX_Selector546{};
inline constexpr hx::Wrapper<hx::rows::Selector548> HX_Selector548{};
inline constexpr hx::Wrapper<hx::rows::Selector549> HX_Selector549{};
inline constexpr hx::Wrapper<hx::rows::Selector554> HX_Selector554{};
inline constexpr hx::Wrapper<hx::rows::Selector555> HX_Selector555{};
// The Int16-only rows 554 to 558 get their wrappers here. Their calls take no leading U64.
inline constexpr hx::Wrapper<hx::rows::Selector556> HX_Selector556{};
inline constexpr hx::Wrapper<hx::rows::Selector558> HX_Selector558{};
inline constexpr hx::Wrapper<hx::rows::Selector574> HX_Selector574{};
inline constexpr hx::Wrapper<hx::rows::Selector654> HX_Selector654{};
inline constexpr hx::Wrapper<hx::rows::Selector655> HX_Selector655{};
inline constexpr hx::Wrapper<hx::rows::Selector675> HX_Selector675{};
inline constexpr hx::Wrapper<hx::rows::Selector681> HX_Selector681{};
inline constexpr hx::Wrapper<hx::rows::Selector682> HX_Selector682{};
inline constexpr hx::Wrapper<hx::rows::Selector683> HX_Selector683{};
inline constexpr hx::Wrapper<hx::rows::Selector684> HX_Selector684{};
inline constexpr hx::Wrapper<hx::rows::Selector685> HX_Selector685{};
inline constexpr hx::Wrapper<hx::rows::Selector686> HX_Selector686{};
inline constexpr hx::Wrapper<hx::rows::Selector687> HX_Selector687{};
inline constexpr hx::Wrapper<hx::rows::Selector688> HX_Selector688{};
inline constexpr hx::Wrapper<hx::rows::Selector689> HX_Selector689{};
inline constexpr hx::Wrapper<hx::rows::Selector690> HX_Selector690{};
inline constexpr hx::Wrapper<hx::rows::Selector691> HX_Selector691{};
inline constexpr hx::Wrapper<hx::rows::Selector692> HX_Selector692{};
inline constexpr hx::Wrapper<hx::rows::Selector709> HX_Selector709{};
inline constexpr hx::Wrapper<hx::rows::Selector710> HX_Selector710{};
inline constexpr hx::Wrapper<hx::rows::Selector798> HX_Selector798{};
inline constexpr hx::Wrapper<hx::rows::Selector799> HX_Selector799{};
inline constexpr hx::Wrapper<hx::rows::Selector800> HX_Selector800{};
inline constexpr hx::Wrapper<hx::rows::Selector801> HX_Selector801{};
inline constexpr hx::Wrapper<hx::rows::Selector802> HX_Selector802{};
inline constexpr hx::Wrapper<hx::rows::Selector803> HX_Selector803{};
inline constexpr hx::Wrapper<hx::rows::Selector804> HX_Selector804{};
inline constexpr hx::Wrapper<hx::rows::Selector848> HX_Selector848{};
inline constexpr hx::Wrapper<hx::rows::Selector849> HX_Selector849{};
inline constexpr hx::Wrapper<hx::rows::Selector1056> HX_Selector1056{};
inline constexpr hx::Wrapper<hx::rows::Selector1209> HX_Selector1209{};
inline constexpr hx::Wrapper<hx::rows::Selector1210> HX_Selector1210{};
inline constexpr hx::Wrapper<hx::rows::Selector1211> HX_Selector1211{};
inline constexpr hx::Wrapper<hx::rows::Selector1212> HX_Selector1212{};
inline constexpr hx::Wrapper<hx::rows::Selector1237> HX_Selector1237{};
inline constexpr hx::Wrapper<hx::rows::Selector1248> HX_Selector1248{};
inline constexpr hx::Wrapper<hx::rows::Selector1249> HX_Selector1249{};
inline constexpr hx::Wrapper<hx::rows::Selector1250> HX_Selector1250{};
inline constexpr hx::Wrapper<hx::rows::Selector1392> HX_Selector1392{};
inline constexpr hx::Wrapper<hx::rows::Selector1396> HX_Selector1396{};
inline constexpr hx::Wrapper<hx::rows::Selector1397> HX_Selector1397{};
inline constexpr hx::Wrapper<hx::rows::Selector1398> HX_Selector1398{};
inline constexpr hx::Wrapper<hx::rows::Selector1399> HX_Selector1399{};
inline constexpr hx::Wrapper<hx::rows::Selector1400> HX_Selector1400{};
inline constexpr hx::Wrapper<hx::rows::Selector1401> HX_Selector1401{};
// Is the last wrapper and belongs to the last row in VertexRows, selector 1427.
inline constexpr hx::Wrapper<hx::rows::Selector1427> HX_Selector1427{};
