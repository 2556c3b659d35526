/*
 * Implements the renumbering tool and its sink, which keeps two pieces of state across events.
 * fNextNumber is the number the next control will get, and fPickList holds the controls clicked in
 * pick mode with their numbers. Clicks add records and raise the number, point removals take them
 * back, and the mode-bar buttons switch mode, step the number or call library routines. On
 * completion, either the picked numbers are written into each control's "id" or the whole layout
 * is renumbered from fNextNumber, and then the pick list is emptied. The chosen mode is saved on
 * set-down and restored on the next set-up.
 */
#include "tools/dialog_builder/CExtToolDBRenumber.h"

#include <new>
#include <vector>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/plugin_support/KVPluginLibraryArgTable.h"
#include "foundation/ui/KVAlerts.h"
#include "sdk/HXModeBarTools.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/LayoutCommands.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"

namespace RavidiDorodur {

namespace {

constexpr short kRenumberToolTexts = 13010;
constexpr short kMessages = 13011;
constexpr short kAutomaticMessage = 1;
constexpr short kPickMessage = 2;
constexpr short kAutomaticDoneAlert = 5;
constexpr short kPickDoneAlert = 6;

// Group indices follow the order in which OnSetUp adds them: the two-image radio group first, then
// four buttons.
enum ModeBarGroup : int16_t { kModeGroup = 0, kResetGroup = 1, kPropertiesGroup = 2, kDownGroup = 3, kUpGroup = 4 };

const KVFC::PluginSupport::SToolDefinitionByID kRenumberToolDefinition = {
    0,  "", {1, 0, 0, 0, 0, 0, 0, 0}, kRenumberToolTexts, 3, 0, 0, 1, 900, kRenumberToolTexts, 1, kRenumberToolTexts, 2,
    kRenumberToolTexts, 16, 0, 0, "", "Quillbox/Images/RavidiDorodur/ExtToolDBRenumber.png", ""};

// Only plug-in objects with this name count as controls that can be picked or renumbered.
const char kControlName[] = "RavidiDorodurControl";

}  // namespace

// ---- extension ----------------------------------------------------------------------------------

const KVIID* CExtToolDBRenumber::GetClassID() {
    static constexpr KVIID kClassID = "{E6359C55-4506-478C-9120-69F6190589FA}"_kviid;
    return &kClassID;
}

CExtToolDBRenumber::CExtToolDBRenumber(HostCallbackPtr callback) : KVExtensionTool(callback, kRenumberToolDefinition) {
    fUniversalName.Reserve(30);
}

CExtToolDBRenumber::~CExtToolDBRenumber() = default;

TXString& CExtToolDBRenumber::GetUniversalName() {
    fUniversalName.Clear();
    fUniversalName = "DBTool";
    return fUniversalName;
}

int32_t CExtToolDBRenumber::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolDBRenumber::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CToolDBRenumber_EventSink(parent);
}

// ---- sink ---------------------------------------------------------------------------------------

CToolDBRenumber_EventSink::CToolDBRenumber_EventSink(IKVUnknown* parent) : KVTool_EventSink(parent) {}

CToolDBRenumber_EventSink::~CToolDBRenumber_EventSink() = default;

int32_t CToolDBRenumber_EventSink::CurrentMode() {
    KVFC::PluginSupport::IToolModeBarProvider* modeBar = GetModeBarProvider();
    // Without a mode bar, the tool behaves as in automatic mode.
    return modeBar ? modeBar->GetModeValue(kModeGroup) : kAutomatic;
}

void CToolDBRenumber_EventSink::ShowMessage(int32_t mode) {
    KVFC::PluginSupport::IToolModeBarProvider* modeBar = GetModeBarProvider();
    if (!modeBar) return;
    // Any mode other than kPick shows the automatic message.
    const TXString format = UI::BuilderString(kMessages, mode == kPick ? kPickMessage : kAutomaticMessage);
    TXString text;
    // The format takes the next number as one 32-bit int.
    text.Format(format.GetCharPtr(), static_cast<int32_t>(fNextNumber));
    modeBar->SetModeBarText(text);
}

void CToolDBRenumber_EventSink::UpdateStepButtons() {
    KVFC::PluginSupport::IToolModeBarProvider* modeBar = GetModeBarProvider();
    if (!modeBar) return;
    // Down is off at the first number, 4, so the button cannot take the number below it. When
    // there are picks, down also needs next + 1 to exceed the last pick. For example, last pick 6
    // and next 7 gives 8 > 6, so down is enabled. Up is always on.
    bool downEnabled = fNextNumber > kFirstNumber;
    if (!fPickList.empty())
        downEnabled = downEnabled && static_cast<int64_t>(fNextNumber + 1) > fPickList.back().number;
    modeBar->EnableGroup(kDownGroup, downEnabled);
    modeBar->EnableGroup(kUpGroup, true);
}

void CToolDBRenumber_EventSink::CallLibraryRoutine(const char* name) {
    KVFC::PluginSupport::KVPluginLibraryArgTable arguments;
    const TXString routine(name);
    HX_CallPluginLibrary(gCurrentHostCallback, routine.GetPascalString(), arguments.GetArgumentBlock(), -1);
}

