// The simulated host's Korvane::ISDK object: the one main SDK interface of the host. It holds
// no state of its own where a service is also reachable by selector; those slots reach the
// same stores as the selectors do: the document slots (SimSDKDocument.cpp) reach SimDocument,
// the resource slots the resource store (SimResources), the mode-bar and tool slots the tool
// host (SimSDKTools.cpp); the handle slots serve the resource handles and, for any other
// handle, the host's handle functions of selectors 376 and 383. Every slot counts its calls,
// as the host counts dispatches, so tests can tell that no host call was made. Each slot is
// defined in the folder of the part that serves it (the coded host requests of slot 1005 with the
// dialog slots); SimSDK.cpp keeps only the counts and the blocks of slot 678.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "korvane/ISDK.h"

namespace KorvaneSim {

// fCalls holds kMaxSDKSlot + 1 = 2048 counters, indices 0 to 2047: room for every numbered slot,
// the highest declared being 1985, and for the operations counted from 2000 up.
constexpr int32_t kMaxSDKSlot = 2047;
// Where the counts of the operations that follow the numbered slots start.
constexpr int32_t kUnnumberedSlot = 2000;
// One enumerator per operation declared after the numbered slots, in the order of those
// declarations; its value is the offset from kUnnumberedSlot, from AlertCritical at 0 to
// AddObjectWidget at 12. A new operation goes at the end of both lists, so every earlier one keeps
// its counter.
enum class UnnumberedSlot : int32_t {
    AlertCritical, AlertInform, AlertQuestion, ClearSelection, SetObjectSelected, OpenChangeBracket,
    CloseChangeBracket, GetClickedObject, DuplicateObject, AddObjectToContainer, SetToolMessage, RunNamedCommand,
    // AddObjectWidget is counted under 2000 + 12 = 2012; the list can grow to 48 operations, 2000
    // to 2047, before SlotOf reaches past kMaxSDKSlot.
    AddObjectWidget
};
// Adds the enumerator's value to kUnnumberedSlot: SlotOf(UnnumberedSlot::ClearSelection) is 2000 +
// 3 = 2003, the number to pass to CallCount(int32_t). Being constexpr, it also serves in constant
// expressions such as case labels.
constexpr int32_t SlotOf(UnnumberedSlot operation) { return kUnnumberedSlot + static_cast<int32_t>(operation); }

// Its own state is the two counter arrays, refCount and the block map; Reset empties all four,
// handing any block still held back to the main partition.
class SimSDK final : public Korvane::ISDK {
public:
    // Only counts: neither AddRef nor Release ever deletes the object, unlike SimRefCounted. Reset
    // sets the count to 0, so afterwards refCount is the number of AddRef calls less the number of
    // Release calls.
    int32_t AddRef() override { return ++refCount; }
    // Returns the count after the decrement; nothing is freed when it reaches 0.
    int32_t Release() override { return --refCount; }

