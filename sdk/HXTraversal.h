// Traversal, saved settings, coded request and other wrappers: walking the host's object lists,
// putting objects into containers and deleting them, the host's saved settings, the coded host
// request (selector 326, which the SDK start-up also uses to fetch the component-model table), a
// plug-in library routine run by name, line intersection, document updates, the host's version
// and text comparison, plus the group's rows that no code of the module calls.
#pragma once

#include "sdk/HXCall.h"

namespace hx::rows {
// Object lists: each answers null at the end of a walk or when there is no such object.
struct FirstMemberObject : Row<79, RetHandle, Args<Handle>> {};
// LastMemberObject and PrevObject walk the same lists as FirstMemberObject and NextObject, but
// from the far end. Each answers one handle, and null ends the walk as stated above.
struct LastMemberObject : Row<80, RetHandle, Args<Handle>> {};
// NextObject and PrevObject take the current object, not its container. A forward walk is
// therefore FirstMemberObject(container), then NextObject on each result until it answers null.
struct NextObject : Row<77, RetHandle, Args<Handle>> {};
struct PrevObject : Row<78, RetHandle, Args<Handle>> {};
// GetParentObject (112) and GetOwnerObject (835) each take one object and answer one handle. A
// null answer means there is no such object, so test for it before using the result.
struct GetParentObject : Row<112, RetHandle, Args<Handle>> {};
struct GetOwnerObject : Row<835, RetHandle, Args<Handle>> {};
// From this handle, FirstMemberObject gives the first layer and NextObject gives each following
// layer, until null.
struct GetDrawingHeader : Row<123, RetHandle, Args<>> {};  // the drawing's root; its members are the layers
// (object, container)
struct InsertObjectInContainer : Row<113, RetNone, Args<Handle, Handle>> {};
// (group, object)
struct AddObjectToGroup : Row<111, RetNone, Args<Handle, Handle>> {};
// RelateObjects (110) takes two handles and returns nothing, as the two container rows above do.
// None of these three can report a failure to its caller.
struct RelateObjects : Row<110, RetNone, Args<Handle, Handle>> {};
// DeleteObject takes the object and a one-byte flag, which is passed on as given. It returns
// nothing, so the caller gets no sign of whether the deletion happened.
struct DeleteObject : Row<81, RetNone, Args<Handle, Byte>> {};
// (64-bit, group, out value)
struct QueryGroupObject : Row<676, RetBool<>, Args<U64, Handle, Out<void*>>> {};

// Saved settings: (category, key, value), all three TXStrings. A missing setting answers false
// and leaves the value as it was.
struct GetSavedSetting : Row<1010, RetBool<>,
                                Args<TXStringText<const TXString*>, TXStringText<const TXString*>,
                                     TXStringText<TXString*>>> {};
// SetSavedSetting takes the same category and key as GetSavedSetting, with a const value. It
// returns nothing, so a write can only be checked by reading the setting back with
// GetSavedSetting.
struct SetSavedSetting : Row<1009, RetNone,
                                Args<TXStringText<const TXString*>, TXStringText<const TXString*>,
                                     TXStringText<const TXString*>>> {};

// (request code, first operand, second operand, + true) -> bool
struct SendHostRequest : Row<326, RetBool<>, Args<Int16, Pass<uint64_t>, Pass<uint64_t>>, Append<AppendTrue>> {};
}  // namespace hx::rows

