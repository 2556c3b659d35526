// CShowExtensionData: a dialog of the module inspector (layout 14002) with three texts bound to
// its edit fields 6, 8 and 10. Nothing runs it.
#pragma once

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace ShowModules {

class CShowExtensionData : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 14002;

    TXString fFirstText;
    TXString fSecondText;
    TXString fThirdText;

protected:
    bool CreateDialogLayout() override { return CreateDialogLayoutFromRsrc(kLayoutID); }
    void OnDDXInitialize() override {
        AddDDX_EditText(6, &fFirstText, false, TXString());
        AddDDX_EditText(8, &fSecondText, false, TXString());
        AddDDX_EditText(10, &fThirdText, false, TXString());
    }
};

}  // namespace ShowModules
