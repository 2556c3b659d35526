// Host callback wrappers that act on whole drawing objects: conversions, moves, rotation,
// duplication and regeneration, numbered object variables through HXValueBlock, plug-in object
// path, profile and parameters, object event properties, the components of a wall and the
// first selected object. Rows that no code of the module calls are kept under their selector
// so that the group is complete.
#pragma once

#include <cstdint>

#include "sdk/HXCall.h"
#include "sdk/HXValueBlock.h"

namespace hx::rows {
// Conversions: the answer is the converted object, which replaces the caller's.
struct ConvertToPolygon : Row<83, RetHandle, Args<Handle, Byte>> {};
// Takes the same handle and byte as ConvertToPolygon, plus one 16-bit value chosen by the caller.
// Its answer is handled like that of the other conversions: the caller keeps the returned handle
// in place of its own.
struct ConvertToPolygonResolution : Row<862, RetHandle, Args<Handle, Byte, Int16>> {};
// Has the same argument shape as ConvertToPolygon, so the handle-and-byte call pattern carries
// over and only the selector differs.
struct ConvertToPolyline : Row<119, RetHandle, Args<Handle, Byte>> {};
// Also takes a handle and one byte. The mesh comes back as the returned handle, which the caller
// stores over its original one.
struct ConvertToMesh : Row<344, RetHandle, Args<Handle, Byte>> {};
// A missing host answers -3, whose low 16 bits are not 0, so a conversion loop stops.
struct CheckConvertedObject : Row<305, RetI32<-3>, Args<Handle>> {};
// Takes one handle and answers one handle, with no byte argument, so there is no flag to pass as
// there is for the conversions above.
struct DuplicateObject : Row<157, RetHandle, Args<Handle>> {};
// Moves, rotation and regeneration.
struct MoveObject : Row<151, RetNone, Args<Handle, ByAddress<double>, ByAddress<double>>> {};
// Adds a third by-address double to MoveObject's two, under the next selector. A caller moving
// from the 2D row needs one more offset variable to pass by address.
struct MoveObject3D : Row<152, RetNone, Args<Handle, ByAddress<double>, ByAddress<double>, ByAddress<double>>> {};
// The address of the caller's handle: the host may replace the handle in place.
struct RotateObject : Row<156, RetNone, Args<Ptr<QNObjectHandle>, Ptr<const WorldPt>, F64>> {};
// Returns nothing, so the caller has no result to check after the reset.
struct ResetObject : Row<153, RetNone, Args<Handle>> {};
// Has no output parameter; the answer is the returned handle itself.
struct GetAssociatedObject : Row<955, RetHandle, Args<Handle>> {};
// Object variables through a typed value record; callers trust the tag, not the result.
struct GetObjectVariable : Row<361, RetBool<>, Args<Handle, Int16, Out<HXValueBlock*>>, Append<AppendTrue>> {};
// Reads the record through a pointer to const, so neither the value nor its tag is written back.
// Like the getter, it also gets the trailing argument that Append<AppendTrue> adds after the
// caller's three.
struct SetObjectVariable : Row<360, RetBool<>, Args<Handle, Int16, Ptr<const HXValueBlock>>, Append<AppendTrue>> {};
// Takes no arguments, so a caller that holds no object handle can still get one from the host
// here.
struct FirstSelectedObject : Row<206, RetHandle, Args<>> {};
// The 16-bit argument is the caller's (the layout builder passes 1), not an appended constant.
struct RedrawRect : Row<170, RetNone, Args<Ptr<const WorldRect>, Int16>> {};
// Plug-in objects: path and profile groups; parameters numbered from 1.
struct GetCustomObjectPath : Row<659, RetHandle, Args<Handle>> {};
// Takes the object handle first and the path handle to install second. It answers a boolean,
// whereas GetCustomObjectPath answers the handle itself.
struct SetCustomObjectPath : Row<661, RetBool<>, Args<Handle, Handle>> {};
struct GetCustomObjectProfileGroup : Row<660, RetHandle, Args<Handle>> {};
// Follows the SetCustomObjectPath pattern for the profile group: object first, group second,
// boolean answer.
struct SetCustomObjectProfileGroup : Row<662, RetBool<>, Args<Handle, Handle>> {};
// Takes the object, a parameter number counted from 1, and one byte. No result comes back, so this
// call cannot tell the caller whether the number was in range.
struct EnableParameter : Row<772, RetNone, Args<Handle, Int16, Byte>> {};
// Has the same argument shape as EnableParameter and, like it, no answer.
struct SetParameterVisibility : Row<771, RetNone, Args<Handle, Int16, Byte>> {};
// Shares the handle, number and byte shape of the two rows above, but does return a boolean.
struct SetParameterBoolProperty : Row<1097, RetBool<>, Args<Handle, Int16, Byte>> {};
// Object events: the object event id, a property code and the value.
struct SetObjectProperty : Row<873, RetBool<>, Args<I32, I32, Byte>> {};
// Takes the same three arguments in the same order as SetObjectProperty. Only the selector, 872
// against 873, tells them apart, so swapping the two wrappers still compiles.
struct SetObjectPropertyFlag : Row<872, RetBool<>, Args<I32, I32, Byte>> {};
// Takes only the object event id, with no property code or value.
struct SendObjectPropertyRequest : Row<896, RetBool<>, Args<I32>> {};
// Wall components, addressed by the wall and a component index. Colours are host colour
// indexes; the name is the 64-byte head of the component record, passed as raw bytes.
struct GetNumberOfComponents : Row<1079, RetBool<>, Args<Handle, Out<int16_t*>>> {};
// Width, fill, then left style, right style, left weight, right weight.
struct InsertComponent
    : Row<1076, RetBool<>, Args<Handle, Int16, ByAddress<double>, I32, Byte, Byte, Byte, Byte>> {};
// The component index here and in every component row below is a 16-bit value, the same type
// GetNumberOfComponents writes for the count.
struct DeleteComponent : Row<1078, RetBool<>, Args<Handle, Int16>> {};
// The output receives the 64-byte head of the component record, so the caller's buffer must have
// room for at least 64 bytes.
struct GetComponentName : Row<1403, RetBool<>, Args<Handle, Int16, Out<uint8_t*>>> {};
// Reads the name through a pointer to const bytes, in the same raw 64-byte form that the getter
// writes.
struct SetComponentName : Row<1404, RetBool<>, Args<Handle, Int16, Ptr<const uint8_t>>> {};
// Writes the width through an output pointer. The setter below passes its width by address
// instead, as InsertComponent does.
struct GetComponentWidth : Row<1083, RetBool<>, Args<Handle, Int16, Out<double*>>> {};
struct SetComponentWidth : Row<1077, RetBool<>, Args<Handle, Int16, ByAddress<double>>> {};
// The class is read into a 32-bit output, and the setter below takes it as a 32-bit value.
struct GetComponentClass : Row<1405, RetBool<>, Args<Handle, Int16, Out<int32_t*>>> {};
struct SetComponentClass : Row<1406, RetBool<>, Args<Handle, Int16, I32>> {};
// The fill comes back as a 32-bit value, the same type InsertComponent takes for its fill.
struct GetComponentFill : Row<1084, RetBool<>, Args<Handle, Int16, Out<int32_t*>>> {};
struct SetComponentFill : Row<1080, RetBool<>, Args<Handle, Int16, I32>> {};
// One byte comes back, and the setter below takes one byte by value.
struct GetComponentUseFillClassAttr : Row<1419, RetBool<>, Args<Handle, Int16, Out<uint8_t*>>> {};
struct SetComponentUseFillClassAttr : Row<1420, RetBool<>, Args<Handle, Int16, Byte>> {};
// Two host colour indexes, each written through its own 16-bit output.
struct GetComponentFillColors : Row<1407, RetBool<>, Args<Handle, Int16, Out<int16_t*>, Out<int16_t*>>> {};
// Takes the two colour indexes by value, one for each output of the getter above.
struct SetComponentFillColors : Row<1408, RetBool<>, Args<Handle, Int16, Int16, Int16>> {};
// Writes two byte outputs, and the setter below takes the same pair by value, so a pair read here
// can be passed back unchanged.
struct GetComponentPenStyles : Row<1085, RetBool<>, Args<Handle, Int16, Out<uint8_t*>, Out<uint8_t*>>> {};
struct SetComponentPenStyles : Row<1081, RetBool<>, Args<Handle, Int16, Byte, Byte>> {};
// Writes two byte outputs, like the pen-style getter. Its setter is selector 1421, one below this
// getter's 1422, whereas the fill-attribute pair runs 1419 for the getter and 1420 for the setter.
struct GetComponentUsePenClassAttr : Row<1422, RetBool<>, Args<Handle, Int16, Out<uint8_t*>, Out<uint8_t*>>> {};
struct SetComponentUsePenClassAttr : Row<1421, RetBool<>, Args<Handle, Int16, Byte, Byte>> {};
// Uses byte outputs, matching the byte weights that InsertComponent takes for the left and right
// weights.
struct GetComponentPenWeights : Row<1086, RetBool<>, Args<Handle, Int16, Out<uint8_t*>, Out<uint8_t*>>> {};
struct SetComponentPenWeights : Row<1082, RetBool<>, Args<Handle, Int16, Byte, Byte>> {};
// Left fore, left back, right fore, right back.
struct GetComponentPenColors
    : Row<1409, RetBool<>, Args<Handle, Int16, Out<int16_t*>, Out<int16_t*>, Out<int16_t*>, Out<int16_t*>>> {};
// Takes four 16-bit colour indexes by value, one for each output of GetComponentPenColors.
struct SetComponentPenColors : Row<1410, RetBool<>, Args<Handle, Int16, Int16, Int16, Int16, Int16>> {};

// No caller in the module; what they mean is the host's.
struct Selector34 : Row<34, RetNone, Args<Int16, U64, U64>, Append<AppendCallback>> {};
// Carries Append<AppendCallback>, as Selector34 and Selector1230 do, so the call also gets
// whatever that appends after the caller's two words.
struct Selector122 : Row<122, RetNone, Args<U64, U64>, Append<AppendCallback>> {};
struct Selector154 : Row<154, RetNone, Args<U64, U64>> {};
struct Selector158 : Row<158, RetNone, Args<U64, U64, F64, F64>> {};
// Takes two by-address doubles, the form MoveObject uses for its offsets, but no handle.
struct Selector159 : Row<159, RetNone, Args<ByAddress<double>, ByAddress<double>>> {};
// Takes three by-address doubles, the MoveObject3D form without a handle.
struct Selector160 : Row<160, RetNone, Args<ByAddress<double>, ByAddress<double>, ByAddress<double>>> {};
struct Selector161 : Row<161, RetNone, Args<U64, F64>> {};
struct Selector162 : Row<162, RetNone, Args<U64, F64, F64>> {};
// Answers a raw value, and the call also gets the argument Append<AppendTrue> adds after the
// caller's one word.
struct Selector186 : Row<186, RetValue, Args<U64>, Append<AppendTrue>> {};
struct Selector250 : Row<250, RetBool<>, Args<U64, I32, U64>> {};
// Has the same RetI32<-3> default as CheckConvertedObject, the selector just below it.
struct Selector306 : Row<306, RetI32<-3>, Args<U64>> {};
struct Selector319 : Row<319, RetNone, Args<U64>> {};
struct Selector328 : Row<328, RetBool<>, Args<U64, U64, U64, U64>> {};
// Has the same argument list and boolean answer as Selector487; only the selector separates them.
struct Selector486 : Row<486, RetBool<>, Args<Int16, Int16, U64>> {};
struct Selector487 : Row<487, RetBool<>, Args<Int16, Int16, U64>> {};
struct Selector516 : Row<516, RetBool<>, Args<U64, Int16, U64, U64, U64, U64>> {};
// The last two words go by address rather than by value; no other row in this group passes a
// 64-bit word that way.
struct Selector517 : Row<517, RetNone, Args<U64, Int16, U64, F64, ByAddress<uint64_t>, ByAddress<uint64_t>>> {};
struct Selector518 : Row<518, RetBool<>, Args<U64, Int16>> {};
struct Selector562 : Row<562, RetBool<>, Args<U64>> {};
struct Selector616 : Row<616, RetNone, Args<U64, Byte>> {};
// Takes no arguments, like FirstSelectedObject, but answers a boolean instead of a handle.
struct Selector617 : Row<617, RetBool<>, Args<>> {};
struct Selector634 : Row<634, RetNone, Args<U64, Int16, U64>> {};
struct Selector635 : Row<635, RetNone, Args<U64, U64>> {};
// Shares its argument list with Selector638, but answers a raw value where 638 answers a boolean.
struct Selector636 : Row<636, RetValue, Args<Int16, U64, Int16, Int16>> {};
// Its nine arguments make it the longest list in this header, and Selector639 has exactly the same
// list with a boolean answer.
struct Selector637 : Row<637, RetValue, Args<Int16, U64, U64, Int16, Int16, Int16, Int16, I32, I32>> {};
struct Selector638 : Row<638, RetBool<>, Args<Int16, U64, Int16, Int16>> {};
struct Selector639 : Row<639, RetBool<>, Args<Int16, U64, U64, Int16, Int16, Int16, Int16, I32, I32>> {};
// Has an argument list identical to Selector641, and neither row returns anything.
struct Selector640 : Row<640, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector641 : Row<641, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector642 : Row<642, RetNone, Args<U64, F64>> {};
struct Selector697 : Row<697, RetBool<>, Args<U64>> {};
struct Selector821 : Row<821, RetValue, Args<U64, Byte>> {};
struct Selector829 : Row<829, RetBool<>, Args<U64, U64, U64>> {};
struct Selector830 : Row<830, RetValue, Args<U64, F64>> {};
// Carries Append<AppendTrue>, like GetObjectVariable; the caller supplies only the four words.
struct Selector834 : Row<834, RetBool<>, Args<U64, U64, U64, U64>, Append<AppendTrue>> {};
struct Selector852 : Row<852, RetBool<>, Args<U64, F64, U64, U64, U64>> {};
struct Selector863 : Row<863, RetBool<>, Args<U64, F64, I32, F64, I32, U64>> {};
struct Selector877 : Row<877, RetBool<>, Args<U64, U64, U64>> {};
struct Selector878 : Row<878, RetBool<>, Args<U64, U64, Int16>> {};
struct Selector879 : Row<879, RetBool<>, Args<U64, I32, U64>> {};
struct Selector880 : Row<880, RetBool<>, Args<U64, I32, Int16>> {};
struct Selector881 : Row<881, RetValue, Args<U64, Int16>> {};
struct Selector883 : Row<883, RetValue, Args<U64>> {};
struct Selector884 : Row<884, RetBool<>, Args<U64, U64>> {};
struct Selector885 : Row<885, RetBool<>, Args<U64>> {};
struct Selector893 : Row<893, RetNone, Args<U64>> {};
// Every argument except the fifth, a 64-bit word, is a 32-bit integer.
struct Selector895 : Row<895, RetBool<>, Args<I32, I32, I32, I32, U64, I32>> {};
struct Selector897 : Row<897, RetBool<>, Args<U64, I32, U64>> {};
struct Selector898 : Row<898, RetBool<>, Args<U64, I32, U64>> {};
struct Selector899 : Row<899, RetBool<>, Args<U64, U64, U64>, Append<AppendTrue>> {};
struct Selector952 : Row<952, RetBool<>, Args<U64, F64, F64, U64, U64>, Append<AppendTrue>> {};
struct Selector956 : Row<956, RetBool<>, Args<U64, Int16>> {};
// Has the same mixed layout as Selector895, with one fewer leading 32-bit argument.
struct Selector962 : Row<962, RetBool<>, Args<I32, I32, I32, U64, I32>> {};
struct Selector1088 : Row<1088, RetNone, Args<U64>> {};
struct Selector1120 : Row<1120, RetBool<>, Args<U64>> {};
// Carries Append<AppendCallback>, as Selector34 and Selector122 do.
struct Selector1230 : Row<1230, RetBool<>, Args<U64, I32, U64, U64>, Append<AppendCallback>> {};
struct Selector1231 : Row<1231, RetBool<>, Args<U64>> {};
// Two byte arguments sit between the 64-bit word and the final 32-bit value.
struct Selector1232 : Row<1232, RetBool<>, Args<U64, I32, U64, Byte, Byte, I32>> {};
struct Selector1233 : Row<1233, RetValue, Args<U64>> {};
struct Selector1234 : Row<1234, RetBool<>, Args<U64, U64>> {};
struct Selector1256 : Row<1256, RetBool<>, Args<U64, U64>> {};
struct Selector1257 : Row<1257, RetBool<>, Args<U64, U64, I32, U64>> {};
struct Selector1258 : Row<1258, RetBool<>, Args<U64, U64, U64>> {};
struct Selector1295 : Row<1295, RetBool<>, Args<U64>> {};
// Ends in a 16-bit value, where Selector1456 ends in a 64-bit word and Selector1458 stops after
// the 32-bit argument.
struct Selector1455 : Row<1455, RetBool<>, Args<U64, I32, Int16>> {};
struct Selector1456 : Row<1456, RetBool<>, Args<U64, I32, U64>> {};
struct Selector1458 : Row<1458, RetBool<>, Args<U64, I32>> {};

using ObjectOperationsRows = RowList<ConvertToPolygon, ConvertToPolygonResolution, ConvertToPolyline, ConvertToMesh,
                                     CheckConvertedObject, DuplicateObject, MoveObject, MoveObject3D, RotateObject,
                                     ResetObject, GetAssociatedObject, GetObjectVariable, SetObjectVariable,
                                     FirstSelectedObject, RedrawRect, GetCustomObjectPath, SetCustomObjectPath,
                                     GetCustomObjectProfileGroup, SetCustomObjectProfileGroup, EnableParameter,
                                     SetParameterVisibility, SetParameterBoolProperty, SetObjectProperty,
                                     SetObjectPropertyFlag, SendObjectPropertyRequest, GetNumberOfComponents,
                                     InsertComponent, DeleteComponent, GetComponentName, SetComponentName,
                                     GetComponentWidth, SetComponentWidth, GetComponentClass, SetComponentClass,
                                     GetComponentFill, SetComponentFill, GetComponentUseFillClassAttr,
                                     SetComponentUseFillClassAttr, GetComponentFillColors, SetComponentFillColors,
                                     GetComponentPenStyles, SetComponentPenStyles, GetComponentUsePenClassAttr,
                                     SetComponentUsePenClassAttr, GetComponentPenWeights, SetComponentPenWeights,
                                     GetComponentPenColors, SetComponentPenColors, Selector34, Selector122,
                                     Selector154, Selector158, Selector159, Selector160, Selector161, Selector162,
                                     Selector186, Selector250, Selector306, Selector319, Selector328, Selector486,
                                     Selector487, Selector516, Selector517, Selector518, Selector562, Selector616,
                                     Selector617, Selector634, Selector635, Selector636, Selector637, Selector638,
                                     Selector639, Selector640, Selector641, Selector642, Selector697, Selector821,
                                     Selector829, Selector830, Selector834, Selector852, Selector863, Selector877,
                                     Selector878, Selector879, Selector880, Selector881, Selector883, Selector884,
                                     Selector885, Selector893, Selector895, Selector897, Selector898, Selector899,
                                     Selector952, Selector956, Selector962, Selector1088, Selector1120, Selector1230,
                                     Selector1231, Selector1232, Selector1233, Selector1234, Selector1256,
                                     Selector1257, Selector1258, Selector1295, Selector1455, Selector1456,
                                     Selector1458>;
}  // namespace hx::rows