    // Slots 25 to 40 answer for the defaults and take no object; where a name carries a number, it
    // is that of the per-object slot with the same out-parameters, so GetDefaultAttribute184 (slot
    // 26) matches GetAttribute184 (slot 184) but for the object argument.
    bool IsDefaultFlag183() override;  // slot 25
    void GetDefaultAttribute184(uint8_t* flagA, uint8_t* flagB, int16_t* value, int64_t passed) override;  // slot 26
    // Slots 26 and 27 differ only in their last argument: 26 takes an int64_t by value, 27 a
    // double pointer, the same split as slots 184 and 185.
    void GetDefaultAttribute185(uint8_t* flagA, uint8_t* flagB, int16_t* value, double* length) override;  // slot 27
    // Colours come out as an ObjectColorRecord here and at slot 186, but go in as one uint64_t at
    // slots 66 and 212.
    void GetDefaultColors(ObjectColorRecord* colors) override;  // slot 30
    bool IsDefaultFillByClass() override;  // slot 32
    int32_t GetDefaultFillPattern() override;  // slot 33
    bool IsDefaultFlag195() override;  // slot 34
    int16_t GetDefaultValue196() override;  // slot 36
    bool IsDefaultFlag199() override;  // slot 37
    bool IsDefaultPenByClass() override;  // slot 38
    int16_t GetDefaultPenPatternIndex() override;  // slot 39
    bool IsDefaultFlag207() override;  // slot 40
    // The int32_t it returns has the type of the internalIndex that GetObjectFromInternalIndex
    // (slot 705) takes.
    int32_t GetInternalIndex(QNObject* object) override;  // slot 56
    // Slots 61 to 76 are the setters for the defaults; their names carry the number of the
    // per-object setter, SetDefaultFlag209 matching SetFlag209 at slot 209.
    void SetDefaultFlag209(bool flag) override;  // slot 61
    void SetDefaultAttribute210(int16_t value, int16_t second, uint8_t flag, int64_t passed) override;  // slot 62
    void SetDefaultAttribute211(uint8_t flagA, uint8_t flagB, int16_t value, double length) override;  // slot 63
    void SetDefaultColors(uint64_t colors) override;  // slot 66
    void SetDefaultFillByClass() override;  // slot 68
    void SetDefaultFillPattern(int32_t pattern) override;  // slot 69
    void SetDefaultFlag220(bool flag) override;  // slot 70
    void SetDefaultValue221(int16_t value) override;  // slot 72
    void SetDefaultFlag224(bool flag) override;  // slot 73
    void SetDefaultPenByClass() override;  // slot 74
    void SetDefaultPenPatternIndex(int16_t pattern) override;  // slot 75
    void SetDefaultFlag231() override;  // slot 76
    void SetProgramVariable(int16_t variable, const void* value) override;  // slot 92
    // Vertices of a 3D polygon are addressed by an int16_t index, the type CountPolygon3DVertices
    // (slot 102) returns, in slots 107, 157 and 1473; AddPolygon3DPoint takes no index.
    void AddPolygon3DPoint(QNObject* polygon, const WorldPt3& point, bool flag) override;  // slot 95
    int16_t CountPolygon3DVertices(QNObject* polygon) override;  // slot 102
    void GetPolygon3DVertex(QNObject* polygon, int16_t index, WorldPt3* point) override;  // slot 107
    // GetTextOrigin and SetTextOrigin (slot 168) share the int64_t value; only the getter also
    // takes the argument named zero, as slots 190 to 192 do.
    void GetTextOrigin(QNObject* text, WorldPt* origin, int64_t value, int64_t zero) override;  // slot 118
    int64_t QueryTextBlock(QNObject* text, int64_t value, void* caller) override;  // slot 121
    // Slot 122 reads a WorldRect through its pointer and slot 169 takes one by reference.
    void GetBox(QNObject* object, WorldRect* box) override;  // slot 122
    void SetPolygon3DVertex(QNObject* polygon, int16_t index, const WorldPt3& point, bool flag) override;  // slot 157
    void SetObjectMatrix(QNObject* object, const TransformMatrix& matrix) override;  // slot 163
    void SetTextOrigin(QNObject* text, const WorldPt& origin, int64_t value) override;  // slot 168
    void SetBox(QNObject* object, const WorldRect& box) override;  // slot 169
    // Slots 183 to 207 read one object's attributes and slots 209 to 231 write them, in nearly the
    // same order; the points of 190 to 192, for example, are set at 216 to 218 by SetPoint190 to
    // SetPoint192.
    bool IsFlag183(QNObject* object) override;  // slot 183
    void GetAttribute184(QNObject* object, uint8_t* flagA, uint8_t* flagB, int16_t* value, int64_t passed) override;  // slot 184
    void GetAttribute185(QNObject* object, uint8_t* flagA, uint8_t* flagB, int16_t* value, double* length) override;  // slot 185
    void GetColors(QNObject* object, ObjectColorRecord* colors) override;  // slot 186
    // Though it reads a default and takes no object, this sits at slot 187 among the per-object
    // getters, and its setter SetDefaultValue203 sits at slot 213 among the per-object setters,
    // not with the defaults at 25 to 76.
    uint8_t GetDefaultValue203() override;  // slot 187
    bool IsFillByClass(QNObject* object) override;  // slot 189
    void GetPoint190(QNObject* object, WorldPt* point, int64_t passed, int64_t zero) override;  // slot 190
    void GetPoint191(QNObject* object, WorldPt* point, int64_t passed, int64_t zero) override;  // slot 191
    void GetPoint192(QNObject* object, WorldPt* point, int64_t passed, int64_t zero) override;  // slot 192
    int32_t GetFillPattern(QNObject* object) override;  // slot 193
    // Slot 194 hands out three points through three pointers in one call; no setter with 194 in
    // its name is declared, unlike the single points of 190 to 192.
    void GetPoints194(QNObject* object, WorldPt* first, WorldPt* second, WorldPt* third) override;  // slot 194
    bool IsFlag195(QNObject* object) override;  // slot 195
    int16_t GetValue196(QNObject* object) override;  // slot 196
    bool IsFlag199(QNObject* object) override;  // slot 199
    // This attribute's setter is SetAttribute200 at slot 656, far from the other setters, and it
    // takes its parts by value as two int16_t and three int64_t rather than through this slot's
    // pointers.
    void GetAttribute200(QNObject* object, int16_t* value, int64_t passed, void* pointer, uint8_t* flagA, uint8_t* flagB) override;  // slot 200
    uint8_t GetValue203(QNObject* object) override;  // slot 203
    bool IsFlag204(QNObject* object) override;  // slot 204
    bool IsPenByClass(QNObject* object) override;  // slot 205
    int16_t GetPenPatternIndex(QNObject* object) override;  // slot 206
    bool IsFlag207(QNObject* object) override;  // slot 207
    void SetFlag209(QNObject* object, bool flag) override;  // slot 209
    void SetAttribute210(QNObject* object, int16_t value, int16_t second, uint8_t flag, int64_t passed) override;  // slot 210
    void SetAttribute211(QNObject* object, uint8_t flagA, uint8_t flagB, int16_t value, double length) override;  // slot 211
    // Unlike its neighbours, it takes an untyped target rather than a QNObject, along with one
    // uint64_t, the type the default colours of slot 66 also use.
    void SetColorsOrTexture(void* target, uint64_t value) override;  // slot 212
    void SetDefaultValue203(uint8_t value) override;  // slot 213
    void SetFillByClass(QNObject* object) override;  // slot 215
    void SetPoint190(QNObject* object, const WorldPt& point, int64_t passed) override;  // slot 216
    void SetPoint191(QNObject* object, const WorldPt& point, int64_t passed) override;  // slot 217
    void SetPoint192(QNObject* object, const WorldPt& point, int64_t passed) override;  // slot 218
    void SetFillPattern(QNObject* object, int32_t pattern) override;  // slot 219
    void SetFlag195(QNObject* object, bool flag) override;  // slot 220
    void SetValue196(QNObject* object, int16_t value) override;  // slot 221
    void SetFlag199(QNObject* object, bool flag) override;  // slot 224
    void SetValue203(QNObject* object, uint8_t value) override;  // slot 227
    void SetFlag204(QNObject* object, bool flag) override;  // slot 228
    void SetPenByClass(QNObject* object) override;  // slot 229
    void SetPenPatternIndex(QNObject* object, int16_t pattern) override;  // slot 230
    void SetFlag207(QNObject* object) override;  // slot 231
    QNObject* GetSymbolDefinition(QNObject* symbol) override;  // slot 233
    // Names go both ways: 235 finds an object from a TXString and 237 writes an object's name into
    // one; SetObjectName, which has no slot number, has its own Role enumerator.
    QNObject* GetObjectByName(const TXString& name) override;  // slot 235
    int32_t GetObjectClass(QNObject* object) override;  // slot 236
    void GetObjectName(QNObject* object, TXString& name) override;  // slot 237
    int16_t GetDefinitionType(QNObject* object) override;  // slot 238
    int64_t PluginStyleRequest(QNObject* style, int64_t argument) override;  // slot 248
    // The dialog slots are served by the dialog engine (SimDialogs), in SimSDKDialogs.cpp.
    // Auxiliary records sit on their owners' auxiliary lists (SimDocumentAuxData.cpp).
    void RemoveAuxRecord(QNObject* record, QNObject* owner) override;               // slot 252
    // The owner and uint32_t tag given here are the same pair NewAuxRecord (slot 259) takes along
    // with a size; slot 252 takes the record and its owner, and slot 963 the record alone.
    QNObject* FindAuxRecord(QNObject* owner, uint32_t tag) override;                // slot 254
    QNObject* GetFirstAuxObject(QNObject* object) override;  // slot 255
    QNObject* NewAuxRecord(QNObject* owner, uint32_t tag, uint64_t size) override;  // slot 259
    // Dialog slots address a control by two int32_t numbers, the dialog and the item or control
    // within it; slot 393 gives the width as int16_t, where 371, 380 and 410 use int32_t.
    void CreateClassPullDownMenu(int32_t dialog, int32_t control, int32_t width) override;  // slot 371
    void CreateEnhancedPullDownMenu(int32_t dialog, int32_t control, int32_t width, bool flag) override;  // slot 380
    void CreateImageControl(int32_t dialog, int32_t control, int32_t first, int32_t second, int64_t zero) override;  // slot 383
    void CreatePullDownMenu(int32_t dialog, int32_t control, int16_t width) override;  // slot 393
    void CreateImageButton(int32_t dialog, int32_t control, int64_t argument) override;  // slot 395
    void CreateTreeControl(int32_t dialog, int32_t control, int32_t width, int32_t height) override;  // slot 410
    int32_t QueryEditItem(int32_t dialog, int32_t item) override;                    // slot 415
    void SetItemEnabled(int32_t dialog, int32_t item, bool on) override;  // slot 419
    void SetTreeControlItemFlagB(int32_t dialog, int32_t control, int32_t item, bool on) override;  // slot 431
    void FindClassPopupItem(int32_t dialog, int32_t control, const TXString& text, int16_t* index) override;  // slot 439
    void GetClassPopupItemText(int32_t dialog, int32_t control, int16_t choice, TXString& text) override;  // slot 440
    void GetControlData(int32_t dialog, int32_t control, SControlDataBase* record) override;  // slot 446
    void GetPushButtonState(int32_t dialog, int32_t control, uint8_t* pressed) override;  // slot 452
    // Image popup choices travel as int16_t indexes in slots 453, 455, 526 and 555, but as int32_t
    // values in 454, 501 and 503; FindImagePopupItem (slot 501) returns an int16_t for an int32_t
    // value.
    int32_t ApplyImagePopupIndexB(int32_t dialog, int32_t control, int16_t index) override;  // slot 453
    int32_t ApplyImagePopupValue(int32_t dialog, int32_t control, int32_t value) override;  // slot 454
    int16_t GetImagePopupSelection(int32_t dialog, int32_t control) override;  // slot 455
    void GetItemText(int32_t dialog, int32_t item, TXString& out) override;          // slot 456
    // List browser rows and columns are int16_t in most slots, but int32_t in slots 1278, 1279,
    // 1535 and 1536.
    bool GetListBrowserColumnWidth(int32_t dialog, int32_t item, int16_t column, int16_t* width) override;  // slot 462
    void GetListBrowserCellText(int32_t dialog, int32_t item, int16_t row, int16_t column, TXString& text, int32_t* image) override;  // slot 477
    int32_t GetImagePopupCount(int32_t dialog, int32_t control) override;  // slot 488
    void GetClassPopupChoice(int32_t dialog, int32_t control, int16_t* choice) override;  // slot 495
    void GetThreeStateCheckBoxState(int32_t dialog, int32_t control, int32_t* state) override;  // slot 497
    void GetTreeControlItemData(int32_t dialog, int32_t control, int32_t item, int64_t* data) override;  // slot 498
    bool GetTreeControlSelectedItem(int32_t dialog, int32_t control, int32_t* item) override;  // slot 499
    int16_t FindImagePopupItem(int32_t dialog, int32_t control, int32_t value) override;  // slot 501
    int32_t InsertImagePopupResource(int32_t dialog, int32_t control, int32_t listID, int32_t index) override;  // slot 502
    int32_t InsertImagePopupItem(int32_t dialog, int32_t control, int32_t value) override;  // slot 503
    // Tree items are int32_t numbers; this slot returns one and takes a parent and an after item,
    // with the argument named zero last.
    int32_t InsertTreeControlItem(int32_t dialog, int32_t control, const TXString& text, int32_t parent, int32_t after, int32_t zero) override;  // slot 507
    bool IsItemActive(int32_t dialog, int32_t item) override;  // slot 508
    int32_t SendImagePopupRequestB(int32_t dialog, int32_t control) override;  // slot 519
    bool TestImagePopupFlag(int32_t dialog, int32_t control) override;  // slot 521
    bool RemovePullDownMenuItemRange(int32_t dialog, int32_t control, int32_t first, int32_t last) override;  // slot 524
    bool ApplyImagePopupIndexA(int32_t dialog, int32_t control, int16_t index) override;  // slot 526
    void TreeControlItemCommandA(int32_t dialog, int32_t control, int32_t item) override;  // slot 529
    // Takes the module's event callback together with an untyped userData pointer for it, the one
    // dialog slot here that takes a callback.
    int32_t RunLayoutDialog(int32_t dialog, Korvane::DialogEventCallback callback, void* userData, const TXString& helpContext) override;  // slot 530
    void SelectClassPopupItem(int32_t dialog, int32_t control, int16_t index, bool select) override;  // slot 531
    void TreeControlItemCommandB(int32_t dialog, int32_t control, int32_t item) override;  // slot 533
    void SetItemMixedState(int32_t dialog, int32_t item, bool mixed) override;  // slot 539
    int32_t SetControlData(int32_t dialog, int32_t control, const SControlDataBase& record) override;  // slot 541
    int32_t QueryItem(int32_t dialog, int32_t item) override;  // slot 547
    void SetItemHelpText(int32_t dialog, int32_t item, const TXString& text) override;  // slot 551
    void SetPushButtonState(int32_t dialog, int32_t control, bool pressed) override;  // slot 552
    bool ApplyImagePopupIndexC(int32_t dialog, int32_t control, int16_t index) override;  // slot 555
    void SetListBrowserItemTextRef(int32_t dialog, int32_t item, int64_t value, const TXString& text, int16_t row, int16_t column) override;  // slot 557
    int32_t SetListBrowserColumnOrder(int32_t dialog, int32_t item, int16_t column, bool ascending) override;  // slot 586
    void SetThreeStateCheckBoxState(int32_t dialog, int32_t control, int32_t state) override;  // slot 594
    void SetTreeControlItemData(int32_t dialog, int32_t control, int32_t item, int64_t data) override;  // slot 595
    void SetTreeControlItemText(int32_t dialog, int32_t control, int32_t item, const TXString& text) override;  // slot 596
    bool SetPullDownMenuFlag(int32_t dialog, int32_t control, bool flag) override;  // slot 597
    int32_t GetFallbackClass() override;  // slot 630
    void SetAttribute200(QNObject* object, int16_t value, int16_t second, int64_t first, int64_t third, int64_t fourth) override;  // slot 656
    bool ClassExists(int32_t classIndex) override;  // slot 664
    // Takes an HXHandle, the type NewTextHandle (slot 677) and LoadResourceText (slot 1658)
    // return; slot 673 reports a handle's size through a uint64_t pointer.
    void ReleaseHandle(HXHandle handle) override;  // slot 671
    // Counts slot 672 on every call, then looks the pointer up in blocks: a block found goes back
    // to the main partition and leaves the map; any other pointer, null or one already freed
    // included, is left alone, so freeing a block twice does nothing the second time.
    void FreeBlock(void* block) override;  // slot 672
    void GetHandleSize(HXHandle handle, uint64_t* size) override;  // slot 673
    HXHandle NewTextHandle(int64_t length) override;  // slot 677
    // Counts slot 678 whether or not memory comes back: the host's main partition gives the block,
    // and only a non-null block enters blocks with its size, so a failed allocation returns null
    // and leaves the map as it was. For 64 bytes, the map gains an entry of the block's address
    // and 64.
    void* AllocateBlock(uint64_t size) override;  // slot 678
    int32_t ResourceListCall(int32_t listID, int64_t argument) override;  // slot 683
    // Builds from a type, a selector and a name and reports a count through its pointer; slots
    // 1561 and 1799 build from an int64_t source instead, and the other list slots take an int32_t
    // listID, the type these return.
    int32_t BuildResourceList(int16_t type, int32_t selector, const TXString& name, int32_t* count) override;  // slot 684
    int32_t ResourceListItemCall(int32_t listID, int32_t item) override;  // slot 685
    void DisposeResourceList(int32_t listID) override;  // slot 686
    void GetResourceListItemName(int32_t listID, int32_t item, TXString& name) override;  // slot 687
    void GetResourceListItemName2(int32_t listID, int32_t item, TXString& name) override;  // slot 689
    QNObject* GetResourceListItemHandle(int32_t listID, int32_t item) override;  // slot 690
    int32_t ResourceListItemCall2(int32_t listID, int32_t item) override;  // slot 691
    int32_t GetResourceListCount(int32_t listID) override;  // slot 693
    void SetToolCursorImage(const TXString& imageName) override;  // slot 700
    // Class numbers are int32_t throughout: 664 tests one, 703 names one, and 630 and
    // GetObjectClass (slot 236) return one.
    void GetClassName(int32_t classIndex, TXString& name) override;  // slot 703
    QNObject* GetObjectFromInternalIndex(int32_t internalIndex) override;  // slot 705
    void GetTextureName(QNObject* texture, TXString& name) override;  // slot 706
    void LookupNameNumber(const TXString& name, int32_t* number) override;  // slot 708
    QNObject* ConvertToPolygon(QNObject* object, bool flag, int16_t resolution) override;  // slot 717
    // Served by the records for the variables of formats and records.
    // The plug-in object slots are served with the plug-in objects (SimPluginObjects).
    bool GetParameterDisplayText(const TXString& formatName, const TXString& fieldName, TXString& out) override;  // slot 756
    // Reads a variable into an HXValueBlock, the block type SetObjectVariable (slot 810) takes by
    // reference; both name the variable by int16_t, as SetProgramVariable (slot 92) does.
    void GetObjectVariableBlock(QNObject* object, int16_t variable, HXValueBlock* block) override;  // slot 761
    void MoveObject2D(QNObject* object, double dx, double dy) override;  // slot 781
    // Among the transform slots, this is the one that takes a pointer to the object pointer, so it
    // can write a different object back to the caller; 781 and 789 take the object itself, and 788
    // answers a bool.
    void RotateObject(QNObject** object, const WorldPt& centre, double degrees) override;  // slot 787
    bool MirrorObject3D(QNObject* object, const WorldPt3& first, const WorldPt3& second) override;  // slot 788
    void ScaleObject(QNObject* object, const WorldPt& centre, double xFactor, double yFactor) override;  // slot 789
    bool SetObjectVariable(QNObject* object, int16_t variable, const HXValueBlock& value) override;  // slot 810
    bool InsertTextChars(QNObject* text, int32_t position, const char* chars, int32_t count) override;  // slot 829
    QNObject* CreateTextBlock(const TXString& text, const WorldPt& origin, bool flag, double value) override;  // slot 830
    void DeleteTextChars(QNObject* text, int32_t start, int32_t count) override;  // slot 831
    void GetTextRotation(QNObject* text, double* rotation, int16_t* value) override;  // slot 840
    void SetTextRotation(QNObject* text, double rotation, int16_t value) override;  // slot 850
    QNObject* GetPartTexture(QNObject* object, int16_t part, int64_t zero) override;  // slot 873
    int64_t ObjectCall885(QNObject* object, int32_t value, int16_t second) override;  // slot 885
    // Tool values go out at 887 and are queried at 927, both as int64_t value and data pairs, the
    // pair the mode-bar and mode-group slots also take.
    int64_t SendToolValues(int64_t value, int64_t data) override;  // slot 887
    int64_t QueryToolValues(int64_t value, int64_t data) override;  // slot 927
    int64_t QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) override;  // slot 936
    // Saved settings: the store of selectors 1009 and 1010.
    void DeleteObjectAndMembers(QNObject* object, bool flag) override;              // slot 941
    // First and last member share the same three extra int64_t arguments, the last named zero;
    // GetNextInList (slot 951) takes a single object.
    QNObject* GetFirstMember(QNObject* container, int64_t first, int64_t second, int64_t zero) override;  // slot 943
    QNObject* GetDocumentHandle() override;  // slot 945
    QNObject* GetLastMember(QNObject* container, int64_t first, int64_t second, int64_t zero) override;  // slot 950
    QNObject* GetNextInList(QNObject* object) override;  // slot 951
    void PrepareNewObject(QNObject* object) override;                               // slot 961
    void PrepareAuxRecordRemoval(QNObject* record) override;                        // slot 963
    // The wall slots are served with the walls (SimWalls).
    void PrepareWallChange(QNObject* wall) override;                                // slot 964
    // Reads by a category and key pair, the same pair SetSavedSetting (slot 1016) takes, answering
    // through value; the bool is its only other answer.
    bool GetSavedSetting(const TXString& category, const TXString& key, TXString& value) override;  // slot 1001
    int32_t SendHostRequest(int32_t code, const void* input, void* output) override;  // slot 1005
    void SetSavedSetting(const TXString& category, const TXString& key, const TXString& value) override;  // slot 1016
    void ReplaceWallBreak(QNObject* wall, int16_t index, double offset, int16_t kind, void* data) override;  // slot 1054
    int64_t ObjectCall1195(QNObject* object, int32_t value, void* caller) override;  // slot 1195
    ObjectRecord1196* ObjectCall1196(ObjectRecord1196* out, QNObject* object, int32_t value, int32_t second) override;  // slot 1196
    TextureMapping* GetTextureMapping(TextureMapping* out, QNObject* object, int32_t part) override;  // slot 1197
    int64_t ObjectCall1198(QNObject* object, int16_t value, int16_t second, int64_t third) override;  // slot 1198
    int64_t ObjectCall1220(QNObject* object, int32_t value, void* caller) override;  // slot 1220
    int32_t SetStaticTextStyle(int32_t dialog, int32_t control, int32_t style) override;  // slot 1221
    int32_t SetStaticTextColor(int32_t dialog, int32_t control, uint8_t red, uint8_t green, uint8_t blue) override;  // slot 1222
    int32_t SetStaticTextFlag(int32_t dialog, int32_t control, bool on) override;  // slot 1223
    int32_t SetSliderFlag(int32_t dialog, int32_t control, bool on) override;  // slot 1224
    // Records its arguments (SimDrawing) and answers 0.
    int32_t HostDrawOnSurface(Korvane::IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                              int16_t second, void* secondPointer) override;  // slot 1226
    int32_t SetPullDownMenuIndexFlag(int32_t dialog, int32_t control, int16_t value, bool flag) override;  // slot 1231
    // Shares its (value, data, extra) signature with InitModeBarValues (slot 1772).
    void SetModeBarValues(int64_t value, int64_t data, int64_t extra) override;    // slot 1244
    void GetListBrowserItemValueB(int32_t dialog, int32_t item, int16_t row, int16_t column, int16_t* value) override;  // slot 1250
    int32_t SetListBrowserItemValueB(int32_t dialog, int32_t item, int16_t row, int16_t column, int16_t value) override;  // slot 1251
    int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Korvane::Extension::ToolMessage* message,
                           int64_t* state) override;                                // slot 1259
    void SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) override;  // slot 1260
    int32_t AlignControlD(int32_t dialog, int32_t item, int16_t group, int16_t mode) override;  // slot 1263
    bool GetListBrowserItemValueA(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t* value) override;  // slot 1278
    int32_t SetListBrowserItemValueA(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t value) override;  // slot 1279
    void AddModeBarLabel(const TXString& text, int64_t value) override;  // slot 1280
    // Slots 1281, 1720, 1773, 1980 and 1982 all take the same (group, value, data) arguments.
    void SetModeGroupValues(int16_t group, int64_t value, int64_t data) override;  // slot 1281
    // Takes the caller's record as out and returns a pointer of the same type, as slot 1981 does;
    // the group is an int16_t here, as in every mode-group slot.
    Korvane::Extension::ModeGroupValueRecord* GetModeGroupValue(Korvane::Extension::ModeGroupValueRecord* out, int16_t group, int64_t value, int64_t zero) override;  // slot 1282
    void GetTreeControlItemText(int32_t dialog, int32_t control, int32_t item, TXString& text) override;  // slot 1287
    bool TestTreeControlValue(int32_t dialog, int32_t control, int64_t value) override;  // slot 1288
    int16_t GetObjectType(QNObject* object) override;  // slot 1308
    int32_t SendListBrowserRequest(int32_t dialog, int32_t item) override;  // slot 1314
    int32_t CallResourceListItem(int32_t listID, int32_t item, Korvane::ResourceItemCallback callback, int32_t* data) override;  // slot 1382
    void GetWallElevationBase(QNObject* wall, double* first, double* baseHeight) override;  // slot 1385
    int32_t SendAttributePopupRequest(int32_t dialog, int32_t control) override;  // slot 1388
    bool TestAttributePopupFlag(int32_t dialog, int32_t control) override;  // slot 1389
    int32_t SetAttributePopupFlag(int32_t dialog, int32_t control, bool on) override;  // slot 1390
    int64_t ClassCall1408(int64_t first, int64_t second, int64_t third) override;  // slot 1408
    int64_t ClassCall1410(int32_t classIndex, int64_t first, int64_t second) override;  // slot 1410
    QNObject* LayerQuery1420(QNObject* layer, int64_t first, int64_t second) override;  // slot 1420
    int64_t SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text, int64_t zero) override;  // slot 1443
    void CreateImageControl2(int32_t dialog, int32_t control, int32_t first, int32_t second, int64_t image) override;  // slot 1444
    int32_t SetControlImage(int32_t dialog, int32_t control, int64_t image) override;  // slot 1445
    void SetButtonImage(int32_t dialog, int32_t control, const TXString& path) override;  // slot 1447
    void AddModeBarImageButton(const TXString& imageSpec, int64_t value, int64_t data) override;  // slot 1449
    void SetModeBarFlag(uint8_t flag, int64_t value) override;  // slot 1450
    void AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs, int64_t value) override;  // slot 1451
    int16_t AddListBrowserImage(int32_t dialog, int32_t item, const TXString& path, const TXString& secondPath) override;  // slot 1452
    void AddPullDownMenuItem(int32_t dialog, int32_t control, int64_t first, int64_t second) override;  // slot 1455
    void AddClassPopupItem(int32_t dialog, int32_t control, const TXString& name, const TXString& second) override;  // slot 1456
    double GetArcVertexMaxRadius(QNObject* polygon, int16_t index) override;  // slot 1473
    void SetListBrowserRowMode(int32_t dialog, int32_t item, bool on) override;  // slot 1491
    int32_t SendListBrowserColumnRequest(int32_t dialog, int32_t item, int16_t column) override;  // slot 1492
    bool GetListBrowserRowMode(int32_t dialog, int32_t item) override;  // slot 1498
    void ApplyListBrowserRowCommandA(int32_t dialog, int32_t item, int16_t row, bool flag, int16_t* count) override;  // slot 1499
    void ApplyListBrowserRowCommandB(int32_t dialog, int32_t item, int16_t row, bool flag) override;  // slot 1500
    bool TestListBrowserRowA(int32_t dialog, int32_t item, int16_t row) override;  // slot 1501
    bool TestListBrowserRowB(int32_t dialog, int32_t item, int16_t row) override;  // slot 1502
    void CountListBrowserRowItems(int32_t dialog, int32_t item, int16_t row, int16_t* count) override;  // slot 1503
    void GetListBrowserRowLabel(int32_t dialog, int32_t item, int16_t row, TXString& label) override;  // slot 1504
    int32_t SendListBrowserRowModeRequest(int32_t dialog, int32_t item) override;  // slot 1508
    int32_t QueryListBrowserRowMode(int32_t dialog, int32_t item) override;  // slot 1509
    void CreateThumbnailPopup(int32_t dialog, int32_t control, int16_t value) override;  // slot 1523
    // Pen patterns come in three scopes, each an int32_t: a class at 1524 and 1525, the default at
    // 1526 and 1527, and one object at 1528 and 1529; slots 39, 75, 206 and 230 carry an int16_t
    // pen pattern index instead.
    int32_t GetClassPenPattern(int32_t classIndex, int64_t first, int64_t second, int64_t zero) override;  // slot 1524
    void SetClassPenPattern(int32_t classIndex, int32_t pattern) override;  // slot 1525
    int32_t GetDefaultPenPattern() override;  // slot 1526
    void SetDefaultPenPattern(int32_t pattern) override;  // slot 1527
    int32_t GetPenPattern(QNObject* object) override;  // slot 1528
    void SetPenPattern(QNObject* object, int32_t pattern) override;  // slot 1529
    bool GetListBrowserItemResource(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t* first, int32_t* second) override;  // slot 1535
    int32_t SetListBrowserItemResource(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t first, int32_t second) override;  // slot 1536
    int32_t SetControlImageObject(int32_t dialog, int32_t control, IKVUnknown* image) override;  // slot 1559
    int32_t BuildResourceListFromSource(int16_t type, int64_t source, int32_t* count) override;  // slot 1561
    bool SetTreeControlFlag(int32_t dialog, int32_t control, bool on) override;  // slot 1583
    void LinkTreeControl(int32_t dialog, int32_t control, int32_t other) override;  // slot 1584
    bool GetTreeControlItemParent(int32_t dialog, int32_t control, int32_t item, int32_t* parent) override;  // slot 1585
    void TransferTreeControlItem(int32_t dialog, int32_t control, int32_t sourceControl, int32_t sourceItem, int32_t targetItem, int32_t targetParent) override;  // slot 1586
    void SetTreeControlItemValueA(int32_t dialog, int32_t control, int32_t item, int64_t value) override;  // slot 1587
    void SetTreeControlItemValueB(int32_t dialog, int32_t control, int32_t item, int64_t value) override;  // slot 1588
    int32_t SendTreeControlRequest(int32_t dialog, int32_t control) override;  // slot 1599
    // Takes a TransformMatrix, the same type SetObjectMatrix (slot 163) takes.
    void TransformNurbs(QNObject* object, const TransformMatrix& matrix) override;  // slot 1613
    // These three slots take a plain const char* path where most others take TXString; the string
    // comes back in out, which is passed first.
    void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) override;  // slot 1657
    HXHandle LoadResourceText(const char* path) override;                           // slot 1658
    int32_t CreateLayoutFromResourcePath(const char* path) override;                 // slot 1659
    // The mesh slots are served by the document's meshes (SimMeshes).
    QNObject* CreateMesh(Korvane::IMeshData** meshData) override;                   // slot 1673
    // CreateMesh (slot 1673) and GetMeshData both hand out the IMeshData through a pointer to
    // pointer; GetMeshData also answers with a bool.
    bool GetMeshData(QNObject* mesh, Korvane::IMeshData** meshData) override;       // slot 1675
    void* AddMeshFace(QNObject* mesh, const TXGenericArray* vertexIndexes) override;  // slot 1676
    void SetTreeControlItemFlagA(int32_t dialog, int32_t control, int32_t item, bool on) override;  // slot 1687
    int32_t GetTreeControlChildCount(int32_t dialog, int32_t control, int32_t item) override;  // slot 1688
    int32_t GetTreeControlChild(int32_t dialog, int32_t control, int32_t item, int32_t index) override;  // slot 1689
    void SetTreeControlItemFlagC(int32_t dialog, int32_t control, int32_t item, bool on) override;  // slot 1690
    void SetClassDefinitionText(QNObject* classDefinition, const TXString& text) override;  // slot 1718
    void RequestModeBar() override;                                                  // slot 1719
    void SetModeGroupItemValues(int16_t group, int64_t value, int64_t data) override;    // slot 1720
    int32_t SendClassPopupRequest(int32_t dialog, int32_t control) override;  // slot 1721
    int16_t GetListBrowserLabelColumn(int32_t dialog, int32_t item) override;  // slot 1723
    void InitModeBarValues(int64_t value, int64_t data, int64_t extra) override;    // slot 1772
    void UpdateModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1773
    // Takes more arguments than any other mode-group slot: a text, item texts, untyped item data
    // and an int16_t item value besides the group, value and data.
    int32_t SetModeGroupItems(int16_t group, int64_t value, int64_t data, const TXString& text,
                              const TXStringArray& items, void* itemData, int16_t itemValue) override;  // slot 1774
    int32_t SendImagePopupRequestA(int32_t dialog, int32_t control) override;  // slot 1775
    int32_t ApplyImagePopupValues(int32_t dialog, int32_t control, int64_t first, int64_t second, int64_t third) override;  // slot 1776
    bool GetTreeControlItemState(int32_t dialog, int32_t control, int32_t item, int32_t* state) override;  // slot 1779
    void SetTreeControlItemState(int32_t dialog, int32_t control, int32_t item, int32_t state) override;  // slot 1780
    void GetResourceListItemInfo(int32_t listID, int32_t item, int64_t* value) override;  // slot 1787
    int32_t BuildResourceListFromSource2(int16_t type, int64_t source, int32_t* count) override;  // slot 1799
    void SetArc(QNObject* arc, const WorldPt& centre, double radius, double startAngle, double sweep) override;  // slot 1882
    void GetPluginStyleID(QNObject* object, int32_t* id) override;                // slot 1909
    int32_t GetPluginStyleState(QNObject* symbolDefinition) override;  // slot 1961
    void InitModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1980
    Korvane::Extension::ModeGroupValueRecord* GetModeGroupInitialValue(Korvane::Extension::ModeGroupValueRecord* out,
                                                                       int16_t group, int64_t value,
                                                                       int64_t zero) override;  // slot 1981
    void RefreshModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1982
    int32_t SetControlDataValue(int32_t dialog, int32_t control, int64_t value) override;  // slot 1983
    // Returns the TXString by value, where every other slot that reads text writes into a TXString
    // reference.
    TXString GetControlDataText(int32_t dialog, int32_t control, int64_t zero) override;  // slot 1984
    void SetControlDataText(int32_t dialog, int32_t control, const TXString& text) override;  // slot 1985

    // The node queries and marks (SimNodeRoles.cpp), counted by role.
    QNObject* GetNodeParent(QNObject* node) override;
    // Three states come back through three bool pointers in one call.
    void GetNodeStates(QNObject* node, bool* locked, bool* visible, bool* selected) override;
    uint32_t GetUserDataTag(QNObject* node) override;
    uint32_t GetUserDataSecondaryCode(QNObject* node) override;
    void GetNodeUUIDText(QNObject* node, TXString& text) override;
    void GetNodeLineStylePenFill(QNObject* node, int32_t* lineStyle, int32_t* pen, int32_t* fill) override;
    bool GetNodeBounds(QNObject* node, WorldRect* box) override;
    int32_t GetNodePlanarReferenceID(QNObject* node) override;
    // ClearNodeMarks takes no node and MarkNode takes one; ShowNodeBox takes the WorldRect type
    // that GetNodeBounds fills through its pointer.
    void ClearNodeMarks() override;
    void MarkNode(QNObject* node) override;
    void ShowNodeBox(const WorldRect& box) override;
    QNObject* GetReferenceNode() override;
    // The image route of the drawing services (SimDrawing.cpp).
    Korvane::IImage* CreateImageFromResourcePath(const char* path) override;
    // Names and textures (SimTextures.cpp).
    bool SetObjectName(QNObject* object, const TXString& name) override;
    QNObject* CreateTextureResource() override;
    QNObject* ImportImageFile(Korvane::IFileIdentifier* file) override;
    QNObject* CreateTextureBitmap(QNObject* image) override;
    QNObject* GetTexturePart(QNObject* texture, int32_t first, int32_t second) override;
    // Document files (SimDocumentFile.cpp).
    bool GetActiveDocumentFile(Korvane::IFileIdentifier** file, int32_t* reserved) override;
    bool OpenDocumentFileAsActive(Korvane::IFileIdentifier* file, int32_t mode) override;
    void EndOpenedDocument() override;

    // The slots above without a number, for their call counts.
    enum class Role : int32_t {
        // One enumerator per method above that is declared without a slot number, in declaration
        // order: 12 node methods, the image route, 5 for names and textures and 3 for document
        // files. kCount, 21, sizes fRoleCalls, so a new method's enumerator goes before it.
        kNodeParent, kNodeStates, kUserDataTag, kUserDataSecondaryCode, kNodeUUIDText, kNodeLineStylePenFill,
        kNodeBounds, kNodePlanarReferenceID, kClearNodeMarks, kMarkNode, kShowNodeBox, kReferenceNode,
        kImageFromResourcePath, kSetObjectName, kCreateTextureResource,
        kImportImageFile, kCreateTextureBitmap, kGetTexturePart, kActiveDocumentFile, kOpenDocumentFile,
        kEndOpenedDocument, kCount
    };
    // The operations after the numbered slots (their calls are counted under kUnnumberedSlot + n,
    // n from 0 in declaration order).
    void AlertCritical(const TXString& text, const TXString& advice) override;
    // AlertInform and AlertQuestion both carry three optional texts last; of the three alerts,
    // only AlertQuestion returns a value, an int16_t, alongside its int16_t default button.
    void AlertInform(const TXString& text, const TXString& advice, bool minor, const TXString& firstOptional,
                     const TXString& secondOptional, const TXString& thirdOptional) override;
    int16_t AlertQuestion(const TXString& text, const TXString& advice, int16_t defaultButton, const TXString& okText,
                          const TXString& cancelText, const TXString& firstCustomText, const TXString& secondCustomText,
                          const TXString& firstOptional, const TXString& secondOptional,
                          const TXString& thirdOptional) override;
    void ClearSelection() override;
    void SetObjectSelected(QNObject* object, bool selected) override;
    // OpenChangeBracket takes an int32_t value and CloseChangeBracket takes nothing, so no bracket
    // is named when closing.
    void OpenChangeBracket(int32_t value) override;
    void CloseChangeBracket() override;
    QNObject* GetClickedObject() override;
    QNObject* DuplicateObject(QNObject* object) override;
    void AddObjectToContainer(QNObject* object, QNObject* container) override;
    void SetToolMessage(const TXString& text) override;
    bool RunNamedCommand(const TXString& name, int32_t flag) override;
    bool AddObjectWidget(int32_t objectID, int32_t widgetID, int32_t kind, const TXString& text) override;

    // Back to a fresh host (between tests); resets the resource store too.
    void Reset();
    // Calls of a slot since Reset, and of every slot.
    uint64_t CallCount(int32_t slot) const { return slot >= 0 && slot <= kMaxSDKSlot ? fCalls[slot] : 0; }
    // role must be below Role::kCount, as it indexes fRoleCalls directly; kCount itself names no
    // method and has no counter.
    uint64_t CallCount(Role role) const { return fRoleCalls[static_cast<size_t>(role)]; }
    // Sums every counter of both arrays; right after Reset it is 0, and a later 0 means no counted
    // call reached the object. The blocks Reset returns to the partition are not counted, as Reset
    // does not go through FreeBlock.
    uint64_t TotalCalls() const;

    // Public; it starts at 0, unlike the 1 SimRefCounted starts with, and Reset puts it back
    // there.
    int32_t refCount = 0;
    // Keyed by the address the partition returned, in address order; public, so the live blocks
    // and their sizes can be read from outside, and emptied by Reset after each block is
    // deallocated.
    std::map<void*, uint64_t> blocks;  // live blocks of slot 678 and their sizes

private:
    // slot must lie in 0 to kMaxSDKSlot; unlike CallCount(int32_t), this overload does not check,
    // and FreeBlock and AllocateBlock pass 672 and 678.
    void Count(int32_t slot) { ++fCalls[slot]; }
    // role must be below Role::kCount, for the same reason.
    void Count(Role role) { ++fRoleCalls[static_cast<size_t>(role)]; }
    // Indexed by the slot number itself, so entries for numbers no slot uses stay 0; {}
    // zero-initialises it and Reset zeroes it again.
    std::array<uint64_t, kMaxSDKSlot + 1> fCalls{};
    // One counter per Role enumerator before kCount, 21 in all.
    std::array<uint64_t, static_cast<size_t>(Role::kCount)> fRoleCalls{};
};

}  // namespace KorvaneSim
