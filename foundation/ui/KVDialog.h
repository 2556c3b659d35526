// The base class of every dialog of the module: a host layout dialog built from a layout
// resource, a layout script or texts, run modally inside the current host call. It owns the event
// callback and turns the host's events into an ordered series of virtual operations (set-up,
// set-down, default and cancel buttons, control events, special host events), keeps the control
// registry, the panes, the bound variables and the saved position, size and selections.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "foundation/ui/KVControlsContainer.h"
#include "foundation/ui/KVDialogEventArgs.h"
#include "korvane/HostRecords.h"
#include "sdk/HostBoundary.h"
#include "sdk/ShortGeometry.h"
#include "sdk/SintTypes.h"
#include "sdk/TXString.h"

class TXStringArray;

namespace KVFC::Tools {
class CRGBColor;
class KVSelectionSupport;
class KVStyleSupport;
}  // namespace KVFC::Tools

namespace KVFC::KVUI {

class KVCheckGroupBoxCtrl;
class KVPullDownMenuCtrl;
class KVPushButtonCtrl;
class KVCheckButtonCtrl;
class KVRadioButtonCtrl;
class KVStaticTextCtrl;
class KVEditIntegerCtrl;
class KVEditRealCtrl;
class KVColorButtonCtrl;
class KVColorPopupCtrl;
class KVColorPopupCustomCtrl;
class KVThumbnailPopupCtrl;
class KVPatternPopupCtrl;
class KVLineAttributePopupCtrl;
class KVLineStylePopupCtrl;
class KVLineWeightPopupCtrl;
class KVMarkerPopupCtrl;
class KVSliderCtrl;
class KVPictureCtrl;
class KVChooseClassPopupCtrl;
class KVImagePopupCtrl;
class KVTreeCtrl;
class KVEditTextCtrl;
class KVGroupBoxCtrl;
class KVListBoxCtrl;
class KVListBrowserCtrl;
class KVPaneCtrl;
class KVRadioGroupBoxCtrl;
class KVStyleButtonCtrl;
class KVStyleGroupButtonCtrl;
class KVSwapCtrl;
class KVSwapPaneCtrl;
class KVTabCtrl;
class KVTabPaneCtrl;
struct SMarkerPopupValue;

// Maps a list box index to the saved value (true) and back (false).
using KVIndexMapping = std::function<int32_t(bool toSaved, int32_t value)>;

// A remembered column width or pane selection, under a saved-value key.
struct KVSavedSelection {
    int32_t controlID = 0;
    int32_t secondControlID = 0;   // the swap control a list box drives
    int64_t kindOrColumn = 0;      // column index; or 0 list box driving a swap control, 1 tab control
    TXString key;
    KVIndexMapping mapping;
};

// One control-to-variable binding: its kind (0 to 25, see the adders), the control, the
// variables, the selection parameter it edits and, for a bit-field parameter, its bits.
struct KVDDXBinding {
    int32_t kind = 0;
    int32_t controlID = 0;
    void* variable = nullptr;
    void* secondVariable = nullptr;
    void* thirdVariable = nullptr;
    int32_t option = 0;
    TXString secondParamName;
    TXString paramName;
    int32_t bitMask = 0;
    std::function<void(double, TXString&)> toText;
    std::function<double(const TXString&)> fromText;
    bool colorObjects = false;  // kinds 5, 17, 19: the colour variables are Tools::CRGBColor
};

// One style button: its parameter, its state (0 by instance, 1 by style), its wrapper and group.
struct KVStyleButtonRecord {
    int32_t controlID = 0;
    TXString paramName;
    int16_t state = 0;
    KVStyleButtonCtrl* button = nullptr;
    int32_t groupID = 0;
};

class KVDialog : public KVControlsContainer {
public:
    KVDialog();
    ~KVDialog() override;
    KVDialog(const KVDialog&) = delete;
    KVDialog& operator=(const KVDialog&) = delete;

