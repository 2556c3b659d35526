// Host callback wrappers that name, classify and flag drawing objects, walk and change the
// auxiliary list the host keeps for each object (attached objects and tagged data blocks), and
// create objects: groups, lines, arcs, loci, polygons, walls, layers, symbols and plug-in
// objects. Plus the rows of the same group that no code of the module calls, among them the
// value-returning forms of selectors 82 and 102. Names travel as length-prefixed strings;
// creators answer the new object's handle, or null when the host fails or is missing.
#pragma once

#include <cstdint>

#include "sdk/HXCall.h"

using HXRecord64 = hx::OpaqueRecord<64>;

namespace hx::rows {
// Object names hold at most 63 characters.
struct GetObjectName : Row<108, RetNone, Args<Handle, PascalText<unsigned char*>>> {};
// With one length byte in front of at most 63 characters, a buffer for GetObjectName's result
// holds 64 bytes. The setter takes the default PascalText form rather than the writable unsigned
// char* one and answers a RetValue.
struct SetObjectName : Row<109, RetValue, Args<Handle, PascalText<>>> {};
// Uses RetHandle, as the creators do, so a missing host answers null. A caller tests the handle
// before passing it on.
struct GetObjectByName : Row<201, RetHandle, Args<PascalText<>>> {};
// The class travels as a 32-bit value both ways. The getter answers it with RetI32's default
// fallback, and the setter takes it as an I32.
struct GetObjectClass : Row<70, RetI32<>, Args<Handle>> {};
struct SetObjectClass : Row<71, RetNone, Args<Handle, I32>> {};
// The symbol definition of a symbol, the format of a record, the definition of a plug-in object.
struct GetObjectDefinition : Row<127, RetHandle, Args<Handle>> {};
// Takes a handle, such as the one GetObjectDefinition answers for a symbol. It answers -1 when the
// host is missing, so -1 needs its own branch before the value is used as a type.
struct GetSymbolDefinitionType : Row<312, RetI16<-1>, Args<Handle>> {};
// The getter and setter selectors pair as 5 and 7 for selection and as 4 and 6 for FlagOne, with
// the setter two above the getter. FlagTwo breaks that pattern with 69 and 87.
struct IsObjectSelected : Row<5, RetBool<>, Args<Handle>> {};
// The setters take the new state as a Byte after the handle and answer nothing, so a caller sees
// the result only by asking the matching getter.
struct SetObjectSelected : Row<7, RetNone, Args<Handle, Byte>> {};
struct GetObjectFlagOne : Row<4, RetBool<>, Args<Handle>> {};
struct SetObjectFlagOne : Row<6, RetNone, Args<Handle, Byte>> {};
struct GetObjectFlagTwo : Row<69, RetBool<>, Args<Handle>> {};
struct SetObjectFlagTwo : Row<87, RetNone, Args<Handle, Byte>> {};
// Auxiliary list: attached objects of a 16-bit type (48: a record) and data blocks with a
// 32-bit tag.
struct GetFirstAuxObject : Row<135, RetHandle, Args<Handle>> {};
// To walk the attached objects of one type, start with FindAuxObject(owner, type), for records
// FindAuxObject(owner, 48), and hand each result to FindAuxObjectFrom with the same type. A null
// handle, which a missing host also gives, ends the walk. GetFirstAuxObject takes no type, so it
// cannot narrow the list.
struct FindAuxObject : Row<136, RetHandle, Args<Handle, Int16>> {};
// Continues the search after a list position.
struct FindAuxObjectFrom : Row<137, RetHandle, Args<Handle, Int16>> {};
// (object to attach, owner)
struct AttachAuxObject : Row<130, RetNone, Args<Handle, Handle>> {};
// (attached object or data block, owner)
struct DeleteAuxObject : Row<131, RetNone, Args<Handle, Handle>> {};
// Data blocks are found by the same 32-bit tag NewAuxData is given, not by the 16-bit type
// FindAuxObject takes. A tag and a type are therefore not interchangeable even when their numbers
// match.
struct FindAuxData : Row<133, RetHandle, Args<Handle, I32>> {};
// (object, tag, size in bytes): the host allocates the block.
struct NewAuxData : Row<128, RetHandle, Args<Handle, I32, U64>> {};
// CreateGroup and GetCurrentGroup list no arguments and answer a handle, which is null when the
// host is missing.
struct CreateGroup : Row<13, RetHandle> {};
struct GetCurrentGroup : Row<24, RetHandle> {};
// CreateLine and CreateArc take the same argument shapes as DrawLine and DrawArc in the tool
// group. Those draw feedback and answer nothing, while these answer the new object's handle.
struct CreateLine : Row<17, RetHandle, Args<Ptr<const WorldPt>, Ptr<const WorldPt>>> {};
// (bounding rectangle, start angle, sweep angle)
struct CreateArc : Row<15, RetHandle, Args<Ptr<const WorldRect>, F64, F64>> {};
struct CreateLocus : Row<18, RetHandle, Args<Ptr<const WorldPt>>> {};
// The 3D locus appends true after its point, as the 3D tool rows do, and uses selector 313 rather
// than 18.
struct CreateLocus3D : Row<313, RetHandle, Args<Ptr<const WorldPt3>>, Append<AppendTrue>> {};
// CreatePolygon and Create3DPolygon take no points at all in this call.
struct CreatePolygon : Row<20, RetHandle> {};
struct Create3DPolygon : Row<64, RetHandle> {};
// (start, end, width); the host reads the width through a pointer.
struct CreateWall : Row<22, RetHandle, Args<Ptr<const WorldPt>, Ptr<const WorldPt>, ByAddress<double>>> {};
// A curved wall through three points.
struct CreateRoundWall
    : Row<563, RetHandle, Args<Ptr<const WorldPt>, Ptr<const WorldPt>, Ptr<const WorldPt>, ByAddress<double>>> {};
// (name, layer type)
struct CreateLayer : Row<886, RetHandle, Args<PascalText<>, Int16>> {};
// Takes only a name, while CreateLayer also takes an Int16 layer type.
struct CreateSymbolDefinition : Row<226, RetHandle, Args<PascalText<>>> {};
// (symbol definition or its name, position, rotation)
struct PlaceSymbol : Row<106, RetHandle, Args<Handle, Ptr<const WorldPt>, F64>> {};
// The by-name form replaces the definition handle with a length-prefixed name at selector 107. In
// both forms the rotation is an F64 passed by value, where CreateWall passes its width by address.
struct PlaceSymbolByName : Row<107, RetHandle, Args<PascalText<>, Ptr<const WorldPt>, F64>> {};
// Takes a plug-in object name and a Byte and answers a handle. CreateCustomObject and
// CreateCustomObjectPath take the same kind of name, and both append true after their arguments.
struct GetCustomObjectDefinition : Row<372, RetHandle, Args<PascalText<>, Byte>> {};
// (plug-in object name, position, rotation)
struct CreateCustomObject
    : Row<371, RetHandle, Args<PascalText<>, Ptr<const WorldPt>, F64>, Append<AppendTrue>> {};
// (plug-in object name, path object, second object or null)
struct CreateCustomObjectPath : Row<658, RetHandle, Args<PascalText<>, Handle, Handle>, Append<AppendTrue>> {};
// Passes its double through an explicit pointer to const. The neighbouring selectors 698 and 699
// answer a double from no argument and from a ByAddress<double>, and all three use RetDouble with
// its default fallback.
struct ConvertTextSize : Row<700, RetDouble<>, Args<Ptr<const double>>> {};

// Rows without a caller in the module; their meaning is the host's. A by-address value whose
// type no caller shows travels as ByAddress<uint64_t>. Selectors 82 and 102 each serve two
// wrappers: the plain one hands the host the caller's out pointer, the value form
// (hx::DoubleOutWrapper) a double of its own preset to 0.0, and answers that double.
struct Selector19 : Row<19, RetValue, Args<U64>> {};
// Selector21 passes two doubles by address after a 64-bit value and answers a value, where
// Selector51 passes just the two doubles and answers nothing.
struct Selector21 : Row<21, RetValue, Args<U64, ByAddress<double>, ByAddress<double>>> {};
struct Selector51 : Row<51, RetNone, Args<ByAddress<double>, ByAddress<double>>> {};
struct Selector58 : Row<58, RetBool<>, Args<U64, U64>> {};
struct Selector60 : Row<60, RetValue, Args<U64>> {};
// Both Selector82 rows are identical. Only the wrapper each gets below tells them apart, so an
// argument change made to one must be made to the other to keep both wrappers calling 82 the same
// way.
struct Selector82 : Row<82, RetNone, Args<ByAddress<double>, Out<double*>>> {};
struct Selector82Value : Row<82, RetNone, Args<ByAddress<double>, Out<double*>>> {};
// The same holds for the two Selector102 rows: any change to one row's arguments must be mirrored
// in the other.
struct Selector102 : Row<102, RetNone, Args<ByAddress<double>, Out<double*>>> {};
struct Selector102Value : Row<102, RetNone, Args<ByAddress<double>, Out<double*>>> {};
struct Selector118 : Row<118, RetValue, Args<U64, Int16>> {};
struct Selector132 : Row<132, RetNone, Args<U64, U64>> {};
struct Selector134 : Row<134, RetValue, Args<U64, I32>> {};
// Falls back to 0x20202020, where the other 32-bit rows of the file fall back to -1 or to the
// default.
struct Selector138 : Row<138, RetI32<0x20202020>, Args<U64>> {};
struct Selector188 : Row<188, RetNone, Args<Int16, U64>> {};
struct Selector189 : Row<189, RetBool<>, Args<ByAddress<double>, U64>> {};
struct Selector292 : Row<292, RetNone, Args<U64, U64>> {};
struct Selector293 : Row<293, RetNone, Args<U64, U64>> {};
struct Selector314 : Row<314, RetValue, Args<U64, F64>> {};
struct Selector320 : Row<320, RetValue, Args<ByAddress<double>, ByAddress<double>>> {};
struct Selector321 : Row<321, RetValue, Args<F64, F64, F64, ByAddress<uint64_t>>> {};
struct Selector334 : Row<334, RetValue, Args<U64, Int16, Byte, F64, U64, Byte>, Append<AppendTrue>> {};
struct Selector335 : Row<335, RetValue, Args<U64, U64, ByAddress<double>, ByAddress<uint64_t>, U64, Int16>> {};
struct Selector337 : Row<337, RetValue, Args<U64, U64, U64, ByAddress<uint64_t>>> {};
struct Selector340 : Row<340, RetValue, Args<U64, U64, U64>> {};
struct Selector341 : Row<341, RetValue, Args<U64, U64, U64>> {};
struct Selector342 : Row<342, RetValue, Args<U64, U64, U64>> {};
struct Selector343 : Row<343, RetValue, Args<Int16>> {};
struct Selector384 : Row<384, RetValue, Args<U64, U64>, Append<AppendTrue>> {};
struct Selector434 : Row<434, RetValue, Args<U64, ByAddress<double>>, Append<AppendTrue>> {};
struct Selector435 : Row<435, RetValue, Args<U64, U64, ByAddress<double>>, Append<AppendTrue>> {};
struct Selector436 : Row<436, RetValue, Args<U64, U64>, Append<AppendTrue>> {};
struct Selector483 : Row<483, RetValue, Args<U64>, Append<AppendTrue>> {};
struct Selector488 : Row<488, RetValue, Args<U64>> {};
struct Selector511
    : Row<511, RetValue, Args<Byte, ByAddress<double>, ByAddress<double>, Int16, ByAddress<uint64_t>>> {};
struct Selector514 : Row<514, RetBool<>, Args<U64, U64, F64, ByAddress<uint64_t>, ByAddress<uint64_t>>> {};
// Selectors 520, 523, 526, 529 and 532, each three apart, take one 64-bit value and answer -1 when
// the host is missing. The selector number is all that separates them.
struct Selector520 : Row<520, RetI32<-1>, Args<U64>> {};
struct Selector523 : Row<523, RetI32<-1>, Args<U64>> {};
struct Selector526 : Row<526, RetI32<-1>, Args<U64>> {};
struct Selector529 : Row<529, RetI32<-1>, Args<U64>> {};
struct Selector532 : Row<532, RetI32<-1>, Args<U64>> {};
// Selectors 550 to 553, together with 570 and 571, share one shape: a double, then a 64-bit value,
// answering nothing.
struct Selector550 : Row<550, RetNone, Args<F64, U64>> {};
struct Selector551 : Row<551, RetNone, Args<F64, U64>> {};
struct Selector552 : Row<552, RetNone, Args<F64, U64>> {};
struct Selector553 : Row<553, RetNone, Args<F64, U64>> {};
struct Selector564 : Row<564, RetValue, Args<U64>> {};
struct Selector568 : Row<568, RetBool<>, Args<U64>> {};
struct Selector569 : Row<569, RetBool<>, Args<U64, U64>> {};
struct Selector570 : Row<570, RetNone, Args<F64, U64>> {};
struct Selector571 : Row<571, RetNone, Args<F64, U64>> {};
struct Selector577 : Row<577, RetI32<-1>, Args<Int16>> {};
struct Selector578 : Row<578, RetNone, Args<Int16, Int16>> {};
struct Selector665 : Row<665, RetValue, Args<U64, U64>> {};
struct Selector678 : Row<678, RetValue, Args<U64, F64, F64>> {};
struct Selector679 : Row<679, RetValue, Args<I32, I32, Int16, Int16>> {};
// The only row in the file that passes a point as a Record by value instead of as a pointer.
struct Selector680 : Row<680, RetValue, Args<Record<WorldPt3>, Byte, Int16>, Append<AppendTrue>> {};
struct Selector698 : Row<698, RetDouble<>> {};
struct Selector699 : Row<699, RetDouble<>, Args<ByAddress<double>>> {};
struct Selector822 : Row<822, RetBool<>> {};
struct Selector823 : Row<823, RetValue, Args<U64, Byte, Byte, Byte>> {};
// The 64 form comes through the HXRecord64 alias declared at the top of the file, while the 40
// form is spelled out. Both go as Record arguments after the double.
struct Selector846
    : Row<846, RetValue, Args<U64, F64, Record<hx::OpaqueRecord<40>>, Record<HXRecord64>>, Append<AppendTrue>> {};
struct Selector853 : Row<853, RetValue, Args<U64>> {};
struct Selector854 : Row<854, RetValue, Args<U64, U64, F64>> {};
struct Selector874 : Row<874, RetValue, Args<U64, U64, U64, F64>> {};
struct Selector876 : Row<876, RetValue, Args<U64>> {};
struct Selector947 : Row<947, RetValue, Args<U64, I32, I32, Int16, Int16>> {};
struct Selector949 : Row<949, RetValue, Args<U64, F64, Byte, Byte>> {};
struct Selector950 : Row<950, RetValue, Args<U64, F64, Byte, Byte, Byte>> {};
struct Selector951 : Row<951, RetValue, Args<U64, U64, U64>> {};
// Nine arguments, the longest list in the file, ending in five Bytes.
struct Selector978
    : Row<978, RetValue, Args<U64, I32, ByAddress<double>, ByAddress<uint64_t>, Byte, Byte, Byte, Byte, Byte>> {};
struct Selector980 : Row<980, RetValue, Args<U64, F64, F64, Int16>> {};
// Selectors 1245 and 1247 share one shape, and 1244 shares its shape with 1264, so nothing but the
// selector separates each pair.
struct Selector1244 : Row<1244, RetBool<>, Args<U64, I32, I32, I32, U64>> {};
struct Selector1245 : Row<1245, RetBool<>, Args<U64, I32, I32, I32, U64, U64>> {};
struct Selector1246 : Row<1246, RetBool<>, Args<U64, I32, I32, I32>> {};
struct Selector1247 : Row<1247, RetBool<>, Args<U64, I32, I32, I32, U64, U64>> {};
struct Selector1255 : Row<1255, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector1263 : Row<1263, RetBool<>, Args<U64, I32>> {};
struct Selector1264 : Row<1264, RetBool<>, Args<U64, I32, I32, I32, U64>> {};
struct Selector1287 : Row<1287, RetValue, Args<U64, U64>> {};
struct Selector1371 : Row<1371, RetNone, Args<U64>> {};
struct Selector1372 : Row<1372, RetNone, Args<U64>> {};
struct Selector1377 : Row<1377, RetNone, Args<U64>> {};
struct Selector1378 : Row<1378, RetNone, Args<U64>> {};
struct Selector1379 : Row<1379, RetValue, Args<U64>> {};
// Selectors 1380 and 1382 share four 64-bit values and a RetValue. Selector 1381 between them adds
// two more 64-bit values and a Byte.
struct Selector1380 : Row<1380, RetValue, Args<U64, U64, U64, U64>> {};
struct Selector1381 : Row<1381, RetValue, Args<U64, U64, U64, U64, U64, U64, Byte>> {};
struct Selector1382 : Row<1382, RetValue, Args<U64, U64, U64, U64>> {};

using ObjectIdentityRows = RowList<
    GetObjectName, SetObjectName, GetObjectByName, GetObjectClass, SetObjectClass, GetObjectDefinition,
    GetSymbolDefinitionType, IsObjectSelected, SetObjectSelected, GetObjectFlagOne, SetObjectFlagOne,
    GetObjectFlagTwo, SetObjectFlagTwo, GetFirstAuxObject, FindAuxObject, FindAuxObjectFrom, AttachAuxObject,
    DeleteAuxObject, FindAuxData, NewAuxData, CreateGroup, GetCurrentGroup, CreateLine, CreateArc, CreateLocus,
    CreateLocus3D, CreatePolygon, Create3DPolygon, CreateWall, CreateRoundWall, CreateLayer,
    CreateSymbolDefinition, PlaceSymbol, PlaceSymbolByName, GetCustomObjectDefinition, CreateCustomObject,
    CreateCustomObjectPath, ConvertTextSize, Selector19, Selector21, Selector51, Selector58, Selector60,
    Selector82, Selector82Value, Selector102, Selector102Value, Selector118, Selector132, Selector134,
    Selector138, Selector188, Selector189, Selector292, Selector293, Selector314, Selector320, Selector321,
    Selector334, Selector335, Selector337, Selector340, Selector341, Selector342, Selector343, Selector384,
    Selector434, Selector435, Selector436, Selector483, Selector488, Selector511, Selector514, Selector520,
    Selector523, Selector526, Selector529, Selector532, Selector550, Selector551, Selector552, Selector553,
    Selector564, Selector568, Selector569, Selector570, Selector571, Selector577, Selector578, Selector665,
    Selector678, Selector679, Selector680, Selector698, Selector699, Selector822, Selector823, Selector846,
    Selector853, Selector854, Selector874, Selector876, Selector947, Selector949, Selector950, Selector951,
    Selector978, Selector980, Selector1244, Selector1245, Selector1246, Selector1247, Selector1255,
    Selector1263, Selector1264, Selector1287, Selector1371, Selector1372, Selector1377, Selector1378,
    Selector1379, Selector1380, Selector1381, Selector1382>;
}  // namespace hx::rows

