#include "sdk/InternalToolsGate.h"

// Off until the marker-file and network probe are in place.
bool IsInternalToolsEnabled() { return false; }
