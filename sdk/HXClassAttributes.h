// Host callback wrappers for drawing classes (colours, pattern, line weight, marker, use at
// creation, option), the active class, document defaults and the host's numbered program
// variables, plus the rows of the same group that no code of the module calls. A class is
// named by its 32-bit class index.
#pragma once

#include <cstdint>

#include "sdk/HXCall.h"

using HXRecord40 = hx::OpaqueRecord<40>;

namespace hx::rows {
// Four 16-bit colour indexes; the setter takes them packed in one 64-bit value, entry 0 in the
// low 16 bits.
struct GetClassColors : Row<400, RetNone, Args<I32, Out<uint16_t*>>> {};
// U64 hands the packed value over unchanged, so the caller builds it: colour indexes 5, 6, 7 and 8
// as entries 0 to 3 give 5 | 6 << 16 | 7 << 32 | 8 << 48. The getter instead fills four separate
// 16-bit slots, so the two sides of the pair do not share a form.
struct SetClassColors : Row<410, RetNone, Args<I32, U64>> {};
// Answers 0 when the host answers 0, and also when the callback is null or the selector is not
// served, so the result alone does not tell a caller whether any host was reached.
struct GetClassPattern : Row<401, RetI32<>, Args<I32>> {};
// Both values go as int32 unchanged; with RetNone nothing comes back, so a caller learns nothing
// of whether the host applied the value.
struct SetClassPattern : Row<411, RetNone, Args<I32, I32>> {};
// The host's int16 result is returned as it comes; the default of 0 cannot be told apart from a
// host answer of 0.
struct GetClassLineWeight : Row<403, RetI16<>, Args<I32>> {};
// The Int16 form casts the caller's int16_t to uint16_t, so the host function's second parameter
// is uint16_t: a weight of -1 arrives as 65535, while 300 arrives as 300.
struct SetClassLineWeight : Row<413, RetNone, Args<I32, Int16>> {};
// Three 16-bit values, read through three out pointers and written as three int16.
struct GetClassMarker : Row<404, RetNone, Args<I32, Out<int16_t*>, Out<int16_t*>, Out<int16_t*>>> {};
// Each of the three values is cast to uint16_t on its own and passed in the caller's order;
// nothing is packed, unlike the single 64-bit value of SetClassColors.
struct SetClassMarker : Row<414, RetNone, Args<I32, Int16, Int16, Int16>> {};
// Same shape as SetClassLineWeight, an int32 class index then one 16-bit value, under a selector
// of its own; which attribute the host sets is not told by the row.
struct SetClassAttributeShort : Row<415, RetNone, Args<I32, Int16>> {};
// The byte comes back as the host wrote it, so a caller should test it against 0 rather than
// compare it with 1; a missing host reads as 0.
struct GetClassUseAtCreation : Row<408, RetBool<>, Args<I32>> {};
// The Byte form passes the caller's uint8_t unchanged, so a value of 2 reaches the host as 2, not
// as 1.
struct SetClassUseAtCreation : Row<418, RetNone, Args<I32, Byte>> {};
// 999 tells callers that no host answered.
struct GetClassOption : Row<963, RetI16<999>, Args<I32>> {};
// The option is cut to its low 16 bits like every Int16 argument; when a read after this set finds
// no host, the getter's 999 default is the value to test for.
struct SetClassOption : Row<964, RetNone, Args<I32, Int16>> {};
// No caller argument: the host function takes no parameters and returns int32, and 0 is answered
// without a host.
struct GetActiveClass : Row<98, RetI32<>> {};
// The index goes as int32 unchanged; the wrapper restores gCurrentHostCallback after the host
// returns, so a host call nested inside this one cannot leave a different value behind.
struct SetActiveClass : Row<99, RetNone, Args<I32>> {};
// Takes no argument and answers an int16, 0 without a host, in the same result form as
// GetClassLineWeight.
struct GetDefaultLineWeight : Row<94, RetI16<>> {};
// The storage has the variable's own type and size (a byte, a 16-bit value or a double).
struct GetProgramVariable : Row<290, RetBool<>, Args<Int16, Out<void*>>, Append<AppendTrue>> {};
// The caller passes two arguments, the variable's number and a pointer; AppendTrue adds a third,
// the byte 1, so the host function is uint8_t(uint16_t, const void*, uint8_t). The pointer is
// handed over as is, not copied, so the host reads the caller's own storage.
struct SetProgramVariable : Row<291, RetBool<>, Args<Int16, Ptr<const void>>, Append<AppendTrue>> {};

// Rows without a caller in the module; their meaning is the host's. A by-address value whose
// type no caller shows travels as ByAddress<uint64_t>.
struct Selector90 : Row<90, RetNone, Args<U64>> {};
struct Selector91 : Row<91, RetNone, Args<U64>> {};
// RetValue answers an int64_t, 0 without a host; its width says nothing of what the host places in
// it.
struct Selector92 : Row<92, RetValue> {};
struct Selector93 : Row<93, RetNone, Args<I32>> {};
struct Selector95 : Row<95, RetNone, Args<Int16>> {};
struct Selector96 : Row<96, RetValue> {};
struct Selector97 : Row<97, RetNone, Args<Int16>> {};
struct Selector114 : Row<114, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector115 : Row<115, RetNone, Args<Byte, Byte, I32, Int16>> {};
// ByAddress takes the double by value, keeps the copy in the wrapper's own frame and hands the
// host a const double* to it, so the host function's parameter is a pointer although the caller
// passes a plain number.
struct Selector117 : Row<117, RetNone, Args<ByAddress<double>>> {};
struct Selector283 : Row<283, RetNone, Args<U64, U64>> {};
struct Selector299 : Row<299, RetNone, Args<U64, U64, U64>> {};
// These six rows share one shape, no arguments and an 8-bit answer, and differ only in selector;
// each wrapper answers 0 when no host serves it.
struct Selector388 : Row<388, RetBool<>> {};
struct Selector389 : Row<389, RetBool<>> {};
struct Selector390 : Row<390, RetBool<>> {};
struct Selector391 : Row<391, RetBool<>> {};
struct Selector392 : Row<392, RetBool<>> {};
struct Selector393 : Row<393, RetBool<>> {};
// Ret64 answers the host's uint64_t as it comes, 0 without a host.
struct Selector394 : Row<394, Ret64> {};
struct Selector395 : Row<395, Ret64> {};
struct Selector396 : Row<396, Ret64> {};
struct Selector397 : Row<397, Ret64> {};
struct Selector398 : Row<398, Ret64> {};
struct Selector399 : Row<399, Ret64> {};
struct Selector405 : Row<405, RetValue, Args<I32>> {};
// A double default is given as an int64_t and cast by DefaultValue, so the 0 here becomes 0.0 when
// no host answers.
struct Selector474 : Row<474, RetDouble<>, Args<U64>> {};
struct Selector475 : Row<475, RetDouble<>, Args<U64>> {};
// RetI32<-1> answers -1 without a host, so for this row 0 is a value only a host can give.
struct Selector519 : Row<519, RetI32<-1>, Args<U64>> {};
// Eight caller arguments give a host function uint8_t(uint64_t, uint16_t, then six more uint64_t);
// the second is reduced to its low 16 bits before the call.
struct Selector524 : Row<524, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64, U64>> {};
struct Selector530 : Row<530, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64, U64, U64>> {};
struct Selector533 : Row<533, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64, U64, U64>> {};
struct Selector540 : Row<540, RetI32<-1>, Args<U64>> {};
struct Selector547 : Row<547, RetBool<>, Args<U64, Int16, U64, U64, U64, U64, U64, U64, U64>> {};
struct Selector572 : Row<572, RetNone, Args<U64>> {};
struct Selector656 : Row<656, RetNone, Args<U64, U64, U64, U64>> {};
// The forms fix the host function as void(uint8_t, uint8_t, int32_t, double); changing any form
// here changes HostFn and the wrapper's call together.
struct Selector657 : Row<657, RetNone, Args<Byte, Byte, I32, F64>> {};
struct Selector677 : Row<677, RetNone, Args<U64, U64, U64>> {};
struct Selector763 : Row<763, RetValue> {};
struct Selector764 : Row<764, RetBool<>, Args<U64>> {};
// AppendCallback adds the same callback pointer the wrapper was called with as a fourth host
// parameter, after the three caller values; the caller does not pass it twice.
struct Selector769 : Row<769, RetNone, Args<U64, U64, U64>, Append<AppendCallback>> {};
// AppendTrue makes the host function take five parameters while the caller passes four; the fifth
// is always the byte 1.
struct Selector847 : Row<847, RetBool<>, Args<U64, U64, U64, U64>, Append<AppendTrue>> {};
struct Selector975 : Row<975, RetBool<>, Args<I32>> {};
struct Selector976 : Row<976, RetValue> {};
struct Selector1087 : Row<1087, RetBool<>, Args<I32>> {};
struct Selector1095 : Row<1095, RetBool<>, Args<U64>> {};
struct Selector1096 : Row<1096, RetBool<>, Args<U64, U64>> {};
struct Selector1205 : Row<1205, RetBool<>, Args<U64, U64>> {};
// The caller gives a const pointer to a 40-byte record; the wrapper copies those 40 bytes and
// gives the host a writable pointer to the copy, so host writes stay in the copy, and a null
// pointer goes through as null.
struct Selector1206 : Row<1206, RetBool<>, Args<Record<HXRecord40>, Byte>> {};
struct Selector1207 : Row<1207, RetBool<>, Args<U64, U64>> {};
struct Selector1208 : Row<1208, RetBool<>, Args<Record<HXRecord40>, Byte>> {};
// Same copy rule for the record, here after an int32; the copy is taken only once a host function
// has been found, just before the call.
struct Selector1213 : Row<1213, RetBool<>, Args<I32, Record<HXRecord40>>> {};
struct Selector1214 : Row<1214, RetBool<>, Args<I32, Record<HXRecord40>>> {};
struct Selector1215 : Row<1215, RetBool<>, Args<I32, U64>> {};
struct Selector1216 : Row<1216, RetBool<>, Args<I32, U64>> {};
struct Selector1239 : Row<1239, RetBool<>, Args<U64, I32>> {};
struct Selector1240 : Row<1240, RetValue, Args<U64, I32>> {};
struct Selector1254 : Row<1254, RetBool<>, Args<U64, U64>> {};
struct Selector1267 : Row<1267, RetValue, Args<U64>> {};
// Seven caller arguments of four forms: the double goes by address, the int32 unchanged and the
// four bytes as given, giving uint8_t(uint16_t, const double*, int32_t, uint8_t, uint8_t, uint8_t,
// uint8_t).
struct Selector1282 : Row<1282, RetBool<>, Args<Int16, ByAddress<double>, I32, Byte, Byte, Byte, Byte>> {};
struct Selector1284 : Row<1284, RetBool<>, Args<Int16>> {};
struct Selector1285 : Row<1285, RetBool<>, Args<Int16, U64>> {};
struct Selector1286 : Row<1286, RetBool<>, Args<Int16, ByAddress<double>>> {};
struct Selector1288 : Row<1288, RetBool<>, Args<Int16, U64, U64>> {};
struct Selector1289 : Row<1289, RetBool<>, Args<Int16, Byte, Byte>> {};
struct Selector1290 : Row<1290, RetBool<>, Args<Int16, U64, U64>> {};
struct Selector1291 : Row<1291, RetBool<>, Args<Int16, Byte, Byte>> {};
struct Selector1292 : Row<1292, RetBool<>, Args<Int16, U64>> {};
struct Selector1293 : Row<1293, RetBool<>, Args<Int16, I32>> {};
struct Selector1294 : Row<1294, RetBool<>, Args<U64>> {};
struct Selector1296 : Row<1296, RetBool<>> {};
struct Selector1297 : Row<1297, RetDouble<>> {};
struct Selector1298 : Row<1298, RetNone, Args<ByAddress<double>>> {};
struct Selector1299 : Row<1299, RetDouble<>> {};
struct Selector1300 : Row<1300, RetNone, Args<ByAddress<double>>> {};
struct Selector1301 : Row<1301, RetValue> {};
struct Selector1302 : Row<1302, RetNone, Args<Int16>> {};
struct Selector1411 : Row<1411, RetBool<>, Args<Int16, U64>> {};
struct Selector1412 : Row<1412, RetBool<>, Args<Int16, U64>> {};
struct Selector1413 : Row<1413, RetBool<>, Args<Int16, U64>> {};
struct Selector1414 : Row<1414, RetBool<>, Args<Int16, I32>> {};
struct Selector1415 : Row<1415, RetBool<>, Args<Int16, U64, U64>> {};
struct Selector1416 : Row<1416, RetBool<>, Args<Int16, Int16, Int16>> {};
struct Selector1417 : Row<1417, RetBool<>, Args<Int16, U64, U64, U64, U64>> {};
struct Selector1418 : Row<1418, RetBool<>, Args<Int16, Int16, Int16, Int16, Int16>> {};
struct Selector1423 : Row<1423, RetBool<>, Args<Int16, U64>> {};
struct Selector1424 : Row<1424, RetBool<>, Args<Int16, Byte>> {};
struct Selector1425 : Row<1425, RetBool<>, Args<Int16, U64, U64>> {};
struct Selector1426 : Row<1426, RetBool<>, Args<Int16, Byte, Byte>> {};
// Last row of the group; a row added after it is covered by the table-driven checks only once
// named in ClassAttributeRows, and callable only once given an HX_ wrapper below, since neither
// list is built from the rows.
struct Selector1459 : Row<1459, RetNone, Args<U64, U64, U64>> {};

using ClassAttributeRows = RowList<
    GetClassColors, SetClassColors, GetClassPattern, SetClassPattern, GetClassLineWeight,
    SetClassLineWeight, GetClassMarker, SetClassMarker, SetClassAttributeShort, GetClassUseAtCreation,
    SetClassUseAtCreation, GetClassOption, SetClassOption, GetActiveClass, SetActiveClass,
    GetDefaultLineWeight, GetProgramVariable, SetProgramVariable, Selector90, Selector91, Selector92,
    Selector93, Selector95, Selector96, Selector97, Selector114, Selector115, Selector117, Selector283,
    Selector299, Selector388, Selector389, Selector390, Selector391, Selector392, Selector393, Selector394,
    Selector395, Selector396, Selector397, Selector398, Selector399, Selector405, Selector474, Selector475,
    Selector519, Selector524, Selector530, Selector533, Selector540, Selector547, Selector572, Selector656,
    Selector657, Selector677, Selector763, Selector764, Selector769, Selector847, Selector975, Selector976,
    Selector1087, Selector1095, Selector1096, Selector1205, Selector1206, Selector1207, Selector1208,
    Selector1213, Selector1214, Selector1215, Selector1216, Selector1239, Selector1240, Selector1254,
    Selector1267, Selector1282, Selector1284, Selector1285, Selector1286, Selector1288, Selector1289,
    Selector1290, Selector1291, Selector1292, Selector1293, Selector1294, Selector1296, Selector1297,
    Selector1298, Selector1299, Selector1300, Selector1301, Selector1302, Selector1411, Selector1412,
    Selector1413, Selector1414, Selector1415, Selector1416, Selector1417, Selector1418, Selector1423,
    Selector1424, Selector1425, Selector1426, Selector1459>;
}  // namespace hx::rows