// As in the other headers, there is one inline constexpr wrapper per row, named HX_ plus the row's
// name and kept in the RowList's order.
inline constexpr hx::Wrapper<hx::rows::GetObjectName> HX_GetObjectName{};
inline constexpr hx::Wrapper<hx::rows::SetObjectName> HX_SetObjectName{};
inline constexpr hx::Wrapper<hx::rows::GetObjectByName> HX_GetObjectByName{};
inline constexpr hx::Wrapper<hx::rows::GetObjectClass> HX_GetObjectClass{};
inline constexpr hx::Wrapper<hx::rows::SetObjectClass> HX_SetObjectClass{};
inline constexpr hx::Wrapper<hx::rows::GetObjectDefinition> HX_GetObjectDefinition{};
inline constexpr hx::Wrapper<hx::rows::GetSymbolDefinitionType> HX_GetSymbolDefinitionType{};
inline constexpr hx::Wrapper<hx::rows::IsObjectSelected> HX_IsObjectSelected{};
inline constexpr hx::Wrapper<hx::rows::SetObjectSelected> HX_SetObjectSelected{};
inline constexpr hx::Wrapper<hx::rows::GetObjectFlagOne> HX_GetObjectFlagOne{};
inline constexpr hx::Wrapper<hx::rows::SetObjectFlagOne> HX_SetObjectFlagOne{};
inline constexpr hx::Wrapper<hx::rows::GetObjectFlagTwo> HX_GetObjectFlagTwo{};
inline constexpr hx::Wrapper<hx::rows::SetObjectFlagTwo> HX_SetObjectFlagTwo{};
inline constexpr hx::Wrapper<hx::rows::GetFirstAuxObject> HX_GetFirstAuxObject{};
inline constexpr hx::Wrapper<hx::rows::FindAuxObject> HX_FindAuxObject{};
inline constexpr hx::Wrapper<hx::rows::FindAuxObjectFrom> HX_FindAuxObjectFrom{};
inline constexpr hx::Wrapper<hx::rows::AttachAuxObject> HX_AttachAuxObject{};
inline constexpr hx::Wrapper<hx::rows::DeleteAuxObject> HX_DeleteAuxObject{};
inline constexpr hx::Wrapper<hx::rows::FindAuxData> HX_FindAuxData{};
inline constexpr hx::Wrapper<hx::rows::NewAuxData> HX_NewAuxData{};
inline constexpr hx::Wrapper<hx::rows::CreateGroup> HX_CreateGroup{};
inline constexpr hx::Wrapper<hx::rows::GetCurrentGroup> HX_GetCurrentGroup{};
inline constexpr hx::Wrapper<hx::rows::CreateLine> HX_CreateLine{};
inline constexpr hx::Wrapper<hx::rows::CreateArc> HX_CreateArc{};
inline constexpr hx::Wrapper<hx::rows::CreateLocus> HX_CreateLocus{};
inline constexpr hx::Wrapper<hx::rows::CreateLocus3D> HX_CreateLocus3D{};
inline constexpr hx::Wrapper<hx::rows::CreatePolygon> HX_CreatePolygon{};
inline constexpr hx::Wrapper<hx::rows::Create3DPolygon> HX_Create3DPolygon{};
inline constexpr hx::Wrapper<hx::rows::CreateWall> HX_CreateWall{};
inline constexpr hx::Wrapper<hx::rows::CreateRoundWall> HX_CreateRoundWall{};
inline constexpr hx::Wrapper<hx::rows::CreateLayer> HX_CreateLayer{};
inline constexpr hx::Wrapper<hx::rows::CreateSymbolDefinition> HX_CreateSymbolDefinition{};
inline constexpr hx::Wrapper<hx::rows::PlaceSymbol> HX_PlaceSymbol{};
inline constexpr hx::Wrapper<hx::rows::PlaceSymbolByName> HX_PlaceSymbolByName{};
inline constexpr hx::Wrapper<hx::rows::GetCustomObjectDefinition> HX_GetCustomObjectDefinition{};
inline constexpr hx::Wrapper<hx::rows::CreateCustomObject> HX_CreateCustomObject{};
inline constexpr hx::Wrapper<hx::rows::CreateCustomObjectPath> HX_CreateCustomObjectPath{};
inline constexpr hx::Wrapper<hx::rows::ConvertTextSize> HX_ConvertTextSize{};
inline constexpr hx::Wrapper<hx::rows::Selector19> HX_Selector19{};
inline constexpr hx::Wrapper<hx::rows::Selector21> HX_Selector21{};
inline constexpr hx::Wrapper<hx::rows::Selector51> HX_Selector51{};
inline constexpr hx::Wrapper<hx::rows::Selector58> HX_Selector58{};
inline constexpr hx::Wrapper<hx::rows::Selector60> HX_Selector60{};
inline constexpr hx::Wrapper<hx::rows::Selector82> HX_Selector82{};
// This is the value form. Because the wrapper presets its own double to 0.0 before the call, a
// host that leaves the out untouched still gives 0.0.
inline constexpr hx::DoubleOutWrapper<hx::rows::Selector82Value> HX_Selector82Value{};
inline constexpr hx::Wrapper<hx::rows::Selector102> HX_Selector102{};
// The Selector102 value form works the same way: the double answered starts at 0.0 and holds
// whatever the host writes through the out.
inline constexpr hx::DoubleOutWrapper<hx::rows::Selector102Value> HX_Selector102Value{};
inline constexpr hx::Wrapper<hx::rows::Selector118> HX_Selector118{};
inline constexpr hx::Wrapper<hx::rows::Selector132> HX_Selector132{};
inline constexpr hx::Wrapper<hx::rows::Selector134> HX_Selector134{};
inline constexpr hx::Wrapper<hx::rows::Selector138> HX_Selector138{};
inline constexpr hx::Wrapper<hx::rows::Selector188> HX_Selector188{};
inline constexpr hx::Wrapper<hx::rows::Selector189> HX_Selector189{};
inline constexpr hx::Wrapper<hx::rows::Selector292> HX_Selector292{};
inline constexpr hx::Wrapper<hx::rows::Selector293> HX_Selector293{};
inline constexpr hx::Wrapper<hx::rows::Selector314> HX_Selector314{};
inline constexpr hx::Wrapper<hx::rows::Selector320> HX_Selector320{};
inline constexpr hx::Wrapper<hx::rows::Selector321> HX_Selector321{};
inline constexpr hx::Wrapper<hx::rows::Selector334> HX_Selector334{};
inline constexpr hx::Wrapper<hx::rows::Selector335> HX_Selector335{};
inline constexpr hx::Wrapper<hx::rows::Selector337> HX_Selector337{};
inline constexpr hx::Wrapper<hx::rows::Selector340> HX_Selector340{};
inline constexpr hx::Wrapper<hx::rows::Selector341> HX_Selector341{};
inline constexpr hx::Wrapper<hx::rows::Selector342> HX_Selector342{};
inline constexpr hx::Wrapper<hx::rows::Selector343> HX_Selector343{};
inline constexpr hx::Wrapper<hx::rows::Selector384> HX_Selector384{};
inline constexpr hx::Wrapper<hx::rows::Selector434> HX_Selector434{};
inline constexpr hx::Wrapper<hx::rows::Selector435> HX_Selector435{};
inline constexpr hx::Wrapper<hx::rows::Selector436> HX_Selector436{};
inline constexpr hx::Wrapper<hx::rows::Selector483> HX_Selector483{};
inline constexpr hx::Wrapper<hx::rows::Selector488> HX_Selector488{};
inline constexpr hx::Wrapper<hx::rows::Selector511> HX_Selector511{};
inline constexpr hx::Wrapper<hx::rows::Selector514> HX_Selector514{};
inline constexpr hx::Wrapper<hx::rows::Selector520> HX_Selector520{};
inline constexpr hx::Wrapper<hx::rows::Selector523> HX_Selector523{};
inline constexpr hx::Wrapper<hx::rows::Selector526> HX_Selector526{};
inline constexpr hx::Wrapper<hx::rows::Selector529> HX_Selector529{};
inline constexpr hx::Wrapper<hx::rows::Selector532> HX_Selector532{};
inline constexpr hx::Wrapper<hx::rows::Selector550> HX_Selector550{};
inline constexpr hx::Wrapper<hx::rows::Selector551> HX_Selector551{};
inline constexpr hx::Wrapper<hx::rows::Selector552> HX_Selector552{};
inline constexpr hx::Wrapper<hx::rows::Selector553> HX_Selector553{};
inline constexpr hx::Wrapper<hx::rows::Selector564> HX_Selector564{};
inline constexpr hx::Wrapper<hx::rows::Selector568> HX_Selector568{};
inline constexpr hx::Wrapper<hx::rows::Selector569> HX_Selector569{};
inline constexpr hx::Wrapper<hx::rows::Selector570> HX_Selector570{};
inline constexpr hx::Wrapper<hx::rows::Selector571> HX_Selector571{};
inline constexpr hx::Wrapper<hx::rows::Selector577> HX_Selector577{};
inline constexpr hx::Wrapper<hx::rows::Selector578> HX_Selector578{};
inline constexpr hx::Wrapper<hx::rows::Selector665> HX_Selector665{};
inline constexpr hx::Wrapper<hx::rows::Selector678> HX_Selector678{};
inline constexpr hx::Wrapper<hx::rows::Selector679> HX_Selector679{};
inline constexpr hx::Wrapper<hx::rows::Selector680> HX_Selector680{};
inline constexpr hx::Wrapper<hx::rows::Selector698> HX_Selector698{};
inline constexpr hx::Wrapper<hx::rows::Selector699> HX_Selector699{};
inline constexpr hx::Wrapper<hx::rows::Selector822> HX_Selector822{};
inline constexpr hx::Wrapper<hx::rows::Selector823> HX_Selector823{};
inline constexpr hx::Wrapper<hx::rows::Selector846> HX_Selector846{};
inline constexpr hx::Wrapper<hx::rows::Selector853> HX_Selector853{};
inline constexpr hx::Wrapper<hx::rows::Selector854> HX_Selector854{};
inline constexpr hx::Wrapper<hx::rows::Selector874> HX_Selector874{};
inline constexpr hx::Wrapper<hx::rows::Selector876> HX_Selector876{};
inline constexpr hx::Wrapper<hx::rows::Selector947> HX_Selector947{};
inline constexpr hx::Wrapper<hx::rows::Selector949> HX_Selector949{};
inline constexpr hx::Wrapper<hx::rows::Selector950> HX_Selector950{};
inline constexpr hx::Wrapper<hx::rows::Selector951> HX_Selector951{};
inline constexpr hx::Wrapper<hx::rows::Selector978> HX_Selector978{};
inline constexpr hx::Wrapper<hx::rows::Selector980> HX_Selector980{};
inline constexpr hx::Wrapper<hx::rows::Selector1244> HX_Selector1244{};
inline constexpr hx::Wrapper<hx::rows::Selector1245> HX_Selector1245{};
inline constexpr hx::Wrapper<hx::rows::Selector1246> HX_Selector1246{};
inline constexpr hx::Wrapper<hx::rows::Selector1247> HX_Selector1247{};
inline constexpr hx::Wrapper<hx::rows::Selector1255> HX_Selector1255{};
inline constexpr hx::Wrapper<hx::rows::Selector1263> HX_Selector1263{};
inline constexpr hx::Wrapper<hx::rows::Selector1264> HX_Selector1264{};
inline constexpr hx::Wrapper<hx::rows::Selector1287> HX_Selector1287{};
inline constexpr hx::Wrapper<hx::rows::Selector1371> HX_Selector1371{};
inline constexpr hx::Wrapper<hx::rows::Selector1372> HX_Selector1372{};
inline constexpr hx::Wrapper<hx::rows::Selector1377> HX_Selector1377{};
inline constexpr hx::Wrapper<hx::rows::Selector1378> HX_Selector1378{};
inline constexpr hx::Wrapper<hx::rows::Selector1379> HX_Selector1379{};
inline constexpr hx::Wrapper<hx::rows::Selector1380> HX_Selector1380{};
inline constexpr hx::Wrapper<hx::rows::Selector1381> HX_Selector1381{};
inline constexpr hx::Wrapper<hx::rows::Selector1382> HX_Selector1382{};
