// Dialog and control wrappers: layouts and item placement, item texts and states, control
// creation, choices of list boxes and pull-down menus, edit fields, the attribute popups
// (colour, pattern, line style, weight and attribute, marker), thumbnail popups, tab and swap
// panes, custom controls and alerts, plus the group's rows that no code of the module calls.
// Dialogs and items are 32-bit ids; texts travel as pointers to the caller's TXString.
#pragma once

#include "sdk/HXCall.h"
#include "sdk/HXMemory.h"

namespace hx::rows {

// ---- layouts and placement --------------------------------------------------------------------
// (title, flag, default button text, cancel button text) -> dialog id, 0 when none was made
struct CreateLayout : Row<579, RetI32<>, Args<TXStringText<>, Byte, TXStringText<>, TXStringText<>>> {};
// ... then resizable horizontally, resizable vertically
struct CreateResizableLayout
    : Row<986, RetI32<>, Args<TXStringText<>, Byte, TXStringText<>, TXStringText<>, Byte, Byte>> {};
// VerifyLayout takes only the dialog id that CreateLayout or CreateResizableLayout returned and
// answers with a bool. A 0 from those rows means no dialog was made, so check for 0 before
// calling.
struct VerifyLayout : Row<589, RetBool<>, Args<I32>> {};
// SetFirstLayoutItem takes (dialog, first item). SetFirstGroupItem has the same shape with a group
// id inserted in the middle, and both return a bool.
struct SetFirstLayoutItem : Row<590, RetBool<>, Args<I32, I32>> {};
// (dialog, group item, first item inside it)
struct SetFirstGroupItem : Row<591, RetBool<>, Args<I32, I32, I32>> {};
// (dialog, item, item placed next to it, indent, line spacing)
struct SetRightItem : Row<592, RetBool<>, Args<I32, I32, I32, Int16, Int16>> {};
// SetBelowItem takes the same five arguments as SetRightItem, in the same order. They are the
// dialog, the item already placed and the item that goes below it, then the two 16-bit spacing
// values.
struct SetBelowItem : Row<593, RetBool<>, Args<I32, I32, I32, Int16, Int16>> {};
// (dialog, item, alignment group, mode); 595 and 596 take the same arguments
struct AlignControl : Row<594, RetBool<>, Args<I32, I32, Int16, Int16>> {};
// SetEdgeBinding takes the dialog, an item and four byte flags, and returns nothing. Selector988
// has the same arguments and result under a different number.
struct SetEdgeBinding : Row<987, RetNone, Args<I32, I32, Byte, Byte, Byte, Byte>> {};
// (dialog, four out 16-bit values of the dialog's rectangle)
struct GetLayoutDialogPosition
    : Row<960, RetBool<>, Args<I32, Out<int16_t*>, Out<int16_t*>, Out<int16_t*>, Out<int16_t*>>> {};
// Only two 16-bit values go in here, while GetLayoutDialogPosition writes four. A rectangle read
// with the getter therefore cannot be handed back whole; reading and writing are not symmetric.
struct SetLayoutDialogPosition : Row<959, RetBool<>, Args<I32, Int16, Int16>> {};
// The size is read through two 16-bit out pointers and this row returns nothing, unlike the
// position getter, which also returns a bool.
struct GetLayoutDialogSize : Row<989, RetNone, Args<I32, Out<int16_t*>, Out<int16_t*>>> {};
// This mirrors GetLayoutDialogSize: the same dialog id and the two 16-bit values in the same
// order, with no result to check.
struct SetLayoutDialogSize : Row<990, RetNone, Args<I32, Int16, Int16>> {};

// ---- items (the dialog id as item names the dialog itself: its title) -------------------------
struct SetItemText : Row<598, RetNone, Args<I32, I32, TXStringText<>>> {};
// The text is written into the caller's TXString through the pointer. SetItemText uses the plain
// TXStringText<>, while this getter uses the TXString* form, as the other text getters here do.
struct GetItemText : Row<599, RetNone, Args<I32, I32, TXStringText<TXString*>>> {};
// Help text uses the same (dialog, item, text) argument shape as SetItemText and likewise returns
// nothing.
struct SetHelpText : Row<588, RetNone, Args<I32, I32, TXStringText<>>> {};
// A byte switches the item on or off. IsItemEnabled reads the state back as a bool under a number
// (1383) far from this one (601).
struct EnableItem : Row<601, RetNone, Args<I32, I32, Byte>> {};
struct IsItemEnabled : Row<1383, RetBool<>, Args<I32, I32>> {};
// ShowItem and IsItemVisible pair the same way as EnableItem and IsItemEnabled: a byte goes in, a
// bool comes out.
struct ShowItem : Row<981, RetNone, Args<I32, I32, Byte>> {};
struct IsItemVisible : Row<1384, RetBool<>, Args<I32, I32>> {};
// SetItemState has the same (dialog, item, byte) shape as EnableItem and ShowItem, but no getter
// for it is declared here.
struct SetItemState : Row<979, RetNone, Args<I32, I32, Byte>> {};
// The boolean goes in as a byte. GetBooleanItem reads it back as a uint8_t through an out pointer,
// not as a bool result.
struct SetBooleanItem : Row<600, RetNone, Args<I32, I32, Byte>> {};
// The row itself returns nothing; the value exists only in the uint8_t the caller points to, so
// that pointer must be valid.
struct GetBooleanItem : Row<602, RetNone, Args<I32, I32, Out<uint8_t*>>> {};

// ---- creating controls: (dialog, new item's id, ...) ------------------------------------------
struct CreatePushButton : Row<585, RetNone, Args<I32, I32, TXStringText<>>> {};
// CreateCheckBox has the same (dialog, new id, label) shape as CreatePushButton and
// CreateRadioButton. The caller picks the new id; nothing is returned.
struct CreateCheckBox : Row<580, RetNone, Args<I32, I32, TXStringText<>>> {};
struct CreateRadioButton : Row<586, RetNone, Args<I32, I32, TXStringText<>>> {};
// Besides its label, a static text takes one 16-bit value, where CreateEditText takes two.
struct CreateStaticText : Row<587, RetNone, Args<I32, I32, TXStringText<>, Int16>> {};
// CreateEditText takes a text followed by two 16-bit values. CreateEditInteger keeps only one
// 16-bit value, after its 32-bit number, and CreateEditReal keeps one after its kind and double.
struct CreateEditText : Row<581, RetNone, Args<I32, I32, TXStringText<>, Int16, Int16>> {};
// (dialog, id, value, width)
struct CreateEditInteger : Row<702, RetNone, Args<I32, I32, I32, Int16>> {};
// (dialog, id, edit kind, value, width)
struct CreateEditReal : Row<703, RetNone, Args<I32, I32, I32, F64, Int16>> {};
// CreateGroupBox takes a 32-bit id and a byte flag. The checkbox and radio-button group boxes keep
// the text and the flag but narrow the id to 16 bits, so ids wider than 16 bits do not fit those
// rows.
struct CreateGroupBox : Row<582, RetNone, Args<I32, I32, TXStringText<>, Byte>> {};
// These four take their item ids as 16-bit values.
struct CreateCheckBoxGroupBox : Row<889, RetNone, Args<I32, Int16, TXStringText<>, Byte>> {};
// This row takes the same arguments as CreateCheckBoxGroupBox, at the next number (890).
struct CreateRadioButtonGroupBox : Row<890, RetNone, Args<I32, Int16, TXStringText<>, Byte>> {};
// A tab control is made from just the dialog and its 16-bit id. Panes are added afterwards with
// AddTabPane, which adds one pane group per call.
struct CreateTabControl : Row<891, RetNone, Args<I32, Int16>> {};
// (dialog, tab control, pane group)
struct AddTabPane : Row<892, RetNone, Args<I32, Int16, Int16>> {};
// CreateListBox takes two 16-bit values after the id; CreateCustomControl has the identical
// argument shape.
struct CreateListBox : Row<583, RetNone, Args<I32, I32, Int16, Int16>> {};
// (dialog, id, control kind, text, extra): kind 2 a colour button, 8 a marker popup
struct CreateControl : Row<597, RetNone, Args<I32, I32, I32, TXStringText<>, U64>> {};
// A width of 0xFFFF asks for the host's default width.
struct CreateColorPopup : Row<1069, RetNone, Args<I32, I32, Int16>> {};
// Unlike CreateColorPopup, the pattern popup and the line style, weight and attribute popups that
// follow take no width, only the dialog and the new id.
struct CreatePatternPopup : Row<1066, RetNone, Args<I32, I32>> {};
struct CreateLineStylePopup : Row<1058, RetNone, Args<I32, I32>> {};
struct CreateLineWeightPopup : Row<1061, RetNone, Args<I32, I32>> {};
struct CreateLineAttributePopup : Row<1063, RetNone, Args<I32, I32>> {};
// A custom control is created with the same shape as CreateListBox: two 16-bit values after a
// 32-bit id.
struct CreateCustomControl : Row<1317, RetNone, Args<I32, I32, Int16, Int16>> {};
// A swap control is created empty, like a tab control. Its id and the pane ids given to
// AddSwapPane are 32-bit, where AddTabPane takes 16-bit ones.
struct CreateSwapControl : Row<966, RetNone, Args<I32, I32>> {};
// (dialog, swap control, pane group)
struct AddSwapPane : Row<967, RetNone, Args<I32, I32, I32>> {};

// ---- values of controls -----------------------------------------------------------------------
struct ShowTabPane : Row<1049, RetNone, Args<I32, I32, I32>> {};
// ShowTabPane and ShowSwapPane both take three 32-bit values, so a tab control's 16-bit id widens
// here without loss. GetSelectedPane reads the shown pane back for either kind of control.
struct ShowSwapPane : Row<968, RetNone, Args<I32, I32, I32>> {};
// (dialog, tab or swap control) -> the pane shown
struct GetSelectedPane : Row<1048, RetI32<-1>, Args<I32, I32>> {};
// Choices of list boxes and pull-down menus: 16-bit indexes, -1 for none.
struct AddChoice : Row<603, RetNone, Args<I32, I32, TXStringText<>, Int16>> {};
// The index is 16-bit, as in every other row that takes or gives a choice index, except
// SelectChoice.
struct DeleteChoice : Row<604, RetNone, Args<I32, I32, Int16>> {};
// This row takes only the dialog and the item, with no index, and empties the control in one call.
struct DeleteAllChoices : Row<838, RetNone, Args<I32, I32>> {};
// The count arrives through a 16-bit out pointer and not as a result, so the caller's int16_t
// holds it after the call.
struct GetChoiceCount : Row<609, RetNone, Args<I32, I32, Out<int16_t*>>> {};
// The lookup goes by text: the caller gives a choice's text and receives its index. Check that
// index for -1 before passing it on to GetChoiceText or DeleteChoice.
struct GetChoiceIndex : Row<605, RetNone, Args<I32, I32, TXStringText<>, Out<int16_t*>>> {};
// This is the reverse of GetChoiceIndex: an index goes in, and the text is written into the
// caller's TXString through the pointer form of TXStringText.
struct GetChoiceText : Row<608, RetNone, Args<I32, I32, Int16, TXStringText<TXString*>>> {};
// The selected index is written through the pointer. When nothing is selected it is -1, so test it
// before using it as an index.
struct GetSelectedChoiceIndex : Row<607, RetNone, Args<I32, I32, Out<int16_t*>>> {};
// Index 0xFFFF with false clears the selection.
struct SetChoiceSelected : Row<606, RetNone, Args<I32, I32, Int16, Byte>> {};
// Unlike SetChoiceSelected, this row takes its third argument as a 32-bit value and has no
// true-or-false byte.
struct SelectChoice : Row<775, RetNone, Args<I32, I32, I32>> {};
// This row carries no value beyond the dialog and the item, and returns nothing.
struct SendListBoxCommand : Row<776, RetNone, Args<I32, I32>> {};
// Returns a bool for the given pull-down menu; it takes no index and no text.
struct QueryPullDownMenu : Row<1448, RetBool<>, Args<I32, I32>> {};
// SetEditInteger (706) writes the 32-bit value that CreateEditInteger (702) set at creation, and
// GetEditInteger (704) reads it back.
struct SetEditInteger : Row<706, RetNone, Args<I32, I32, I32>> {};
// The value comes through an int32_t out pointer, and the bool result is returned separately from
// it.
struct GetEditInteger : Row<704, RetBool<>, Args<I32, I32, Out<int32_t*>>> {};
// (dialog, real field, edit kind, value)
struct SetEditReal : Row<707, RetNone, Args<I32, I32, Int16, F64>> {};
// GetEditReal takes the edit kind as a 16-bit value, as SetEditReal does, while CreateEditReal
// took it as 32-bit. The double comes back through the pointer, alongside a bool result.
struct GetEditReal : Row<705, RetBool<>, Args<I32, I32, Int16, Out<double*>>> {};
// Takes only the dialog and the edit field; no range of characters is given.
struct SelectEditText : Row<610, RetNone, Args<I32, I32>> {};
// Multi-line texts travel in host handles; the caller frees the one it receives.
struct GetMultilineText : Row<840, Ret<HXHandle>, Args<I32, I32>> {};
// The text goes in as a host handle through Pass<HXHandle>, the same kind of handle that
// GetMultilineText returns.
struct SetMultilineText : Row<845, RetNone, Args<I32, I32, Pass<HXHandle>>> {};
// The colour button's value is written into an RGBColor the caller provides; the row returns
// nothing.
struct GetColorButton : Row<831, RetNone, Args<I32, I32, Out<RGBColor*>>> {};
// The colour is passed as a pointer to const RGBColor, so on this side it is an input only.
struct SetColorButton : Row<832, RetNone, Args<I32, I32, Ptr<const RGBColor>>> {};
// Colour and pattern popups exchange 16-bit colour indexes.
struct GetColorChoice : Row<1071, RetNone, Args<I32, I32, Out<int16_t*>>> {};
// SetColorChoice (1070) and GetColorChoice (1071) follow CreateColorPopup (1069) in number and
// exchange the same 16-bit colour index.
struct SetColorChoice : Row<1070, RetNone, Args<I32, I32, Int16>> {};
// (dialog, pattern popup, pattern, fore colour index, back colour index)
struct GetPatternData : Row<1068, RetNone, Args<I32, I32, Out<int16_t*>, Out<int16_t*>, Out<int16_t*>>> {};
// SetPatternData takes the pattern and the two colour indexes in the order GetPatternData writes
// them, so values read can be written straight back.
struct SetPatternData : Row<1067, RetNone, Args<I32, I32, Int16, Int16, Int16>> {};
// The line style popup exchanges a single 16-bit value: the getter (1060) writes it through a
// pointer and the setter (1059) takes it by value.
struct GetLineStyleChoice : Row<1060, RetNone, Args<I32, I32, Out<int16_t*>>> {};
struct SetLineStyleChoice : Row<1059, RetNone, Args<I32, I32, Int16>> {};
// For line weight the getter is 1057, below CreateLineWeightPopup (1061), and the setter is 1062.
// The other popups run in create, set, get order.
struct GetLineWeightChoice : Row<1057, RetNone, Args<I32, I32, Out<int16_t*>>> {};
struct SetLineWeightChoice : Row<1062, RetNone, Args<I32, I32, Int16>> {};
// (dialog, line attribute popup, line style, line weight)
struct GetLineAttributeData : Row<1065, RetNone, Args<I32, I32, Out<int16_t*>, Out<int16_t*>>> {};
// SetLineAttributeData takes style and weight in the same order GetLineAttributeData writes them,
// both as 16-bit values.
struct SetLineAttributeData : Row<1064, RetNone, Args<I32, I32, Int16, Int16>> {};
// The marker's fields in order: style, flag, value, value, flag, value.
struct GetMarkerChoice : Row<1074, RetNone,
                             Args<I32, I32, Out<int16_t*>, Out<uint8_t*>, Out<double*>, Out<double*>,
                                  Out<uint8_t*>, Out<double*>>> {};
// The six marker fields go in by value, in the same order and widths that GetMarkerChoice writes
// them: Int16, Byte, two F64, Byte, F64.
struct SetMarkerChoice : Row<1073, RetNone, Args<I32, I32, Int16, Byte, F64, F64, Byte, F64>> {};
// Thumbnail popups: 16-bit positions counting from 1, 0 for none.
struct AddThumbnailPopupItem : Row<813, RetValue, Args<I32, I32, I32>> {};
// (dialog, thumbnail popup, item value, position)
struct InsertThumbnailPopupItem : Row<1046, RetValue, Args<I32, I32, I32, I32>> {};
// With three items present, positions 1 to 3 are valid here. InsertThumbnailPopupItem takes its
// position as 32-bit, while this row, GetThumbnailPopupItem and SelectThumbnailPopupItem take
// 16-bit ones.
struct RemoveThumbnailPopupItem : Row<814, RetBool<>, Args<I32, I32, Int16>> {};
// Clears the whole popup in one call and returns a bool.
struct RemoveAllThumbnailPopupItems : Row<816, RetBool<>, Args<I32, I32>> {};
// The position goes in as 16 bits, and the item's value comes back through RetValue, the same
// result kind the add and insert rows give.
struct GetThumbnailPopupItem : Row<815, RetValue, Args<I32, I32, Int16>> {};
// (dialog, thumbnail popup, item value) -> its position, 0 when absent
struct GetThumbnailPopupItemIndex : Row<817, RetI16<>, Args<I32, I32, I32>> {};
// The selected position comes back as a 16-bit result. A result of 0 is not a position, so it
// cannot be passed on to RemoveThumbnailPopupItem as one.
struct GetThumbnailPopupSelection : Row<820, RetI16<>, Args<I32, I32>> {};
// Takes a position to select, the inverse of GetThumbnailPopupSelection, and returns a bool.
struct SelectThumbnailPopupItem : Row<819, RetBool<>, Args<I32, I32, Int16>> {};
// The count comes back through RetI16<-1>, while the other 16-bit results here use RetI16<>. With
// three items it is 3, which is also the last valid position, since positions count from 1.
struct GetThumbnailPopupItemCount : Row<818, RetI16<-1>, Args<I32, I32>> {};

// ---- custom controls --------------------------------------------------------------------------
// (dialog, item, 0) -> the native window of the layout dialog
struct GetDialogWindow : Row<1318, Ret64, Args<I32, I32, U64>> {};
// The control's origin comes back as two 16-bit values through out pointers, and the row returns
// nothing.
struct GetControlOrigin : Row<1375, RetNone, Args<I32, I32, Out<int16_t*>, Out<int16_t*>>> {};
// Takes the dialog and the control and returns a bool.
struct RedrawControl : Row<1269, RetBool<>, Args<I32, I32>> {};
// (dialog, custom control, five values, three flags)
struct SetCustomControlData : Row<1374, RetNone, Args<I32, I32, I32, I32, I32, I32, I32, Byte, Byte, Byte>> {};

// ---- alerts -----------------------------------------------------------------------------------
// (text, advice)
struct AlertCritical : Row<995, RetNone, Args<TXStringText<>, TXStringText<>>> {};
// (text, advice, minor, three further texts)
struct AlertInform : Row<991, RetNone,
                         Args<TXStringText<>, TXStringText<>, Byte, TXStringText<>, TXStringText<>, TXStringText<>>> {};
// (text, advice, default button, four button texts, three further texts) -> the button pressed
struct AlertQuestion : Row<993, RetI16<>,
                           Args<TXStringText<>, TXStringText<>, Int16, TXStringText<>, TXStringText<>, TXStringText<>,
                                TXStringText<>, TXStringText<>, TXStringText<>, TXStringText<>>> {};

// ---- rows that no code of the module calls; their meaning is the host's -----------------------
struct Selector26 : Row<26, RetBool<>, Args<U64, Byte>> {};
// Selector27 and Selector28 take only a U64 and return nothing, as do Selector663, Selector664 and
// Selector711.
struct Selector27 : Row<27, RetNone, Args<U64>> {};
struct Selector28 : Row<28, RetNone, Args<U64>> {};
// Selector584 has the (dialog, item, 16-bit value) shape and empty result of DeleteChoice, under a
// different number.
struct Selector584 : Row<584, RetNone, Args<I32, I32, Int16>> {};
struct Selector595 : Row<595, RetBool<>, Args<I32, I32, Int16, Int16>> {};
struct Selector596 : Row<596, RetBool<>, Args<I32, I32, Int16, Int16>> {};
// Selector612 and Selector613 both take a dialog, an item and a U64, and return nothing.
struct Selector612 : Row<612, RetNone, Args<I32, I32, U64>> {};
struct Selector613 : Row<613, RetNone, Args<I32, I32, U64>> {};
// Selector620 takes one 32-bit value followed by three U64 values, and its result is RetValue.
struct Selector620 : Row<620, RetValue, Args<I32, U64, U64, U64>> {};
struct Selector663 : Row<663, RetNone, Args<U64>> {};
struct Selector664 : Row<664, RetNone, Args<U64>> {};
struct Selector711 : Row<711, RetNone, Args<U64>> {};
// Selector805 is the only unnamed row that takes two F64 values; Selector807 takes one and returns
// RetValue.
struct Selector805 : Row<805, RetBool<>, Args<I32, I32, U64, F64, F64, U64>> {};
struct Selector806 : Row<806, RetBool<>, Args<I32, I32, Int16, U64, U64, U64>> {};
struct Selector807 : Row<807, RetValue, Args<I32, I32, F64, U64>> {};
// Selectors 808 to 812 sit just below the thumbnail popup rows (813 to 820). Selector808 and
// Selector811 take one and two 16-bit values, and Selector809 takes none.
struct Selector808 : Row<808, RetBool<>, Args<I32, I32, Int16>> {};
struct Selector809 : Row<809, RetBool<>, Args<I32, I32>> {};
// Selector810, 894, 1224, 1236 and 1352 return through RetI32<-1>, the same result kind as
// GetSelectedPane.
struct Selector810 : Row<810, RetI32<-1>, Args<I32, I32>> {};
struct Selector811 : Row<811, RetBool<>, Args<I32, I32, Int16, Int16>> {};
struct Selector812 : Row<812, RetBool<>, Args<I32, I32, U64, U64>> {};
struct Selector861 : Row<861, RetNone, Args<I32, I32, Int16, U64>> {};
// Selector864 takes two 16-bit values and a byte after the dialog and item, and returns nothing.
struct Selector864 : Row<864, RetNone, Args<I32, I32, Int16, Int16, Byte>> {};
struct Selector894 : Row<894, RetI32<-1>, Args<I32, I32, U64, U64, U64>> {};
// 914, 938, 939, 1091 and 1094 are list browser settings (named in HXListBrowser.h).
struct Selector914 : Row<914, RetBool<>, Args<I32, I32, Int16>> {};
// Selector938 takes only the dialog and the item and returns a bool. Selector939 adds a byte and
// returns nothing.
struct Selector938 : Row<938, RetBool<>, Args<I32, I32>> {};
struct Selector939 : Row<939, RetNone, Args<I32, I32, Byte>> {};
// Selector977 has the three-32-bit argument shape of ShowTabPane and ShowSwapPane.
struct Selector977 : Row<977, RetNone, Args<I32, I32, I32>> {};
// Selector985 takes a 16-bit value in the second place, as the 16-bit-id group box rows do,
// followed by a 32-bit value.
struct Selector985 : Row<985, RetBool<>, Args<I32, Int16, I32>> {};
struct Selector988 : Row<988, RetNone, Args<I32, I32, Byte, Byte, Byte, Byte>> {};
// Selector1007 and Selector1008 both take a U64 after the item. Selector1007 then takes five
// 16-bit values and Selector1008 two.
struct Selector1007 : Row<1007, RetNone, Args<I32, I32, U64, Int16, Int16, Int16, Int16, Int16>> {};
struct Selector1008 : Row<1008, RetNone, Args<I32, I32, U64, Int16, Int16>> {};
// Selector1025 takes five 32-bit values and returns a bool. Selector1026 replaces the last of them
// with a U64, the same arguments Selector1228 takes.
struct Selector1025 : Row<1025, RetBool<>, Args<I32, I32, I32, I32, I32>> {};
struct Selector1026 : Row<1026, RetBool<>, Args<I32, I32, I32, I32, U64>> {};
// Selector1072 follows the colour popup rows (1069 to 1071) in number and takes only the dialog
// and the item.
struct Selector1072 : Row<1072, RetNone, Args<I32, I32>> {};
struct Selector1091 : Row<1091, RetBool<>, Args<I32, I32, Byte>> {};
struct Selector1094 : Row<1094, RetBool<>, Args<I32, I32, Byte>> {};
// Selector1195, 1202, 1351, 1359, 1360 and 1387 all take four 32-bit values and return a bool.
// Selector1222 takes the same arguments but returns nothing.
struct Selector1195 : Row<1195, RetBool<>, Args<I32, I32, I32, I32>> {};
struct Selector1197 : Row<1197, RetBool<>, Args<I32, I32, U64>> {};
struct Selector1198 : Row<1198, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1199 : Row<1199, RetBool<>, Args<I32, I32, U64>> {};
// Selector1200 takes (dialog, item, 32-bit value, byte) and returns a bool, the same shape as
// Selector1390.
struct Selector1200 : Row<1200, RetBool<>, Args<I32, I32, I32, Byte>> {};
struct Selector1202 : Row<1202, RetBool<>, Args<I32, I32, I32, I32>> {};
// Selector1225 and Selector1226 take identical arguments: the dialog, an item, a U64 and a 16-bit
// value.
struct Selector1221 : Row<1221, RetNone, Args<I32, I32, U64, U64>> {};
struct Selector1222 : Row<1222, RetNone, Args<I32, I32, I32, I32>> {};
struct Selector1223 : Row<1223, RetNone, Args<I32, I32>> {};
// Selector1224 takes only a 32-bit value, the dialog-only argument shape of VerifyLayout, but
// returns through RetI32<-1>.
struct Selector1224 : Row<1224, RetI32<-1>, Args<I32>> {};
struct Selector1225 : Row<1225, RetNone, Args<I32, I32, U64, Int16>> {};
struct Selector1226 : Row<1226, RetNone, Args<I32, I32, U64, Int16>> {};
struct Selector1227 : Row<1227, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1228 : Row<1228, RetBool<>, Args<I32, I32, I32, I32, U64>> {};
struct Selector1229 : Row<1229, RetBool<>, Args<I32, I32, U64>> {};
// Selector1235 takes a 32-bit value, a U64 and a byte after the item. Selector1236 takes a single
// U64 and returns a 32-bit result.
struct Selector1235 : Row<1235, RetBool<>, Args<I32, I32, I32, U64, Byte>> {};
struct Selector1236 : Row<1236, RetI32<-1>, Args<I32, I32, U64>> {};
struct Selector1265 : Row<1265, RetBool<>, Args<I32, I32, Byte>> {};
struct Selector1268 : Row<1268, RetBool<>, Args<I32, I32>> {};
// Selector1197, 1199, 1229, 1344, 1345, 1354 and 1357 all take (dialog, item, U64) and return a
// bool.
struct Selector1344 : Row<1344, RetBool<>, Args<I32, I32, U64>> {};
struct Selector1345 : Row<1345, RetBool<>, Args<I32, I32, U64>> {};
// Selector1198, 1227, 1347, 1348, 1349, 1353 and 1389 all take (dialog, item, 32-bit value) and
// return a bool.
struct Selector1347 : Row<1347, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1348 : Row<1348, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1349 : Row<1349, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1350 : Row<1350, RetBool<>, Args<I32, I32, U64, I32>> {};
struct Selector1351 : Row<1351, RetBool<>, Args<I32, I32, I32, I32>> {};
struct Selector1352 : Row<1352, RetI32<-1>, Args<I32, I32, U64, I32, I32>> {};
struct Selector1353 : Row<1353, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1354 : Row<1354, RetBool<>, Args<I32, I32, U64>> {};
// Selector1355 takes two U64 values followed by two 32-bit values; Selector1358 takes four U64
// values.
struct Selector1355 : Row<1355, RetBool<>, Args<I32, I32, U64, U64, I32, I32>> {};
// Selector1265, 1356 and 1361 take a byte after the dialog and item and return a bool, the same
// shape as the list browser rows 1091 and 1094.
struct Selector1356 : Row<1356, RetBool<>, Args<I32, I32, Byte>> {};
struct Selector1357 : Row<1357, RetBool<>, Args<I32, I32, U64>> {};
struct Selector1358 : Row<1358, RetBool<>, Args<I32, I32, U64, U64, U64, U64>> {};
struct Selector1359 : Row<1359, RetBool<>, Args<I32, I32, I32, I32>> {};
struct Selector1360 : Row<1360, RetBool<>, Args<I32, I32, I32, I32>> {};
struct Selector1361 : Row<1361, RetBool<>, Args<I32, I32, Byte>> {};
struct Selector1387 : Row<1387, RetBool<>, Args<I32, I32, I32, I32>> {};
// Selector1388 takes a 32-bit value and then a U64 after the item, and returns a bool.
struct Selector1388 : Row<1388, RetBool<>, Args<I32, I32, I32, U64>> {};
struct Selector1389 : Row<1389, RetBool<>, Args<I32, I32, I32>> {};
struct Selector1390 : Row<1390, RetBool<>, Args<I32, I32, I32, Byte>> {};
// Selector1443 takes only the dialog and the item and returns nothing; Selector1444 and
// Selector1445 each add one U64.
struct Selector1443 : Row<1443, RetNone, Args<I32, I32>> {};
struct Selector1444 : Row<1444, RetNone, Args<I32, I32, U64>> {};
struct Selector1445 : Row<1445, RetNone, Args<I32, I32, U64>> {};
// Selector1451 takes seven arguments: four 32-bit values, a byte and two U64 values. It returns a
// bool.
struct Selector1451 : Row<1451, RetBool<>, Args<I32, I32, I32, I32, Byte, U64, U64>> {};
// Selector1460 has the argument shape of Selector26 (U64, byte) but returns RetValue instead of a
// bool.
struct Selector1460 : Row<1460, RetValue, Args<U64, Byte>> {};

using DialogRows = RowList<
    // layouts and placement
    CreateLayout, CreateResizableLayout, VerifyLayout, SetFirstLayoutItem, SetFirstGroupItem, SetRightItem,
    SetBelowItem, AlignControl, SetEdgeBinding, GetLayoutDialogPosition, SetLayoutDialogPosition,
    GetLayoutDialogSize, SetLayoutDialogSize,
    // items
    SetItemText, GetItemText, SetHelpText, EnableItem, IsItemEnabled, ShowItem, IsItemVisible, SetItemState,
    SetBooleanItem, GetBooleanItem,
    // creating controls
    CreatePushButton, CreateCheckBox, CreateRadioButton, CreateStaticText, CreateEditText, CreateEditInteger,
    CreateEditReal, CreateGroupBox, CreateCheckBoxGroupBox, CreateRadioButtonGroupBox, CreateListBox,
    CreateControl, CreateColorPopup, CreatePatternPopup, CreateLineStylePopup, CreateLineWeightPopup,
    CreateLineAttributePopup, CreateCustomControl, CreateTabControl, AddTabPane, CreateSwapControl, AddSwapPane,
    // values of controls
    ShowTabPane, ShowSwapPane, GetSelectedPane, AddChoice, DeleteChoice, DeleteAllChoices, GetChoiceCount,
    GetChoiceIndex, GetChoiceText, GetSelectedChoiceIndex, SetChoiceSelected, SelectChoice, SendListBoxCommand,
    QueryPullDownMenu, SetEditInteger, GetEditInteger, SetEditReal, GetEditReal, SelectEditText,
    GetMultilineText, SetMultilineText, GetColorButton, SetColorButton, GetColorChoice, SetColorChoice,
    GetPatternData, SetPatternData, GetLineStyleChoice, SetLineStyleChoice, GetLineWeightChoice,
    SetLineWeightChoice, GetLineAttributeData, SetLineAttributeData, GetMarkerChoice, SetMarkerChoice,
    AddThumbnailPopupItem, InsertThumbnailPopupItem, RemoveThumbnailPopupItem, RemoveAllThumbnailPopupItems,
    GetThumbnailPopupItem, GetThumbnailPopupItemIndex, GetThumbnailPopupSelection, SelectThumbnailPopupItem,
    GetThumbnailPopupItemCount,
    // custom controls
    GetDialogWindow, GetControlOrigin, RedrawControl, SetCustomControlData,
    // alerts
    AlertCritical, AlertInform, AlertQuestion,
    // no caller
    Selector26, Selector27, Selector28, Selector584, Selector595, Selector596, Selector612, Selector613,
    Selector620, Selector663, Selector664, Selector711, Selector805, Selector806, Selector807, Selector808,
    Selector809, Selector810, Selector811, Selector812, Selector861, Selector864, Selector894, Selector914,
    Selector938, Selector939, Selector977, Selector985, Selector988, Selector1007, Selector1008, Selector1025,
    Selector1026, Selector1072, Selector1091, Selector1094, Selector1195, Selector1197, Selector1198,
    Selector1199, Selector1200, Selector1202, Selector1221, Selector1222, Selector1223, Selector1224,
    Selector1225, Selector1226, Selector1227, Selector1228, Selector1229, Selector1235, Selector1236,
    Selector1265, Selector1268, Selector1344, Selector1345, Selector1347, Selector1348, Selector1349,
    Selector1350, Selector1351, Selector1352, Selector1353, Selector1354, Selector1355, Selector1356,
    Selector1357, Selector1358, Selector1359, Selector1360, Selector1361, Selector1387, Selector1388,
    Selector1389, Selector1390, Selector1443, Selector1444, Selector1445, Selector1451, Selector1460>;
}  // namespace hx::rows

