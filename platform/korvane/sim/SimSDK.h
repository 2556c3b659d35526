// The simulated host's Korvane::ISDK object: the one main SDK interface of the host. It holds
// no state of its own where a service is also reachable by selector; those slots reach the
// same stores as the selectors do. Resource slots are served by the resource store
// (SimResources); the handle slots serve its handles and, for any other handle, the host's
// handle functions of selectors 376 and 383.
#pragma once

#include <map>

#include "korvane/ISDK.h"

namespace KorvaneSim {

class SimSDK final : public Korvane::ISDK {
public:
    int32_t AddRef() override { return ++refCount; }
    int32_t Release() override { return --refCount; }

    // The dialog slots are served by the dialog engine (SimDialogs), in SimSDKDialogs.cpp.
    // Auxiliary records are served by the record store (SimAuxRecords).
    void RemoveAuxRecord(QNObject* record, QNObject* owner) override;               // slot 252
    QNObject* FindAuxRecord(QNObject* owner, uint32_t tag) override;                // slot 254
    QNObject* NewAuxRecord(QNObject* owner, uint32_t tag, uint64_t size) override;  // slot 259
    int32_t QueryEditItem(int32_t dialog, int32_t item) override;                    // slot 415
    void GetItemText(int32_t dialog, int32_t item, TXString& out) override;          // slot 456
    bool GetListBrowserColumnWidth(int32_t dialog, int32_t item, int16_t column, int16_t* width) override;  // slot 462
    int32_t RunLayoutDialog(int32_t dialog, Korvane::DialogEventCallback callback, void* userData,
                            const TXString& helpContext) override;                   // slot 530
    int32_t QueryItem(int32_t dialog, int32_t item) override;                        // slot 547
    void ReleaseHandle(HXHandle handle) override;                                   // slot 671
    void FreeBlock(void* block) override;                                           // slot 672
    void GetHandleSize(HXHandle handle, uint64_t* size) override;                   // slot 673
    // The mode-bar and tool slots are served by the tool host (SimTools), in SimSDKTools.cpp.
    HXHandle NewTextHandle(int64_t length) override;                                // slot 677
    // From the host partition, so its counters and failure switch cover these blocks too.
    void* AllocateBlock(uint64_t size) override;                                    // slot 678
    // The resource-list slots are served by the list store (SimResourceLists).
    int32_t ResourceListCall(int32_t listID, int64_t argument) override;           // slot 683
    int32_t BuildResourceList(int16_t type, int32_t selector, const TXString& name,
                              int32_t* count) override;                             // slot 684
    int32_t ResourceListItemCall(int32_t listID, int32_t item) override;            // slot 685
    void DisposeResourceList(int32_t listID) override;                              // slot 686
    void GetResourceListItemName(int32_t listID, int32_t item, TXString& name) override;   // slot 687
    void GetResourceListItemName2(int32_t listID, int32_t item, TXString& name) override;  // slot 689
    QNObject* GetResourceListItemHandle(int32_t listID, int32_t item) override;     // slot 690
    int32_t ResourceListItemCall2(int32_t listID, int32_t item) override;           // slot 691
    int32_t GetResourceListCount(int32_t listID) override;                          // slot 693
    void SetToolCursorImage(const TXString& imageName) override;                   // slot 700
    // Served by the document (SimDocument), which draws the curves on its own.
    QNObject* ConvertToPolygon(QNObject* object, bool flag, int16_t resolution) override;  // slot 717
    // Served by the records for the variables of formats and records.
    // The plug-in object slots are served with the plug-in objects (SimPluginObjects).
    bool GetParameterDisplayText(const TXString& formatName, const TXString& fieldName, TXString& out) override;  // slot 756
    void GetObjectVariableBlock(QNObject* object, int16_t variable, HXValueBlock* block) override;  // slot 761
    int16_t GetObjectType(QNObject* object) override;                            // slot 1308
    int32_t CallResourceListItem(int32_t listID, int32_t item, Korvane::ResourceItemCallback callback,
                                 int32_t* data) override;                           // slot 1382
    int32_t BuildResourceListFromSource(int16_t type, int64_t source, int32_t* count) override;  // slot 1561
    void GetResourceListItemInfo(int32_t listID, int32_t item, int64_t* value) override;  // slot 1787
    int32_t BuildResourceListFromSource2(int16_t type, int64_t source, int32_t* count) override;  // slot 1799
    int64_t SendToolValues(int64_t value, int64_t data) override;                     // slot 887
    int64_t QueryToolValues(int64_t value, int64_t data) override;                     // slot 927
    int64_t QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) override;  // slot 936
    // Saved settings: the store of selectors 1009 and 1010.
    void DeleteObjectAndMembers(QNObject* object, bool flag) override;              // slot 941
    void PrepareNewObject(QNObject* object) override;                               // slot 961
    void PrepareAuxRecordRemoval(QNObject* record) override;                        // slot 963
    bool GetSavedSetting(const TXString& category, const TXString& key, TXString& value) override;  // slot 1001
    int32_t SendHostRequest(int32_t code, const void* input, void* output) override;  // slot 1005
    void SetSavedSetting(const TXString& category, const TXString& key, const TXString& value) override;  // slot 1016
    // Records its arguments (SimDrawing) and answers 0.
    int32_t HostDrawOnSurface(Korvane::IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                              int16_t second, void* secondPointer) override;  // slot 1226
    void SetModeBarValues(int64_t value, int64_t data, int64_t extra) override;    // slot 1244
    int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Korvane::Extension::ToolMessage* message,
                           int64_t* state) override;                                // slot 1259
    void SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) override;  // slot 1260
    int32_t AlignControlD(int32_t dialog, int32_t item, int16_t group, int16_t mode) override;  // slot 1263
    void AddModeBarLabel(const TXString& text, int64_t value) override;            // slot 1280
    void SetModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1281
    Korvane::Extension::ModeGroupValueRecord* GetModeGroupValue(Korvane::Extension::ModeGroupValueRecord* out,
                                                                int16_t group, int64_t value,
                                                                int64_t zero) override;  // slot 1282
    int64_t SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                            int64_t zero) override;                                 // slot 1443
    void AddModeBarImageButton(const TXString& imageSpec, int64_t value, int64_t data) override;  // slot 1449
    void SetModeBarFlag(uint8_t flag, int64_t value) override;                    // slot 1450
    void AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs,
                                   int64_t value) override;                         // slot 1451
    // Converts the stored text into the code page of the string's own encoding tag (the ANSI
    // code page for a new string) through AssignWide, so the string keeps the exact UTF-16 text
    // as its wide copy even where the narrow bytes show "?".
    void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) override;  // slot 1657
    HXHandle LoadResourceText(const char* path) override;                           // slot 1658
    int32_t CreateLayoutFromResourcePath(const char* path) override;                 // slot 1659
    void RequestModeBar() override;                                                  // slot 1719
    void SetModeGroupItemValues(int16_t group, int64_t value, int64_t data) override;    // slot 1720
    void InitModeBarValues(int64_t value, int64_t data, int64_t extra) override;    // slot 1772
    void UpdateModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1773
    int32_t SetModeGroupItems(int16_t group, int64_t value, int64_t data, const TXString& text,
                              const TXStringArray& items, void* itemData, int16_t itemValue) override;  // slot 1774
    void GetPluginStyleID(QNObject* object, int32_t* id) override;                // slot 1909
    void InitModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1980
    Korvane::Extension::ModeGroupValueRecord* GetModeGroupInitialValue(Korvane::Extension::ModeGroupValueRecord* out,
                                                                       int16_t group, int64_t value,
                                                                       int64_t zero) override;  // slot 1981
    void RefreshModeGroupValues(int16_t group, int64_t value, int64_t data) override;    // slot 1982

    // Back to a fresh host (between tests); resets the resource store too.
    void Reset();

    int32_t refCount = 0;
    std::map<void*, uint64_t> blocks;  // live blocks of slot 678 and their sizes
};

}  // namespace KorvaneSim
