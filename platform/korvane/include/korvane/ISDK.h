// Korvane::ISDK, the host's main SDK interface. The module calls it by virtual slot; only the
// slots the module calls are declared, in slot order, each with its slot number beside it.
// Host handles here are those of the host memory wrappers: a pointer to the host's pointer to
// the bytes, whose size the host keeps.
#pragma once

#include <cstdint>

#include "korvane/DocumentRecords.h"
#include "korvane/HostHandle.h"
#include "korvane/HostRecords.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;
class TXStringArray;
struct WorldPt3;
struct QNObject;
struct HXValueBlock;

namespace Korvane::Extension {
struct ToolMessage;
struct ModeGroupValueRecord;
}  // namespace Korvane::Extension

namespace Korvane {

class IDrawContext;

inline constexpr KVIID IID_SDK = "{9C3E6ED0-8290-410F-9984-0C44B71702ED}"_kviid;

// Codes of SendHostRequest.
inline constexpr int32_t kRequestAnnounceFolder = 3602;  // input: the folder or module name text
inline constexpr int32_t kRequestDialogText = 521;       // input: the 32-bit dialog id; output: a C text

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
    // Auxiliary data records of an object: the record's handle addresses a master pointer to its
    // block, whose first 76 bytes are the host's.
    virtual void RemoveAuxRecord(QNObject* record, QNObject* owner) = 0;        // slot 252
    virtual QNObject* FindAuxRecord(QNObject* owner, uint32_t tag) = 0;         // slot 254
    // The first entry of an object's (or, given the document handle, the document's) auxiliary
    // list; null when it has none.
    virtual QNObject* GetFirstAuxObject(QNObject* object) = 0;                  // slot 255
    // Appended at the end of the owner's auxiliary list; null when the host has no room.
    virtual QNObject* NewAuxRecord(QNObject* owner, uint32_t tag, uint64_t size) = 0;  // slot 259
    virtual int32_t QueryEditItem(int32_t dialog, int32_t item) = 0;           // slot 415
    virtual void GetItemText(int32_t dialog, int32_t item, TXString& out) = 0;  // slot 456
    // The width of a list browser column; false when the host cannot tell.
    virtual bool GetListBrowserColumnWidth(int32_t dialog, int32_t item, int16_t column, int16_t* width) = 0;  // slot 462
    // Runs the dialog modally, calling `callback` for every event; answers the closing item.
    virtual int32_t RunLayoutDialog(int32_t dialog, DialogEventCallback callback, void* userData,
                                    const TXString& helpContext) = 0;           // slot 530
    virtual int32_t QueryItem(int32_t dialog, int32_t item) = 0;               // slot 547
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
    virtual QNObject* GetObjectFromInternalIndex(int32_t internalIndex) = 0;   // slot 705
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
    // The saved text under (category, key); false when none is stored.
    virtual bool GetSavedSetting(const TXString& category, const TXString& key, TXString& value) = 0;  // slot 1001
    virtual int32_t SendHostRequest(int32_t code, const void* input, void* output) = 0;  // slot 1005
    virtual void SetSavedSetting(const TXString& category, const TXString& key, const TXString& value) = 0;  // slot 1016
    virtual int64_t ObjectCall1195(QNObject* object, int32_t value, void* caller) = 0;  // slot 1195
    virtual ObjectRecord1196* ObjectCall1196(ObjectRecord1196* out, QNObject* object, int32_t value,
                                             int32_t second) = 0;               // slot 1196
    virtual int64_t ObjectCall1198(QNObject* object, int16_t value, int16_t second, int64_t third) = 0;  // slot 1198
    virtual int64_t ObjectCall1220(QNObject* object, int32_t value, void* caller) = 0;  // slot 1220
    // A host drawing service on a surface; the values are the host's.
    virtual int32_t HostDrawOnSurface(IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                                      int16_t second, void* secondPointer) = 0;  // slot 1226
    // Mode-bar and tool calls; groups are 1-based here, the tool providers shift them.
    virtual void SetModeBarValues(int64_t value, int64_t data, int64_t extra) = 0;  // slot 1244
    // Runs the host's default tool of a kind (0 point, 1 line, 2 box, 3 2D path, 4 3D path) on a
    // message; the host keeps its state in `state` and writes the created object into a
    // ToolCompleteMessage.
    virtual int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Extension::ToolMessage* message,
                                   int64_t* state) = 0;                         // slot 1259
    virtual void SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) = 0;  // slot 1260
    virtual int32_t AlignControlD(int32_t dialog, int32_t item, int16_t group, int16_t mode) = 0;  // slot 1263
    virtual void AddModeBarLabel(const TXString& text, int64_t value) = 0;     // slot 1280
    virtual void SetModeGroupValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1281
    virtual Extension::ModeGroupValueRecord* GetModeGroupValue(Extension::ModeGroupValueRecord* out, int16_t group,
                                                               int64_t value, int64_t zero) = 0;  // slot 1282
    // The host type of an object (3 rectangle, 5 polygon, 21 polyline, ...); 0 for none.
    virtual int16_t GetObjectType(QNObject* object) = 0;                        // slot 1308
    // The host calls the callback with the item and the callback data.
    virtual int32_t CallResourceListItem(int32_t listID, int32_t item, ResourceItemCallback callback,
                                         int32_t* data) = 0;                    // slot 1382
    virtual int64_t ClassCall1408(int64_t first, int64_t second, int64_t third) = 0;  // slot 1408
    virtual int64_t ClassCall1410(int32_t classIndex, int64_t first, int64_t second) = 0;  // slot 1410
    virtual QNObject* LayerQuery1420(QNObject* layer, int64_t first, int64_t second) = 0;  // slot 1420
    virtual int64_t SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                                    int64_t zero) = 0;                          // slot 1443
    virtual void AddModeBarImageButton(const TXString& imageSpec, int64_t value, int64_t data) = 0;  // slot 1449
    virtual void SetModeBarFlag(uint8_t flag, int64_t value) = 0;             // slot 1450
    virtual void AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs,
                                           int64_t value) = 0;                  // slot 1451
    virtual int32_t GetClassPenPattern(int32_t classIndex, int64_t first, int64_t second, int64_t zero) = 0;  // slot 1524
    virtual void SetClassPenPattern(int32_t classIndex, int32_t pattern) = 0;  // slot 1525
    virtual int32_t GetDefaultPenPattern() = 0;                                 // slot 1526
    virtual void SetDefaultPenPattern(int32_t pattern) = 0;                     // slot 1527
    virtual int32_t GetPenPattern(QNObject* object) = 0;                        // slot 1528
    virtual void SetPenPattern(QNObject* object, int32_t pattern) = 0;          // slot 1529
    virtual int32_t BuildResourceListFromSource(int16_t type, int64_t source, int32_t* count) = 0;  // slot 1561
    virtual void TransformNurbs(QNObject* object, const TransformMatrix& matrix) = 0;  // slot 1613
    // Fills `out` with the text stored under `key` in the strings resource at `path`; leaves it
    // untouched when there is none. The mode is the host's.
    virtual void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) = 0;  // slot 1657
    // A handle holding the bytes of the resource at `path`, or null.
    virtual HXHandle LoadResourceText(const char* path) = 0;                    // slot 1658
    // A new layout built from the layout resource or layout script at `path`; 0 when it fails.
    virtual int32_t CreateLayoutFromResourcePath(const char* path) = 0;        // slot 1659
    virtual void SetClassDefinitionText(QNObject* classDefinition, const TXString& text) = 0;  // slot 1718
    virtual void RequestModeBar() = 0;                                          // slot 1719
    virtual void SetModeGroupItemValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1720
    virtual void InitModeBarValues(int64_t value, int64_t data, int64_t extra) = 0;  // slot 1772
    virtual void UpdateModeGroupValues(int16_t group, int64_t value, int64_t data) = 0;  // slot 1773
    virtual int32_t SetModeGroupItems(int16_t group, int64_t value, int64_t data, const TXString& text,
                                      const TXStringArray& items, void* itemData, int16_t itemValue) = 0;  // slot 1774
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
};

}  // namespace Korvane
