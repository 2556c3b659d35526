// The four extension kinds the module inspector walks, in the order of its lists and of the
// panes of its tab control, and the walk itself: every class registered under a kind, asked for
// anew after each class, whose object the component model gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"
#include "sdk/TXString.h"

namespace ShowModules {

enum EExtensionKind : int32_t { kMenuKind = 0, kParametricKind = 1, kToolKind = 2, kFunctionLibraryKind = 3 };
constexpr int32_t kKindCount = 4;

// The kind id of a kind index; null outside 0 to 3.
const KVIID* ExtensionKindID(int32_t kind);

// Calls `visit` with each class id of the kind and its object (one reference, released after the
// call); a class without an object is skipped. `visit` answers false to stop.
void ForEachExtension(int32_t kind, const std::function<bool(const KVIID&, IKVUnknown*)>& visit);

// The braced or bare upper-case text form of a class id.
TXString ClassIDText(const KVIID& id, bool braces);

// The name of a tool's bar display value ("XYClLaZo"); null outside 0 to 26.
const char* BarDisplayName(int32_t barDisplay);

// The file path of the module that registered the class, asked from the host twice (the length,
// then the text); empty when the host knows none.
TXString GetClassModulePath(const KVIID& id);
// The same as UTF-8 bytes; false when the host's answer could not be had whole.
bool GetClassModulePathUTF8(const KVIID& id, std::string& path);

}  // namespace ShowModules