// Each HX_ object is an inline constexpr variable, so every file that includes this header shares
// one definition. It is built from empty braces, so what a call does comes from hx::Wrapper and
// the row type it names.
inline constexpr hx::Wrapper<hx::rows::ConvertToPolygon> HX_ConvertToPolygon{};
inline constexpr hx::Wrapper<hx::rows::ConvertToPolygonResolution> HX_ConvertToPolygonResolution{};
inline constexpr hx::Wrapper<hx::rows::ConvertToPolyline> HX_ConvertToPolyline{};
inline constexpr hx::Wrapper<hx::rows::ConvertToMesh> HX_ConvertToMesh{};
// Unlike the four wrappers above it, this one answers a 32-bit integer rather than a handle.
inline constexpr hx::Wrapper<hx::rows::CheckConvertedObject> HX_CheckConvertedObject{};
inline constexpr hx::Wrapper<hx::rows::DuplicateObject> HX_DuplicateObject{};
inline constexpr hx::Wrapper<hx::rows::MoveObject> HX_MoveObject{};
inline constexpr hx::Wrapper<hx::rows::MoveObject3D> HX_MoveObject3D{};
// Callers pass the address of their own handle variable, matching the row's Ptr<QNObjectHandle>,
// so the handle they hold may differ after the call.
inline constexpr hx::Wrapper<hx::rows::RotateObject> HX_RotateObject{};
inline constexpr hx::Wrapper<hx::rows::ResetObject> HX_ResetObject{};
inline constexpr hx::Wrapper<hx::rows::GetAssociatedObject> HX_GetAssociatedObject{};
// The Out<HXValueBlock*> argument means the caller hands over a record for the host to fill.
inline constexpr hx::Wrapper<hx::rows::GetObjectVariable> HX_GetObjectVariable{};
inline constexpr hx::Wrapper<hx::rows::SetObjectVariable> HX_SetObjectVariable{};
inline constexpr hx::Wrapper<hx::rows::FirstSelectedObject> HX_FirstSelectedObject{};
// Callers supply both the rect and the 16-bit value themselves.
inline constexpr hx::Wrapper<hx::rows::RedrawRect> HX_RedrawRect{};
inline constexpr hx::Wrapper<hx::rows::GetCustomObjectPath> HX_GetCustomObjectPath{};
inline constexpr hx::Wrapper<hx::rows::SetCustomObjectPath> HX_SetCustomObjectPath{};
inline constexpr hx::Wrapper<hx::rows::GetCustomObjectProfileGroup> HX_GetCustomObjectProfileGroup{};
inline constexpr hx::Wrapper<hx::rows::SetCustomObjectProfileGroup> HX_SetCustomObjectProfileGroup{};
inline constexpr hx::Wrapper<hx::rows::EnableParameter> HX_EnableParameter{};
inline constexpr hx::Wrapper<hx::rows::SetParameterVisibility> HX_SetParameterVisibility{};
inline constexpr hx::Wrapper<hx::rows::SetParameterBoolProperty> HX_SetParameterBoolProperty{};
inline constexpr hx::Wrapper<hx::rows::SetObjectProperty> HX_SetObjectProperty{};
inline constexpr hx::Wrapper<hx::rows::SetObjectPropertyFlag> HX_SetObjectPropertyFlag{};
inline constexpr hx::Wrapper<hx::rows::SendObjectPropertyRequest> HX_SendObjectPropertyRequest{};
// Writes the count into the caller's int16_t, the same type the component index arguments use.
inline constexpr hx::Wrapper<hx::rows::GetNumberOfComponents> HX_GetNumberOfComponents{};
// The width goes by address, while the fill and the four style and weight bytes go by value.
inline constexpr hx::Wrapper<hx::rows::InsertComponent> HX_InsertComponent{};
inline constexpr hx::Wrapper<hx::rows::DeleteComponent> HX_DeleteComponent{};
inline constexpr hx::Wrapper<hx::rows::GetComponentName> HX_GetComponentName{};
inline constexpr hx::Wrapper<hx::rows::SetComponentName> HX_SetComponentName{};
inline constexpr hx::Wrapper<hx::rows::GetComponentWidth> HX_GetComponentWidth{};
inline constexpr hx::Wrapper<hx::rows::SetComponentWidth> HX_SetComponentWidth{};
inline constexpr hx::Wrapper<hx::rows::GetComponentClass> HX_GetComponentClass{};
inline constexpr hx::Wrapper<hx::rows::SetComponentClass> HX_SetComponentClass{};
inline constexpr hx::Wrapper<hx::rows::GetComponentFill> HX_GetComponentFill{};
inline constexpr hx::Wrapper<hx::rows::SetComponentFill> HX_SetComponentFill{};
inline constexpr hx::Wrapper<hx::rows::GetComponentUseFillClassAttr> HX_GetComponentUseFillClassAttr{};
inline constexpr hx::Wrapper<hx::rows::SetComponentUseFillClassAttr> HX_SetComponentUseFillClassAttr{};
inline constexpr hx::Wrapper<hx::rows::GetComponentFillColors> HX_GetComponentFillColors{};
inline constexpr hx::Wrapper<hx::rows::SetComponentFillColors> HX_SetComponentFillColors{};
inline constexpr hx::Wrapper<hx::rows::GetComponentPenStyles> HX_GetComponentPenStyles{};
inline constexpr hx::Wrapper<hx::rows::SetComponentPenStyles> HX_SetComponentPenStyles{};
inline constexpr hx::Wrapper<hx::rows::GetComponentUsePenClassAttr> HX_GetComponentUsePenClassAttr{};
inline constexpr hx::Wrapper<hx::rows::SetComponentUsePenClassAttr> HX_SetComponentUsePenClassAttr{};
inline constexpr hx::Wrapper<hx::rows::GetComponentPenWeights> HX_GetComponentPenWeights{};
inline constexpr hx::Wrapper<hx::rows::SetComponentPenWeights> HX_SetComponentPenWeights{};
inline constexpr hx::Wrapper<hx::rows::GetComponentPenColors> HX_GetComponentPenColors{};
inline constexpr hx::Wrapper<hx::rows::SetComponentPenColors> HX_SetComponentPenColors{};
// From here to the end, the wrappers cover the numbered-selector rows in the same order as
// ObjectOperationsRows.
inline constexpr hx::Wrapper<hx::rows::Selector34> HX_Selector34{};
inline constexpr hx::Wrapper<hx::rows::Selector122> HX_Selector122{};
inline constexpr hx::Wrapper<hx::rows::Selector154> HX_Selector154{};
inline constexpr hx::Wrapper<hx::rows::Selector158> HX_Selector158{};
inline constexpr hx::Wrapper<hx::rows::Selector159> HX_Selector159{};
inline constexpr hx::Wrapper<hx::rows::Selector160> HX_Selector160{};
inline constexpr hx::Wrapper<hx::rows::Selector161> HX_Selector161{};
inline constexpr hx::Wrapper<hx::rows::Selector162> HX_Selector162{};
inline constexpr hx::Wrapper<hx::rows::Selector186> HX_Selector186{};
inline constexpr hx::Wrapper<hx::rows::Selector250> HX_Selector250{};
inline constexpr hx::Wrapper<hx::rows::Selector306> HX_Selector306{};
inline constexpr hx::Wrapper<hx::rows::Selector319> HX_Selector319{};
inline constexpr hx::Wrapper<hx::rows::Selector328> HX_Selector328{};
inline constexpr hx::Wrapper<hx::rows::Selector486> HX_Selector486{};
inline constexpr hx::Wrapper<hx::rows::Selector487> HX_Selector487{};
inline constexpr hx::Wrapper<hx::rows::Selector516> HX_Selector516{};
inline constexpr hx::Wrapper<hx::rows::Selector517> HX_Selector517{};
inline constexpr hx::Wrapper<hx::rows::Selector518> HX_Selector518{};
inline constexpr hx::Wrapper<hx::rows::Selector562> HX_Selector562{};
inline constexpr hx::Wrapper<hx::rows::Selector616> HX_Selector616{};
inline constexpr hx::Wrapper<hx::rows::Selector617> HX_Selector617{};
inline constexpr hx::Wrapper<hx::rows::Selector634> HX_Selector634{};
inline constexpr hx::Wrapper<hx::rows::Selector635> HX_Selector635{};
inline constexpr hx::Wrapper<hx::rows::Selector636> HX_Selector636{};
inline constexpr hx::Wrapper<hx::rows::Selector637> HX_Selector637{};
inline constexpr hx::Wrapper<hx::rows::Selector638> HX_Selector638{};
inline constexpr hx::Wrapper<hx::rows::Selector639> HX_Selector639{};
inline constexpr hx::Wrapper<hx::rows::Selector640> HX_Selector640{};
inline constexpr hx::Wrapper<hx::rows::Selector641> HX_Selector641{};
inline constexpr hx::Wrapper<hx::rows::Selector642> HX_Selector642{};
inline constexpr hx::Wrapper<hx::rows::Selector697> HX_Selector697{};
inline constexpr hx::Wrapper<hx::rows::Selector821> HX_Selector821{};
inline constexpr hx::Wrapper<hx::rows::Selector829> HX_Selector829{};
inline constexpr hx::Wrapper<hx::rows::Selector830> HX_Selector830{};
// Like HX_GetObjectVariable, this wrapper's row carries Append<AppendTrue>.
inline constexpr hx::Wrapper<hx::rows::Selector834> HX_Selector834{};
inline constexpr hx::Wrapper<hx::rows::Selector852> HX_Selector852{};
inline constexpr hx::Wrapper<hx::rows::Selector863> HX_Selector863{};
inline constexpr hx::Wrapper<hx::rows::Selector877> HX_Selector877{};
inline constexpr hx::Wrapper<hx::rows::Selector878> HX_Selector878{};
inline constexpr hx::Wrapper<hx::rows::Selector879> HX_Selector879{};
inline constexpr hx::Wrapper<hx::rows::Selector880> HX_Selector880{};
inline constexpr hx::Wrapper<hx::rows::Selector881> HX_Selector881{};
inline constexpr hx::Wrapper<hx::rows::Selector883> HX_Selector883{};
inline constexpr hx::Wrapper<hx::rows::Selector884> HX_Selector884{};
inline constexpr hx::Wrapper<hx::rows::Selector885> HX_Selector885{};
inline constexpr hx::Wrapper<hx::rows::Selector893> HX_Selector893{};
inline constexpr hx::Wrapper<hx::rows::Selector895> HX_Selector895{};
inline constexpr hx::Wrapper<hx::rows::Selector897> HX_Selector897{};
inline constexpr hx::Wrapper<hx::rows::Selector898> HX_Selector898{};
inline constexpr hx::Wrapper<hx::rows::Selector899> HX_Selector899{};
inline constexpr hx::Wrapper<hx::rows::Selector952> HX_Selector952{};
inline constexpr hx::Wrapper<hx::rows::Selector956> HX_Selector956{};
inline constexpr hx::Wrapper<hx::rows::Selector962> HX_Selector962{};
inline constexpr hx::Wrapper<hx::rows::Selector1088> HX_Selector1088{};
inline constexpr hx::Wrapper<hx::rows::Selector1120> HX_Selector1120{};
// One of the three wrappers whose rows carry Append<AppendCallback>.
inline constexpr hx::Wrapper<hx::rows::Selector1230> HX_Selector1230{};
inline constexpr hx::Wrapper<hx::rows::Selector1231> HX_Selector1231{};
inline constexpr hx::Wrapper<hx::rows::Selector1232> HX_Selector1232{};
inline constexpr hx::Wrapper<hx::rows::Selector1233> HX_Selector1233{};
inline constexpr hx::Wrapper<hx::rows::Selector1234> HX_Selector1234{};
inline constexpr hx::Wrapper<hx::rows::Selector1256> HX_Selector1256{};
inline constexpr hx::Wrapper<hx::rows::Selector1257> HX_Selector1257{};
inline constexpr hx::Wrapper<hx::rows::Selector1258> HX_Selector1258{};
inline constexpr hx::Wrapper<hx::rows::Selector1295> HX_Selector1295{};
inline constexpr hx::Wrapper<hx::rows::Selector1455> HX_Selector1455{};
inline constexpr hx::Wrapper<hx::rows::Selector1456> HX_Selector1456{};
// This is the last wrapper. Each row in ObjectOperationsRows has exactly one wrapper in this
// header, in list order.
inline constexpr hx::Wrapper<hx::rows::Selector1458> HX_Selector1458{};
