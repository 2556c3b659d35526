// The simulated host's dialog engine: one store of layout dialogs and their items behind every
// dialog selector and Korvane::ISDK dialog slot, the modal run that drives a dialog headlessly
// from a script of user events, the alert log with its queue of answers, the misuse log, and a
// stable text dump of a dialog for golden tests. Layout files (SimDialogLayouts) and scripts
// (SimDialogScript) build on it; everything here is reset with the host.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SimDialogScript.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

class SimHost;
class SimListBrowser;

// The event callback the module hands to a run: (dialog, in/out item, 32 bytes of data, user data).
using SimDialogCallback = void (*)(int32_t dialog, int32_t* item, void* data, void* userData);

inline constexpr int32_t kFirstDialogID = 100000;
inline constexpr int32_t kSetUpEvent = -12605;
inline constexpr int32_t kSetDownEvent = -12607;
inline constexpr int32_t kMaxRunCallbacks = 10000;
inline constexpr int16_t kNewDialogLeft = 100, kNewDialogTop = 100;
// The largest dialog client area and the largest item, in pixels at 96 DPI, each side: layout
// files may not ask for more, and the host cuts what the module asks for beyond them.
inline constexpr int32_t kMaxDialogSide = 2000;
inline constexpr int32_t kMaxItemSide = 2000;

// Item kinds the host treats alike, wherever it meets them.
inline bool IsToggle(const std::string& kind) { return kind == "checkBox" || kind == "checkGroupBox"; }
inline bool IsRadio(const std::string& kind) { return kind == "radioButton" || kind == "radioGroupBox"; }
// The items a user types into: the edit fields.
inline bool HoldsTypedText(const std::string& kind) {
    return kind == "editText" || kind == "editInteger" || kind == "editReal";
}

// A 16-bit value the selector rows pass unsigned and the host keeps signed.
inline int16_t S16(uint16_t value) { return static_cast<int16_t>(value); }

// One dialog item. One field per concept; every selector or slot that touches a concept uses it.
struct SimDialogItem {
    int32_t id = 0;
    std::string kind;       // named after its creation call: "pushButton", "editReal", ...
    std::string text;       // text, title or value text, as received
    int32_t textEncoding = kEncodingUnstated;  // the encoding tag of the string it came in
    std::string help;
    bool enabled = true;
    bool visible = true;
    bool state = false;     // selector 979
    bool checked = false;   // check boxes, radio buttons and their group boxes
    bool mixed = false;     // slot 539
    bool textSelected = false;  // selector 610; typing replaces the selection
    std::array<bool, 4> edges{};  // left, right, top, bottom (selector 987)
    bool edgeSet = false;
    int16_t width = 0, height = 0;  // as given at creation (0: not given)
    // Extras of the kind: edit kind, creation flag, control kind or value, list choices, list
    // browser model, the shown pane of a tab (pane id) or swap control (0-based index).
    std::optional<int32_t> editKind, flag, controlKind, value;
    std::vector<std::string> choices;
    int32_t selectedChoice = -1;
    std::shared_ptr<SimListBrowser> listBrowser;  // list browsers: the model (SimListBrowserModel)
    std::vector<int32_t> panes;
    int32_t shownPane = -1;
    // The last alignment call: (selector or slot, group, mode).
    std::optional<std::array<int32_t, 3>> alignment;
    // Placement: the container (0 for the dialog itself) and the relation that placed the item.
    int32_t parent = 0;
    enum class Relation { None, FirstLayoutItem, FirstGroupItem, Below, Right, Pane } relation = Relation::None;
    int32_t anchor = 0;  // the item this one was placed relative to, or its container
    int16_t indent = 0, spacing = 0;
    // How many items this one contains, and how many are placed right of or below it: an item
    // nothing leans on closes no cycle, so placing it needs no walk of its anchor's chain.
    uint32_t contents = 0, placedBeside = 0;
};

struct SimDialog {
    int32_t id = 0;
    std::string title;
    bool hasHelp = false;
    bool resizableWidth = false, resizableHeight = false;
    int16_t left = kNewDialogLeft, top = kNewDialogTop;
    // The client size set on a resizable side (selector 990, the user); 0: as large as the items
    // need (DialogSize in SimDialogWindows.h gives the size that holds).
    int16_t width = 0, height = 0;
    std::vector<SimDialogItem> items;  // in creation order; appended only through Add
    enum class Phase { Built, Running, Closed } phase = Phase::Built;
    int32_t result = 0;  // the closing item once closed
    std::string helpContext;  // given to the run

