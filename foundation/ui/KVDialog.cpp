#include "foundation/ui/KVDialog.h"

#include <cstring>
#include <new>

#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVPaneCtrl.h"
#include "foundation/ui/KVTabCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"

namespace KVFC::KVUI {
namespace {

constexpr int32_t kDefaultButton = 1;
constexpr int32_t kCancelButton = 2;
constexpr int32_t kSetUpEvent = -12605;
constexpr int32_t kSetDownEvent = -12607;
constexpr int32_t kHostEvent12612 = -12612;

bool LessNoCase(const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) < 0; }

}  // namespace

KVDialog::KVDialog()
    : KVControlsContainer(0),
      fControls(new (std::nothrow) std::vector<std::pair<KVControl*, bool>>()),
      fPanes(new (std::nothrow) std::vector<KVPaneCtrl*>()),
      fBindings(new (std::nothrow) std::vector<KVDDXBinding>()),
      fRadioParamGroups(&LessNoCase) {}

KVDialog::~KVDialog() {
    if (fControls)
        for (auto& [control, owned] : *fControls)
            if (owned) delete control;
    delete fControls;
    delete fPanes;
    delete fBindings;
}

// ---- layout creation --------------------------------------------------------------------------

bool KVDialog::StoreLayoutID(int32_t dialogID) {
    fControlID = dialogID;
    return HX_VerifyLayout(gCurrentHostCallback, dialogID) != 0;
}

bool KVDialog::CreateDialogLayoutFromRsrc(short resourceID) {
    return StoreLayoutID(CreateLayoutFromRsrc(gCurrentHostCallback, resourceID));
}

bool KVDialog::CreateDialogLayoutFromRsrc(short resourceID, const char* folder) {
    if (gSDK) gSDK->SendHostRequest(Korvane::kRequestAnnounceFolder, folder, nullptr);
    return CreateDialogLayoutFromRsrc(resourceID);
}

bool KVDialog::CreateDialogLayoutFromKVR(const TXString& path) {
    return StoreLayoutID(gSDK ? gSDK->CreateLayoutFromResourcePath(path.GetCharPtr()) : 0);
}

bool KVDialog::CreateDialogLayoutFromTexts(const TXString& title, const TXString& defaultText,
                                           const TXString& cancelText, bool hasHelp, bool resizableWidth,
                                           bool resizableHeight) {
    HostCallbackPtr cb = gCurrentHostCallback;
    const int32_t id = resizableWidth || resizableHeight
                           ? HX_CreateResizableLayout(cb, &title, hasHelp, &defaultText, &cancelText, resizableWidth,
                                                      resizableHeight)
                           : HX_CreateLayout(cb, &title, hasHelp, &defaultText, &cancelText);
    return StoreLayoutID(id);
}

bool KVDialog::CreateDialogLayoutFromResStrings(short stringListID, short titleIndex, short defaultIndex,
                                                short cancelIndex, bool hasHelp, bool resizableWidth,
                                                bool resizableHeight) {
    const TXIndexedResStr title(stringListID, titleIndex, 2), ok(stringListID, defaultIndex, 2),
        cancel(stringListID, cancelIndex, 2);
    return CreateDialogLayoutFromTexts(title, ok, cancel, hasHelp, resizableWidth, resizableHeight);
}

// ---- running ----------------------------------------------------------------------------------

int32_t KVDialog::RunLayoutDialog(const TXString& helpContext) {
    if (!CreateDialogLayout() || fControlID == 0) return 0;
    fSetUp = false;
    if (!HX_VerifyLayout(gCurrentHostCallback, fControlID) || !gSDK) return 0;
    fEventFailure.Clear();
    const int32_t result = gSDK->RunLayoutDialog(fControlID, &KVDialog::DialogEventCallback, this, helpContext);
    // The host has returned: what an event threw goes on to the caller's guard from here.
    fEventFailure.RethrowIfFailed();
    return result;
}

// ---- identity, texts and item state ---------------------------------------------------------

TXString KVDialog::GetDialogTitle() const {
    TXString title;
    HX_GetItemText(gCurrentHostCallback, fControlID, fControlID, &title);
    return title;
}

void KVDialog::SetDialogTitle(const TXString& title) {
    const TXString cut = CutTo255(title);
    HX_SetItemText(gCurrentHostCallback, fControlID, fControlID, &cut);
}

void KVDialog::EnableDefaultButton(bool on) { HX_EnableItem(gCurrentHostCallback, fControlID, kDefaultButton, on); }
void KVDialog::EnableCancelButton(bool on) { HX_EnableItem(gCurrentHostCallback, fControlID, kCancelButton, on); }
void KVDialog::EnableControl(int32_t controlID, bool on) { HX_EnableItem(gCurrentHostCallback, fControlID, controlID, on); }
void KVDialog::ShowControl(int32_t controlID, bool on) { HX_ShowItem(gCurrentHostCallback, fControlID, controlID, on); }

