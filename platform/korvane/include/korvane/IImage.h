// IImage: a picture the host made from an image resource. It answers its size and validity,
// hands out its encoded bytes in two blocks, and gives a platform icon handle of itself.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"
#include "win/WinTypes.h"

namespace Korvane {

inline constexpr KVIID IID_Image = "{7E8C933D-CC09-4202-B14F-EFFB04FA4423}"_kviid;

class IImage : public IKVUnknown {
public:
    virtual bool HoldsImage() = 0;                                                              // slot 3
    virtual void GetSize(int16_t* width, int16_t* height) = 0;                                  // slot 4
    // With null blocks: writes the sizes the blocks need. Else fills each block up to the size
    // passed in and writes the sizes used. True on success.
    virtual bool GetEncodedData(void* first, uint64_t* firstSize, void* second, uint64_t* secondSize) = 0;  // slot 7
    // 0 with an icon handle.
    virtual int32_t GetNativeIcon(Win::HICON* icon) = 0;                                         // slot 8
};

}  // namespace Korvane
