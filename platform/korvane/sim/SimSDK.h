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

    void ReleaseHandle(HXHandle handle) override;                                   // slot 671
    void FreeBlock(void* block) override;                                           // slot 672
    void GetHandleSize(HXHandle handle, uint64_t* size) override;                   // slot 673
    // The mode-bar and tool slots are served by the tool host (SimTools), in SimSDKTools.cpp.
    HXHandle NewTextHandle(int64_t length) override;                                // slot 677
    // From the host partition, so its counters and failure switch cover these blocks too.
    void* AllocateBlock(uint64_t size) override;                                    // slot 678
    void SetToolCursorImage(const TXString& imageName) override;                   // slot 700
    // Served by the document (SimDocument), which draws the curves on its own.
    QNObject* ConvertToPolygon(QNObject* object, bool flag, int16_t resolution) override;  // slot 717
    int16_t GetObjectType(QNObject* object) override;                            // slot 1308
    int64_t ToolCallA(int64_t first, int64_t second) override;                     // slot 887
    int64_t ToolCallB(int64_t first, int64_t second) override;                     // slot 927
    int64_t QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) override;  // slot 936
    int32_t SendHostRequest(int32_t code, const void* input, void* output) override;  // slot 1005
    // Records its arguments (SimDrawing) and answers 0.
    int32_t HostDrawOnSurface(Korvane::IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                              int16_t second, void* secondPointer) override;  // slot 1226
    void ModeBarCall1244(int64_t first, int64_t second, int64_t third) override;    // slot 1244
    int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Korvane::Extension::ToolMessage* message,
                           int64_t* state) override;                                // slot 1259
    void SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t first, int64_t second) override;  // slot 1260
    void ModeBarInit1280(const TXString& text, int64_t value) override;            // slot 1280
    void ModeBarCall1281(int16_t group, int64_t first, int64_t second) override;    // slot 1281
    Korvane::Extension::ModeGroupValueRecord* GetModeGroupValue1282(Korvane::Extension::ModeGroupValueRecord* out,
                                                                    int16_t group, int64_t value,
                                                                    int64_t zero) override;  // slot 1282
    int64_t SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                            int64_t zero) override;                                 // slot 1443
    void AddModeBarImageButton(const TXString& imageSpec, int64_t first, int64_t second) override;  // slot 1449
    void ModeBarInit1450(uint8_t flag, int64_t value) override;                    // slot 1450
    void AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs,
                                   int64_t value) override;                         // slot 1451
    // Converts the stored text into the code page of the string's own encoding tag (the ANSI
    // code page for a new string) through AssignWide, so the string keeps the exact UTF-16 text
    // as its wide copy even where the narrow bytes show "?".
    void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) override;  // slot 1657
    HXHandle LoadResourceText(const char* path) override;                           // slot 1658
    void RequestModeBar() override;                                                  // slot 1719
    void ModeBarCall1720(int16_t group, int64_t first, int64_t second) override;    // slot 1720
    void ModeBarInit1772(int64_t first, int64_t second, int64_t third) override;    // slot 1772
    void ModeBarCall1773(int16_t group, int64_t first, int64_t second) override;    // slot 1773
    int32_t ModeBarCall1774(int16_t group, int64_t first, int64_t second, const TXString& text,
                            const TXStringArray& items, void* data, int16_t value) override;  // slot 1774
    void ModeBarInit1980(int16_t group, int64_t first, int64_t second) override;    // slot 1980
    Korvane::Extension::ModeGroupValueRecord* GetModeGroupValue1981(Korvane::Extension::ModeGroupValueRecord* out,
                                                                    int16_t group, int64_t value,
                                                                    int64_t zero) override;  // slot 1981
    void ModeBarCall1982(int16_t group, int64_t first, int64_t second) override;    // slot 1982

    // Back to a fresh host (between tests); resets the resource store too.
    void Reset();

    int32_t refCount = 0;
    std::map<void*, uint64_t> blocks;  // live blocks of slot 678 and their sizes
};

}  // namespace KorvaneSim
