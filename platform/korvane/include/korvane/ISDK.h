// Korvane::ISDK, the host's main SDK interface. The module calls it by virtual slot; only the
// slots the module calls are declared, in slot order, each with its slot number beside it.
// Host handles here are those of the host memory wrappers: a pointer to the host's pointer to
// the bytes, whose size the host keeps.
#pragma once

#include <cstdint>

#include "korvane/ControlRecords.h"
#include "korvane/DocumentRecords.h"
#include "korvane/HostHandle.h"
#include "korvane/HostRecords.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"
#include "korvane/TextureMapping.h"

class TXString;
class TXStringArray;
class TXGenericArray;
struct WorldPt3;
struct QNObject;
struct HXValueBlock;

namespace Korvane::Extension {
struct ToolMessage;
struct ModeGroupValueRecord;
}  // namespace Korvane::Extension

namespace Korvane {

class IDrawContext;
class IFileIdentifier;
class IImage;
class IMeshData;

inline constexpr KVIID IID_SDK = "{9C3E6ED0-8290-410F-9984-0C44B71702ED}"_kviid;

// Codes of SendHostRequest.
inline constexpr int32_t kRequestAnnounceFolder = 3602;  // input: the folder or module name text
inline constexpr int32_t kRequestDialogText = 521;       // input: the 32-bit dialog id; output: a C text
inline constexpr int32_t kRequestHelpIDList = 522;       // input: the C text of a written help-id list's path
inline constexpr int32_t kRequestTexturesChanging = 5572;  // no input, no output
inline constexpr int32_t kRequestTextureMade = 3009;     // input: the texture's handle; output: a 32-bit integer
inline constexpr int32_t kRequestResourceCatalog = 5621; // input: ResCatalogBuilderLabels; output: a 32-bit result
// Input and output one TXString: a help id that reads as a negative number becomes the host's text.
inline constexpr int32_t kRequestMenuHelpText = 4136;
inline constexpr int32_t kRequestToolHelpText = 4137;

// The event callback of a layout dialog's run: (dialog id, in/out item, event data, user data).
// The item is in/out: 0 keeps the dialog open, 1 and 2 close it.
using DialogEventCallback = void (*)(int32_t dialog, int32_t* item, void* data, void* userData);

// The item callback of slot 1382: (item, callback data) -> answer.
using ResourceItemCallback = int32_t (*)(void* item, int32_t* data);

class ISDK : public IKVUnknown {
public:
    // ---- document: objects, attributes, classes, text and geometry ----------------------------
    // Attribute slots come in pairs: a form on an object and a form on the document defaults
    // that new objects copy.
    virtual bool IsDefaultFlag183() = 0;                                        // slot 25
    virtual void GetDefaultAttribute184(uint8_t* flagA, uint8_t* flagB, int16_t* value, int64_t passed) = 0;  // slot 26
    virtual void GetDefaultAttribute185(uint8_t* flagA, uint8_t* flagB, int16_t* value, double* length) = 0;  // slot 27
    virtual void GetDefaultColors(ObjectColorRecord* colors) = 0;              // slot 30
    virtual bool IsDefaultFillByClass() = 0;                                    // slot 32
    virtual int32_t GetDefaultFillPattern() = 0;                                // slot 33
    virtual bool IsDefaultFlag195() = 0;                                        // slot 34
    virtual int16_t GetDefaultValue196() = 0;                                   // slot 36
    virtual bool IsDefaultFlag199() = 0;                                        // slot 37
    virtual bool IsDefaultPenByClass() = 0;                                     // slot 38
    virtual int16_t GetDefaultPenPatternIndex() = 0;                            // slot 39
    virtual bool IsDefaultFlag207() = 0;                                        // slot 40
    // The object's internal index; 0 for none.
    virtual int32_t GetInternalIndex(QNObject* object) = 0;                     // slot 56
    virtual void SetDefaultFlag209(bool flag) = 0;                              // slot 61
    virtual void SetDefaultAttribute210(int16_t value, int16_t second, uint8_t flag, int64_t passed) = 0;  // slot 62
    virtual void SetDefaultAttribute211(uint8_t flagA, uint8_t flagB, int16_t value, double length) = 0;  // slot 63
    // The four colour indexes of an ObjectColorRecord as one value.
    virtual void SetDefaultColors(uint64_t colors) = 0;                         // slot 66
    virtual void SetDefaultFillByClass() = 0;                                   // slot 68
    virtual void SetDefaultFillPattern(int32_t pattern) = 0;                    // slot 69
    virtual void SetDefaultFlag220(bool flag) = 0;                              // slot 70
    virtual void SetDefaultValue221(int16_t value) = 0;                         // slot 72
    virtual void SetDefaultFlag224(bool flag) = 0;                              // slot 73
    virtual void SetDefaultPenByClass() = 0;                                    // slot 74
    virtual void SetDefaultPenPatternIndex(int16_t pattern) = 0;               // slot 75
    virtual void SetDefaultFlag231() = 0;                                       // slot 76
    // Sets a program variable from a value of the variable's own type.
    virtual void SetProgramVariable(int16_t variable, const void* value) = 0;  // slot 92
    virtual void AddPolygon3DPoint(QNObject* polygon, const WorldPt3& point, bool flag) = 0;  // slot 95
    virtual int16_t CountPolygon3DVertices(QNObject* polygon) = 0;              // slot 102
    virtual void GetPolygon3DVertex(QNObject* polygon, int16_t index, WorldPt3* point) = 0;  // slot 107
    // The text block's placement point.
    virtual void GetTextOrigin(QNObject* text, WorldPt* origin, int64_t value, int64_t zero) = 0;  // slot 118
    virtual int64_t QueryTextBlock(QNObject* text, int64_t value, void* caller) = 0;  // slot 121
    // The box of a rectangle, oval or rounded rectangle.
    virtual void GetBox(QNObject* object, WorldRect* box) = 0;                  // slot 122
    virtual void SetPolygon3DVertex(QNObject* polygon, int16_t index, const WorldPt3& point, bool flag) = 0;  // slot 157
    virtual void SetObjectMatrix(QNObject* object, const TransformMatrix& matrix) = 0;  // slot 163
    virtual void SetTextOrigin(QNObject* text, const WorldPt& origin, int64_t value) = 0;  // slot 168
    virtual void SetBox(QNObject* object, const WorldRect& box) = 0;            // slot 169
    virtual bool IsFlag183(QNObject* object) = 0;                               // slot 183
    virtual void GetAttribute184(QNObject* object, uint8_t* flagA, uint8_t* flagB, int16_t* value,
                                 int64_t passed) = 0;                           // slot 184
    virtual void GetAttribute185(QNObject* object, uint8_t* flagA, uint8_t* flagB, int16_t* value,
                                 double* length) = 0;                           // slot 185
    virtual void GetColors(QNObject* object, ObjectColorRecord* colors) = 0;    // slot 186
    virtual uint8_t GetDefaultValue203() = 0;                                   // slot 187
    virtual bool IsFillByClass(QNObject* object) = 0;                           // slot 189
    virtual void GetPoint190(QNObject* object, WorldPt* point, int64_t passed, int64_t zero) = 0;  // slot 190
    virtual void GetPoint191(QNObject* object, WorldPt* point, int64_t passed, int64_t zero) = 0;  // slot 191
    virtual void GetPoint192(QNObject* object, WorldPt* point, int64_t passed, int64_t zero) = 0;  // slot 192
    virtual int32_t GetFillPattern(QNObject* object) = 0;                      // slot 193
    virtual void GetPoints194(QNObject* object, WorldPt* first, WorldPt* second, WorldPt* third) = 0;  // slot 194
    virtual bool IsFlag195(QNObject* object) = 0;                               // slot 195
    virtual int16_t GetValue196(QNObject* object) = 0;                          // slot 196
    virtual bool IsFlag199(QNObject* object) = 0;                               // slot 199
    virtual void GetAttribute200(QNObject* object, int16_t* value, int64_t passed, void* pointer, uint8_t* flagA,
                                 uint8_t* flagB) = 0;                           // slot 200
    virtual uint8_t GetValue203(QNObject* object) = 0;                          // slot 203
    virtual bool IsFlag204(QNObject* object) = 0;                               // slot 204
    virtual bool IsPenByClass(QNObject* object) = 0;                            // slot 205
    virtual int16_t GetPenPatternIndex(QNObject* object) = 0;                  // slot 206
    virtual bool IsFlag207(QNObject* object) = 0;                               // slot 207
    virtual void SetFlag209(QNObject* object, bool flag) = 0;                   // slot 209
    virtual void SetAttribute210(QNObject* object, int16_t value, int16_t second, uint8_t flag, int64_t passed) = 0;  // slot 210
    virtual void SetAttribute211(QNObject* object, uint8_t flagA, uint8_t flagB, int16_t value, double length) = 0;  // slot 211
    // An object's four colour indexes, or, for a face reference of a mesh, its texture value.
    virtual void SetColorsOrTexture(void* target, uint64_t value) = 0;         // slot 212
    virtual void SetDefaultValue203(uint8_t value) = 0;                         // slot 213
    virtual void SetFillByClass(QNObject* object) = 0;                          // slot 215
    virtual void SetPoint190(QNObject* object, const WorldPt& point, int64_t passed) = 0;  // slot 216
    virtual void SetPoint191(QNObject* object, const WorldPt& point, int64_t passed) = 0;  // slot 217
    virtual void SetPoint192(QNObject* object, const WorldPt& point, int64_t passed) = 0;  // slot 218
    virtual void SetFillPattern(QNObject* object, int32_t pattern) = 0;         // slot 219
    virtual void SetFlag195(QNObject* object, bool flag) = 0;                   // slot 220
    virtual void SetValue196(QNObject* object, int16_t value) = 0;              // slot 221
    virtual void SetFlag199(QNObject* object, bool flag) = 0;                   // slot 224
    virtual void SetValue203(QNObject* object, uint8_t value) = 0;              // slot 227
    virtual void SetFlag204(QNObject* object, bool flag) = 0;                   // slot 228
    virtual void SetPenByClass(QNObject* object) = 0;                           // slot 229
    virtual void SetPenPatternIndex(QNObject* object, int16_t pattern) = 0;    // slot 230
    virtual void SetFlag207(QNObject* object) = 0;                              // slot 231
    virtual QNObject* GetSymbolDefinition(QNObject* symbol) = 0;                // slot 233
    // The document object of that name (compared without case); null when none.
    virtual QNObject* GetObjectByName(const TXString& name) = 0;                // slot 235
    virtual int32_t GetObjectClass(QNObject* object) = 0;                       // slot 236
    // The object's name, empty when it has none.
    virtual void GetObjectName(QNObject* object, TXString& name) = 0;           // slot 237
    // The host type again (94 for a class definition).
    virtual int16_t GetDefinitionType(QNObject* object) = 0;                    // slot 238
    // A plug-in style request: the style's definition and an argument; the answer is the host's.
    virtual int64_t PluginStyleRequest(QNObject* style, int64_t argument) = 0;  // slot 248
    // Auxiliary data records of an object: the record's handle addresses a master pointer to its
    // block, whose first 76 bytes are the host's.
    virtual void RemoveAuxRecord(QNObject* record, QNObject* owner) = 0;        // slot 252
    virtual QNObject* FindAuxRecord(QNObject* owner, uint32_t tag) = 0;         // slot 254
    // The first object of an object's or the document's auxiliary list; null when it has none.
    virtual QNObject* GetFirstAuxObject(QNObject* object) = 0;                  // slot 255
    // Appended at the end of the owner's auxiliary list; null when the host has no room.
    virtual QNObject* NewAuxRecord(QNObject* owner, uint32_t tag, uint64_t size) = 0;  // slot 259
    virtual void CreateClassPullDownMenu(int32_t dialog, int32_t control, int32_t width) = 0;  // slot 371
    virtual void CreateEnhancedPullDownMenu(int32_t dialog, int32_t control, int32_t width, bool flag) = 0;  // slot 380
    virtual void CreateImageControl(int32_t dialog, int32_t control, int32_t first, int32_t second, int64_t zero) = 0;  // slot 383
    virtual void CreatePullDownMenu(int32_t dialog, int32_t control, int16_t width) = 0;  // slot 393
    virtual void CreateImageButton(int32_t dialog, int32_t control, int64_t argument) = 0;  // slot 395
    virtual void CreateTreeControl(int32_t dialog, int32_t control, int32_t width, int32_t height) = 0;  // slot 410
    virtual int32_t QueryEditItem(int32_t dialog, int32_t item) = 0;           // slot 415
    virtual void SetItemEnabled(int32_t dialog, int32_t item, bool on) = 0;  // slot 419
    virtual void SetTreeControlItemFlagB(int32_t dialog, int32_t control, int32_t item, bool on) = 0;  // slot 431
    virtual void FindClassPopupItem(int32_t dialog, int32_t control, const TXString& text, int16_t* index) = 0;  // slot 439
    virtual void GetClassPopupItemText(int32_t dialog, int32_t control, int16_t choice, TXString& text) = 0;  // slot 440
    virtual void GetControlData(int32_t dialog, int32_t control, SControlDataBase* record) = 0;  // slot 446
    virtual void GetPushButtonState(int32_t dialog, int32_t control, uint8_t* pressed) = 0;  // slot 452
    virtual int32_t ApplyImagePopupIndexB(int32_t dialog, int32_t control, int16_t index) = 0;  // slot 453
    virtual int32_t ApplyImagePopupValue(int32_t dialog, int32_t control, int32_t value) = 0;  // slot 454
    virtual int16_t GetImagePopupSelection(int32_t dialog, int32_t control) = 0;  // slot 455
    virtual void GetItemText(int32_t dialog, int32_t item, TXString& out) = 0;  // slot 456
    // The width of a list browser column; false when the host cannot tell.
    virtual bool GetListBrowserColumnWidth(int32_t dialog, int32_t item, int16_t column, int16_t* width) = 0;  // slot 462
    // A cell's text and image index.
    virtual void GetListBrowserCellText(int32_t dialog, int32_t item, int16_t row, int16_t column, TXString& text, int32_t* image) = 0;  // slot 477
    virtual int32_t GetImagePopupCount(int32_t dialog, int32_t control) = 0;  // slot 488
    virtual void GetClassPopupChoice(int32_t dialog, int32_t control, int16_t* choice) = 0;  // slot 495
    virtual void GetThreeStateCheckBoxState(int32_t dialog, int32_t control, int32_t* state) = 0;  // slot 497
    virtual void GetTreeControlItemData(int32_t dialog, int32_t control, int32_t item, int64_t* data) = 0;  // slot 498
    virtual bool GetTreeControlSelectedItem(int32_t dialog, int32_t control, int32_t* item) = 0;  // slot 499
    virtual int16_t FindImagePopupItem(int32_t dialog, int32_t control, int32_t value) = 0;  // slot 501
    virtual int32_t InsertImagePopupResource(int32_t dialog, int32_t control, int32_t listID, int32_t index) = 0;  // slot 502
    virtual int32_t InsertImagePopupItem(int32_t dialog, int32_t control, int32_t value) = 0;  // slot 503
    virtual int32_t InsertTreeControlItem(int32_t dialog, int32_t control, const TXString& text, int32_t parent, int32_t after, int32_t zero) = 0;  // slot 507
    // Whether the item exists and is shown (enabled or not).
    virtual bool IsItemActive(int32_t dialog, int32_t item) = 0;                // slot 508
    virtual int32_t SendImagePopupRequestB(int32_t dialog, int32_t control) = 0;  // slot 519
    virtual bool TestImagePopupFlag(int32_t dialog, int32_t control) = 0;  // slot 521
    virtual bool RemovePullDownMenuItemRange(int32_t dialog, int32_t control, int32_t first, int32_t last) = 0;  // slot 524
    virtual bool ApplyImagePopupIndexA(int32_t dialog, int32_t control, int16_t index) = 0;  // slot 526
    virtual void TreeControlItemCommandA(int32_t dialog, int32_t control, int32_t item) = 0;  // slot 529
    // Runs the dialog modally, calling `callback` for every event; answers the closing item.
    virtual int32_t RunLayoutDialog(int32_t dialog, DialogEventCallback callback, void* userData,
                                    const TXString& helpContext) = 0;           // slot 530
    virtual void SelectClassPopupItem(int32_t dialog, int32_t control, int16_t index, bool select) = 0;  // slot 531
    virtual void TreeControlItemCommandB(int32_t dialog, int32_t control, int32_t item) = 0;  // slot 533
    // True shows a value control as mixed (the values differ), false clears that look.
    virtual void SetItemMixedState(int32_t dialog, int32_t item, bool mixed) = 0;  // slot 539
    virtual int32_t SetControlData(int32_t dialog, int32_t control, const SControlDataBase& record) = 0;  // slot 541
    virtual int32_t QueryItem(int32_t dialog, int32_t item) = 0;               // slot 547
    virtual void SetItemHelpText(int32_t dialog, int32_t item, const TXString& text) = 0;  // slot 551
    virtual void SetPushButtonState(int32_t dialog, int32_t control, bool pressed) = 0;  // slot 552
    virtual bool ApplyImagePopupIndexC(int32_t dialog, int32_t control, int16_t index) = 0;  // slot 555
    virtual void SetListBrowserItemTextRef(int32_t dialog, int32_t item, int64_t value, const TXString& text, int16_t row, int16_t column) = 0;  // slot 557
    // Sorts the rows by the column's text.
    virtual int32_t SetListBrowserColumnOrder(int32_t dialog, int32_t item, int16_t column, bool ascending) = 0;  // slot 586
    virtual void SetThreeStateCheckBoxState(int32_t dialog, int32_t control, int32_t state) = 0;  // slot 594
    virtual void SetTreeControlItemData(int32_t dialog, int32_t control, int32_t item, int64_t data) = 0;  // slot 595
    virtual void SetTreeControlItemText(int32_t dialog, int32_t control, int32_t item, const TXString& text) = 0;  // slot 596
    virtual bool SetPullDownMenuFlag(int32_t dialog, int32_t control, bool flag) = 0;  // slot 597
    // The class index the host falls back to.
    virtual int32_t GetFallbackClass() = 0;                                     // slot 630
    virtual void SetAttribute200(QNObject* object, int16_t value, int16_t second, int64_t first, int64_t third,
                                 int64_t fourth) = 0;                           // slot 656
    virtual bool ClassExists(int32_t classIndex) = 0;                           // slot 664
    virtual void ReleaseHandle(HXHandle handle) = 0;                            // slot 671
    // Gives back a block of slot 678; null is ignored.
    virtual void FreeBlock(void* block) = 0;                                    // slot 672
    virtual void GetHandleSize(HXHandle handle, uint64_t* size) = 0;            // slot 673
    // A text handle whose block holds `length` bytes and a terminator, or null.
    virtual HXHandle NewTextHandle(int64_t length) = 0;                         // slot 677
    // A new host block of `size` bytes, or null when the host has no memory.
    virtual void* AllocateBlock(uint64_t size) = 0;                             // slot 678
    // Resource lists: a list id names a host list of the resources of one type; items are 1-based.
    virtual int32_t ResourceListCall(int32_t listID, int64_t argument) = 0;     // slot 683
    virtual int32_t BuildResourceList(int16_t type, int32_t selector, const TXString& name,
                                      int32_t* count) = 0;                      // slot 684
    virtual int32_t ResourceListItemCall(int32_t listID, int32_t item) = 0;     // slot 685
    virtual void DisposeResourceList(int32_t listID) = 0;                       // slot 686
    virtual void GetResourceListItemName(int32_t listID, int32_t item, TXString& name) = 0;   // slot 687
    virtual void GetResourceListItemName2(int32_t listID, int32_t item, TXString& name) = 0;  // slot 689
    virtual QNObject* GetResourceListItemHandle(int32_t listID, int32_t item) = 0;  // slot 690
    virtual int32_t ResourceListItemCall2(int32_t listID, int32_t item) = 0;    // slot 691
    virtual int32_t GetResourceListCount(int32_t listID) = 0;                   // slot 693
    // The running tool's cursor image, handed over after each tool message.
    virtual void SetToolCursorImage(const TXString& imageName) = 0;            // slot 700
    virtual void GetClassName(int32_t classIndex, TXString& name) = 0;          // slot 703
    virtual QNObject* GetObjectFromInternalIndex(int32_t internalIndex) = 0;   // slot 705
    // The name of a texture that slot 873 gave.
    virtual void GetTextureName(QNObject* texture, TXString& name) = 0;         // slot 706
    // The number the host keeps for a name (the same number for the same name).
    virtual void LookupNameNumber(const TXString& name, int32_t* number) = 0;  // slot 708
    // A new polygon object of corner vertices drawing the curved object's outline; the flag and
    // the resolution (segments per curve) are the host's. Null when the host makes none.
    virtual QNObject* ConvertToPolygon(QNObject* object, bool flag, int16_t resolution) = 0;  // slot 717
    // A display text for a parameter of a plug-in object's format; false when the host has none.
    virtual bool GetParameterDisplayText(const TXString& formatName, const TXString& fieldName,
                                         TXString& out) = 0;                    // slot 756
    // Reads an object variable into a typed value block, as selector 361 does; an unset variable
    // leaves the block as the caller preset it.
    virtual void GetObjectVariableBlock(QNObject* object, int16_t variable, HXValueBlock* block) = 0;  // slot 761
    virtual void MoveObject2D(QNObject* object, double dx, double dy) = 0;      // slot 781
    // The host may replace the object; it writes the replacement through the pointer.
    virtual void RotateObject(QNObject** object, const WorldPt& centre, double degrees) = 0;  // slot 787
    virtual bool MirrorObject3D(QNObject* object, const WorldPt3& first, const WorldPt3& second) = 0;  // slot 788
    virtual void ScaleObject(QNObject* object, const WorldPt& centre, double xFactor, double yFactor) = 0;  // slot 789
    virtual bool SetObjectVariable(QNObject* object, int16_t variable, const HXValueBlock& value) = 0;  // slot 810
    virtual bool InsertTextChars(QNObject* text, int32_t position, const char* chars, int32_t count) = 0;  // slot 829
    virtual QNObject* CreateTextBlock(const TXString& text, const WorldPt& origin, bool flag, double value) = 0;  // slot 830
    virtual void DeleteTextChars(QNObject* text, int32_t start, int32_t count) = 0;  // slot 831
    virtual void GetTextRotation(QNObject* text, double* rotation, int16_t* value) = 0;  // slot 840
    virtual void SetTextRotation(QNObject* text, double rotation, int16_t value) = 0;  // slot 850
    // The texture of one part of an object; null when the part has none.
    virtual QNObject* GetPartTexture(QNObject* object, int16_t part, int64_t zero) = 0;  // slot 873
    virtual int64_t ObjectCall885(QNObject* object, int32_t value, int16_t second) = 0;  // slot 885
    // The tool and mode-bar slots below whose host meaning is open carry a value and its data
    // (and an extra value) that the module passes through unchanged; their names say what they carry.
    virtual int64_t SendToolValues(int64_t value, int64_t data) = 0;              // slot 887
    virtual int64_t QueryToolValues(int64_t value, int64_t data) = 0;              // slot 927
    virtual int64_t QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) = 0;  // slot 936
    // Removes and deletes the object with its members and auxiliary list.
    virtual void DeleteObjectAndMembers(QNObject* object, bool flag) = 0;       // slot 941
    virtual QNObject* GetFirstMember(QNObject* container, int64_t first, int64_t second, int64_t zero) = 0;  // slot 943
    virtual QNObject* GetDocumentHandle() = 0;                                  // slot 945
    virtual QNObject* GetLastMember(QNObject* container, int64_t first, int64_t second, int64_t zero) = 0;  // slot 950
    // The next object of the same list; null after the last.
    virtual QNObject* GetNextInList(QNObject* object) = 0;                      // slot 951
    // Told once of a new object before it is used.
    virtual void PrepareNewObject(QNObject* object) = 0;                        // slot 961
    // Told of an auxiliary record just before it is removed.
    virtual void PrepareAuxRecordRemoval(QNObject* record) = 0;                 // slot 963
    // Told before the module changes a wall's breaks or heights.
    virtual void PrepareWallChange(QNObject* wall) = 0;                         // slot 964
    // The saved text under (category, key); false when none is stored.
    virtual bool GetSavedSetting(const TXString& category, const TXString& key, TXString& value) = 0;  // slot 1001
    virtual int32_t SendHostRequest(int32_t code, const void* input, void* output) = 0;  // slot 1005
    virtual void SetSavedSetting(const TXString& category, const TXString& key, const TXString& value) = 0;  // slot 1016
    // Replaces the wall's break of that index (from 0) by one of the kind with a copy of its data.
    virtual void ReplaceWallBreak(QNObject* wall, int16_t index, double offset, int16_t kind, void* data) = 0;  // slot 1054
    virtual int64_t ObjectCall1195(QNObject* object, int32_t value, void* caller) = 0;  // slot 1195
    virtual ObjectRecord1196* ObjectCall1196(ObjectRecord1196* out, QNObject* object, int32_t value,
                                             int32_t second) = 0;               // slot 1196
    // Fills `out` with the texture mapping of the object's part and answers it.
    virtual TextureMapping* GetTextureMapping(TextureMapping* out, QNObject* object, int32_t part) = 0;  // slot 1197
    virtual int64_t ObjectCall1198(QNObject* object, int16_t value, int16_t second, int64_t third) = 0;  // slot 1198
    virtual int64_t ObjectCall1220(QNObject* object, int32_t value, void* caller) = 0;  // slot 1220
    virtual int32_t SetStaticTextStyle(int32_t dialog, int32_t control, int32_t style) = 0;  // slot 1221
    virtual int32_t SetStaticTextColor(int32_t dialog, int32_t control, uint8_t red, uint8_t green, uint8_t blue) = 0;  // slot 1222
    virtual int32_t SetStaticTextFlag(int32_t dialog, int32_t control, bool on) = 0;  // slot 1223
    virtual int32_t SetSliderFlag(int32_t dialog, int32_t control, bool on) = 0;  // slot 1224
    // A host drawing service on a surface; the values are the host's.
    virtual int32_t HostDrawOnSurface(IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                                      int16_t second, void* secondPointer) = 0;  // slot 1226
    virtual int32_t SetPullDownMenuIndexFlag(int32_t dialog, int32_t control, int16_t value, bool flag) = 0;  // slot 1231
    // Mode-bar and tool calls; groups are 1-based here, the tool providers shift them.
    virtual void SetModeBarValues(int64_t value, int64_t data, int64_t extra) = 0;  // slot 1244
    virtual void GetListBrowserItemValueB(int32_t dialog, int32_t item, int16_t row, int16_t column, int16_t* value) = 0;  // slot 1250
    virtual int32_t SetListBrowserItemValueB(int32_t dialog, int32_t item, int16_t row, int16_t column, int16_t value) = 0;  // slot 1251
    // Runs the host's default tool of a kind (0 point, 1 line, 2 box, 3 2D path, 4 3D path) on a
    // message; the host keeps its state in `state` and writes the created object into a
    // ToolCompleteMessage.
    virtual int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Extension::ToolMessage* message,
                                   int64_t* state) = 0;                         // slot 1259
    virtual void SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) = 0;  // slot 1260
    virtual int32_t AlignControlD(int32_t dialog, int32_t item, int16_t group, int16_t mode) = 0;  // slot 1263
    virtual bool GetListBrowserItemValueA(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t* value) = 0;  // slot 1278
    virtual int32_t SetListBrowserItemValueA(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t value) = 0;  // slot 1279
    virtual void AddModeBarLabel(const TXString& text, int64_t value) = 0;     // slot 1280
    virtual void SetModeGroupValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1281
    virtual Extension::ModeGroupValueRecord* GetModeGroupValue(Extension::ModeGroupValueRecord* out, int16_t group,
                                                               int64_t value, int64_t zero) = 0;  // slot 1282
    virtual void GetTreeControlItemText(int32_t dialog, int32_t control, int32_t item, TXString& text) = 0;  // slot 1287
    virtual bool TestTreeControlValue(int32_t dialog, int32_t control, int64_t value) = 0;  // slot 1288
    // The host type of an object (3 rectangle, 5 polygon, 21 polyline, ...); 0 for none.
    virtual int16_t GetObjectType(QNObject* object) = 0;                        // slot 1308
    virtual int32_t SendListBrowserRequest(int32_t dialog, int32_t item) = 0;  // slot 1314
    // The host calls the callback with the item and the callback data.
    virtual int32_t CallResourceListItem(int32_t listID, int32_t item, ResourceItemCallback callback,
                                         int32_t* data) = 0;                    // slot 1382
    // Two values of a wall's elevation; the second is the base height its outline is measured from.
    virtual void GetWallElevationBase(QNObject* wall, double* first, double* baseHeight) = 0;  // slot 1385
    virtual int32_t SendAttributePopupRequest(int32_t dialog, int32_t control) = 0;  // slot 1388
    virtual bool TestAttributePopupFlag(int32_t dialog, int32_t control) = 0;  // slot 1389
    virtual int32_t SetAttributePopupFlag(int32_t dialog, int32_t control, bool on) = 0;  // slot 1390
    virtual int64_t ClassCall1408(int64_t first, int64_t second, int64_t third) = 0;  // slot 1408
    virtual int64_t ClassCall1410(int32_t classIndex, int64_t first, int64_t second) = 0;  // slot 1410
    virtual QNObject* LayerQuery1420(QNObject* layer, int64_t first, int64_t second) = 0;  // slot 1420
    virtual int64_t SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                                    int64_t zero) = 0;                          // slot 1443
    virtual void CreateImageControl2(int32_t dialog, int32_t control, int32_t first, int32_t second, int64_t image) = 0;  // slot 1444
    virtual int32_t SetControlImage(int32_t dialog, int32_t control, int64_t image) = 0;  // slot 1445
    virtual void SetButtonImage(int32_t dialog, int32_t control, const TXString& path) = 0;  // slot 1447
    virtual void AddModeBarImageButton(const TXString& imageSpec, int64_t value, int64_t data) = 0;  // slot 1449
    virtual void SetModeBarFlag(uint8_t flag, int64_t value) = 0;             // slot 1450
    virtual void AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs,
                                           int64_t value) = 0;                  // slot 1451
    // The new image's index in the list browser, -1 when a path names no resource.
    virtual int16_t AddListBrowserImage(int32_t dialog, int32_t item, const TXString& path, const TXString& secondPath) = 0;  // slot 1452
    virtual void AddPullDownMenuItem(int32_t dialog, int32_t control, int64_t first, int64_t second) = 0;  // slot 1455
    virtual void AddClassPopupItem(int32_t dialog, int32_t control, const TXString& name, const TXString& second) = 0;  // slot 1456
    // The radius the host draws an arc vertex (index from 1) with when its stored radius is 0.
    virtual double GetArcVertexMaxRadius(QNObject* polygon, int16_t index) = 0;  // slot 1473
    // Hierarchical rows: the rows fold by the paths of the column of display type 3.
    virtual void SetListBrowserRowMode(int32_t dialog, int32_t item, bool on) = 0;  // slot 1491
    virtual int32_t SendListBrowserColumnRequest(int32_t dialog, int32_t item, int16_t column) = 0;  // slot 1492
    virtual bool GetListBrowserRowMode(int32_t dialog, int32_t item) = 0;  // slot 1498
    // Closes a row; the count is the number of rows hidden.
    virtual void ApplyListBrowserRowCommandA(int32_t dialog, int32_t item, int16_t row, bool flag, int16_t* count) = 0;  // slot 1499
    // Opens a row.
    virtual void ApplyListBrowserRowCommandB(int32_t dialog, int32_t item, int16_t row, bool flag) = 0;  // slot 1500
    // Whether the row is open.
    virtual bool TestListBrowserRowA(int32_t dialog, int32_t item, int16_t row) = 0;  // slot 1501
    // Whether the row has children.
    virtual bool TestListBrowserRowB(int32_t dialog, int32_t item, int16_t row) = 0;  // slot 1502
    virtual void CountListBrowserRowItems(int32_t dialog, int32_t item, int16_t row, int16_t* count) = 0;  // slot 1503
    // The last part of the row's path.
    virtual void GetListBrowserRowLabel(int32_t dialog, int32_t item, int16_t row, TXString& label) = 0;  // slot 1504
    virtual int32_t SendListBrowserRowModeRequest(int32_t dialog, int32_t item) = 0;  // slot 1508
    virtual int32_t QueryListBrowserRowMode(int32_t dialog, int32_t item) = 0;  // slot 1509
    virtual void CreateThumbnailPopup(int32_t dialog, int32_t control, int16_t value) = 0;  // slot 1523
    virtual int32_t GetClassPenPattern(int32_t classIndex, int64_t first, int64_t second, int64_t zero) = 0;  // slot 1524
    virtual void SetClassPenPattern(int32_t classIndex, int32_t pattern) = 0;  // slot 1525
    virtual int32_t GetDefaultPenPattern() = 0;                                 // slot 1526
    virtual void SetDefaultPenPattern(int32_t pattern) = 0;                     // slot 1527
    virtual int32_t GetPenPattern(QNObject* object) = 0;                        // slot 1528
    virtual void SetPenPattern(QNObject* object, int32_t pattern) = 0;          // slot 1529
    virtual bool GetListBrowserItemResource(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t* first, int32_t* second) = 0;  // slot 1535
    virtual int32_t SetListBrowserItemResource(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t first, int32_t second) = 0;  // slot 1536
    virtual int32_t SetControlImageObject(int32_t dialog, int32_t control, IKVUnknown* image) = 0;  // slot 1559
    virtual int32_t BuildResourceListFromSource(int16_t type, int64_t source, int32_t* count) = 0;  // slot 1561
    virtual bool SetTreeControlFlag(int32_t dialog, int32_t control, bool on) = 0;  // slot 1583
    virtual void LinkTreeControl(int32_t dialog, int32_t control, int32_t other) = 0;  // slot 1584
    virtual bool GetTreeControlItemParent(int32_t dialog, int32_t control, int32_t item, int32_t* parent) = 0;  // slot 1585
    virtual void TransferTreeControlItem(int32_t dialog, int32_t control, int32_t sourceControl, int32_t sourceItem, int32_t targetItem, int32_t targetParent) = 0;  // slot 1586
    virtual void SetTreeControlItemValueA(int32_t dialog, int32_t control, int32_t item, int64_t value) = 0;  // slot 1587
    virtual void SetTreeControlItemValueB(int32_t dialog, int32_t control, int32_t item, int64_t value) = 0;  // slot 1588
    virtual int32_t SendTreeControlRequest(int32_t dialog, int32_t control) = 0;  // slot 1599
    virtual void TransformNurbs(QNObject* object, const TransformMatrix& matrix) = 0;  // slot 1613
    // Fills `out` with the text stored under `key` in the strings resource at `path`; leaves it
    // untouched when there is none. The mode is the host's.
    virtual void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) = 0;  // slot 1657
    // A handle holding the bytes of the resource at `path`, or null.
    virtual HXHandle LoadResourceText(const char* path) = 0;                    // slot 1658
    // A new layout built from the layout resource or layout script at `path`; 0 when it fails.
    virtual int32_t CreateLayoutFromResourcePath(const char* path) = 0;        // slot 1659
    // A new mesh in the current group; its mesh-data object comes with a reference for the caller.
    virtual QNObject* CreateMesh(IMeshData** meshData) = 0;                     // slot 1673
    // The mesh-data object of a mesh, with a reference for the caller; false for other objects.
    virtual bool GetMeshData(QNObject* mesh, IMeshData** meshData) = 0;         // slot 1675
    // A new face of the mesh through the host vertex indexes in the array; null when not made.
    virtual void* AddMeshFace(QNObject* mesh, const TXGenericArray* vertexIndexes) = 0;  // slot 1676
    virtual void SetTreeControlItemFlagA(int32_t dialog, int32_t control, int32_t item, bool on) = 0;  // slot 1687
    virtual int32_t GetTreeControlChildCount(int32_t dialog, int32_t control, int32_t item) = 0;  // slot 1688
    virtual int32_t GetTreeControlChild(int32_t dialog, int32_t control, int32_t item, int32_t index) = 0;  // slot 1689
    virtual void SetTreeControlItemFlagC(int32_t dialog, int32_t control, int32_t item, bool on) = 0;  // slot 1690
    virtual void SetClassDefinitionText(QNObject* classDefinition, const TXString& text) = 0;  // slot 1718
    virtual void RequestModeBar() = 0;                                          // slot 1719
    virtual void SetModeGroupItemValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1720
    virtual int32_t SendClassPopupRequest(int32_t dialog, int32_t control) = 0;  // slot 1721
    // The path column of hierarchical rows, negative when none.
    virtual int16_t GetListBrowserLabelColumn(int32_t dialog, int32_t item) = 0;  // slot 1723
    virtual void InitModeBarValues(int64_t value, int64_t data, int64_t extra) = 0;  // slot 1772
    virtual void UpdateModeGroupValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1773
    virtual int32_t SetModeGroupItems(int16_t group, int64_t value, int64_t data, const TXString& text,
                                      const TXStringArray& items, void* itemData, int16_t itemValue) = 0;  // slot 1774
    virtual int32_t SendImagePopupRequestA(int32_t dialog, int32_t control) = 0;  // slot 1775
    virtual int32_t ApplyImagePopupValues(int32_t dialog, int32_t control, int64_t first, int64_t second, int64_t third) = 0;  // slot 1776
    virtual bool GetTreeControlItemState(int32_t dialog, int32_t control, int32_t item, int32_t* state) = 0;  // slot 1779
    virtual void SetTreeControlItemState(int32_t dialog, int32_t control, int32_t item, int32_t state) = 0;  // slot 1780
    virtual void GetResourceListItemInfo(int32_t listID, int32_t item, int64_t* value) = 0;  // slot 1787
    virtual int32_t BuildResourceListFromSource2(int16_t type, int64_t source, int32_t* count) = 0;  // slot 1799
    virtual void SetArc(QNObject* arc, const WorldPt& centre, double radius, double startAngle, double sweep) = 0;  // slot 1882
    // The style a plug-in object follows; the id stays as preset when it follows none.
    virtual void GetPluginStyleID(QNObject* object, int32_t* id) = 0;         // slot 1909
    // Greater than 0 for a plug-in style.
    virtual int32_t GetPluginStyleState(QNObject* symbolDefinition) = 0;        // slot 1961
    virtual void InitModeGroupValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1980
    virtual Extension::ModeGroupValueRecord* GetModeGroupInitialValue(Extension::ModeGroupValueRecord* out,
                                                                      int16_t group, int64_t value, int64_t zero) = 0;  // slot 1981
    virtual void RefreshModeGroupValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1982
    virtual int32_t SetControlDataValue(int32_t dialog, int32_t control, int64_t value) = 0;  // slot 1983
    virtual TXString GetControlDataText(int32_t dialog, int32_t control, int64_t zero) = 0;  // slot 1984
    virtual void SetControlDataText(int32_t dialog, int32_t control, const TXString& text) = 0;  // slot 1985

    // ---- document nodes: the host's own queries of its node tree and its node marks ------------
    // Each reads the store its selector or slot counterpart reads. A handle the host does not hold
    // answers nothing: the outputs stay as the caller preset them.
    // The node whose member or auxiliary list holds the node (selector 112's answer); null at the top.
    virtual QNObject* GetNodeParent(QNObject* node) = 0;
    // Locked, visible and selected (selected as selectors 5 and 7 read and write it).
    virtual void GetNodeStates(QNObject* node, bool* locked, bool* visible, bool* selected) = 0;
    // A user data node's four-character tag, and the second code of a tagged node; 0 for others.
    virtual uint32_t GetUserDataTag(QNObject* node) = 0;
    virtual uint32_t GetUserDataSecondaryCode(QNObject* node) = 0;
    // The node's UUID in braces, empty when it has none.
    virtual void GetNodeUUIDText(QNObject* node, TXString& text) = 0;
    virtual void GetNodeLineStylePenFill(QNObject* node, int32_t* lineStyle, int32_t* pen, int32_t* fill) = 0;
    // The node's bounding box {top, left, bottom, right} (selector 0's answer); false when it has none.
    virtual bool GetNodeBounds(QNObject* node, WorldRect* box) = 0;
    virtual int32_t GetNodePlanarReferenceID(QNObject* node) = 0;
    // Marking in the drawing: clears every mark, marks one node, shows a box (a box whose top lies
    // below its bottom shows none).
    virtual void ClearNodeMarks() = 0;
    virtual void MarkNode(QNObject* node) = 0;
    virtual void ShowNodeBox(const WorldRect& box) = 0;
    // The node the host names as its reference node; null when it names none.
    virtual QNObject* GetReferenceNode() = 0;
    // An image of the PNG at a resource path (the module's or the host's), with one reference for
    // the caller; null when there is no such resource.
    virtual IImage* CreateImageFromResourcePath(const char* path) = 0;

    // ---- operations the host gives no slot number: after the numbered ones, in this order ------
    // The host's alerts: a critical one, an information one with three optional texts, and a
    // question whose answer is the host's own button code.
    virtual void AlertCritical(const TXString& text, const TXString& advice) = 0;
    virtual void AlertInform(const TXString& text, const TXString& advice, bool minor, const TXString& firstOptional,
                             const TXString& secondOptional, const TXString& thirdOptional) = 0;
    virtual int16_t AlertQuestion(const TXString& text, const TXString& advice, int16_t defaultButton,
                                  const TXString& okText, const TXString& cancelText, const TXString& firstCustomText,
                                  const TXString& secondCustomText, const TXString& firstOptional,
                                  const TXString& secondOptional, const TXString& thirdOptional) = 0;
    virtual void ClearSelection() = 0;
    virtual void SetObjectSelected(QNObject* object, bool selected) = 0;
    // Every change a tool makes to the document runs between these two.
    virtual void OpenChangeBracket(int32_t value) = 0;
    virtual void CloseChangeBracket() = 0;
    // The object the active tool's click hit; null when it hit nothing.
    virtual QNObject* GetClickedObject() = 0;
    virtual QNObject* DuplicateObject(QNObject* object) = 0;
    virtual void AddObjectToContainer(QNObject* object, QNObject* container) = 0;
    virtual void SetToolMessage(const TXString& text) = 0;
    virtual bool RunNamedCommand(const TXString& name, int32_t flag) = 0;
    // A widget of the kind (12: a push button) with its id and text in the object properties of
    // the plug-in object being set up (its event's object id).
    virtual bool AddObjectWidget(int32_t objectID, int32_t widgetID, int32_t kind, const TXString& text) = 0;
    // The object's name in the document's name index, as selector 109 sets it; false when refused.
    virtual bool SetObjectName(QNObject* object, const TXString& name) = 0;
    // Textures: a new texture resource of the document; an image file imported as an image object
    // (null when the host cannot import it); a texture bitmap made from an image object; the
    // texture's part named by two numbers, made on the first ask. Each answers null when the host
    // makes nothing.
    virtual QNObject* CreateTextureResource() = 0;
    virtual QNObject* ImportImageFile(IFileIdentifier* file) = 0;
    virtual QNObject* CreateTextureBitmap(QNObject* image) = 0;
    virtual QNObject* GetTexturePart(QNObject* texture, int32_t first, int32_t second) = 0;
    // Document files. The active document's file: true with a new identifier (one reference, the
    // caller's), false and null while the document was never saved; `reserved` is the host's own
    // and answers 0. A document file opened as the active document (`mode` 0), the user's kept
    // aside: false when the host could not open it. The end of the opened document, the user's
    // active again; with nothing opened it does nothing.
    virtual bool GetActiveDocumentFile(IFileIdentifier** file, int32_t* reserved) = 0;
    virtual bool OpenDocumentFileAsActive(IFileIdentifier* file, int32_t mode) = 0;
    virtual void EndOpenedDocument() = 0;
};

}  // namespace Korvane