// Request 3463 of selector 326: a sub-request and its data. The dialog layout builder attaches a
// link object to its control with sub-requests 20 and 19, naming both objects and the value 4.
inline constexpr int16_t kRequestObjectLink = 3463;
// ObjectLinkRequestData is the data block for request 3463: the control object, then the link
// object, then the 32-bit value. The static_assert below fixes its size at 24 bytes.
struct ObjectLinkRequestData {
    // This is the object that the link is attached to. In the dialog layout builder it is the
    // control.
    QNObjectHandle control;
    QNObjectHandle link;
    // The dialog layout builder passes 4 here for both sub-requests.
    int32_t value;
};
// ObjectLinkRequest is what goes to selector 326 with code 3463. The 16-bit sub-request is padded
// so that the pointer sits at offset 8, which gives the 16 bytes that the static_assert checks.
struct ObjectLinkRequest {
    int16_t subRequest;
    // Only a pointer is held, so the data block must stay alive until the request call returns. It
    // is not copied into the request.
    const ObjectLinkRequestData* data;
};
// Both sizes are part of the layout the host reads. A field that is added, removed or retyped
// fails the build here, instead of sending a block whose fields sit at the wrong offsets.
static_assert(sizeof(ObjectLinkRequestData) == 24 && sizeof(ObjectLinkRequest) == 16);