void KVDialog::SetHelpText(int32_t controlID, const TXString& text) {
    HX_SetHelpText(gCurrentHostCallback, fControlID, controlID, &text);
}

void KVDialog::SetHelpTextOfDefaultButton(const TXString& text) { SetHelpText(kDefaultButton, text); }
void KVDialog::SetHelpTextOfDefaultButton(short stringListID, short index) {
    SetHelpText(kDefaultButton, TXIndexedResStr(stringListID, index, 2));
}
void KVDialog::SetHelpTextOfCancelButton(const TXString& text) { SetHelpText(kCancelButton, text); }
void KVDialog::SetHelpTextOfCancelButton(short stringListID, short index) {
    SetHelpText(kCancelButton, TXIndexedResStr(stringListID, index, 2));
}

// ---- layout relations -------------------------------------------------------------------------

void KVDialog::SetFirstControl(KVControl* control) {
    if (!control) return;
    HX_SetFirstLayoutItem(gCurrentHostCallback, fControlID, control->GetControlID());
    RegisterControl(control, false);
}

void KVDialog::SetBelowItem(KVControl* control, KVControl* below, int16_t indent, int16_t spacing) {
    if (!control || !below) return;
    HX_SetBelowItem(gCurrentHostCallback, fControlID, control->GetControlID(), below->GetControlID(), indent, spacing);
    RegisterControl(below, false);
}

void KVDialog::SetRightItem(KVControl* control, KVControl* right, int16_t indent, int16_t spacing) {
    if (!control || !right) return;
    HX_SetRightItem(gCurrentHostCallback, fControlID, control->GetControlID(), right->GetControlID(), indent, spacing);
    RegisterControl(right, false);
}

// ---- position and size ------------------------------------------------------------------------

ShortRect KVDialog::GetDialogBounds() const {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    ShortRect bounds{};
    if (HX_GetLayoutDialogPosition(gCurrentHostCallback, fControlID, &left, &top, &right, &bottom))
        bounds = ShortRect{top, left, bottom, right};
    return bounds;
}

ShortPoint KVDialog::GetDialogPosition() const {
    const ShortRect bounds = GetDialogBounds();
    return ShortPoint{bounds.top, bounds.left};
}

void KVDialog::SetDialogPosition(int16_t x, int16_t y) { HX_SetLayoutDialogPosition(gCurrentHostCallback, fControlID, x, y); }

void KVDialog::GetDialogSize(int16_t& width, int16_t& height) const {
    HX_GetLayoutDialogSize(gCurrentHostCallback, fControlID, &width, &height);
}

void KVDialog::SetDialogSize(int16_t width, int16_t height) {
    HX_SetLayoutDialogSize(gCurrentHostCallback, fControlID, width, height);
}

// ---- events -----------------------------------------------------------------------------------

// Called by the host: no exception goes back through it. An event that fails cancels the dialog
// (its set-down still runs) and keeps the exception, which RunLayoutDialog throws again once the
// host has returned; events after the failure only ask for the cancel again.
void KVDialog::DialogEventCallback(int32_t dialogID, int32_t* item, void* data, void* userData) {
    auto* dialog = static_cast<KVDialog*>(userData);
    if (!dialog || dialog->fControlID != dialogID) return;
    const int32_t event = item ? *item : 0;
    if (dialog->fEventFailure.Failed() && event != kSetDownEvent) {
        if (item) *item = kCancelButton;
        return;
    }
    const size_t depth = dialog->fItemStack.size();
    if (dialog->fEventFailure.CallVoid(HostEntry::kDialogEvent,
                                       [dialog, item, data] { dialog->DispatchDialogEvent(item, data); }))
        return;
    while (dialog->fItemStack.size() > depth) dialog->fItemStack.pop_back();
    if (item && event != kSetDownEvent) *item = kCancelButton;
}