    // The virtual operations, in their order after KVControl's and KVControlsContainer's.
    void SetFirstControl(KVControl* control) override;                       // 4
    // An exception thrown by one of its events cancels the dialog and is thrown again from here.
    virtual int32_t RunLayoutDialog(const TXString& helpContext);            // 5
    virtual TXString GetDialogTitle() const;                                 // 6
    virtual void SetDialogTitle(const TXString& title);                      // 7
    virtual void EnableDefaultButton(bool on);                               // 8
    virtual void EnableCancelButton(bool on);                                // 9
    virtual void EnableControl(int32_t controlID, bool on);                  // 10
    virtual void ShowControl(int32_t controlID, bool on);                    // 11
    virtual void SetHelpText(int32_t controlID, const TXString& text);       // 12
    virtual void SetBelowItem(KVControl* control, KVControl* below, int16_t indent, int16_t spacing);  // 13
    virtual void SetRightItem(KVControl* control, KVControl* right, int16_t indent, int16_t spacing);  // 14
    virtual void ExchangeDDX(bool toControls);                               // 15
    virtual void ExchangeDDXForControl(bool toControls, int32_t controlID);  // 16
    virtual void ExchangeDDXExceptControl(bool toControls, int32_t controlID);  // 17
    virtual void SetPluginStyleContext(Tools::KVStyleSupport* support, bool styleMode);  // 18
    virtual ShortRect GetDialogBounds() const;                               // 19
    virtual ShortPoint GetDialogPosition() const;                            // 20
    virtual void SetDialogPosition(int16_t x, int16_t y);                    // 21
    virtual void GetDialogSize(int16_t& width, int16_t& height) const;       // 22
    virtual void SetDialogSize(int16_t width, int16_t height);               // 23

protected:
    virtual bool CreateDialogLayout() = 0;                                   // 24
    virtual void OnInitializeContent() {}                                    // 25
    virtual void OnDDXInitialize() = 0;                                      // 26
    virtual void OnUpdateUI() {}                                             // 27
    virtual void OnBeforeInitializeContent() {}                              // 28
    virtual void OnDialogClosing(bool accepted) { (void)accepted; }          // 29
    virtual void OnSetUpEvent();                                             // 30
    virtual void OnSetDownEvent();                                           // 31
    virtual void OnDefaultButtonEvent();                                     // 32
    virtual void OnCancelButtonEvent();                                      // 33
    virtual void OnBeforeControlEvent(KVControl* control) { (void)control; }  // 34
    virtual void OnControlEvent(int32_t controlID, KVDialogEventArgs& eventArgs) { (void)controlID, (void)eventArgs; }  // 35
    virtual void OnHostEvent12612() {}                                       // 36

public:
    virtual void OnStyleButtonClicked(int32_t buttonID);                     // 37
    virtual void OnStyleGroupButtonClicked(int32_t buttonID);                // 38

protected:
    virtual bool OnHostEvent12629(int32_t first, int32_t second) { return (void)first, (void)second, false; }  // 39
    virtual void OnHostEvent12630(int32_t first, int32_t second) { (void)first, (void)second; }              // 40
    virtual bool OnHostEvent12631(int32_t first, int32_t second) { return (void)first, (void)second, false; }  // 41
    virtual void OnHostEvent12632(int32_t first, int32_t second) { (void)first, (void)second; }              // 42
    virtual void OnHostEvent12625(int32_t value, void* record) { (void)value, (void)record; }                // 43
    virtual void OnHostEvent12626(int32_t value) { (void)value; }                                            // 44
    virtual void DispatchEvent(int32_t controlID, KVDialogEventArgs& eventArgs) { (void)controlID, (void)eventArgs; }  // 45
    virtual void ReservedHook1() {}                                          // 46
    virtual void ReservedHook2() {}                                          // 47
    virtual void ReservedHook3() {}                                          // 48

public:
    virtual void LoadStyleButtonTexts();                                     // 49
    virtual void AddStyleButton(int32_t buttonID, int32_t groupID, const TXString& paramName, int32_t control1,
                                int32_t control2, int32_t control3);         // 50
    virtual KVStyleGroupButtonCtrl* AddStyleGroupButton(int32_t buttonID, int32_t groupID, int32_t labelID);  // 51
    virtual void AddStyleButtonControl(int32_t buttonID, int32_t controlID);  // 52
    virtual void AddStyleButtonParamName(int32_t buttonID, const TXString& paramName);  // 53
    virtual void StoreStyleButtonStates();                                   // 54
    virtual void RefreshStyleButtonStates();                                 // 55
    virtual void UpdateStyleGroupButton(int32_t groupID);                    // 56