// Layouts and placement
inline constexpr hx::Wrapper<hx::rows::CreateLayout> HX_CreateLayout{};
// Each HX_ object here is an empty inline constexpr hx::Wrapper over the row of the same name.
// Being inline, it is one object shared by every translation unit that includes this header.
inline constexpr hx::Wrapper<hx::rows::CreateResizableLayout> HX_CreateResizableLayout{};
inline constexpr hx::Wrapper<hx::rows::VerifyLayout> HX_VerifyLayout{};
inline constexpr hx::Wrapper<hx::rows::SetFirstLayoutItem> HX_SetFirstLayoutItem{};
inline constexpr hx::Wrapper<hx::rows::SetFirstGroupItem> HX_SetFirstGroupItem{};
inline constexpr hx::Wrapper<hx::rows::SetRightItem> HX_SetRightItem{};
inline constexpr hx::Wrapper<hx::rows::SetBelowItem> HX_SetBelowItem{};
inline constexpr hx::Wrapper<hx::rows::AlignControl> HX_AlignControl{};
inline constexpr hx::Wrapper<hx::rows::SetEdgeBinding> HX_SetEdgeBinding{};
// The position wrapper needs four int16_t pointers, while HX_SetLayoutDialogPosition takes only
// two values.
inline constexpr hx::Wrapper<hx::rows::GetLayoutDialogPosition> HX_GetLayoutDialogPosition{};
inline constexpr hx::Wrapper<hx::rows::SetLayoutDialogPosition> HX_SetLayoutDialogPosition{};
inline constexpr hx::Wrapper<hx::rows::GetLayoutDialogSize> HX_GetLayoutDialogSize{};
inline constexpr hx::Wrapper<hx::rows::SetLayoutDialogSize> HX_SetLayoutDialogSize{};

