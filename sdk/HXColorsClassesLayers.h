// Host callback wrappers for colours, classes, layers, symbol definitions and the selection:
// colour index and RGB conversion, class lookup by index or name, layer lookup and layer values,
// the selection's bounds and the invalidation of a rectangle. Class and layer names travel as
// length-prefixed strings in 64-byte buffers (at most 63 characters). Rows that no code of the
// module calls are kept under their selector so that the group is complete.
#pragma once

#include <cstdint>

#include "sdk/HXCall.h"

namespace hx::rows {
// Colour indexes and RGB colours.
struct ColorIndexToRGB : Row<322, RetNone, Args<Int16, Out<RGBColor*>>> {};
// Unlike a Record form, Ptr hands the host the caller's own RGBColor pointer, not a copy; the
// index comes back through an int16_t pointer that stays as it was when no host answers.
struct RGBToColorIndex : Row<323, RetNone, Args<Ptr<const RGBColor>, Out<int16_t*>>> {};
// Classes, by index or by a name in a 64-byte length-prefixed buffer.
struct NameToClassIndex : Row<168, RetI32<>, Args<PascalText<const unsigned char*>>> {};
// The class index goes as int32 unchanged; the answer is the host's byte, and 0 when no host is
// found, so a missing host and a host answer of 0 look alike.
struct ValidateClass : Row<202, RetBool<>, Args<I32>> {};
// PascalText<unsigned char*> is the writable form, so the host may write the name into the
// caller's 64-byte buffer; the wrapper neither clears nor terminates it, and leaves it unchanged
// without a host.
struct GetClassName : Row<74, RetNone, Args<I32, PascalText<unsigned char*>>> {};
// Takes a name like NameToClassIndex but answers -1 rather than 0 without a host, so the two
// wrappers must not be swapped where a caller tests for the default.
struct GetClassIndex : Row<76, RetI32<-1>, Args<PascalText<const unsigned char*>>> {};
// The name pointer is const and passed unchanged; no result comes back.
struct SetClassByName : Row<169, RetNone, Args<PascalText<const unsigned char*>>> {};
// Args<> written out has the same effect as leaving the argument list off: a host function with no
// parameters returning int32, 0 without a host.
struct GetClassCount : Row<75, RetI32<>, Args<>> {};
// This row and the next both take nothing and answer int32 with a default of -1, differing only in
// selector.
struct GetDefaultClass : Row<693, RetI32<-1>, Args<>> {};
struct QueryClassValue : Row<694, RetI32<-1>, Args<>> {};
// RetValue gives the host's int64_t as it comes, 0 without a host.
struct SendClassRequest : Row<508, RetValue, Args<>> {};
// Reads an int32 setting for an int32 class index; 0 without a host.
struct GetClassSetting : Row<402, RetI32<>, Args<I32>> {};
// Both the class index and the value go as int32 unchanged, and nothing comes back.
struct SetClassSetting : Row<412, RetNone, Args<I32, I32>> {};
// The Byte form passes the caller's uint8_t as is; any nonzero value, not only 1, reaches the
// host.
struct SetClassFlag : Row<419, RetNone, Args<I32, Byte>> {};
// RetHandle's default is a value-initialised QNObjectHandle, which is what a caller gets when no
// host serves selector 565.
struct InternalIndexToHandle : Row<565, RetHandle, Args<I32>> {};
// Layers.
struct GetActiveLayer : Row<203, RetHandle, Args<>> {};
// Looks a layer up by a const length-prefixed name; with no host the answer is the same
// value-initialised handle as for GetActiveLayer.
struct GetLayerByName : Row<965, RetHandle, Args<PascalText<const unsigned char*>>> {};
// The only out value is the last argument, a double*, so
// hx::DoubleOutWrapper<hx::rows::GetLayerScale>{}(callback, layer) can be used instead: it passes
// a local double preset to 0.0 and returns it, so a missing host yields 0.0.
struct GetLayerScale : Row<173, RetNone, Args<Handle, Out<double*>>> {};
// The scale goes as a double unchanged; the handle is passed as given, without any check that it
// names a layer.
struct SetLayerScale : Row<200, RetNone, Args<Handle, F64>> {};
// The two middle values are the caller's, passed on unchanged.
struct GetLayerBounds : Row<179, RetNone, Args<Handle, U64, U64, Out<WorldRect*>>> {};
// RetI16<-1> answers -1 without a host, as GetLayerValueTwo does.
struct GetLayerValueOne : Row<180, RetI16<-1>, Args<Handle>> {};
struct GetLayerValueTwo : Row<181, RetI16<-1>, Args<Handle>> {};
// The host function is uint8_t(QNObjectHandle, uint16_t, uint8_t, uint8_t): the option number is
// cut to its low 16 bits and the two bytes pass as given.
struct GetLayerOption : Row<276, RetBool<>, Args<Handle, Int16, Byte, Byte>> {};
// Same four argument forms as GetLayerOption, under selector 307 and with no answer.
struct SetLayerOption : Row<307, RetNone, Args<Handle, Int16, Byte, Byte>> {};
// The point is written only by the host; with no host the answer is 0 and the caller's WorldPt is
// left as it was.
struct GetLayerPoint : Row<887, RetBool<>, Args<Handle, Out<WorldPt*>>> {};
// Ptr<const WorldPt> hands over the caller's own point, not a copy, and the host's byte answer is
// returned as is.
struct SetLayerPoint : Row<888, RetBool<>, Args<Handle, Ptr<const WorldPt>>> {};
// Takes only a layer handle; nothing else travels and nothing comes back.
struct SetLayerValue : Row<294, RetNone, Args<Handle>> {};
// Whether the host reads or writes these matrices is the host's affair, so they are not const.
struct SendLayerMatrixOne : Row<53, RetNone, Args<Handle, Ptr<TransformMatrix>>> {};
// Same form as SendLayerMatrixOne under selector 142; the matrix pointer is the caller's, so
// whatever the host does to it lands in the caller's matrix.
struct SendLayerMatrixTwo : Row<142, RetNone, Args<Handle, Ptr<TransformMatrix>>> {};
// Symbol definitions and objects.
struct QuerySymbolDefinition : Row<273, RetValue, Args<>> {};
// Takes a handle and answers nothing; without a host the call does nothing at all.
struct SetSymbolDefinitionValue : Row<274, RetNone, Args<Handle>> {};
// Ret64 gives the host's uint64_t, 0 without a host; no argument is passed.
struct GetObjectQueryPoint : Row<268, Ret64, Args<>> {};
// The selection and redrawing.
struct DeselectAll : Row<29, RetNone, Args<>> {};
// The rectangle is the only argument and is filled by the host alone; without a host it keeps the
// caller's contents.
struct GetSelectionBounds : Row<171, RetNone, Args<Out<WorldRect*>>> {};
// The caller's rectangle is read through its own const pointer; the wrapper makes no copy and
// reports nothing back.
struct InvalidateRect : Row<176, RetNone, Args<Ptr<const WorldRect>>> {};

// No caller in the module; what they mean is the host's.
struct Selector30 : Row<30, RetValue, Args<>> {};
// As in the other group, these rows fix only the C types that cross: U64 is an untouched 64-bit
// value, Int16 a zero-extended low 16 bits, Byte a byte as given, F64 a double.
struct Selector31 : Row<31, Ret64, Args<>> {};
struct Selector32 : Row<32, RetValue, Args<I32, Byte>> {};
struct Selector54 : Row<54, RetNone, Args<U64, Byte>> {};
// Host function void(double, uint8_t); the double goes by value here, not by address, because F64
// is a Pass form.
struct Selector55 : Row<55, RetNone, Args<F64, Byte>> {};
struct Selector59 : Row<59, RetNone, Args<I32>> {};
struct Selector100 : Row<100, RetNone, Args<F64>> {};
struct Selector101 : Row<101, RetNone, Args<U64>> {};
// Five arguments, a byte, a double and three bytes, answered as an int64_t that defaults to 0.
struct Selector139 : Row<139, RetValue, Args<Byte, F64, Byte, Byte, Byte>> {};
struct Selector140 : Row<140, RetNone, Args<U64, Byte>> {};
struct Selector141 : Row<141, RetNone, Args<U64>> {};
struct Selector155 : Row<155, RetNone, Args<U64, U64>> {};
struct Selector172 : Row<172, RetNone, Args<U64>> {};
struct Selector182 : Row<182, RetNone, Args<U64, U64, U64>> {};
struct Selector183 : Row<183, RetNone, Args<U64>> {};
struct Selector184 : Row<184, RetNone, Args<U64>> {};
struct Selector185 : Row<185, RetNone, Args<U64>> {};
struct Selector204 : Row<204, RetNone, Args<U64>> {};
struct Selector205 : Row<205, RetNone, Args<U64>> {};
struct Selector266 : Row<266, RetBool<>, Args<I32>> {};
struct Selector267 : Row<267, RetNone, Args<I32, Byte>> {};
struct Selector269 : Row<269, RetNone, Args<U64>> {};
// Three 16-bit values, each cast on its own to uint16_t, then two bytes, all after one untouched
// 64-bit value.
struct Selector272 : Row<272, RetNone, Args<U64, Int16, Int16, Int16, Byte, Byte>> {};
struct Selector284 : Row<284, RetBool<>, Args<Int16, U64>> {};
struct Selector285 : Row<285, RetNone, Args<Int16, U64>> {};
struct Selector286 : Row<286, RetValue, Args<>> {};
struct Selector309 : Row<309, RetBool<>, Args<U64>> {};
struct Selector310 : Row<310, RetBool<>, Args<Int16, Int16>> {};
struct Selector325 : Row<325, Ret64, Args<>> {};
struct Selector368 : Row<368, RetValue, Args<>> {};
struct Selector369 : Row<369, RetBool<>, Args<U64>> {};
struct Selector370 : Row<370, RetBool<>, Args<U64>> {};
struct Selector406 : Row<406, RetNone, Args<I32, U64, U64, U64>> {};
struct Selector407 : Row<407, RetNone, Args<I32, U64, U64, U64>> {};
struct Selector409 : Row<409, RetBool<>, Args<I32>> {};
struct Selector416 : Row<416, RetNone, Args<I32, I32, I32, I32>> {};
struct Selector417 : Row<417, RetNone, Args<I32, I32, I32, I32>> {};
// The default here is the listed constant, not 0, so a caller testing for a missing host compares
// with that exact number.
struct Selector453 : Row<453, RetI32<50331651>, Args<I32, U64, Byte>> {};
// Same default as Selector453; AppendCallback adds the callback pointer as a fifth host parameter,
// so the host function takes five while the caller passes four.
struct Selector456 : Row<456, RetI32<50331651>, Args<U64, U64, Byte, U64>, Append<AppendCallback>> {};
struct Selector458 : Row<458, RetBool<>, Args<U64, U64>> {};
struct Selector461 : Row<461, RetValue, Args<>> {};
struct Selector462 : Row<462, RetBool<>, Args<U64>> {};
struct Selector463 : Row<463, RetValue, Args<U64, Int16, Byte>> {};
struct Selector464 : Row<464, RetNone, Args<U64, I32, Int16>> {};
struct Selector466 : Row<466, RetValue, Args<>> {};
struct Selector468 : Row<468, RetValue, Args<U64, Int16>> {};
struct Selector469 : Row<469, RetNone, Args<U64, Int16>> {};
struct Selector470 : Row<470, RetNone, Args<U64, U64, Int16>> {};
struct Selector471 : Row<471, RetNone, Args<U64, Int16>> {};
struct Selector472 : Row<472, RetBool<>, Args<U64, Int16>> {};
struct Selector485 : Row<485, RetBool<>, Args<U64, U64>> {};
struct Selector490 : Row<490, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector494 : Row<494, RetValue, Args<U64>> {};
struct Selector496 : Row<496, RetValue, Args<U64>> {};
struct Selector498 : Row<498, RetNone, Args<U64>> {};
struct Selector506 : Row<506, RetValue, Args<U64>> {};
struct Selector509 : Row<509, RetBool<>, Args<U64, U64>> {};
struct Selector510 : Row<510, RetNone, Args<I32, U64>> {};
// RetI32<1> makes a missing host answer 1.
struct Selector561 : Row<561, RetI32<1>, Args<U64>> {};
// Three untouched 64-bit values; -1 without a host.
struct Selector576 : Row<576, RetI32<-1>, Args<U64, U64, U64>> {};
struct Selector615 : Row<615, RetNone, Args<U64>> {};
struct Selector673 : Row<673, RetNone, Args<U64, Byte>> {};
struct Selector759 : Row<759, RetValue, Args<U64, Byte, Byte, Byte, Byte, Int16>> {};
// Eight mixed forms fix the host function as uint8_t(uint64_t, uint16_t, uint64_t, uint64_t,
// double, uint64_t, uint16_t, uint16_t); reordering a form here reorders the host parameters too.
struct Selector760 : Row<760, RetBool<>, Args<U64, Int16, U64, U64, F64, U64, Int16, Int16>> {};
struct Selector761 : Row<761, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64, U64>> {};
struct Selector766 : Row<766, RetBool<>, Args<U64, Byte>> {};
struct Selector767 : Row<767, RetBool<>, Args<Int16, U64>> {};
struct Selector773 : Row<773, RetValue, Args<U64, Int16, Int16>> {};
struct Selector778 : Row<778, RetValue, Args<U64>> {};
struct Selector779 : Row<779, RetBool<>, Args<U64>> {};
struct Selector780 : Row<780, RetI32<-1>, Args<U64>> {};
// The two doubles go by value as F64; the answer is an int64_t that is 0 without a host.
struct Selector781 : Row<781, RetValue, Args<U64, F64, F64, U64>> {};
struct Selector782 : Row<782, RetBool<>, Args<U64, Int16>> {};
struct Selector783 : Row<783, RetBool<>, Args<U64, Int16, U64, U64, U64>> {};
struct Selector784 : Row<784, RetBool<>, Args<U64, U64, F64, F64, U64>> {};
struct Selector785 : Row<785, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector786 : Row<786, RetBool<>, Args<U64, U64, F64>> {};
struct Selector787 : Row<787, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector788 : Row<788, RetBool<>, Args<U64, Int16, F64>> {};
struct Selector789 : Row<789, RetNone, Args<U64, Int16, U64>> {};
struct Selector790 : Row<790, RetBool<>, Args<U64, Int16, U64>> {};
struct Selector791 : Row<791, RetValue, Args<U64, U64>> {};
struct Selector792 : Row<792, RetValue, Args<U64>> {};
struct Selector793 : Row<793, RetValue, Args<>> {};
struct Selector837 : Row<837, RetBool<>, Args<U64, U64>> {};
struct Selector839 : Row<839, RetBool<>, Args<U64, U64>> {};
struct Selector855 : Row<855, RetBool<>, Args<U64, Byte>> {};
struct Selector856 : Row<856, RetValue, Args<U64, I32, I32>> {};
struct Selector857 : Row<857, RetValue, Args<U64, I32>> {};
struct Selector859 : Row<859, RetBool<>, Args<U64>> {};
struct Selector865 : Row<865, RetValue, Args<U64, U64>> {};
struct Selector882 : Row<882, RetBool<>, Args<U64, U64>> {};
// Four int32 values pass unchanged around one 64-bit value; a missing host answers 0.
struct Selector908 : Row<908, RetBool<>, Args<I32, I32, I32, U64, I32>> {};
struct Selector909 : Row<909, RetValue, Args<U64>> {};
struct Selector954 : Row<954, RetBool<>, Args<I32>> {};
struct Selector961 : Row<961, RetBool<>, Args<I32, I32, U64, I32>> {};
// RetI32<3> answers 3 without a host; AppendCallback puts the callback pointer after the two
// caller values.
struct Selector1006 : Row<1006, RetI32<3>, Args<U64, U64>, Append<AppendCallback>> {};
struct Selector1030 : Row<1030, RetBool<>, Args<U64, U64>> {};
// Same default and appended callback as Selector1006, here after four caller values with a byte
// third.
struct Selector1032 : Row<1032, RetI32<3>, Args<U64, U64, Byte, U64>, Append<AppendCallback>> {};
struct Selector1121 : Row<1121, RetValue, Args<Int16>> {};
struct Selector1122 : Row<1122, RetNone, Args<U64>> {};
struct Selector1123 : Row<1123, RetBool<>, Args<U64, U64, U64, U64>> {};
struct Selector1124 : Row<1124, RetBool<>, Args<U64, U64, I32>> {};
struct Selector1238 : Row<1238, RetBool<>, Args<U64, I32>> {};
struct Selector1241 : Row<1241, RetValue, Args<U64, I32>> {};
struct Selector1242 : Row<1242, RetNone, Args<U64, I32, U64, U64, U64>> {};
struct Selector1243 : Row<1243, RetNone, Args<U64, I32, U64, U64, U64>> {};
struct Selector1311 : Row<1311, RetValue, Args<U64>> {};
// Selector1337 and Selector1338 have the same row apart from the selector; a wrapper reaches its
// host function only through that selector.
struct Selector1337 : Row<1337, RetI32<3>, Args<U64, I32, U64>, Append<AppendCallback>> {};
struct Selector1338 : Row<1338, RetI32<3>, Args<U64, I32, U64>, Append<AppendCallback>> {};
struct Selector1339 : Row<1339, RetBool<>, Args<I32, U64, U64, U64>> {};
struct Selector1341 : Row<1341, RetBool<>, Args<I32, U64, U64>> {};
struct Selector1342 : Row<1342, RetBool<>, Args<I32, U64, U64>> {};
struct Selector1343 : Row<1343, RetBool<>, Args<I32, U64>> {};
// Takes nothing and answers -1 without a host.
struct Selector1450 : Row<1450, RetI32<-1>, Args<>> {};
struct Selector1452 : Row<1452, RetNone, Args<U64, U64>> {};
struct Selector1461 : Row<1461, RetBool<>, Args<U64, U64>> {};
struct Selector1462 : Row<1462, RetBool<>, Args<U64, U64>> {};
// An int32, an untouched 64-bit value and a byte; the host's byte answer comes back unnormalised.
struct Selector1463 : Row<1463, RetBool<>, Args<I32, U64, Byte>> {};
struct Selector1464 : Row<1464, RetValue, Args<U64>> {};
struct Selector1465 : Row<1465, RetBool<>, Args<I32, U64, U64, U64>> {};
struct Selector1466 : Row<1466, RetBool<>, Args<I32, U64, U64>> {};
struct Selector1467 : Row<1467, RetBool<>, Args<I32, U64, U64>> {};
// The group's last row; a row added after it is covered by the table-driven checks only once named
// in ColorsClassesLayersRows, and callable only once given a wrapper below, as neither is produced
// from the rows themselves.
struct Selector1468 : Row<1468, RetBool<>, Args<U64, U64, U64>> {};

using ColorsClassesLayersRows = RowList<ColorIndexToRGB, RGBToColorIndex, NameToClassIndex, ValidateClass,
                                        GetClassName, GetClassIndex, SetClassByName, GetClassCount, GetDefaultClass,
                                        QueryClassValue, SendClassRequest, GetClassSetting, SetClassSetting,
                                        SetClassFlag, InternalIndexToHandle, GetActiveLayer, GetLayerByName,
                                        GetLayerScale, SetLayerScale, GetLayerBounds, GetLayerValueOne,
                                        GetLayerValueTwo, GetLayerOption, SetLayerOption, GetLayerPoint,
                                        SetLayerPoint, SetLayerValue, SendLayerMatrixOne, SendLayerMatrixTwo,
                                        QuerySymbolDefinition, SetSymbolDefinitionValue, GetObjectQueryPoint,
                                        DeselectAll, GetSelectionBounds, InvalidateRect, Selector30, Selector31,
                                        Selector32, Selector54, Selector55, Selector59, Selector100, Selector101,
                                        Selector139, Selector140, Selector141, Selector155, Selector172, Selector182,
                                        Selector183, Selector184, Selector185, Selector204, Selector205, Selector266,
                                        Selector267, Selector269, Selector272, Selector284, Selector285, Selector286,
                                        Selector309, Selector310, Selector325, Selector368, Selector369, Selector370,
                                        Selector406, Selector407, Selector409, Selector416, Selector417, Selector453,
                                        Selector456, Selector458, Selector461, Selector462, Selector463, Selector464,
                                        Selector466, Selector468, Selector469, Selector470, Selector471, Selector472,
                                        Selector485, Selector490, Selector494, Selector496, Selector498, Selector506,
                                        Selector509, Selector510, Selector561, Selector576, Selector615, Selector673,
                                        Selector759, Selector760, Selector761, Selector766, Selector767, Selector773,
                                        Selector778, Selector779, Selector780, Selector781, Selector782, Selector783,
                                        Selector784, Selector785, Selector786, Selector787, Selector788, Selector789,
                                        Selector790, Selector791, Selector792, Selector793, Selector837, Selector839,
                                        Selector855, Selector856, Selector857, Selector859, Selector865, Selector882,
                                        Selector908, Selector909, Selector954, Selector961, Selector1006,
                                        Selector1030, Selector1032, Selector1121, Selector1122, Selector1123,
                                        Selector1124, Selector1238, Selector1241, Selector1242, Selector1243,
                                        Selector1311, Selector1337, Selector1338, Selector1339, Selector1341,
                                        Selector1342, Selector1343, Selector1450, Selector1452, Selector1461,
                                        Selector1462, Selector1463, Selector1464, Selector1465, Selector1466,
                                        Selector1467, Selector1468>;
}  // namespace hx::rows