    // ---- layout creation: each stores the new id and answers whether the host verifies it ----
    bool CreateDialogLayoutFromRsrc(short resourceID);
    bool CreateDialogLayoutFromRsrc(short resourceID, const char* folder);
    bool CreateDialogLayoutFromKVR(const TXString& path);
    bool CreateDialogLayoutFromTexts(const TXString& title, const TXString& defaultText, const TXString& cancelText,
                                     bool hasHelp, bool resizableWidth = false, bool resizableHeight = false);
    bool CreateDialogLayoutFromResStrings(short stringListID, short titleIndex, short defaultIndex, short cancelIndex,
                                          bool hasHelp, bool resizableWidth = false, bool resizableHeight = false);

    int32_t GetDialogID() const { return fControlID; }
    void SetHelpTextOfDefaultButton(const TXString& text);
    void SetHelpTextOfDefaultButton(short stringListID, short index);
    void SetHelpTextOfCancelButton(const TXString& text);
    void SetHelpTextOfCancelButton(short stringListID, short index);

    // ---- events ----------------------------------------------------------------------------
    static void DialogEventCallback(int32_t dialogID, int32_t* item, void* data, void* userData);
    void DispatchDialogEvent(int32_t* item, void* data);
    // Sets every stacked item value to 1 (accept) or 2, closing the dialog after the event.
    void CloseDialog(bool accept);
    KVDialogEventArgs MakeEventArgs(int32_t item) const;
    KVDialogEventArgs MakeEventArgs(const KVControl* control) const;
    void SendDialogTextRequest(const TXString& text);