bool CToolDBRenumber_EventSink::OnSetUp(bool restore, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) {
    TXStringArray modes;
    modes.Append(TXString("Quillbox/Images/RavidiDorodur/Button10.png"));
    modes.Append(TXString("Quillbox/Images/RavidiDorodur/Button19.png"));
    modeBar.AddImageRadioGroup(0, modes, 0);
    for (const char* image : {"Quillbox/Images/RavidiDorodur/Button8.png", "Quillbox/Images/RavidiDorodur/Button11.png",
                              "Quillbox/Images/RavidiDorodur/Button18.png", "Quillbox/Images/RavidiDorodur/Button17.png"})
        modeBar.AddImageButton(TXString(image), 0, 0);
    // On restore, the saved mode is set again and its message shown. A saved value that is neither
    // mode leaves the message line as it was.
    if (restore) {
        modeBar.SetModeValue(kModeGroup, static_cast<int16_t>(fSavedMode));
        if (fSavedMode == kAutomatic || fSavedMode == kPick) ShowMessage(fSavedMode);
    } else {
        // A fresh set-up starts with down disabled, since the next number starts at the first
        // number.
        modeBar.EnableGroup(kDownGroup, false);
        modeBar.EnableGroup(kUpGroup, true);
        ShowMessage(kAutomatic);
    }
    return true;
}

void CToolDBRenumber_EventSink::OnSetDown(bool restore, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) {
    // Only a set-down that will be restored saves the mode, for use by OnSetUp's restore branch.
    if (restore) fSavedMode = modeBar.GetModeValue(kModeGroup);
}

int32_t CToolDBRenumber_EventSink::OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) {
    return CurrentMode() == kPick ? status.GetStatusFour() : status.GetStatusOne();
}

void CToolDBRenumber_EventSink::OnDraw(KVFC::PluginSupport::IToolDrawProvider& draw) { draw.GetDrawInfoTwo(); }

bool CToolDBRenumber_EventSink::IsNewPick(QNObjectHandle object) const {
    // A null handle, a non-control, or a control already in the list is not a new pick.
    if (!object || !KVFC::KVObjects::KVParametricObj::IsParametricObject(object, kControlName)) return false;
    for (const PickRecord& record : fPickList)
        if (record.object == object) return false;
    return true;
}

// A click that is no new pick is withdrawn through the host, which reports it back as a point
// removal; that takes the record off again, so list and tool points stay in step.
void CToolDBRenumber_EventSink::OnAddPoint() {
    if (CurrentMode() != kPick) return;
    QNObjectHandle object = nullptr;
    HX_GetObjectUnderCursor(gCurrentHostCallback, &object, nullptr, nullptr);
    const bool isNew = IsNewPick(object);
    // Example: with next number 4, clicking controls A, B and C records 4, 5 and 6, leaving 7 as
    // the next number.
    PickRecord record;
    record.number = static_cast<int64_t>(fNextNumber);
    record.object = object;
    fPickList.push_back(record);
    ++fNextNumber;
    if (!isNew) HX_PopLastToolPoint(gCurrentHostCallback);
    ShowMessage(kPick);
}

void CToolDBRenumber_EventSink::OnRemovePoint(bool all) {
    if (all) {
        fPickList.clear();
        // Removing all points also discards any stepping done with the buttons, returning the
        // number to 4.
        fNextNumber = kFirstNumber;
    } else if (!fPickList.empty()) {
        fPickList.pop_back();
        --fNextNumber;
    }
    ShowMessage(CurrentMode());
}

void CToolDBRenumber_EventSink::ApplyPickedNumbers() {
    // Document updates are off while the ids are written, and turned on again before the resets.
    HX_EnableDocumentUpdates(gCurrentHostCallback, false);
    for (const PickRecord& record : fPickList)
        if (KVFC::KVObjects::KVParametricObj::IsParametricObject(record.object, kControlName))
            KVFC::KVObjects::KVParametricObj(record.object).SetParamLong(TXString("id"), static_cast<int32_t>(record.number));
    HX_EnableDocumentUpdates(gCurrentHostCallback, true);
    std::vector<QNObjectHandle> queued;
    queued.reserve(fPickList.size());
    for (const PickRecord& record : fPickList) queued.push_back(record.object);
    // The index is given the whole queue before any control is reset.
    Controls::CLayerControlIndex::Begin(queued);
    for (QNObjectHandle object : queued) HX_ResetObject(gCurrentHostCallback, object);
}

void CToolDBRenumber_EventSink::OnComplete() {
    if (CurrentMode() == kPick) {
        ApplyPickedNumbers();
        KVFC::KVUI::AlertInform(UI::BuilderString(kMessages, kPickDoneAlert), TXString(), false);
    } else {
        // Automatic mode passes the next number, narrowed to 32 bits, to the layout's renumbering.
        RenumberLayout(static_cast<int32_t>(fNextNumber));
        KVFC::KVUI::AlertInform(UI::BuilderString(kMessages, kAutomaticDoneAlert), TXString(), false);
    }
    // The pick list is emptied but the next number is kept, so a later run continues from it.
    fPickList.clear();
}

void CToolDBRenumber_EventSink::OnModeBarEvent(int32_t group, int32_t value, int32_t) {
    switch (group) {
        // Radio value 1 means pick mode and anything else means automatic. Other methods read the
        // mode back from the mode bar later.
        case kModeGroup: ShowMessage(value == 1 ? kPick : kAutomatic); break;
        case kResetGroup: CallLibraryRoutine("DB_ResetElements"); break;
        case kPropertiesGroup: CallLibraryRoutine("DB_ShowLayoutProps"); break;
        case kDownGroup:
            // The step buttons change the number without a bound check. The lower limit is kept
            // only because UpdateStepButtons disables down.
            --fNextNumber;
            ShowMessage(CurrentMode());
            break;
        case kUpGroup:
            ++fNextNumber;
            ShowMessage(CurrentMode());
            break;
        default: break;
    }
    UpdateStepButtons();
}

}  // namespace RavidiDorodur
