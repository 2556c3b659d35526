// The precompiled header a plug-in project gives the generated dialog classes: the foundation
// dialog framework with its dispatch map, and the names they use unqualified.
#pragma once

#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogEventMap.h"
#include "sdk/SintTypes.h"

using namespace KVFC::KVUI;

// Counts clicks that reached the sample dialog's button handler.
extern int gSampleButtonClicks;
