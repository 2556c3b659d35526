// The two plug-in style buttons of a dialog. A style button sits beside the controls bound to
// one plug-in object parameter and shows whether the value comes from the object's style (the
// governed controls are disabled) or from the instance; a style group button shows whether all
// parameters of its group come by instance, by style, or mixed, with a help text to match.
#pragma once

#include <vector>

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVStyleButtonCtrl : public KVControl {
public:
    explicit KVStyleButtonCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int64_t argument);  // slot 395
    // Stores the state (0 by instance, 1 by style) and shows its image.
    void SetState(int32_t state);
    int32_t GetState() const { return fState; }
    void SetParamName(const TXString& name) { fParamName = name; }
    TXString GetParamName() const { return fParamName; }
    void SetImage(const TXString& path);                       // slot 1447
    void AddControl(int32_t controlID) { fControls.push_back(controlID); }
    // Enables the governed controls by instance, disables them by style (slot 419).
    void UpdateControls();
    int32_t GetFirstControlID() const { return fControls.empty() ? 0 : fControls.front(); }
    void AddExtraName(const TXString& name) { fExtraNames.push_back(name); }
    int32_t GetNumExtraNames() const { return static_cast<int32_t>(fExtraNames.size()); }
    TXString GetExtraName(int32_t index) const;
    void ClearControls() { fControls.clear(); }
    void ClearExtraNames() { fExtraNames.clear(); }

private:
    int32_t fState = 0;
    TXString fParamName;
    std::vector<int32_t> fControls;
    std::vector<TXString> fExtraNames;
};

class KVStyleGroupButtonCtrl : public KVControl {
public:
    explicit KVStyleGroupButtonCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int64_t argument);  // slot 395
    void SetGroupID(int32_t id) { fGroupID = id; }
    int32_t GetGroupID() const { return fGroupID; }
    // Stored only when above 0.
    void SetLabelItem(int32_t itemID);
    // Stores the state (0 all by instance, 1 all by style, 2 mixed) and shows its image and help
    // text on the button and on the label item.
    void SetGroupState(int16_t state);
    int16_t GetGroupState() const { return fGroupState; }

private:
    int32_t fGroupID = 0;
    int16_t fGroupState = 0;
    int32_t fLabelItem = 0;
};

}  // namespace KVFC::KVUI
