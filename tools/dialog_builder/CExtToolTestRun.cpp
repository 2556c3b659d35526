/*
 * Implements the test-run tool. It has a mode bar of six groups whose events run layout commands,
 * a randomizer mode kept in fRandomizerMode, and a message line that names that mode. OnSetUp
 * builds the groups, shows the mode message and sets thirteen help texts. OnModeBarEvent opens a
 * change bracket, and RunModeBarAction dispatches by group index in the order the groups were
 * added. A click selects the object under it.
 */
#include "tools/dialog_builder/CExtToolTestRun.h"

#include <new>

#include "foundation/plugin_support/KVChangeBracket.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "sdk/TXStringArray.h"
#include "tools/dialog_builder/LayoutCommands.h"

namespace RavidiDorodur {

namespace {

constexpr short kTestRunToolTexts = 13300;
constexpr int32_t kChangeBracketValue = 21;

const KVFC::PluginSupport::SToolDefinitionByID kTestRunToolDefinition = {
    0,  "", {1, 0, 0, 0, 0, 0, 0, 0}, kTestRunToolTexts, 3, 0, 0, 1, 900, kTestRunToolTexts, 1, kTestRunToolTexts, 2,
    kTestRunToolTexts, 16, 0, 0, "", "Quillbox/Images/RavidiDorodur/ExtToolTestRun.png", ""};

const char kImages[] = "Quillbox/Images/RavidiDorodur/";

// Joins the shared image folder and a file name. For example, "Button9.png" gives
// "Quillbox/Images/RavidiDorodur/Button9.png".
TXString ImageSpec(const char* file) {
    TXString spec(kImages);
    spec += file;
    return spec;
}

TXString MakeTextFromTextResource(short id) {
    TXIndexedResStr text(id);
    return TXString(text.GetValue());
}

// The help texts of the thirteen buttons after the four read from TEXT resources.
const char* const kQuotedHelpTexts[] = {
    "Normal Strings Randomizer\n\nNo string randomization is performed.",
    "Random String Randomizer\n\nThe dialog strings are randomized on each test dialog run.",
    "Old String Randomizer\n\nThe dialog strings are from the last randomized run.",
    "Export/Import Commands.",
    "Import DV\n\nOpen a .dv file containing a layout.",
    "Export DV\n\nExport the layout into a .dv file along with resources.",
    "Export KVFC\n\nExport KVFC::KVDialog class for the layout.",
    "Export PY\n\nExport Python code file along with resources.",
    // One text over two lines: the parentheses tell a reader (and clang) the join is meant.
    ("Show C++ Constants\n\nShow the C++ constants for the current layout. Copy and Paste into your code after layout "
     "modifications."),
};

}  // namespace

// ---- extension ----------------------------------------------------------------------------------

const KVIID* CExtToolTestRun::GetClassID() {
    static constexpr KVIID kClassID = "{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}"_kviid;
    return &kClassID;
}

CExtToolTestRun::CExtToolTestRun(HostCallbackPtr callback) : KVExtensionTool(callback, kTestRunToolDefinition) {
    fUniversalName.Reserve(30);
}

CExtToolTestRun::~CExtToolTestRun() = default;

TXString& CExtToolTestRun::GetUniversalName() {
    fUniversalName.Clear();
    fUniversalName = "DBTestRun";
    return fUniversalName;
}

int32_t CExtToolTestRun::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolTestRun::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CToolTestRun_EventSink(parent);
}

// ---- sink ---------------------------------------------------------------------------------------

CToolTestRun_EventSink::CToolTestRun_EventSink(IKVUnknown* parent) : KVTool_EventSink(parent) {}

CToolTestRun_EventSink::~CToolTestRun_EventSink() = default;

