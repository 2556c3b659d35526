// Korvane::ISDK, the host's main SDK interface. The module calls it by virtual slot; only the
// slots the module calls are declared, in slot order, each with its slot number beside it.
#pragma once

#include "sdk/IKVUnknown.h"
#include "sdk/KVIID.h"

namespace Korvane {

inline constexpr KVIID IID_SDK = "{9C3E6ED0-8290-410F-9984-0C44B71702ED}"_kviid;

class ISDK : public IKVUnknown {
public:
};

}  // namespace Korvane
