// IObjUpdateSupport: the host's update-support extension, an object the host hands document
// notifications to. Its operations follow those of IKVUnknown in slot order; only the
// operations the module implements so far are declared.
#pragma once

#include "korvane/IKVUnknown.h"

namespace Korvane::Extension {

class IObjUpdateSupport : public IKVUnknown {};

}  // namespace Korvane::Extension