namespace hx::rows {
// (routine name: the length-prefixed string inside a TXString, argument block, -1)
struct CallPluginLibrary : Row<667, RetBool<>, Args<PascalText<const unsigned char*>, Ptr<void>, I32>> {};
// (first line's two points, second line's two points, two out flags, out intersection point)
struct IntersectLines : Row<212, RetNone,
                               Args<Ptr<const WorldPt>, Ptr<const WorldPt>, Ptr<const WorldPt>, Ptr<const WorldPt>,
                                    Out<uint8_t*>, Out<uint8_t*>, Out<WorldPt*>>> {};
// EnableDocumentUpdates takes one byte, passed on as given, and returns nothing. Callers cannot
// learn from it whether updates were on or off before the call.
struct EnableDocumentUpdates : Row<174, RetNone, Args<Byte>> {};
// (out value of a width the host decides, out major, minor and maintenance numbers, out texts)
struct GetHostVersion : Row<280, RetNone,
                               Args<Out<void*>, Out<uint8_t*>, Out<uint8_t*>, Out<uint8_t*>, TXStringText<TXString*>,
                                    TXStringText<TXString*>>> {};
// (text, text, mode)
struct CompareTexts : Row<970, RetI32<>, Args<TerminatedText<const char*>, TerminatedText<const char*>, Int16>> {};
// TextsEqual (969) takes the same zero-terminated texts and 16-bit mode as CompareTexts (970). It
// answers a bool where CompareTexts answers a 32-bit result.
struct TextsEqual : Row<969, RetBool<>, Args<TerminatedText<const char*>, TerminatedText<const char*>, Int16>> {};
// TestSymbolDefinition takes one object handle and answers a bool with the usual RetBool default.
struct TestSymbolDefinition : Row<355, RetBool<>, Args<Handle>> {};

// Rows with no caller in the module. 175 is the one row of the module whose default is true.
struct Selector50 : Row<50, RetNone, Args<U64, Byte>> {};
// Each row's template arguments give the selector, the return kind and the argument kinds in
// order. Here the double is wrapped in ByAddress, whereas Selector125 below takes its double as
// F64. The argument kind is part of the row, so changing it changes how the call is made.
struct Selector57 : Row<57, RetNone, Args<ByAddress<double>, U64>> {};
struct Selector73 : Row<73, RetNone, Args<Int16>> {};
struct Selector124 : Row<124, RetBool<>, Args<U64, U64>> {};
struct Selector125 : Row<125, RetNone, Args<F64, U64>> {};
struct Selector126 : Row<126, RetValue, Args<>> {};
// Ret64, RetValue, RetBool and RetI32 are distinct return kinds. Copy each one exactly as written
// when moving or duplicating a row.
struct Selector148 : Row<148, Ret64, Args<>> {};
struct Selector150 : Row<150, RetNone, Args<Byte>> {};
struct Selector163 : Row<163, RetBool<>, Args<U64>> {};
struct Selector164 : Row<164, RetBool<>, Args<U64>> {};
struct Selector165 : Row<165, RetBool<>, Args<U64>> {};
// RetBool<1> gives this row a default of true. Every other RetBool row here uses RetBool<>, which
// is the reason for the note above.
struct Selector175 : Row<175, RetBool<1>, Args<>> {};
// RetI32<-1> makes -1 this row's default. Selectors 178, 502, 653 and 842 use the same default.
struct Selector177 : Row<177, RetI32<-1>, Args<U64>> {};
struct Selector178 : Row<178, RetI32<-1>, Args<U64, Int16, I32>> {};
struct Selector197 : Row<197, RetNone, Args<U64, U64, U64>> {};
// This row's default is -99, unlike the -1 of its neighbours. Keep the value when editing, since
// it is part of the row's type.
struct Selector199 : Row<199, RetI32<-99>, Args<U64, Int16>> {};
struct Selector213 : Row<213, RetNone, Args<U64, U64, U64, U64>> {};
struct Selector220 : Row<220, RetNone, Args<U64, U64, U64>> {};
struct Selector221 : Row<221, RetValue, Args<U64, U64, Byte>> {};
struct Selector275 : Row<275, RetValue, Args<U64>> {};
struct Selector289 : Row<289, RetValue, Args<U64>> {};
// Three single bytes come before the F64 and the 64-bit value, in the order given here. The
// argument order is fixed by the row.
struct Selector308 : Row<308, RetNone, Args<Byte, Byte, Byte, F64, U64>> {};
struct Selector311 : Row<311, RetValue, Args<>> {};
struct Selector362 : Row<362, RetBool<>, Args<U64, U64, ByAddress<double>>> {};
struct Selector363 : Row<363, RetBool<>, Args<U64, U64>> {};
struct Selector367 : Row<367, RetBool<>, Args<Byte, U64, U64>> {};
struct Selector459 : Row<459, RetNone, Args<U64>> {};
struct Selector460 : Row<460, RetBool<>, Args<>> {};
struct Selector480 : Row<480, RetBool<>, Args<>> {};
struct Selector481 : Row<481, RetBool<>, Args<U64>> {};
struct Selector482 : Row<482, RetBool<>, Args<U64>> {};
struct Selector501 : Row<501, RetNone, Args<Int16, U64, Byte>> {};
struct Selector502 : Row<502, RetI32<-1>, Args<U64>> {};
struct Selector566 : Row<566, RetBool<>, Args<U64, ByAddress<double>, ByAddress<double>>> {};
// The last argument is ByAddress<uint64_t>, which passes a 64-bit integer the same way the two
// doubles before it are passed.
struct Selector567 : Row<567, RetBool<>, Args<U64, ByAddress<double>, ByAddress<double>, ByAddress<uint64_t>>> {};
struct Selector618 : Row<618, Ret64, Args<>> {};
struct Selector619 : Row<619, Ret64, Args<>> {};
struct Selector653 : Row<653, RetI32<-1>, Args<Int16, U64>> {};
struct Selector668 : Row<668, RetBool<>, Args<U64>> {};
struct Selector669 : Row<669, RetBool<>, Args<U64, I32>> {};
struct Selector670 : Row<670, RetNone, Args<U64, I32>> {};
struct Selector671 : Row<671, RetNone, Args<U64, Byte>> {};
struct Selector672 : Row<672, RetNone, Args<U64>> {};
struct Selector758 : Row<758, RetNone, Args<U64, U64>> {};
struct Selector762 : Row<762, RetValue, Args<>> {};
struct Selector836 : Row<836, RetValue, Args<Int16, U64>> {};
struct Selector841 : Row<841, RetNone, Args<U64>> {};
struct Selector842 : Row<842, RetI32<-1>, Args<>> {};
struct Selector843 : Row<843, RetValue, Args<>> {};
struct Selector844 : Row<844, RetNone, Args<I32>> {};
struct Selector850 : Row<850, RetBool<>, Args<Int16, U64>> {};
struct Selector860 : Row<860, RetNone, Args<U64, U64>> {};
struct Selector1089 : Row<1089, RetNone, Args<Int16>> {};
struct Selector1117 : Row<1117, Ret64, Args<>> {};
struct Selector1204 : Row<1204, RetBool<>, Args<U64, Byte, Byte>> {};
struct Selector1259 : Row<1259, RetBool<>, Args<Byte>> {};
struct Selector1260 : Row<1260, RetBool<>, Args<U64>> {};
// RetI32<2> gives this row a default of 2, the only positive integer default among these rows.
struct Selector1261 : Row<1261, RetI32<2>, Args<U64>> {};
struct Selector1262 : Row<1262, Ret64, Args<>> {};
struct Selector1283 : Row<1283, RetNone, Args<U64, Byte>> {};
struct Selector1376 : Row<1376, RetBool<>, Args<U64>> {};
struct Selector1391 : Row<1391, RetValue, Args<>> {};
// Selector1449 is the last row. Every row declared here must also appear in TraversalRows below,
// or it is left out of the group.
struct Selector1449 : Row<1449, RetNone, Args<U64>> {};

using TraversalRows = RowList<FirstMemberObject, LastMemberObject, NextObject, PrevObject, GetParentObject,
                              GetOwnerObject, GetDrawingHeader, InsertObjectInContainer, AddObjectToGroup,
                              RelateObjects, DeleteObject, QueryGroupObject, GetSavedSetting, SetSavedSetting,
                              SendHostRequest, CallPluginLibrary, IntersectLines, EnableDocumentUpdates,
                              GetHostVersion, CompareTexts, TextsEqual, TestSymbolDefinition, Selector50, Selector57,
                              Selector73, Selector124, Selector125, Selector126, Selector148, Selector150,
                              Selector163, Selector164, Selector165, Selector175, Selector177, Selector178,
                              Selector197, Selector199, Selector213, Selector220, Selector221, Selector275,
                              Selector289, Selector308, Selector311, Selector362, Selector363, Selector367,
                              Selector459, Selector460, Selector480, Selector481, Selector482, Selector501,
                              Selector502, Selector566, Selector567, Selector618, Selector619, Selector653,
                              Selector668, Selector669, Selector670, Selector671, Selector672, Selector758,
                              Selector762, Selector836, Selector841, Selector842, Selector843, Selector844,
                              Selector850, Selector860, Selector1089, Selector1117, Selector1204, Selector1259,
                              Selector1260, Selector1261, Selector1262, Selector1283, Selector1376, Selector1391,
                              Selector1449>;
}  // namespace hx::rows

