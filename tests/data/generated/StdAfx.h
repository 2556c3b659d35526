// The precompiled header a plug-in project gives the generated dialog classes: the foundation
// dialog framework with its dispatch map and control wrappers, and the names they use
// unqualified (Tools::CRGBColor through KVFC, the wrappers and SMarkerPopupValue through KVUI).
#pragma once

#include "foundation/tools/CRGBColor.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogControls.h"
#include "foundation/ui/KVDialogEventMap.h"
#include "sdk/SintTypes.h"

using namespace KVFC;
using namespace KVFC::KVUI;

// Counts clicks that reached the sample dialog's button handler.
extern int gSampleButtonClicks;
