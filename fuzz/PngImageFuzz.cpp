// PNG decoding in the simulated host: any bytes made into an image (IImage) and loaded into the
// host's decoder (IImageData) either decode in both or in neither; an image that decodes has a
// size of at least one pixel and an icon, and every image hands back exactly the bytes it was
// made of. Nothing the host made outlives the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzHost.h"
#include "SimDrawing.h"
#include "korvane/IImage.h"
#include "korvane/IImageData.h"
#include "sdk/KCOM.h"
#include "win/WindowStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool connected = [] {
        ResetFuzzHost();
        return true;
    }();
    (void)connected;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Korvane::IImage* image = KorvaneSim::CreateImageFromBytes(bytes);
    const bool holds = image->HoldsImage();
    int16_t width = -1, height = -1;
    image->GetSize(&width, &height);
    if (holds != (width > 0 && height > 0) || (!holds && (width != 0 || height != 0))) std::abort();

    uint64_t firstSize = 0, secondSize = 0;
    if (!image->GetEncodedData(nullptr, &firstSize, nullptr, &secondSize) || firstSize != size || secondSize != 0)
        std::abort();
    std::string encoded(size, '\0');
    if (!image->GetEncodedData(encoded.data(), &firstSize, nullptr, &secondSize) || encoded != bytes) std::abort();

    Win::HICON icon = nullptr;
    if ((image->GetNativeIcon(&icon) == 0) != holds || (holds && !icon)) std::abort();

    {
        KCOMPtr<Korvane::IImageData> decoder(Korvane::IID_ImageData);
        if (!decoder) std::abort();
        const Korvane::ImageDataBlocks blocks{data, size, nullptr, 0, 0};
        decoder->Load(blocks);
        if (decoder->IsValid() != holds) std::abort();
    }
    image->Release();
    const KorvaneSim::SimDrawingStore& drawing = KorvaneSim::GetDrawing();
    if (drawing.liveImages != 0 || drawing.liveImageData != 0) std::abort();
    return 0;
}