    // ---- control registry ------------------------------------------------------------------
    void RegisterControl(KVControl* control, bool owned);
    KVControl* FindControlByID(int32_t controlID) const;
    KVGroupBoxCtrl* GetGroupBoxCtrlByID(int32_t controlID);
    KVRadioGroupBoxCtrl* GetRadioGroupBoxCtrlByID(int32_t controlID);
    KVCheckGroupBoxCtrl* GetCheckGroupBoxCtrlByID(int32_t controlID);
    KVTabPaneCtrl* GetTabPaneCtrlByID(int32_t controlID);
    KVTabCtrl* GetTabCtrlByID(int32_t controlID);
    KVSwapPaneCtrl* GetSwapPaneCtrlByID(int32_t controlID);
    KVSwapCtrl* GetSwapCtrlByID(int32_t controlID);
    KVEditTextCtrl* GetEditTextCtrlByID(int32_t controlID);
    KVListBoxCtrl* GetListBoxCtrlByID(int32_t controlID);
    KVListBrowserCtrl* GetListBrowserCtrlByID(int32_t controlID);
    KVPullDownMenuCtrl* GetPullDownMenuCtrlByID(int32_t controlID);
    KVPushButtonCtrl* GetPushButtonCtrlByID(int32_t controlID);
    KVCheckButtonCtrl* GetCheckButtonCtrlByID(int32_t controlID);
    KVRadioButtonCtrl* GetRadioButtonCtrlByID(int32_t controlID);
    KVStaticTextCtrl* GetStaticTextCtrlByID(int32_t controlID);
    KVEditIntegerCtrl* GetEditIntegerCtrlByID(int32_t controlID);
    KVEditRealCtrl* GetEditRealCtrlByID(int32_t controlID);
    KVColorButtonCtrl* GetColorButtonCtrlByID(int32_t controlID);
    KVColorPopupCtrl* GetColorPopupCtrlByID(int32_t controlID);
    KVColorPopupCustomCtrl* GetColorPopupCustomCtrlByID(int32_t controlID);
    KVThumbnailPopupCtrl* GetThumbnailPopupCtrlByID(int32_t controlID);
    KVStyleButtonCtrl* GetStyleButtonCtrlByID(int32_t controlID);
    KVStyleGroupButtonCtrl* GetStyleGroupButtonCtrlByID(int32_t controlID);
    KVPatternPopupCtrl* GetPatternPopupCtrlByID(int32_t controlID);
    KVLineAttributePopupCtrl* GetLineAttributePopupCtrlByID(int32_t controlID);
    KVLineStylePopupCtrl* GetLineStylePopupCtrlByID(int32_t controlID);
    KVLineWeightPopupCtrl* GetLineWeightPopupCtrlByID(int32_t controlID);
    KVMarkerPopupCtrl* GetMarkerPopupCtrlByID(int32_t controlID);
    KVSliderCtrl* GetSliderCtrlByID(int32_t controlID);
    KVPictureCtrl* GetPictureCtrlByID(int32_t controlID);
    KVChooseClassPopupCtrl* GetChooseClassPopupCtrlByID(int32_t controlID);
    KVImagePopupCtrl* GetImagePopupCtrlByID(int32_t controlID);
    // Also tells the tree of its dialog.
    KVTreeCtrl* GetTreeCtrlByID(int32_t controlID);
    // The registered wrapper of the id cast to T (empty for another class), or a new owned one.
    template <class T>
    T* GetControlByID(int32_t controlID);

    // ---- panes -----------------------------------------------------------------------------
    void RegisterPane(KVPaneCtrl* pane);

    // ---- saved settings --------------------------------------------------------------------
    void SetSavedSettingsTag(const TXString& tag);
    void SetSavedSettingsTag(const TXString& tag, const TXString& name);
    const TXString& GetSavedSettingsCategory() const { return fSavedCategory; }
    void SaveDialogSettings(bool load);
    TXString GetSavedValue(const TXString& key, const TXString& defaultValue) const;
    bool LookUpSavedValue(const TXString& key, TXString& out) const;
    void SetSavedValue(const TXString& key, const TXString& value);
    void RegisterColumnWidthKey(int32_t listBrowserID, int16_t column, const TXString& key);
    void SaveColumnWidths();
    void AddSavedTabSelection(int32_t tabID, const TXString& key);
    void AddSavedSwapSelection(int32_t listBoxID, int32_t swapID, const TXString& key, KVIndexMapping mapping = {});
    KVIndexMapping GetSwapSelectionMapper(int32_t listBoxID, int32_t swapID) const;
    // The rectangle read from the saved settings at the last set-up (all zero when there was none).
    const ShortRect& GetRememberedRect() const { return fRememberedRect; }