// Called as HX_ColorIndexToRGB(callback, index, &rgb); rgb keeps its earlier contents when there
// is no host, so preset it.
inline constexpr hx::Wrapper<hx::rows::ColorIndexToRGB> HX_ColorIndexToRGB{};
inline constexpr hx::Wrapper<hx::rows::RGBToColorIndex> HX_RGBToColorIndex{};
// The name must point at a length byte followed by its characters; the wrapper does not read it,
// it passes the pointer on.
inline constexpr hx::Wrapper<hx::rows::NameToClassIndex> HX_NameToClassIndex{};
inline constexpr hx::Wrapper<hx::rows::ValidateClass> HX_ValidateClass{};
inline constexpr hx::Wrapper<hx::rows::GetClassName> HX_GetClassName{};
// A missing host is told by comparing with -1, not 0.
inline constexpr hx::Wrapper<hx::rows::GetClassIndex> HX_GetClassIndex{};
inline constexpr hx::Wrapper<hx::rows::SetClassByName> HX_SetClassByName{};
inline constexpr hx::Wrapper<hx::rows::GetClassCount> HX_GetClassCount{};
inline constexpr hx::Wrapper<hx::rows::GetDefaultClass> HX_GetDefaultClass{};
inline constexpr hx::Wrapper<hx::rows::QueryClassValue> HX_QueryClassValue{};
inline constexpr hx::Wrapper<hx::rows::SendClassRequest> HX_SendClassRequest{};
inline constexpr hx::Wrapper<hx::rows::GetClassSetting> HX_GetClassSetting{};
inline constexpr hx::Wrapper<hx::rows::SetClassSetting> HX_SetClassSetting{};
inline constexpr hx::Wrapper<hx::rows::SetClassFlag> HX_SetClassFlag{};
inline constexpr hx::Wrapper<hx::rows::InternalIndexToHandle> HX_InternalIndexToHandle{};
inline constexpr hx::Wrapper<hx::rows::GetActiveLayer> HX_GetActiveLayer{};
// If GetHostDispatcher yields null, the value-initialised handle is answered just as for a null
// callback.
inline constexpr hx::Wrapper<hx::rows::GetLayerByName> HX_GetLayerByName{};
// Called as HX_GetLayerScale(callback, layer, &scale); scale is untouched without a host, unlike
// the DoubleOutWrapper form that answers 0.0.
inline constexpr hx::Wrapper<hx::rows::GetLayerScale> HX_GetLayerScale{};
inline constexpr hx::Wrapper<hx::rows::SetLayerScale> HX_SetLayerScale{};
// Called with the layer, the two caller values and a WorldRect*, four caller arguments besides the
// callback.
inline constexpr hx::Wrapper<hx::rows::GetLayerBounds> HX_GetLayerBounds{};
inline constexpr hx::Wrapper<hx::rows::GetLayerValueOne> HX_GetLayerValueOne{};
inline constexpr hx::Wrapper<hx::rows::GetLayerValueTwo> HX_GetLayerValueTwo{};
inline constexpr hx::Wrapper<hx::rows::GetLayerOption> HX_GetLayerOption{};
inline constexpr hx::Wrapper<hx::rows::SetLayerOption> HX_SetLayerOption{};
inline constexpr hx::Wrapper<hx::rows::GetLayerPoint> HX_GetLayerPoint{};
inline constexpr hx::Wrapper<hx::rows::SetLayerPoint> HX_SetLayerPoint{};
inline constexpr hx::Wrapper<hx::rows::SetLayerValue> HX_SetLayerValue{};
inline constexpr hx::Wrapper<hx::rows::SendLayerMatrixOne> HX_SendLayerMatrixOne{};
inline constexpr hx::Wrapper<hx::rows::SendLayerMatrixTwo> HX_SendLayerMatrixTwo{};
inline constexpr hx::Wrapper<hx::rows::QuerySymbolDefinition> HX_QuerySymbolDefinition{};
inline constexpr hx::Wrapper<hx::rows::SetSymbolDefinitionValue> HX_SetSymbolDefinitionValue{};
inline constexpr hx::Wrapper<hx::rows::GetObjectQueryPoint> HX_GetObjectQueryPoint{};
inline constexpr hx::Wrapper<hx::rows::DeselectAll> HX_DeselectAll{};
// A null callback returns at once without calling GetHostDispatcher.
inline constexpr hx::Wrapper<hx::rows::GetSelectionBounds> HX_GetSelectionBounds{};
inline constexpr hx::Wrapper<hx::rows::InvalidateRect> HX_InvalidateRect{};
// Member functions of a class template are instantiated only when used, so these wrappers add no
// call code until something calls them, yet defining each one still forms its row's HostFn type.
inline constexpr hx::Wrapper<hx::rows::Selector30> HX_Selector30{};
inline constexpr hx::Wrapper<hx::rows::Selector31> HX_Selector31{};
inline constexpr hx::Wrapper<hx::rows::Selector32> HX_Selector32{};
inline constexpr hx::Wrapper<hx::rows::Selector54> HX_Selector54{};
inline constexpr hx::Wrapper<hx::rows::Selector55> HX_Selector55{};
inline constexpr hx::Wrapper<hx::rows::Selector59> HX_Selector59{};
inline constexpr hx::Wrapper<hx::rows::Selector100> HX_Selector100{};
inline constexpr hx::Wrapper<hx::rows::Selector101> HX_Selector101{};
inline constexpr hx::Wrapper<hx::rows::Selector139> HX_Selector139{};
inline constexpr hx::Wrapper<hx::rows::Selector140> HX_Selector140{};
inline constexpr hx::Wrapper<hx::rows::Selector141> HX_Selector141{};
inline constexpr hx::Wrapper<hx::rows::Selector155> HX_Selector155{};
inline constexpr hx::Wrapper<hx::rows::Selector172> HX_Selector172{};
inline constexpr hx::Wrapper<hx::rows::Selector182> HX_Selector182{};
inline constexpr hx::Wrapper<hx::rows::Selector183> HX_Selector183{};
inline constexpr hx::Wrapper<hx::rows::Selector184> HX_Selector184{};
inline constexpr hx::Wrapper<hx::rows::Selector185> HX_Selector185{};
inline constexpr hx::Wrapper<hx::rows::Selector204> HX_Selector204{};
inline constexpr hx::Wrapper<hx::rows::Selector205> HX_Selector205{};
inline constexpr hx::Wrapper<hx::rows::Selector266> HX_Selector266{};
inline constexpr hx::Wrapper<hx::rows::Selector267> HX_Selector267{};
inline constexpr hx::Wrapper<hx::rows::Selector269> HX_Selector269{};
inline constexpr hx::Wrapper<hx::rows::Selector272> HX_Selector272{};
inline constexpr hx::Wrapper<hx::rows::Selector284> HX_Selector284{};
inline constexpr hx::Wrapper<hx::rows::Selector285> HX_Selector285{};
inline constexpr hx::Wrapper<hx::rows::Selector286> HX_Selector286{};
inline constexpr hx::Wrapper<hx::rows::Selector309> HX_Selector309{};
inline constexpr hx::Wrapper<hx::rows::Selector310> HX_Selector310{};
inline constexpr hx::Wrapper<hx::rows::Selector325> HX_Selector325{};
inline constexpr hx::Wrapper<hx::rows::Selector368> HX_Selector368{};
inline constexpr hx::Wrapper<hx::rows::Selector369> HX_Selector369{};
inline constexpr hx::Wrapper<hx::rows::Selector370> HX_Selector370{};
inline constexpr hx::Wrapper<hx::rows::Selector406> HX_Selector406{};
inline constexpr hx::Wrapper<hx::rows::Selector407> HX_Selector407{};
inline constexpr hx::Wrapper<hx::rows::Selector409> HX_Selector409{};
inline constexpr hx::Wrapper<hx::rows::Selector416> HX_Selector416{};
inline constexpr hx::Wrapper<hx::rows::Selector417> HX_Selector417{};
// Answers the same listed constant as Selector456 when the callback is null or the dispatcher has
// no function for 453.
inline constexpr hx::Wrapper<hx::rows::Selector453> HX_Selector453{};
inline constexpr hx::Wrapper<hx::rows::Selector456> HX_Selector456{};
inline constexpr hx::Wrapper<hx::rows::Selector458> HX_Selector458{};
inline constexpr hx::Wrapper<hx::rows::Selector461> HX_Selector461{};
inline constexpr hx::Wrapper<hx::rows::Selector462> HX_Selector462{};
inline constexpr hx::Wrapper<hx::rows::Selector463> HX_Selector463{};
inline constexpr hx::Wrapper<hx::rows::Selector464> HX_Selector464{};
inline constexpr hx::Wrapper<hx::rows::Selector466> HX_Selector466{};
inline constexpr hx::Wrapper<hx::rows::Selector468> HX_Selector468{};
inline constexpr hx::Wrapper<hx::rows::Selector469> HX_Selector469{};
inline constexpr hx::Wrapper<hx::rows::Selector470> HX_Selector470{};
inline constexpr hx::Wrapper<hx::rows::Selector471> HX_Selector471{};
inline constexpr hx::Wrapper<hx::rows::Selector472> HX_Selector472{};
inline constexpr hx::Wrapper<hx::rows::Selector485> HX_Selector485{};
inline constexpr hx::Wrapper<hx::rows::Selector490> HX_Selector490{};
inline constexpr hx::Wrapper<hx::rows::Selector494> HX_Selector494{};
inline constexpr hx::Wrapper<hx::rows::Selector496> HX_Selector496{};
inline constexpr hx::Wrapper<hx::rows::Selector498> HX_Selector498{};
inline constexpr hx::Wrapper<hx::rows::Selector506> HX_Selector506{};
inline constexpr hx::Wrapper<hx::rows::Selector509> HX_Selector509{};
inline constexpr hx::Wrapper<hx::rows::Selector510> HX_Selector510{};
inline constexpr hx::Wrapper<hx::rows::Selector561> HX_Selector561{};
inline constexpr hx::Wrapper<hx::rows::Selector576> HX_Selector576{};
inline constexpr hx::Wrapper<hx::rows::Selector615> HX_Selector615{};
inline constexpr hx::Wrapper<hx::rows::Selector673> HX_Selector673{};
inline constexpr hx::Wrapper<hx::rows::Selector759> HX_Selector759{};
inline constexpr hx::Wrapper<hx::rows::Selector760> HX_Selector760{};
inline constexpr hx::Wrapper<hx::rows::Selector761> HX_Selector761{};
inline constexpr hx::Wrapper<hx::rows::Selector766> HX_Selector766{};
inline constexpr hx::Wrapper<hx::rows::Selector767> HX_Selector767{};
inline constexpr hx::Wrapper<hx::rows::Selector773> HX_Selector773{};
inline constexpr hx::Wrapper<hx::rows::Selector778> HX_Selector778{};
inline constexpr hx::Wrapper<hx::rows::Selector779> HX_Selector779{};
inline constexpr hx::Wrapper<hx::rows::Selector780> HX_Selector780{};
inline constexpr hx::Wrapper<hx::rows::Selector781> HX_Selector781{};
inline constexpr hx::Wrapper<hx::rows::Selector782> HX_Selector782{};
inline constexpr hx::Wrapper<hx::rows::Selector783> HX_Selector783{};
inline constexpr hx::Wrapper<hx::rows::Selector784> HX_Selector784{};
inline constexpr hx::Wrapper<hx::rows::Selector785> HX_Selector785{};
inline constexpr hx::Wrapper<hx::rows::Selector786> HX_Selector786{};
inline constexpr hx::Wrapper<hx::rows::Selector787> HX_Selector787{};
inline constexpr hx::Wrapper<hx::rows::Selector788> HX_Selector788{};
inline constexpr hx::Wrapper<hx::rows::Selector789> HX_Selector789{};
inline constexpr hx::Wrapper<hx::rows::Selector790> HX_Selector790{};
inline constexpr hx::Wrapper<hx::rows::Selector791> HX_Selector791{};
inline constexpr hx::Wrapper<hx::rows::Selector792> HX_Selector792{};
inline constexpr hx::Wrapper<hx::rows::Selector793> HX_Selector793{};
inline constexpr hx::Wrapper<hx::rows::Selector837> HX_Selector837{};
inline constexpr hx::Wrapper<hx::rows::Selector839> HX_Selector839{};
inline constexpr hx::Wrapper<hx::rows::Selector855> HX_Selector855{};
inline constexpr hx::Wrapper<hx::rows::Selector856> HX_Selector856{};
inline constexpr hx::Wrapper<hx::rows::Selector857> HX_Selector857{};
inline constexpr hx::Wrapper<hx::rows::Selector859> HX_Selector859{};
inline constexpr hx::Wrapper<hx::rows::Selector865> HX_Selector865{};
inline constexpr hx::Wrapper<hx::rows::Selector882> HX_Selector882{};
inline constexpr hx::Wrapper<hx::rows::Selector908> HX_Selector908{};
inline constexpr hx::Wrapper<hx::rows::Selector909> HX_Selector909{};
inline constexpr hx::Wrapper<hx::rows::Selector954> HX_Selector954{};
inline constexpr hx::Wrapper<hx::rows::Selector961> HX_Selector961{};
// The callback passed here is used twice: once to find the dispatcher and once as the appended
// last host argument.
inline constexpr hx::Wrapper<hx::rows::Selector1006> HX_Selector1006{};
inline constexpr hx::Wrapper<hx::rows::Selector1030> HX_Selector1030{};
inline constexpr hx::Wrapper<hx::rows::Selector1032> HX_Selector1032{};
inline constexpr hx::Wrapper<hx::rows::Selector1121> HX_Selector1121{};
inline constexpr hx::Wrapper<hx::rows::Selector1122> HX_Selector1122{};
inline constexpr hx::Wrapper<hx::rows::Selector1123> HX_Selector1123{};
inline constexpr hx::Wrapper<hx::rows::Selector1124> HX_Selector1124{};
inline constexpr hx::Wrapper<hx::rows::Selector1238> HX_Selector1238{};
inline constexpr hx::Wrapper<hx::rows::Selector1241> HX_Selector1241{};
inline constexpr hx::Wrapper<hx::rows::Selector1242> HX_Selector1242{};
inline constexpr hx::Wrapper<hx::rows::Selector1243> HX_Selector1243{};
inline constexpr hx::Wrapper<hx::rows::Selector1311> HX_Selector1311{};
inline constexpr hx::Wrapper<hx::rows::Selector1337> HX_Selector1337{};
inline constexpr hx::Wrapper<hx::rows::Selector1338> HX_Selector1338{};
inline constexpr hx::Wrapper<hx::rows::Selector1339> HX_Selector1339{};
inline constexpr hx::Wrapper<hx::rows::Selector1341> HX_Selector1341{};
inline constexpr hx::Wrapper<hx::rows::Selector1342> HX_Selector1342{};
inline constexpr hx::Wrapper<hx::rows::Selector1343> HX_Selector1343{};
inline constexpr hx::Wrapper<hx::rows::Selector1450> HX_Selector1450{};
inline constexpr hx::Wrapper<hx::rows::Selector1452> HX_Selector1452{};
inline constexpr hx::Wrapper<hx::rows::Selector1461> HX_Selector1461{};
inline constexpr hx::Wrapper<hx::rows::Selector1462> HX_Selector1462{};
inline constexpr hx::Wrapper<hx::rows::Selector1463> HX_Selector1463{};
inline constexpr hx::Wrapper<hx::rows::Selector1464> HX_Selector1464{};
inline constexpr hx::Wrapper<hx::rows::Selector1465> HX_Selector1465{};
inline constexpr hx::Wrapper<hx::rows::Selector1466> HX_Selector1466{};
inline constexpr hx::Wrapper<hx::rows::Selector1467> HX_Selector1467{};
// Last wrapper of the group; its host call, like every other, runs with gCurrentHostCallback saved
// beforehand and restored after.
inline constexpr hx::Wrapper<hx::rows::Selector1468> HX_Selector1468{};
