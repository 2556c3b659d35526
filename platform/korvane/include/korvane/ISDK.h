// Korvane::ISDK, the host's main SDK interface. The module calls it by virtual slot; only the
// slots the module calls are declared, in slot order, each with its slot number beside it.
// Host handles here are those of the host memory wrappers: a pointer to the host's pointer to
// the bytes, whose size the host keeps.
#pragma once

#include <cstdint>

#include "korvane/HostHandle.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;
class TXStringArray;
struct WorldPt3;
struct QNObject;

namespace Korvane::Extension {
struct ToolMessage;
struct ModeGroupValueRecord;
}  // namespace Korvane::Extension

namespace Korvane {

class IDrawContext;

inline constexpr KVIID IID_SDK = "{9C3E6ED0-8290-410F-9984-0C44B71702ED}"_kviid;

// Codes of SendHostRequest.
inline constexpr int32_t kRequestAnnounceFolder = 3602;  // input: the folder or module name text

class ISDK : public IKVUnknown {
public:
    virtual void ReleaseHandle(HXHandle handle) = 0;                            // slot 671
    // Gives back a block of slot 678; null is ignored.
    virtual void FreeBlock(void* block) = 0;                                    // slot 672
    virtual void GetHandleSize(HXHandle handle, uint64_t* size) = 0;            // slot 673
    // A text handle whose block holds `length` bytes and a terminator, or null.
    virtual HXHandle NewTextHandle(int64_t length) = 0;                         // slot 677
    // A new host block of `size` bytes, or null when the host has no memory.
    virtual void* AllocateBlock(uint64_t size) = 0;                             // slot 678
    // The running tool's cursor image, handed over after each tool message.
    virtual void SetToolCursorImage(const TXString& imageName) = 0;            // slot 700
    // A new polygon object of corner vertices drawing the curved object's outline; the flag and
    // the resolution (segments per curve) are the host's. Null when the host makes none.
    virtual QNObject* ConvertToPolygon(QNObject* object, bool flag, int16_t resolution) = 0;  // slot 717
    virtual int64_t ToolCallA(int64_t first, int64_t second) = 0;              // slot 887
    virtual int64_t ToolCallB(int64_t first, int64_t second) = 0;              // slot 927
    virtual int64_t QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) = 0;  // slot 936
    virtual int32_t SendHostRequest(int32_t code, const void* input, void* output) = 0;  // slot 1005
    // A host drawing service on a surface; the values are the host's.
    virtual int32_t HostDrawOnSurface(IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                                      int16_t second, void* secondPointer) = 0;  // slot 1226
    // Mode-bar and tool calls; groups are 1-based here, the tool providers shift them.
    virtual void ModeBarCall1244(int64_t first, int64_t second, int64_t third) = 0;  // slot 1244
    // Runs the host's default tool of a kind (0 point, 1 line, 2 box, 3 2D path, 4 3D path) on a
    // message; the host keeps its state in `state` and writes the created object into a
    // ToolCompleteMessage.
    virtual int32_t RunDefaultTool(int32_t kind, uint8_t firstUse, Extension::ToolMessage* message,
                                   int64_t* state) = 0;                         // slot 1259
    virtual void SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t first, int64_t second) = 0;  // slot 1260
    virtual void ModeBarInit1280(const TXString& text, int64_t value) = 0;     // slot 1280
    virtual void ModeBarCall1281(int16_t group, int64_t first, int64_t second) = 0;  // slot 1281
    virtual Extension::ModeGroupValueRecord* GetModeGroupValue1282(Extension::ModeGroupValueRecord* out, int16_t group,
                                                                   int64_t value, int64_t zero) = 0;  // slot 1282
    // The host type of an object (3 rectangle, 5 polygon, 21 polyline, ...); 0 for none.
    virtual int16_t GetObjectType(QNObject* object) = 0;                        // slot 1308
    virtual int64_t SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                                    int64_t zero) = 0;                          // slot 1443
    virtual void AddModeBarImageButton(const TXString& imageSpec, int64_t first, int64_t second) = 0;  // slot 1449
    virtual void ModeBarInit1450(uint8_t flag, int64_t value) = 0;             // slot 1450
    virtual void AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs,
                                           int64_t value) = 0;                  // slot 1451
    // Fills `out` with the text stored under `key` in the strings resource at `path`; leaves it
    // untouched when there is none. The mode is the host's.
    virtual void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) = 0;  // slot 1657
    // A handle holding the bytes of the resource at `path`, or null.
    virtual HXHandle LoadResourceText(const char* path) = 0;                    // slot 1658
    virtual void RequestModeBar() = 0;                                          // slot 1719
    virtual void ModeBarCall1720(int16_t group, int64_t first, int64_t second) = 0;  // slot 1720
    virtual void ModeBarInit1772(int64_t first, int64_t second, int64_t third) = 0;  // slot 1772
    virtual void ModeBarCall1773(int16_t group, int64_t first, int64_t second) = 0;  // slot 1773
    virtual int32_t ModeBarCall1774(int16_t group, int64_t first, int64_t second, const TXString& text,
                                    const TXStringArray& items, void* data, int16_t value) = 0;  // slot 1774
    virtual void ModeBarInit1980(int16_t group, int64_t first, int64_t second) = 0;  // slot 1980
    virtual Extension::ModeGroupValueRecord* GetModeGroupValue1981(Extension::ModeGroupValueRecord* out, int16_t group,
                                                                   int64_t value, int64_t zero) = 0;  // slot 1981
    virtual void ModeBarCall1982(int16_t group, int64_t first, int64_t second) = 0;  // slot 1982
};

}  // namespace Korvane
