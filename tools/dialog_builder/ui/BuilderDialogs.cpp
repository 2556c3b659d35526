/*
 * Helpers shared by the builder's dialogs: running a dialog under one tag, keeping a single list
 * selection, and loading a builder string.
 */
#include "tools/dialog_builder/ui/BuilderDialogs.h"

#include "sdk/TXResStr.h"

namespace RavidiDorodur::UI {

// The same tag names the saved settings and the layout run, so they always match.
int32_t RunBuilderDialog(KVFC::KVUI::KVDialog& dialog, const char* tag) {
    const TXString name(tag);
    dialog.SetSavedSettingsTag(name);
    return dialog.RunLayoutDialog(name);
}

void SelectOnly(KVFC::KVUI::KVListBoxCtrl* list, int32_t index) {
    list->DeselectAll();
    list->SelectIndex(index);
}

TXString BuilderString(short list, short index) {
    TXString text;
    LoadResourceStringInto(text, list, index, 2);
    return text;
}

}  // namespace RavidiDorodur::UI
