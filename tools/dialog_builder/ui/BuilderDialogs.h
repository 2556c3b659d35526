// How the builder runs its dialogs: the name a dialog runs under is its help context and also the
// tag under which it keeps its saved position and size.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVListBoxCtrl.h"

namespace RavidiDorodur::UI {

// Runs the dialog modally under the tag; 1 OK, 2 Cancel, 0 when its layout cannot be made.
int32_t RunBuilderDialog(KVFC::KVUI::KVDialog& dialog, const char* tag);

// Makes the entry the list's one selected entry (the host's list boxes keep several).
void SelectOnly(KVFC::KVUI::KVListBoxCtrl* list, int32_t index);

// The text of index `index` of the module's string list `list`.
TXString BuilderString(short list, short index);

}  // namespace RavidiDorodur::UI