// Items
inline constexpr hx::Wrapper<hx::rows::SetItemText> HX_SetItemText{};
// HX_GetItemText expects a TXString pointer to fill, as its row declares, not a text to send.
inline constexpr hx::Wrapper<hx::rows::GetItemText> HX_GetItemText{};
inline constexpr hx::Wrapper<hx::rows::SetHelpText> HX_SetHelpText{};
inline constexpr hx::Wrapper<hx::rows::EnableItem> HX_EnableItem{};
inline constexpr hx::Wrapper<hx::rows::IsItemEnabled> HX_IsItemEnabled{};
inline constexpr hx::Wrapper<hx::rows::ShowItem> HX_ShowItem{};
inline constexpr hx::Wrapper<hx::rows::IsItemVisible> HX_IsItemVisible{};
inline constexpr hx::Wrapper<hx::rows::SetItemState> HX_SetItemState{};
inline constexpr hx::Wrapper<hx::rows::SetBooleanItem> HX_SetBooleanItem{};
inline constexpr hx::Wrapper<hx::rows::GetBooleanItem> HX_GetBooleanItem{};

// Creating controls
inline constexpr hx::Wrapper<hx::rows::CreatePushButton> HX_CreatePushButton{};
inline constexpr hx::Wrapper<hx::rows::CreateCheckBox> HX_CreateCheckBox{};
inline constexpr hx::Wrapper<hx::rows::CreateRadioButton> HX_CreateRadioButton{};
inline constexpr hx::Wrapper<hx::rows::CreateStaticText> HX_CreateStaticText{};
inline constexpr hx::Wrapper<hx::rows::CreateEditText> HX_CreateEditText{};
inline constexpr hx::Wrapper<hx::rows::CreateEditInteger> HX_CreateEditInteger{};
inline constexpr hx::Wrapper<hx::rows::CreateEditReal> HX_CreateEditReal{};
inline constexpr hx::Wrapper<hx::rows::CreateGroupBox> HX_CreateGroupBox{};
// The 16-bit id of the group box rows carries over to their wrappers, so ids wider than 16 bits
// cannot be passed here.
inline constexpr hx::Wrapper<hx::rows::CreateCheckBoxGroupBox> HX_CreateCheckBoxGroupBox{};
inline constexpr hx::Wrapper<hx::rows::CreateRadioButtonGroupBox> HX_CreateRadioButtonGroupBox{};
inline constexpr hx::Wrapper<hx::rows::CreateListBox> HX_CreateListBox{};
inline constexpr hx::Wrapper<hx::rows::CreateControl> HX_CreateControl{};
inline constexpr hx::Wrapper<hx::rows::CreateColorPopup> HX_CreateColorPopup{};
inline constexpr hx::Wrapper<hx::rows::CreatePatternPopup> HX_CreatePatternPopup{};
inline constexpr hx::Wrapper<hx::rows::CreateLineStylePopup> HX_CreateLineStylePopup{};
inline constexpr hx::Wrapper<hx::rows::CreateLineWeightPopup> HX_CreateLineWeightPopup{};
inline constexpr hx::Wrapper<hx::rows::CreateLineAttributePopup> HX_CreateLineAttributePopup{};
inline constexpr hx::Wrapper<hx::rows::CreateCustomControl> HX_CreateCustomControl{};
inline constexpr hx::Wrapper<hx::rows::CreateTabControl> HX_CreateTabControl{};
// HX_AddTabPane takes 16-bit control and pane ids; HX_AddSwapPane, declared two lines below, takes
// 32-bit ones.
inline constexpr hx::Wrapper<hx::rows::AddTabPane> HX_AddTabPane{};
inline constexpr hx::Wrapper<hx::rows::CreateSwapControl> HX_CreateSwapControl{};
inline constexpr hx::Wrapper<hx::rows::AddSwapPane> HX_AddSwapPane{};

