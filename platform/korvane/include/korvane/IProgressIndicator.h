// IProgressIndicator: the host's light progress report: started with a title and a range,
// stepped by counts, ended. Every operation answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_ProgressIndicator = "{46A01702-34B4-41B5-B434-AC92D807731E}"_kviid;

class IProgressIndicator : public IKVUnknown {
public:
    virtual int32_t Start(const TXString& title, uint16_t range) = 0;   // slot 3
    virtual int32_t Step(uint16_t count) = 0;                            // slot 4
    virtual int32_t End() = 0;                                           // slot 5
};

}  // namespace Korvane
