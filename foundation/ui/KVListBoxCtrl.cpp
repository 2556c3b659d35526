#include "foundation/ui/KVListBoxCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

int32_t KVListBoxCtrl::GetSelectedIndex() const {
    int32_t dialog = 0;
    int16_t index = -1;
    if (HostDialogID(dialog)) HX_GetSelectedChoiceIndex(gCurrentHostCallback, dialog, fControlID, &index);
    return index;
}

void KVListBoxCtrl::SelectIndex(int32_t index) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return;
    if (index < 0)
        HX_SetChoiceSelected(gCurrentHostCallback, dialog, fControlID, static_cast<int16_t>(0xFFFF), false);
    else
        HX_SetChoiceSelected(gCurrentHostCallback, dialog, fControlID, static_cast<int16_t>(index), true);
}

}  // namespace KVFC::KVUI