// Values of controls
inline constexpr hx::Wrapper<hx::rows::ShowTabPane> HX_ShowTabPane{};
inline constexpr hx::Wrapper<hx::rows::ShowSwapPane> HX_ShowSwapPane{};
inline constexpr hx::Wrapper<hx::rows::GetSelectedPane> HX_GetSelectedPane{};
inline constexpr hx::Wrapper<hx::rows::AddChoice> HX_AddChoice{};
inline constexpr hx::Wrapper<hx::rows::DeleteChoice> HX_DeleteChoice{};
inline constexpr hx::Wrapper<hx::rows::DeleteAllChoices> HX_DeleteAllChoices{};
// The count wrapper returns nothing; the count is read from the int16_t the caller points to.
inline constexpr hx::Wrapper<hx::rows::GetChoiceCount> HX_GetChoiceCount{};
inline constexpr hx::Wrapper<hx::rows::GetChoiceIndex> HX_GetChoiceIndex{};
inline constexpr hx::Wrapper<hx::rows::GetChoiceText> HX_GetChoiceText{};
inline constexpr hx::Wrapper<hx::rows::GetSelectedChoiceIndex> HX_GetSelectedChoiceIndex{};
inline constexpr hx::Wrapper<hx::rows::SetChoiceSelected> HX_SetChoiceSelected{};
inline constexpr hx::Wrapper<hx::rows::SelectChoice> HX_SelectChoice{};
inline constexpr hx::Wrapper<hx::rows::SendListBoxCommand> HX_SendListBoxCommand{};
inline constexpr hx::Wrapper<hx::rows::QueryPullDownMenu> HX_QueryPullDownMenu{};
inline constexpr hx::Wrapper<hx::rows::SetEditInteger> HX_SetEditInteger{};
inline constexpr hx::Wrapper<hx::rows::GetEditInteger> HX_GetEditInteger{};
inline constexpr hx::Wrapper<hx::rows::SetEditReal> HX_SetEditReal{};
inline constexpr hx::Wrapper<hx::rows::GetEditReal> HX_GetEditReal{};
inline constexpr hx::Wrapper<hx::rows::SelectEditText> HX_SelectEditText{};
// HX_GetMultilineText hands back a host handle, which HX_SetMultilineText can take as well.
inline constexpr hx::Wrapper<hx::rows::GetMultilineText> HX_GetMultilineText{};
inline constexpr hx::Wrapper<hx::rows::SetMultilineText> HX_SetMultilineText{};
inline constexpr hx::Wrapper<hx::rows::GetColorButton> HX_GetColorButton{};
inline constexpr hx::Wrapper<hx::rows::SetColorButton> HX_SetColorButton{};
inline constexpr hx::Wrapper<hx::rows::GetColorChoice> HX_GetColorChoice{};
inline constexpr hx::Wrapper<hx::rows::SetColorChoice> HX_SetColorChoice{};
inline constexpr hx::Wrapper<hx::rows::GetPatternData> HX_GetPatternData{};
inline constexpr hx::Wrapper<hx::rows::SetPatternData> HX_SetPatternData{};
inline constexpr hx::Wrapper<hx::rows::GetLineStyleChoice> HX_GetLineStyleChoice{};
inline constexpr hx::Wrapper<hx::rows::SetLineStyleChoice> HX_SetLineStyleChoice{};
inline constexpr hx::Wrapper<hx::rows::GetLineWeightChoice> HX_GetLineWeightChoice{};
inline constexpr hx::Wrapper<hx::rows::SetLineWeightChoice> HX_SetLineWeightChoice{};
inline constexpr hx::Wrapper<hx::rows::GetLineAttributeData> HX_GetLineAttributeData{};
inline constexpr hx::Wrapper<hx::rows::SetLineAttributeData> HX_SetLineAttributeData{};
inline constexpr hx::Wrapper<hx::rows::GetMarkerChoice> HX_GetMarkerChoice{};
inline constexpr hx::Wrapper<hx::rows::SetMarkerChoice> HX_SetMarkerChoice{};
// The add and insert wrappers return RetValue; use HX_GetThumbnailPopupItemIndex to learn the new
// item's position.
inline constexpr hx::Wrapper<hx::rows::AddThumbnailPopupItem> HX_AddThumbnailPopupItem{};
inline constexpr hx::Wrapper<hx::rows::InsertThumbnailPopupItem> HX_InsertThumbnailPopupItem{};
inline constexpr hx::Wrapper<hx::rows::RemoveThumbnailPopupItem> HX_RemoveThumbnailPopupItem{};
inline constexpr hx::Wrapper<hx::rows::RemoveAllThumbnailPopupItems> HX_RemoveAllThumbnailPopupItems{};
inline constexpr hx::Wrapper<hx::rows::GetThumbnailPopupItem> HX_GetThumbnailPopupItem{};
inline constexpr hx::Wrapper<hx::rows::GetThumbnailPopupItemIndex> HX_GetThumbnailPopupItemIndex{};
inline constexpr hx::Wrapper<hx::rows::GetThumbnailPopupSelection> HX_GetThumbnailPopupSelection{};
inline constexpr hx::Wrapper<hx::rows::SelectThumbnailPopupItem> HX_SelectThumbnailPopupItem{};
// HX_GetThumbnailPopupItemCount is the only thumbnail wrapper whose row uses RetI16<-1>.
inline constexpr hx::Wrapper<hx::rows::GetThumbnailPopupItemCount> HX_GetThumbnailPopupItemCount{};