    // ---- bindings: one record per adder call, exchanged in order of addition ---------------
    // The parameter name of every adder is the selection parameter the control edits (empty:
    // not tied to the selection); bound values are never kept in saved settings.
    void AddDDX_StaticText(int32_t controlID, TXString* value, const TXString& paramName = {});          // 0
    void AddDDX_CheckButton(int32_t controlID, bool* value, const TXString& paramName = {});             // 1
    void AddDDX_CheckButton(int32_t controlID, bool* value, int32_t bitMask, const TXString& paramName = {});
    void AddDDX_CheckButton(int32_t controlID, Boolean* value, const TXString& paramName = {});          // 2
    void AddDDX_CheckButton(int32_t controlID, Boolean* value, int32_t bitMask, const TXString& paramName = {});
    void AddDDX_CheckButton(int32_t controlID, int16_t* value, const TXString& paramName = {});          // 3
    void AddDDX_CheckButton(int32_t controlID, int16_t* value, int32_t bitMask, const TXString& paramName = {});
    void AddDDX_CheckGroupBox(int32_t controlID, bool* value, const TXString& paramName = {});           // 4
    void AddDDX_CheckGroupBox(int32_t controlID, bool* value, int32_t bitMask, const TXString& paramName = {});
    void AddDDX_ColorButton(int32_t controlID, RGBColor* value, const TXString& paramName = {});        // 5
    void AddDDX_ColorButton(int32_t controlID, Tools::CRGBColor* value, const TXString& paramName = {});
    void AddDDX_EditInteger(int32_t controlID, int32_t* value, const TXString& paramName = {});          // 6
    void AddDDX_EditReal(int32_t controlID, double* value, int32_t editKind, const TXString& paramName = {});  // 7
    void AddDDX_EditText(int32_t controlID, TXString* value, bool multiLine, const TXString& paramName = {});  // 8
    void AddDDX_Slider(int32_t controlID, int32_t* value, const TXString& paramName = {});              // 9
    void AddDDX_RadioButton(int32_t controlID, bool* value, const TXString& paramName = {});            // 10
    void AddDDX_RadioButton(int32_t controlID, Boolean* value, const TXString& paramName = {});         // 11
    void AddDDX_RadioGroupBox(int32_t controlID, bool* value, const TXString& paramName = {});          // 12
    void AddDDX_PulldownMenu(int32_t controlID, int16_t* index, const TXString& paramName = {});        // 13
    void AddDDX_PulldownMenu(int32_t controlID, TXString* text, const TXString& paramName = {});        // 14
    void AddDDX_PulldownMenu(int32_t controlID, int32_t* value, const TXString& paramName = {});        // 15
    void AddDDX_ListBox(int32_t controlID, int16_t* index, const TXString& paramName = {});             // 16
    void AddDDX_ColorPopup(int32_t controlID, RGBColor* value, bool swap = false, const TXString& paramName = {});  // 17
    void AddDDX_ColorPopup(int32_t controlID, Tools::CRGBColor* value, bool swap = false,
                           const TXString& paramName = {});
    void AddDDX_ColorPopupCustom(int32_t controlID, Uint16* colorIndex, const TXString& paramName = {});  // 18
    // 19: the back colour may be left out; the control's own back colour then stays as it is.
    void AddDDX_PatternPopup(int32_t controlID, int16_t* pattern, RGBColor* foreColor, RGBColor* backColor = nullptr,
                             const TXString& paramName = {});
    void AddDDX_PatternPopup(int32_t controlID, int16_t* pattern, Tools::CRGBColor* foreColor,
                             Tools::CRGBColor* backColor = nullptr, const TXString& paramName = {});
    void AddDDX_LineAttribsPopup(int32_t controlID, int16_t* lineStyle, int16_t* lineWeight);           // 20
    void AddDDX_LineAttribsPopup(int32_t controlID, int16_t* lineStyle, int16_t* lineWeight,
                                 const TXString& styleParamName, const TXString& weightParamName);
    void AddDDX_LineStylePopup(int32_t controlID, int16_t* lineStyle, const TXString& paramName = {});  // 21
    void AddDDX_LineWeightPopup(int32_t controlID, int16_t* lineWeight, const TXString& paramName = {});  // 22
    void AddDDX_MarkerPopup(int32_t controlID, SMarkerPopupValue* marker, const TXString& paramName = {});  // 23
    void AddDDX_ChooseClassPopup(int32_t controlID, TXString* className, int16_t* selection);           // 24
    void AddDDX_ChooseClassPopup(int32_t controlID, TXString* className, int16_t* selection, const TXString& extraEntry);
    void AddDDX_ChooseClassPopup(int32_t controlID, TXString* className, int16_t* selection, const TXString& extraEntry,
                                 const TXStringArray& names);
    void AddDDX_ChooseClassPopup(int32_t controlID, TXString* className, int16_t* selection,
                                 const TXStringArray& names);
    void AddDDX_Functions(int32_t controlID, double* value, std::function<void(double, TXString&)> toText,
                          std::function<double(const TXString&)> fromText, bool multiLine,
                          const TXString& paramName = {});                                        // 25
    void ClearDDX();
    void ExchangeDDXData(bool toControls, int32_t controlID, bool except);
    // The first binding of the control of kind 6, 7, 8 or 25 gives its variable as text.
    bool GetBoundValueText(int32_t controlID, TXString& out) const;
    void UpdateBoundValueFromEvent(int32_t controlID, KVDialogEventArgs& eventArgs);
    void SetSelectionSupport(Tools::KVSelectionSupport* support);
    Tools::KVSelectionSupport* GetSelectionSupport() const { return fSelectionSupport; }
    // Radio parameters of one group count as edited together; a name keeps its first group.
    void SetRadioParamGroup(const TXString& paramName, int32_t group);
    bool SetDDXSelectionParam(int32_t controlID, const TXString& paramName);
    bool IsControlValueMixed(int32_t controlID) const;
    bool IsControlValueChanged(int32_t controlID) const;

