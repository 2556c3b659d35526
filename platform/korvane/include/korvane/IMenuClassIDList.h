// IMenuClassIDList: the host's list of developer menu commands, filled by the module on
// registration with one class id per call.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane {

inline constexpr KVIID IID_MenuClassIDList = "{C3ACCA61-4DAB-49E6-A08C-C44AA70DF048}"_kviid;

class IMenuClassIDList : public IKVUnknown {
public:
    virtual int32_t AddClassID(const KVIID& classID) = 0;  // slot 3
};

}  // namespace Korvane
