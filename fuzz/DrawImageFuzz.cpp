// Drawing an image whose host answers hostile block sizes and bytes: the context draws the image
// or nothing, never reads or writes outside the blocks it allocated, and nothing escapes the
// paint. Input: four little-endian 64-bit values (the sizes the image asks for, first and second
// block, then the sizes it claims to have written), then the bytes it hands out.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "SimHost.h"
#include "foundation/ui/KVCustomCtrlDC.h"
#include "korvane/IImage.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"

namespace {

uint64_t ReadU64(const uint8_t* data) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | data[i];
    return value;
}

class FuzzImage final : public Korvane::IImage {
public:
    FuzzImage(const uint64_t sizes[4], std::string bytes) : fBytes(std::move(bytes)) { std::copy(sizes, sizes + 4, fSizes); }
    int32_t AddRef() override { return 1; }
    int32_t Release() override { return 1; }
    bool HoldsImage() override { return true; }
    void GetSize(int16_t* width, int16_t* height) override { *width = *height = 16; }
    bool GetEncodedData(void* first, uint64_t* firstSize, void* second, uint64_t* secondSize) override {
        if (!first) {
            *firstSize = fSizes[0];
            *secondSize = fSizes[1];
            return true;
        }
        // Writes only within the room it was given, whatever it claims afterwards.
        std::memcpy(first, fBytes.data(), std::min<uint64_t>(fBytes.size(), *firstSize));
        if (second && *secondSize) std::memset(second, 0xAB, *secondSize);
        *firstSize = fSizes[2];
        *secondSize = fSizes[3];
        return true;
    }
    int32_t GetNativeIcon(Win::HICON*) override { return 1; }

private:
    uint64_t fSizes[4];
    std::string fBytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 32) return 0;
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    InitializeHostSDK(host.Callback());
    SetCurrentHostCallback(host.Callback());
    uint64_t sizes[4];
    for (int i = 0; i < 4; ++i) sizes[i] = ReadU64(data + 8 * i);
    FuzzImage image(sizes, std::string(reinterpret_cast<const char*>(data) + 32, size - 32));
    {
        KVFC::KVUI::KVCustomCtrlDC dc(int16_t{32}, int16_t{32});
        dc.DrawImage(ShortPoint{2, 3}, &image);
    }
    SetCurrentHostCallback(nullptr);
    return 0;
}