bool CToolTestRun_EventSink::OnSetUp(bool, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) {
    TXStringArray layoutImages, modeImages, exportImages;
    for (const char* file : {"Button8.png", "Button7.png"}) layoutImages.Append(ImageSpec(file));
    for (const char* file : {"Button14.png", "Button13.png", "Button12.png"}) modeImages.Append(ImageSpec(file));
    for (const char* file : {"ButtonEmpty.png", "Button1.png", "Button4.png", "Button3.png", "Button21.png"})
        exportImages.Append(ImageSpec(file));
    // Groups are numbered in the order they are added: 0 test-run button, 1 reset/arrange radio, 2
    // properties button, 3 randomizer radio, 4 import/export radio, 5 final button.
    modeBar.AddImageButton(ImageSpec("Button9.png"), 0, 0);
    modeBar.AddImageRadioGroup(0, layoutImages, 0);
    modeBar.AddImageButton(ImageSpec("Button11.png"), 0, 0);
    // The randomizer radio opens on the mode the sink currently holds, so a new set-up shows the
    // last mode chosen.
    modeBar.AddImageRadioGroup(static_cast<int16_t>(fRandomizerMode), modeImages, 0);
    modeBar.AddImageRadioGroup(0, exportImages, 0);
    modeBar.AddImageButton(ImageSpec("Button20.png"), 0, 0);
    ShowModeMessage();
    TXStringArray helpTexts;
    // Four resource texts plus nine quoted ones make thirteen, one for each item added above (1 +
    // 2 + 1 + 3 + 5 + 1).
    for (short id : {13401, 13402, 13410, 13411}) helpTexts.Append(MakeTextFromTextResource(id));
    for (const char* text : kQuotedHelpTexts) helpTexts.Append(text);
    modeBar.SetItemHelpTexts(helpTexts, 0, 0);
    return true;
}

int32_t CToolTestRun_EventSink::OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) {
    return status.GetStatusOne();
}

void CToolTestRun_EventSink::OnDraw(KVFC::PluginSupport::IToolDrawProvider&) {}

// A click selects only the object under it; empty space leaves nothing selected.
void CToolTestRun_EventSink::OnComplete() {
    // Without the SDK, a click does nothing and the current selection stays.
    if (!gSDK) return;
    gSDK->ClearSelection();
    if (QNObject* clicked = gSDK->GetClickedObject()) gSDK->SetObjectSelected(clicked, true);
}

void CToolTestRun_EventSink::ShowModeMessage() {
    TXString text("Ravidi Dorodur Tester");
    // An unknown mode shows the title alone.
    switch (fRandomizerMode) {
        case kNormalTexts: text += ": Normal Test Export Mode'"; break;
        case kNewRandomTexts: text += ": New Random Texts Text Export Mode"; break;
        case kLastRandomTexts: text += ": Old Random Texts Text Export Mode"; break;
        default: break;
    }
    // Without the SDK, no message is shown.
    if (gSDK) gSDK->SetToolMessage(text);
}

// Every mode-bar event runs inside one change bracket, also one whose item has no action.
void CToolTestRun_EventSink::OnModeBarEvent(int32_t group, int32_t value, int32_t) {
    // The bracket closes when it goes out of scope, whether the action returned or threw.
    KVFC::PluginSupport::KVChangeBracket bracket(kChangeBracketValue);
    RunModeBarAction(group, value);
}

void CToolTestRun_EventSink::RunModeBarAction(int32_t group, int32_t value) {
    switch (group) {
        case 0: {
            // New random texts run as mode 1, last random texts as mode 2, and every other mode as
            // 0.
            const int32_t runMode = fRandomizerMode == kNewRandomTexts ? 1 : fRandomizerMode == kLastRandomTexts ? 2 : 0;
            // The test run takes its mode, so it runs here and hands what it throws to the guard,
            // which rethrows the exception being handled to answer it with the tool's alert.
            try {
                RunLayoutTest(runMode);
            } catch (...) {
                RunGuarded([] { throw; });
            }
            break;
        }
        case 1:
            // Radio index 0 resets and index 1 arranges; the two checks exclude each other.
            if (value == 0) RunGuarded(&ResetLayoutControls);
            if (value == 1) RunGuarded(&ArrangeLayout);
            break;
        case 2: RunGuarded(&ShowLayoutProperties); break;
        case 3:
            // The radio index itself becomes the mode, which ShowModeMessage and case 0 then read.
            fRandomizerMode = value;
            ShowModeMessage();
            break;
        case 4:
            // Value 0, the empty first image, runs nothing. Value 1 imports, and values 2 to 4 run
            // the three exports.
            if (value == 1) RunGuarded(&ImportLayoutXML);
            if (value == 2) RunGuarded(&ExportLayoutDravel);
            if (value == 3) RunGuarded(&ExportLayoutCPP);
            if (value == 4) RunGuarded(&ExportLayoutPython);
            break;
        case 5: RunGuarded(&ShowLayoutControlIDs); break;
        default: break;
    }
}

}  // namespace RavidiDorodur