    SimDialogItem* Find(int32_t item) {
        const auto at = fPositions.find(item);
        return at == fPositions.end() ? nullptr : &items[at->second];
    }
    const SimDialogItem* Find(int32_t item) const { return const_cast<SimDialog*>(this)->Find(item); }
    // Appends an item whose id the dialog does not hold yet; answers it.
    SimDialogItem& Add(SimDialogItem item);

private:
    // Each item's position in `items`, by id: items are only appended and their ids are unique.
    std::unordered_map<int32_t, size_t> fPositions;
};

// One alert as the host showed it.
struct SimAlert {
    enum class Kind { Critical, Inform, Question } kind = Kind::Critical;
    std::string text, advice;
    std::vector<std::string> buttons;  // questions: OK, Cancel, first and second additional
    int16_t defaultButton = 0;
    int16_t answer = 0;
    bool minor = false;                       // information alerts
    std::array<std::string, 3> optionalTexts;  // information alerts and questions
};

// The kind's word in the alert log: "critical", "inform" or "question".
const char* AlertKindName(SimAlert::Kind kind);

// A failed step of a script: where it stands, the step and why.
struct SimStepFailure {
    std::string source;
    size_t line = 0;
    std::string step;
    std::string reason;
    std::string ToString() const;
};

class SimDialogs {
public:
    // ---- dialogs ----------------------------------------------------------------------------
    int32_t CreateLayout(const std::string& title, bool hasHelp, const std::string& defaultText,
                         const std::string& cancelText, bool resizableWidth, bool resizableHeight,
                         int32_t defaultEncoding = kEncodingUnstated, int32_t cancelEncoding = kEncodingUnstated);
    SimDialog* Find(int32_t dialog) {
        const auto at = fByID.find(dialog);
        return at == fByID.end() ? nullptr : at->second;
    }
    const std::vector<std::unique_ptr<SimDialog>>& Dialogs() const { return fDialogs; }
    SimDialog* Last() { return fDialogs.empty() ? nullptr : fDialogs.back().get(); }

    // The dialog for a call, or null with a misuse entry: unknown, or closed (`what` names the call).
    SimDialog* DialogFor(int32_t dialog, const char* what) {
        SimDialog* found = Find(dialog);
        return found && found->phase != SimDialog::Phase::Closed ? found : Refuse(dialog, what);
    }
    // The item for a call, or null with a misuse entry.
    [[gnu::always_inline]] SimDialogItem* ItemFor(int32_t dialog, int32_t item, const char* what) {
        // Calls come in runs on one item: the last item found answers at once while its dialog
        // is open. Dialogs live until Reset and items are only appended, so its place holds.
        // (A position within the same storage names the same item even if the storage moved
        // and came back.)
        const LastItem& last = fLastItem;
        if (last.dialog == dialog && last.item == item && last.owner &&
            last.owner->phase != SimDialog::Phase::Closed && last.owner->items.data() == last.base)
            return last.entry;
        return SearchItemFor(dialog, item, what);
    }

    // ---- items: the engine calls behind the selectors, also made by the layout loader -----
    SimDialogItem* CreateItem(int32_t dialog, int32_t item, const std::string& kind, const std::string& text,
                              const char* what, int32_t encoding = kEncodingUnstated);
    bool PlaceItem(int32_t dialog, int32_t anchor, int32_t item, SimDialogItem::Relation relation, int16_t indent,
                   int16_t spacing, const char* what);
    void SetText(int32_t dialog, int32_t item, const std::string& text, int32_t encoding);
    // Hands the module an item's text (the dialog's title for the dialog id) as SimItemText.h
    // says; `out` unchanged when there is no such item.
    void GetText(int32_t dialog, int32_t item, const char* what, TXString* out);
    void SetDialogSize(SimDialog& dialog, int16_t width, int16_t height);

