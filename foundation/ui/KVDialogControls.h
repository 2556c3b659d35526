// Every control wrapper a dialog class may bind or fetch by id, for the dialog's own bindings and
// for dialog classes (the generated ones among them) that use many kinds of controls.
#pragma once

#include "foundation/ui/KVAttributePopups.h"
#include "foundation/ui/KVCheckButtonCtrl.h"
#include "foundation/ui/KVChooseClassPopupCtrl.h"
#include "foundation/ui/KVColorCtrls.h"
#include "foundation/ui/KVControlsContainer.h"
#include "foundation/ui/KVEditNumberCtrl.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "foundation/ui/KVSliderCtrl.h"
#include "foundation/ui/KVStaticTextCtrl.h"
#include "foundation/ui/KVStyleButtonCtrl.h"