// Each HX_ object is an inline constexpr hx::Wrapper over one row, built with empty braces. Being
// inline, it has a single definition shared by every file that includes this header.
inline constexpr hx::Wrapper<hx::rows::FirstMemberObject> HX_FirstMemberObject{};
inline constexpr hx::Wrapper<hx::rows::LastMemberObject> HX_LastMemberObject{};
// HX_NextObject is the step call of a forward walk. Feed it each handle it answers, until it
// answers null.
inline constexpr hx::Wrapper<hx::rows::NextObject> HX_NextObject{};
inline constexpr hx::Wrapper<hx::rows::PrevObject> HX_PrevObject{};
inline constexpr hx::Wrapper<hx::rows::GetParentObject> HX_GetParentObject{};
inline constexpr hx::Wrapper<hx::rows::GetOwnerObject> HX_GetOwnerObject{};
// HX_GetDrawingHeader takes no arguments and is the usual start of a walk over the layers.
inline constexpr hx::Wrapper<hx::rows::GetDrawingHeader> HX_GetDrawingHeader{};
inline constexpr hx::Wrapper<hx::rows::InsertObjectInContainer> HX_InsertObjectInContainer{};
inline constexpr hx::Wrapper<hx::rows::AddObjectToGroup> HX_AddObjectToGroup{};
inline constexpr hx::Wrapper<hx::rows::RelateObjects> HX_RelateObjects{};
// HX_DeleteObject gives no result. Any member walk under way should take the next handle before
// deleting the current one.
inline constexpr hx::Wrapper<hx::rows::DeleteObject> HX_DeleteObject{};
inline constexpr hx::Wrapper<hx::rows::QueryGroupObject> HX_QueryGroupObject{};
// HX_GetSavedSetting answers false when the setting is missing and leaves the out TXString
// unchanged. Give that TXString a fallback value before the call.
inline constexpr hx::Wrapper<hx::rows::GetSavedSetting> HX_GetSavedSetting{};
inline constexpr hx::Wrapper<hx::rows::SetSavedSetting> HX_SetSavedSetting{};
// HX_SendHostRequest takes the request code and two 64-bit operands, and the row appends true.
// Code 3463 with an ObjectLinkRequest is how the dialog layout builder links a control.
inline constexpr hx::Wrapper<hx::rows::SendHostRequest> HX_SendHostRequest{};
// The routine name goes in as the length-prefixed string held inside a TXString, the argument
// block is passed through untouched, and the last argument is -1.
inline constexpr hx::Wrapper<hx::rows::CallPluginLibrary> HX_CallPluginLibrary{};
// Two WorldPt pointers describe each line. The two byte flags and the intersection point are
// written by the host.
inline constexpr hx::Wrapper<hx::rows::IntersectLines> HX_IntersectLines{};
inline constexpr hx::Wrapper<hx::rows::EnableDocumentUpdates> HX_EnableDocumentUpdates{};
// The first out value's width is decided by the host, so point it at storage wide enough for what
// the host writes.
inline constexpr hx::Wrapper<hx::rows::GetHostVersion> HX_GetHostVersion{};
inline constexpr hx::Wrapper<hx::rows::CompareTexts> HX_CompareTexts{};
// HX_TextsEqual takes the same arguments as HX_CompareTexts. Choose between them by whether a bool
// or a 32-bit result is needed.
inline constexpr hx::Wrapper<hx::rows::TextsEqual> HX_TextsEqual{};
inline constexpr hx::Wrapper<hx::rows::TestSymbolDefinition> HX_TestSymbolDefinition{};
// The HX_Selector wrappers from here on match the rows with no caller in the module, one wrapper
// per row.
inline constexpr hx::Wrapper<hx::rows::Selector50> HX_Selector50{};
inline constexpr hx::Wrapper<hx::rows::Selector57> HX_Selector57{};
inline constexpr hx::Wrapper<hx::rows::Selector73> HX_Selector73{};
inline constexpr hx::Wrapper<hx::rows::Selector124> HX_Selector124{};
inline constexpr hx::Wrapper<hx::rows::Selector125> HX_Selector125{};
inline constexpr hx::Wrapper<hx::rows::Selector126> HX_Selector126{};
inline constexpr hx::Wrapper<hx::rows::Selector148> HX_Selector148{};
inline constexpr hx::Wrapper<hx::rows::Selector150> HX_Selector150{};
inline constexpr hx::Wrapper<hx::rows::Selector163> HX_Selector163{};
inline constexpr hx::Wrapper<hx::rows::Selector164> HX_Selector164{};
inline constexpr hx::Wrapper<hx::rows::Selector165> HX_Selector165{};
// HX_Selector175's row defaults to true, unlike every other bool row here.
inline constexpr hx::Wrapper<hx::rows::Selector175> HX_Selector175{};
inline constexpr hx::Wrapper<hx::rows::Selector177> HX_Selector177{};
inline constexpr hx::Wrapper<hx::rows::Selector178> HX_Selector178{};
inline constexpr hx::Wrapper<hx::rows::Selector197> HX_Selector197{};
// HX_Selector199's row has a default of -99.
inline constexpr hx::Wrapper<hx::rows::Selector199> HX_Selector199{};
inline constexpr hx::Wrapper<hx::rows::Selector213> HX_Selector213{};
inline constexpr hx::Wrapper<hx::rows::Selector220> HX_Selector220{};
inline constexpr hx::Wrapper<hx::rows::Selector221> HX_Selector221{};
inline constexpr hx::Wrapper<hx::rows::Selector275> HX_Selector275{};
inline constexpr hx::Wrapper<hx::rows::Selector289> HX_Selector289{};
inline constexpr hx::Wrapper<hx::rows::Selector308> HX_Selector308{};
inline constexpr hx::Wrapper<hx::rows::Selector311> HX_Selector311{};
inline constexpr hx::Wrapper<hx::rows::Selector362> HX_Selector362{};
inline constexpr hx::Wrapper<hx::rows::Selector363> HX_Selector363{};
inline constexpr hx::Wrapper<hx::rows::Selector367> HX_Selector367{};
inline constexpr hx::Wrapper<hx::rows::Selector459> HX_Selector459{};
inline constexpr hx::Wrapper<hx::rows::Selector460> HX_Selector460{};
inline constexpr hx::Wrapper<hx::rows::Selector480> HX_Selector480{};
inline constexpr hx::Wrapper<hx::rows::Selector481> HX_Selector481{};
inline constexpr hx::Wrapper<hx::rows::Selector482> HX_Selector482{};
inline constexpr hx::Wrapper<hx::rows::Selector501> HX_Selector501{};
inline constexpr hx::Wrapper<hx::rows::Selector502> HX_Selector502{};
inline constexpr hx::Wrapper<hx::rows::Selector566> HX_Selector566{};
// HX_Selector567 is the one wrapper here whose row passes a 64-bit integer through ByAddress.
inline constexpr hx::Wrapper<hx::rows::Selector567> HX_Selector567{};
inline constexpr hx::Wrapper<hx::rows::Selector618> HX_Selector618{};
inline constexpr hx::Wrapper<hx::rows::Selector619> HX_Selector619{};
inline constexpr hx::Wrapper<hx::rows::Selector653> HX_Selector653{};
inline constexpr hx::Wrapper<hx::rows::Selector668> HX_Selector668{};
inline constexpr hx::Wrapper<hx::rows::Selector669> HX_Selector669{};
inline constexpr hx::Wrapper<hx::rows::Selector670> HX_Selector670{};
inline constexpr hx::Wrapper<hx::rows::Selector671> HX_Selector671{};
inline constexpr hx::Wrapper<hx::rows::Selector672> HX_Selector672{};
inline constexpr hx::Wrapper<hx::rows::Selector758> HX_Selector758{};
inline constexpr hx::Wrapper<hx::rows::Selector762> HX_Selector762{};
inline constexpr hx::Wrapper<hx::rows::Selector836> HX_Selector836{};
inline constexpr hx::Wrapper<hx::rows::Selector841> HX_Selector841{};
inline constexpr hx::Wrapper<hx::rows::Selector842> HX_Selector842{};
inline constexpr hx::Wrapper<hx::rows::Selector843> HX_Selector843{};
inline constexpr hx::Wrapper<hx::rows::Selector844> HX_Selector844{};
inline constexpr hx::Wrapper<hx::rows::Selector850> HX_Selector850{};
inline constexpr hx::Wrapper<hx::rows::Selector860> HX_Selector860{};
inline constexpr hx::Wrapper<hx::rows::Selector1089> HX_Selector1089{};
inline constexpr hx::Wrapper<hx::rows::Selector1117> HX_Selector1117{};
inline constexpr hx::Wrapper<hx::rows::Selector1204> HX_Selector1204{};
inline constexpr hx::Wrapper<hx::rows::Selector1259> HX_Selector1259{};
inline constexpr hx::Wrapper<hx::rows::Selector1260> HX_Selector1260{};
// HX_Selector1261's row has a default of 2.
inline constexpr hx::Wrapper<hx::rows::Selector1261> HX_Selector1261{};
inline constexpr hx::Wrapper<hx::rows::Selector1262> HX_Selector1262{};
inline constexpr hx::Wrapper<hx::rows::Selector1283> HX_Selector1283{};
inline constexpr hx::Wrapper<hx::rows::Selector1376> HX_Selector1376{};
inline constexpr hx::Wrapper<hx::rows::Selector1391> HX_Selector1391{};
// HX_Selector1449 is the last wrapper. A row added to TraversalRows needs its own wrapper added
// here as well.
inline constexpr hx::Wrapper<hx::rows::Selector1449> HX_Selector1449{};