bool KVDialog::DispatchSpecialEvent(int32_t item, void* data) {
    switch (item) {
        case -12632: case -12631: case -12630: case -12629: case -12626: case -12625: break;
        default: return false;
    }
    if (!data) return true;
    auto values = static_cast<int32_t*>(data);
    switch (item) {
        case -12632: OnHostEvent12632(values[0], values[1]); break;
        case -12631: values[2] = OnHostEvent12631(values[0], values[1]) ? 1 : 0; break;
        case -12630: OnHostEvent12630(values[0], values[1]); break;
        case -12629: values[2] = OnHostEvent12629(values[0], values[1]) ? 1 : 0; break;
        case -12626: OnHostEvent12626(values[0]); break;
        case -12625: {
            uint8_t* record = nullptr;
            std::memcpy(&record, static_cast<uint8_t*>(data) + 8, sizeof record);
            if (!record) break;  // no second record: nothing to hand on
            int32_t first = 0;
            std::memcpy(&first, record, sizeof first);
            OnHostEvent12625(first, record);
            static_cast<uint8_t*>(data)[16] = record[24];
            break;
        }
        default: break;
    }
    return true;
}

void KVDialog::DispatchDialogEvent(int32_t* item, void* data) {
    if (!fControls || !fPanes || !fBindings || !item) return;
    const int32_t value = *item;
    if (value == kSetDownEvent) {
        OnSetDownEvent();
        for (KVPaneCtrl* pane : *fPanes) pane->OnPaneSetDown();
        fSetUp = false;
        return;
    }
    if (value == kSetUpEvent) {
        OnSetUpEvent();
        fSetUp = true;
        RunFinalSteps();
        return;
    }
    if (value == kDefaultButton || value == kCancelButton) {
        const bool accept = value == kDefaultButton;
        if (accept) ExchangeDDX(false);
        fItemStack.push_back(item);
        *item = 0;
        SaveColumnWidths();
        if (accept) OnDefaultButtonEvent();
        else OnCancelButtonEvent();
        OnDialogClosing(accept);
        fItemStack.pop_back();
        return;
    }
    if (DispatchSpecialEvent(value, data)) return;
    if (!fSetUp) return;
    KVDialogEventArgs args(fControlID, value, data);
    const int32_t id = args.GetControlID();
    UpdateBoundValueFromEvent(id, args);
    ExchangeDDX(false);
    if (KVControl* control = FindControlByID(id)) OnBeforeControlEvent(control);
    fItemStack.push_back(item);
    SaveSelectionOfControl(id);
    OnControlEvent(id, args);
    if (*item == kHostEvent12612) OnHostEvent12612();
    else DispatchEvent(id, args);
    if (id > kCancelButton)
        for (KVPaneCtrl* pane : *fPanes)
            if (auto* tab = dynamic_cast<KVTabPaneCtrl*>(pane)) tab->OnPaneControlEvent(id, args);
    fItemStack.pop_back();
    RunFinalSteps();
}

void KVDialog::RunFinalSteps() {
    OnUpdateUI();
    if (fPanes->empty()) return;
    bool valid = true;
    for (KVPaneCtrl* pane : *fPanes) {
        pane->OnPaneUpdateUI();
        if (valid) valid = pane->OnPaneValidate();
    }
    EnableDefaultButton(valid);
}

void KVDialog::OnSetUpEvent() {
    fRememberedRect = ShortRect{};
    SaveDialogSettings(true);
    const ShortRect& r = fRememberedRect;
    if (r.top < r.bottom && r.left < r.right) {
        SetDialogPosition(r.left, r.top);
        SetDialogSize(static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top));
    }
    for (KVPaneCtrl* pane : *fPanes) pane->OnPaneSetUp();
    OnBeforeInitializeContent();
    OnInitializeContent();
    RestoreSelections();
    for (KVPaneCtrl* pane : *fPanes) pane->OnPaneInitializeContent();
    OnDDXInitialize();
    for (KVPaneCtrl* pane : *fPanes) pane->OnPaneDDXInitialize();
    ExchangeDDX(true);
}

void KVDialog::OnSetDownEvent() { SaveDialogSettings(false); }

void KVDialog::OnDefaultButtonEvent() {
    for (int32_t* value : fItemStack) *value = kDefaultButton;
}

void KVDialog::OnCancelButtonEvent() {
    for (int32_t* value : fItemStack) *value = kCancelButton;
}

void KVDialog::CloseDialog(bool accept) {
    for (int32_t* value : fItemStack) *value = accept ? kDefaultButton : kCancelButton;
}

KVDialogEventArgs KVDialog::MakeEventArgs(int32_t item) const { return KVDialogEventArgs(fControlID, item, nullptr); }

KVDialogEventArgs KVDialog::MakeEventArgs(const KVControl* control) const {
    return MakeEventArgs(control ? control->GetControlID() : 0);
}

void KVDialog::SendDialogTextRequest(const TXString& text) {
    int32_t dialogID = fControlID;
    if (gSDK) gSDK->SendHostRequest(Korvane::kRequestDialogText, &dialogID, const_cast<char*>(text.GetCharPtr()));
}

}  // namespace KVFC::KVUI