// The caller supplies room for four uint16_t; when there is no callback or no host function the
// wrapper returns without touching it, so the storage should be preset.
inline constexpr hx::Wrapper<hx::rows::GetClassColors> HX_GetClassColors{};
inline constexpr hx::Wrapper<hx::rows::SetClassColors> HX_SetClassColors{};
inline constexpr hx::Wrapper<hx::rows::GetClassPattern> HX_GetClassPattern{};
inline constexpr hx::Wrapper<hx::rows::SetClassPattern> HX_SetClassPattern{};
inline constexpr hx::Wrapper<hx::rows::GetClassLineWeight> HX_GetClassLineWeight{};
inline constexpr hx::Wrapper<hx::rows::SetClassLineWeight> HX_SetClassLineWeight{};
// As with the colours, the three out values are left as they were when no host answers, so the
// caller's own initial values are what it reads back.
inline constexpr hx::Wrapper<hx::rows::GetClassMarker> HX_GetClassMarker{};
inline constexpr hx::Wrapper<hx::rows::SetClassMarker> HX_SetClassMarker{};
inline constexpr hx::Wrapper<hx::rows::SetClassAttributeShort> HX_SetClassAttributeShort{};
inline constexpr hx::Wrapper<hx::rows::GetClassUseAtCreation> HX_GetClassUseAtCreation{};
inline constexpr hx::Wrapper<hx::rows::SetClassUseAtCreation> HX_SetClassUseAtCreation{};
// Answers 999 when the callback is null or selector 963 is not served; otherwise the host's int16
// as it comes.
inline constexpr hx::Wrapper<hx::rows::GetClassOption> HX_GetClassOption{};
inline constexpr hx::Wrapper<hx::rows::SetClassOption> HX_SetClassOption{};
inline constexpr hx::Wrapper<hx::rows::GetActiveClass> HX_GetActiveClass{};
inline constexpr hx::Wrapper<hx::rows::SetActiveClass> HX_SetActiveClass{};
inline constexpr hx::Wrapper<hx::rows::GetDefaultLineWeight> HX_GetDefaultLineWeight{};
// Called with the callback, the variable's number and the storage pointer; the appended 1 is added
// inside and never appears at the call site.
inline constexpr hx::Wrapper<hx::rows::GetProgramVariable> HX_GetProgramVariable{};
inline constexpr hx::Wrapper<hx::rows::SetProgramVariable> HX_SetProgramVariable{};
// Each wrapper below is an empty constexpr function object with no state; every call looks up the
// dispatcher again, so a wrapper holds no host function between calls.
inline constexpr hx::Wrapper<hx::rows::Selector90> HX_Selector90{};
inline constexpr hx::Wrapper<hx::rows::Selector91> HX_Selector91{};
inline constexpr hx::Wrapper<hx::rows::Selector92> HX_Selector92{};
inline constexpr hx::Wrapper<hx::rows::Selector93> HX_Selector93{};
inline constexpr hx::Wrapper<hx::rows::Selector95> HX_Selector95{};
inline constexpr hx::Wrapper<hx::rows::Selector96> HX_Selector96{};
inline constexpr hx::Wrapper<hx::rows::Selector97> HX_Selector97{};
inline constexpr hx::Wrapper<hx::rows::Selector114> HX_Selector114{};
inline constexpr hx::Wrapper<hx::rows::Selector115> HX_Selector115{};
inline constexpr hx::Wrapper<hx::rows::Selector117> HX_Selector117{};
inline constexpr hx::Wrapper<hx::rows::Selector283> HX_Selector283{};
inline constexpr hx::Wrapper<hx::rows::Selector299> HX_Selector299{};
inline constexpr hx::Wrapper<hx::rows::Selector388> HX_Selector388{};
inline constexpr hx::Wrapper<hx::rows::Selector389> HX_Selector389{};
inline constexpr hx::Wrapper<hx::rows::Selector390> HX_Selector390{};
inline constexpr hx::Wrapper<hx::rows::Selector391> HX_Selector391{};
inline constexpr hx::Wrapper<hx::rows::Selector392> HX_Selector392{};
inline constexpr hx::Wrapper<hx::rows::Selector393> HX_Selector393{};
inline constexpr hx::Wrapper<hx::rows::Selector394> HX_Selector394{};
inline constexpr hx::Wrapper<hx::rows::Selector395> HX_Selector395{};
inline constexpr hx::Wrapper<hx::rows::Selector396> HX_Selector396{};
inline constexpr hx::Wrapper<hx::rows::Selector397> HX_Selector397{};
inline constexpr hx::Wrapper<hx::rows::Selector398> HX_Selector398{};
inline constexpr hx::Wrapper<hx::rows::Selector399> HX_Selector399{};
inline constexpr hx::Wrapper<hx::rows::Selector405> HX_Selector405{};
inline constexpr hx::Wrapper<hx::rows::Selector474> HX_Selector474{};
inline constexpr hx::Wrapper<hx::rows::Selector475> HX_Selector475{};
inline constexpr hx::Wrapper<hx::rows::Selector519> HX_Selector519{};
inline constexpr hx::Wrapper<hx::rows::Selector524> HX_Selector524{};
inline constexpr hx::Wrapper<hx::rows::Selector530> HX_Selector530{};
inline constexpr hx::Wrapper<hx::rows::Selector533> HX_Selector533{};
inline constexpr hx::Wrapper<hx::rows::Selector540> HX_Selector540{};
inline constexpr hx::Wrapper<hx::rows::Selector547> HX_Selector547{};
inline constexpr hx::Wrapper<hx::rows::Selector572> HX_Selector572{};
inline constexpr hx::Wrapper<hx::rows::Selector656> HX_Selector656{};
inline constexpr hx::Wrapper<hx::rows::Selector657> HX_Selector657{};
inline constexpr hx::Wrapper<hx::rows::Selector677> HX_Selector677{};
inline constexpr hx::Wrapper<hx::rows::Selector763> HX_Selector763{};
inline constexpr hx::Wrapper<hx::rows::Selector764> HX_Selector764{};
inline constexpr hx::Wrapper<hx::rows::Selector769> HX_Selector769{};
inline constexpr hx::Wrapper<hx::rows::Selector847> HX_Selector847{};
inline constexpr hx::Wrapper<hx::rows::Selector975> HX_Selector975{};
inline constexpr hx::Wrapper<hx::rows::Selector976> HX_Selector976{};
inline constexpr hx::Wrapper<hx::rows::Selector1087> HX_Selector1087{};
inline constexpr hx::Wrapper<hx::rows::Selector1095> HX_Selector1095{};
inline constexpr hx::Wrapper<hx::rows::Selector1096> HX_Selector1096{};
inline constexpr hx::Wrapper<hx::rows::Selector1205> HX_Selector1205{};
inline constexpr hx::Wrapper<hx::rows::Selector1206> HX_Selector1206{};
inline constexpr hx::Wrapper<hx::rows::Selector1207> HX_Selector1207{};
inline constexpr hx::Wrapper<hx::rows::Selector1208> HX_Selector1208{};
inline constexpr hx::Wrapper<hx::rows::Selector1213> HX_Selector1213{};
inline constexpr hx::Wrapper<hx::rows::Selector1214> HX_Selector1214{};
inline constexpr hx::Wrapper<hx::rows::Selector1215> HX_Selector1215{};
inline constexpr hx::Wrapper<hx::rows::Selector1216> HX_Selector1216{};
inline constexpr hx::Wrapper<hx::rows::Selector1239> HX_Selector1239{};
inline constexpr hx::Wrapper<hx::rows::Selector1240> HX_Selector1240{};
inline constexpr hx::Wrapper<hx::rows::Selector1254> HX_Selector1254{};
inline constexpr hx::Wrapper<hx::rows::Selector1267> HX_Selector1267{};
inline constexpr hx::Wrapper<hx::rows::Selector1282> HX_Selector1282{};
inline constexpr hx::Wrapper<hx::rows::Selector1284> HX_Selector1284{};
inline constexpr hx::Wrapper<hx::rows::Selector1285> HX_Selector1285{};
inline constexpr hx::Wrapper<hx::rows::Selector1286> HX_Selector1286{};
inline constexpr hx::Wrapper<hx::rows::Selector1288> HX_Selector1288{};
inline constexpr hx::Wrapper<hx::rows::Selector1289> HX_Selector1289{};
inline constexpr hx::Wrapper<hx::rows::Selector1290> HX_Selector1290{};
inline constexpr hx::Wrapper<hx::rows::Selector1291> HX_Selector1291{};
inline constexpr hx::Wrapper<hx::rows::Selector1292> HX_Selector1292{};
inline constexpr hx::Wrapper<hx::rows::Selector1293> HX_Selector1293{};
inline constexpr hx::Wrapper<hx::rows::Selector1294> HX_Selector1294{};
inline constexpr hx::Wrapper<hx::rows::Selector1296> HX_Selector1296{};
inline constexpr hx::Wrapper<hx::rows::Selector1297> HX_Selector1297{};
inline constexpr hx::Wrapper<hx::rows::Selector1298> HX_Selector1298{};
inline constexpr hx::Wrapper<hx::rows::Selector1299> HX_Selector1299{};
inline constexpr hx::Wrapper<hx::rows::Selector1300> HX_Selector1300{};
inline constexpr hx::Wrapper<hx::rows::Selector1301> HX_Selector1301{};
inline constexpr hx::Wrapper<hx::rows::Selector1302> HX_Selector1302{};
inline constexpr hx::Wrapper<hx::rows::Selector1411> HX_Selector1411{};
inline constexpr hx::Wrapper<hx::rows::Selector1412> HX_Selector1412{};
inline constexpr hx::Wrapper<hx::rows::Selector1413> HX_Selector1413{};
inline constexpr hx::Wrapper<hx::rows::Selector1414> HX_Selector1414{};
inline constexpr hx::Wrapper<hx::rows::Selector1415> HX_Selector1415{};
inline constexpr hx::Wrapper<hx::rows::Selector1416> HX_Selector1416{};
inline constexpr hx::Wrapper<hx::rows::Selector1417> HX_Selector1417{};
inline constexpr hx::Wrapper<hx::rows::Selector1418> HX_Selector1418{};
inline constexpr hx::Wrapper<hx::rows::Selector1423> HX_Selector1423{};
inline constexpr hx::Wrapper<hx::rows::Selector1424> HX_Selector1424{};
inline constexpr hx::Wrapper<hx::rows::Selector1425> HX_Selector1425{};
inline constexpr hx::Wrapper<hx::rows::Selector1426> HX_Selector1426{};
// Like every wrapper here, it saves gCurrentHostCallback before the host call and restores it
// afterwards, but only on the path where a host function was found.
inline constexpr hx::Wrapper<hx::rows::Selector1459> HX_Selector1459{};