    // ---- runs -------------------------------------------------------------------------------
    // Slot 530. Runs the dialog with the first matching queued script.
    int32_t Run(int32_t dialog, SimDialogCallback callback, void* userData, const std::string& helpContext);
    void QueueScript(SimDialogScript script) { fScripts.push_back(std::move(script)); }
    size_t QueuedScripts() const { return fScripts.size(); }
    // The scripts no run has used, in queue order; the queue is empty after.
    std::deque<SimDialogScript> TakeScripts() { return std::exchange(fScripts, {}); }
    // Tests whose runs may end early (failing allocations) drop what was not used.
    void DropQueuedScripts() { fScripts.clear(); }

    // ---- alerts and requests -----------------------------------------------------------------
    void QueueAnswer(int16_t answer) { fAnswers.push_back(answer); }
    size_t QueuedAnswers() const { return fAnswers.size(); }
    void DropQueuedAnswers() { fAnswers.clear(); }
    void LogAlert(SimAlert alert) { fAlerts.push_back(std::move(alert)); }
    int16_t AnswerQuestion(SimAlert alert);
    const std::vector<SimAlert>& Alerts() const { return fAlerts; }
    std::string AlertLog() const;
    // Host request 521: (dialog id, text).
    void RecordTextRequest(int32_t dialog, const char* text) { fTextRequests.emplace_back(dialog, text ? text : ""); }
    const std::vector<std::pair<int32_t, std::string>>& TextRequests() const { return fTextRequests; }

    // ---- logs -------------------------------------------------------------------------------
    void LogMisuse(std::string entry) { fMisuse.push_back(std::move(entry)); }
    const std::vector<std::string>& Misuse() const { return fMisuse; }
    std::vector<std::string> TakeMisuse() { return std::exchange(fMisuse, {}); }
    const std::vector<SimStepFailure>& Failures() const { return fFailures; }
    std::vector<SimStepFailure> TakeFailures() { return std::exchange(fFailures, {}); }
    // Messages of the layout loader ("file:line: message").
    void LogMessage(std::string message) { fMessages.push_back(std::move(message)); }
    const std::vector<std::string>& Messages() const { return fMessages; }
    std::vector<std::string> TakeMessages() { return std::exchange(fMessages, {}); }

    // The stable text form of a dialog: a header line, then one line per item in tree order.
    std::string Dump(const SimDialog& dialog) const;
    // Dumps of every dialog made since reset, in creation order, each followed by an empty line.
    std::string DumpAll() const;

    // Back to a fresh host.
    void Reset();
    // Counts the resets and the closes of dialogs (from 1): a cache of an open dialog's items or
    // their models is good while the count stays.
    static uint64_t Generation() { return sGeneration; }

private:
    SimDialogItem* SearchItemFor(int32_t dialog, int32_t item, const char* what);
    // The misuse entry of DialogFor; answers null.
    SimDialog* Refuse(int32_t dialog, const char* what);
    struct RunState;
    bool SendEvent(RunState& run, int32_t item, const std::array<int32_t, 8>& data);
    bool RunStep(RunState& run, const SimDialogScript::Step& step);
    bool CheckTarget(RunState& run, const SimDialogScript::Step& step, int32_t item);
    void Fail(RunState& run, const SimDialogScript::Step& step, const std::string& reason);
    std::optional<std::string> Property(const SimDialog& dialog, int32_t item, const std::string& property);

    static inline uint64_t sGeneration = 1;
    int32_t fNextID = kFirstDialogID;
    std::vector<std::unique_ptr<SimDialog>> fDialogs;
    std::unordered_map<int32_t, SimDialog*> fByID;  // every dialog of fDialogs; they live until Reset
    struct LastItem {
        int32_t dialog = 0, item = 0;
        SimDialog* owner = nullptr;
        const SimDialogItem* base = nullptr;  // the owner's item storage when found
        SimDialogItem* entry = nullptr;
    } fLastItem;
    std::deque<SimDialogScript> fScripts;
    std::deque<int16_t> fAnswers;
    std::vector<SimAlert> fAlerts;
    std::vector<std::pair<int32_t, std::string>> fTextRequests;
    std::vector<std::string> fMisuse;
    std::vector<SimStepFailure> fFailures;
    std::vector<std::string> fMessages;
};

// The host's one engine, made on first use.
extern SimDialogs* gSimDialogs;
SimDialogs& MakeDialogs();
inline SimDialogs& GetDialogs() { return gSimDialogs ? *gSimDialogs : MakeDialogs(); }

// Resets the engine and serves every dialog selector from it. SimHost's defaults call it.
void InstallDialogs(SimHost& host);

}  // namespace KorvaneSim