    // Runs a callback the host makes inside this dialog's run (a control's window procedure)
    // under the events' guard: a failure is kept, cancels the dialog at its next event and
    // leaves RunLayoutDialog once the host's run has returned.
    template <class R, class Work>
    R CallInsideRun(HostEntry entry, R failureAnswer, Work&& work) noexcept {
        return fEventFailure.Call(entry, failureAnswer, std::forward<Work>(work));
    }

protected:
    bool IsSetUp() const { return fSetUp; }

private:
    bool StoreLayoutID(int32_t dialogID);
    void RunFinalSteps();
    void SaveSelectionOfControl(int32_t controlID);
    void RestoreSelections();

    bool DispatchSpecialEvent(int32_t item, void* data);
    void AddBinding(KVDDXBinding binding);
    // The first binding of the control whose parameter the selection support knows.
    const KVDDXBinding* FindSelectionBinding(int32_t controlID) const;

    bool fSetUp = false;
    std::vector<int32_t*> fItemStack;
    // What an event of the running dialog threw; thrown again when the host's run returns.
    HostCallTunnel fEventFailure;
    std::vector<std::pair<KVControl*, bool>>* fControls = nullptr;
    std::vector<KVPaneCtrl*>* fPanes = nullptr;
    std::vector<KVDDXBinding>* fBindings = nullptr;
    Tools::KVSelectionSupport* fSelectionSupport = nullptr;
    std::map<TXString, int32_t, bool (*)(const TXString&, const TXString&)> fRadioParamGroups;
    TXString fSavedTag;
    TXString fSavedName;
    TXString fSavedCategory;
    std::vector<KVSavedSelection> fColumnWidths;
    std::vector<KVSavedSelection> fPaneSelections;
    ShortRect fRememberedRect{};
    std::vector<KVStyleGroupButtonCtrl*> fStyleGroupButtons;
    std::map<int32_t, KVStyleButtonRecord> fStyleButtons;
    Tools::KVStyleSupport* fStyleSupport = nullptr;
    bool fStyleMode = false;
    TXString fStyleButtonHelp;
    TXString fStyleButtonByStyle;
    TXString fStyleButtonByInstance;
};

template <class T>
T* KVDialog::GetControlByID(int32_t controlID) {
    if (KVControl* found = FindControlByID(controlID)) return dynamic_cast<T*>(found);
    if (!fControls) return nullptr;
    T* made = new T(controlID);
    made->AttachDialog(this);
    RegisterControl(made, true);
    return made;
}

inline bool KVControl::HostDialogID(int32_t& dialogID) const {
    if (!fDialog) return false;
    dialogID = fDialog->GetControlID();
    return true;
}

}  // namespace KVFC::KVUI
