// The module's side of the host callback: the callback of the host call in progress. The record
// and its dispatcher are declared with the host's declarations.
#pragma once

#include "korvane/HostCallback.h"

// The connection globals: the callback of the host call in progress (null at load).
extern HostCallbackPtr gCurrentHostCallback;
void SetCurrentHostCallback(HostCallbackPtr callback);
