// How the builder runs its dialogs: the name a dialog runs under is its help context and also the
// tag under which it keeps its saved position and size.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"

namespace RavidiDorodur::UI {

// Runs the dialog modally under the tag; 1 OK, 2 Cancel, 0 when its layout cannot be made.
int32_t RunBuilderDialog(KVFC::KVUI::KVDialog& dialog, const char* tag);

// The text of index `index` of the module's string list `list`.
TXString BuilderString(short list, short index);

}  // namespace RavidiDorodur::UI