// Custom controls
inline constexpr hx::Wrapper<hx::rows::GetDialogWindow> HX_GetDialogWindow{};
inline constexpr hx::Wrapper<hx::rows::GetControlOrigin> HX_GetControlOrigin{};
inline constexpr hx::Wrapper<hx::rows::RedrawControl> HX_RedrawControl{};
// HX_SetCustomControlData takes ten arguments after its row: the dialog, the control, five 32-bit
// values and three byte flags.
inline constexpr hx::Wrapper<hx::rows::SetCustomControlData> HX_SetCustomControlData{};

// Alerts
inline constexpr hx::Wrapper<hx::rows::AlertCritical> HX_AlertCritical{};
inline constexpr hx::Wrapper<hx::rows::AlertInform> HX_AlertInform{};
// The alert question takes its default button as a 16-bit value and returns the pressed button as
// a 16-bit result, so both use the same width.
inline constexpr hx::Wrapper<hx::rows::AlertQuestion> HX_AlertQuestion{};

// No caller
inline constexpr hx::Wrapper<hx::rows::Selector26> HX_Selector26{};
// The wrappers for the unnamed rows are declared the same way as the named ones, one per row.
inline constexpr hx::Wrapper<hx::rows::Selector27> HX_Selector27{};
inline constexpr hx::Wrapper<hx::rows::Selector28> HX_Selector28{};
inline constexpr hx::Wrapper<hx::rows::Selector584> HX_Selector584{};
inline constexpr hx::Wrapper<hx::rows::Selector595> HX_Selector595{};
inline constexpr hx::Wrapper<hx::rows::Selector596> HX_Selector596{};
inline constexpr hx::Wrapper<hx::rows::Selector612> HX_Selector612{};
inline constexpr hx::Wrapper<hx::rows::Selector613> HX_Selector613{};
inline constexpr hx::Wrapper<hx::rows::Selector620> HX_Selector620{};
inline constexpr hx::Wrapper<hx::rows::Selector663> HX_Selector663{};
inline constexpr hx::Wrapper<hx::rows::Selector664> HX_Selector664{};
inline constexpr hx::Wrapper<hx::rows::Selector711> HX_Selector711{};
inline constexpr hx::Wrapper<hx::rows::Selector805> HX_Selector805{};
inline constexpr hx::Wrapper<hx::rows::Selector806> HX_Selector806{};
inline constexpr hx::Wrapper<hx::rows::Selector807> HX_Selector807{};
inline constexpr hx::Wrapper<hx::rows::Selector808> HX_Selector808{};
inline constexpr hx::Wrapper<hx::rows::Selector809> HX_Selector809{};
inline constexpr hx::Wrapper<hx::rows::Selector810> HX_Selector810{};
inline constexpr hx::Wrapper<hx::rows::Selector811> HX_Selector811{};
inline constexpr hx::Wrapper<hx::rows::Selector812> HX_Selector812{};
inline constexpr hx::Wrapper<hx::rows::Selector861> HX_Selector861{};
inline constexpr hx::Wrapper<hx::rows::Selector864> HX_Selector864{};
inline constexpr hx::Wrapper<hx::rows::Selector894> HX_Selector894{};
inline constexpr hx::Wrapper<hx::rows::Selector914> HX_Selector914{};
inline constexpr hx::Wrapper<hx::rows::Selector938> HX_Selector938{};
inline constexpr hx::Wrapper<hx::rows::Selector939> HX_Selector939{};
inline constexpr hx::Wrapper<hx::rows::Selector977> HX_Selector977{};
inline constexpr hx::Wrapper<hx::rows::Selector985> HX_Selector985{};
inline constexpr hx::Wrapper<hx::rows::Selector988> HX_Selector988{};
inline constexpr hx::Wrapper<hx::rows::Selector1007> HX_Selector1007{};
inline constexpr hx::Wrapper<hx::rows::Selector1008> HX_Selector1008{};
inline constexpr hx::Wrapper<hx::rows::Selector1025> HX_Selector1025{};
inline constexpr hx::Wrapper<hx::rows::Selector1026> HX_Selector1026{};
inline constexpr hx::Wrapper<hx::rows::Selector1072> HX_Selector1072{};
inline constexpr hx::Wrapper<hx::rows::Selector1091> HX_Selector1091{};
inline constexpr hx::Wrapper<hx::rows::Selector1094> HX_Selector1094{};
inline constexpr hx::Wrapper<hx::rows::Selector1195> HX_Selector1195{};
inline constexpr hx::Wrapper<hx::rows::Selector1197> HX_Selector1197{};
inline constexpr hx::Wrapper<hx::rows::Selector1198> HX_Selector1198{};
inline constexpr hx::Wrapper<hx::rows::Selector1199> HX_Selector1199{};
inline constexpr hx::Wrapper<hx::rows::Selector1200> HX_Selector1200{};
inline constexpr hx::Wrapper<hx::rows::Selector1202> HX_Selector1202{};
inline constexpr hx::Wrapper<hx::rows::Selector1221> HX_Selector1221{};
inline constexpr hx::Wrapper<hx::rows::Selector1222> HX_Selector1222{};
inline constexpr hx::Wrapper<hx::rows::Selector1223> HX_Selector1223{};
inline constexpr hx::Wrapper<hx::rows::Selector1224> HX_Selector1224{};
inline constexpr hx::Wrapper<hx::rows::Selector1225> HX_Selector1225{};
inline constexpr hx::Wrapper<hx::rows::Selector1226> HX_Selector1226{};
inline constexpr hx::Wrapper<hx::rows::Selector1227> HX_Selector1227{};
inline constexpr hx::Wrapper<hx::rows::Selector1228> HX_Selector1228{};
inline constexpr hx::Wrapper<hx::rows::Selector1229> HX_Selector1229{};
inline constexpr hx::Wrapper<hx::rows::Selector1235> HX_Selector1235{};
inline constexpr hx::Wrapper<hx::rows::Selector1236> HX_Selector1236{};
inline constexpr hx::Wrapper<hx::rows::Selector1265> HX_Selector1265{};
inline constexpr hx::Wrapper<hx::rows::Selector1268> HX_Selector1268{};
inline constexpr hx::Wrapper<hx::rows::Selector1344> HX_Selector1344{};
inline constexpr hx::Wrapper<hx::rows::Selector1345> HX_Selector1345{};
inline constexpr hx::Wrapper<hx::rows::Selector1347> HX_Selector1347{};
inline constexpr hx::Wrapper<hx::rows::Selector1348> HX_Selector1348{};
inline constexpr hx::Wrapper<hx::rows::Selector1349> HX_Selector1349{};
inline constexpr hx::Wrapper<hx::rows::Selector1350> HX_Selector1350{};
inline constexpr hx::Wrapper<hx::rows::Selector1351> HX_Selector1351{};
inline constexpr hx::Wrapper<hx::rows::Selector1352> HX_Selector1352{};
inline constexpr hx::Wrapper<hx::rows::Selector1353> HX_Selector1353{};
inline constexpr hx::Wrapper<hx::rows::Selector1354> HX_Selector1354{};
inline constexpr hx::Wrapper<hx::rows::Selector1355> HX_Selector1355{};
inline constexpr hx::Wrapper<hx::rows::Selector1356> HX_Selector1356{};
inline constexpr hx::Wrapper<hx::rows::Selector1357> HX_Selector1357{};
inline constexpr hx::Wrapper<hx::rows::Selector1358> HX_Selector1358{};
inline constexpr hx::Wrapper<hx::rows::Selector1359> HX_Selector1359{};
inline constexpr hx::Wrapper<hx::rows::Selector1360> HX_Selector1360{};
inline constexpr hx::Wrapper<hx::rows::Selector1361> HX_Selector1361{};
inline constexpr hx::Wrapper<hx::rows::Selector1387> HX_Selector1387{};
inline constexpr hx::Wrapper<hx::rows::Selector1388> HX_Selector1388{};
inline constexpr hx::Wrapper<hx::rows::Selector1389> HX_Selector1389{};
inline constexpr hx::Wrapper<hx::rows::Selector1390> HX_Selector1390{};
inline constexpr hx::Wrapper<hx::rows::Selector1443> HX_Selector1443{};
inline constexpr hx::Wrapper<hx::rows::Selector1444> HX_Selector1444{};
inline constexpr hx::Wrapper<hx::rows::Selector1445> HX_Selector1445{};
inline constexpr hx::Wrapper<hx::rows::Selector1451> HX_Selector1451{};
// HX_Selector1460 is the last wrapper and matches the last row listed in DialogRows.
inline constexpr hx::Wrapper<hx::rows::Selector1460> HX_Selector1460{};
