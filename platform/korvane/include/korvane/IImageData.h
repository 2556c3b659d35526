// IImageData: encoded picture bytes the host decodes for drawing (IDrawContext slot 20), loaded
// from the two blocks an image hands out.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane {

inline constexpr KVIID IID_ImageData = "{F1620FEA-3AA4-4E0F-A7FF-715958BE72BD}"_kviid;

// What slot 4 loads; kind is 2.
struct ImageDataBlocks {
    const void* first;
    uint64_t firstSize;
    const void* second;
    uint64_t secondSize;
    int32_t kind;
};
static_assert(sizeof(ImageDataBlocks) == 40);

class IImageData : public IKVUnknown {
public:
    virtual bool IsValid() = 0;                                                                 // slot 3
    virtual void Load(const ImageDataBlocks& blocks) = 0;                                       // slot 4
};

}  // namespace Korvane
