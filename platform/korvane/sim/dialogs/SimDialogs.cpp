/*
 * Simulates the host's dialog engine: selectors build dialog records, place and fill their items,
 * answer value and alert queries, and run a dialog by calling the module's callback for each step
 * of a script, with a text dump of every dialog for checking. InstallDialogs resets the shared
 * SimDialogs and installs selector lambdas that hold it by reference. Creation selectors go
 * through CreateItem and layout selectors through PlaceItem, which keeps each item's count of
 * contents and of items placed beside or below it. Run takes a Built dialog through Running to
 * Closed: it picks a script, makes the windows, sends set-up, runs the steps through RunStep and
 * SendEvent, then sends set-down. A dialog runs at most once.
 */
#include "SimDialogs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "SimControlModels.h"
#include "SimDialogWindows.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"
#include "SimSavedSettings.h"
#include "SimItemText.h"
#include "SimTextBytes.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/HXMemory.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

using Relation = SimDialogItem::Relation;

// A null text has no encoding of its own, so it counts as unstated; otherwise the string's own
// encoding travels with its text.
int32_t EncodingOf(const TXString* text) { return text ? text->GetEncoding() : kEncodingUnstated; }

// Fifteen significant digits with trailing zeros dropped, so 2.5 gives "2.5", 0.1 gives "0.1" and
// 1e20 gives "1e+20".
std::string RealText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Accepts a text only when from_chars reads all of it: "", " 5", "+5", "12x" and values out of the
// type's range all fail.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    // The floating branch parses into a temporary, so value is untouched on failure. The integer
    // branch writes value directly and can leave a partial number there: "12x" stores 12 yet
    // returns false. Callers only read value after true.
    if constexpr (std::is_floating_point_v<T>) {
        // The C locale's form whatever the process locale: "1,5" is no number.
        T parsed{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return false;
        value = parsed;
        return true;
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
    }
}

// These are the words that Property answers and that expect steps compare against.
const char* BoolText(bool value) { return value ? "true" : "false"; }

// The negated item, wrapping at the 32-bit minimum as the host's integers do.
int32_t Negated(int32_t item) { return static_cast<int32_t>(0u - static_cast<uint32_t>(item)); }


}  // namespace

// The position is recorded before the push, so it is the index the new item takes. emplace keeps
// an existing id's entry, which is why CreateItem refuses duplicates first. The returned reference
// is only good until a later push_back reallocates items.
SimDialogItem& SimDialog::Add(SimDialogItem item) {
    fPositions.emplace(item.id, items.size());
    items.push_back(std::move(item));
    return items.back();
}

// Gives "source:line: step 'text' failed: reason", the form a compiler-style report takes.
std::string SimStepFailure::ToString() const {
    return source + ":" + std::to_string(line) + ": step '" + step + "' failed: " + reason;
}

// ---- dialogs and items ----------------------------------------------------------------------

int32_t SimDialogs::CreateLayout(const std::string& title, bool hasHelp, const std::string& defaultText,
                                 const std::string& cancelText, bool resizableWidth, bool resizableHeight,
                                 int32_t defaultEncoding, int32_t cancelEncoding) {
    // Dialog ids come from fNextID and rise by one per layout; item ids 1 and 2 are reserved for
    // OK and Cancel within each dialog.
    auto dialog = std::make_unique<SimDialog>();
    dialog->id = fNextID++;
    dialog->title = title;
    dialog->hasHelp = hasHelp;
    dialog->resizableWidth = resizableWidth;
    dialog->resizableHeight = resizableHeight;
    SimDialogItem ok;
    ok.id = 1;
    ok.kind = "ok";
    ok.text = defaultText;
    ok.textEncoding = defaultEncoding;
    dialog->Add(std::move(ok));
    // An empty cancel text means the dialog has no item 2, so a cancel step fails its target check
    // with "no item 2".
    if (!cancelText.empty()) {
        SimDialogItem cancel;
        cancel.id = 2;
        cancel.kind = "cancel";
        cancel.text = cancelText;
        cancel.textEncoding = cancelEncoding;
        dialog->Add(std::move(cancel));
    }
    // fByID keeps a raw pointer while fDialogs owns the dialog; the pointer survives vector growth
    // because the dialog itself lives on the heap.
    fByID.emplace(dialog->id, dialog.get());
    fDialogs.push_back(std::move(dialog));
    return fDialogs.back()->id;
}

// Tells apart an id that was never made from one whose dialog is closed, and returns null so a
// caller can return the result directly.
SimDialog* SimDialogs::Refuse(int32_t dialog, const char* what) {
    if (!Find(dialog))
        LogMisuse(std::string(what) + ": unknown dialog " + std::to_string(dialog));
    else
        LogMisuse(std::string(what) + ": dialog " + std::to_string(dialog) + " is closed");
    return nullptr;
}

// Logs misuse for a missing item rather than failing silently; each successful lookup is
// remembered in fLastItem.
SimDialogItem* SimDialogs::SearchItemFor(int32_t dialog, int32_t item, const char* what) {
    SimDialog* found = DialogFor(dialog, what);
    if (!found) return nullptr;
    SimDialogItem* entry = found->Find(item);
    if (!entry) {
        LogMisuse(std::string(what) + ": dialog " + std::to_string(dialog) + " has no item " + std::to_string(item));
        return nullptr;
    }
    // Stores the dialog pointer and items.data() with the entry, alongside the ids that were asked
    // for.
    fLastItem = LastItem{dialog, item, found, found->items.data(), entry};
    return entry;
}

SimDialogItem* SimDialogs::CreateItem(int32_t dialog, int32_t item, const std::string& kind, const std::string& text,
                                      const char* what, int32_t encoding) {
    SimDialog* found = DialogFor(dialog, what);
    if (!found) return nullptr;
    // The dialog's own id is refused as an item id because SetText and GetText read that id as the
    // dialog's title.
    if (item == dialog || found->Find(item)) {
        LogMisuse(std::string(what) + ": dialog " + std::to_string(dialog) + " already has item " + std::to_string(item));
        return nullptr;
    }
    SimDialogItem entry;
    entry.id = item;
    entry.kind = kind;
    entry.text = text;
    entry.textEncoding = encoding;
    return &found->Add(std::move(entry));
}

// Sets where item goes relative to anchor, and which item contains it. FirstGroupItem and Pane put
// it inside the anchor; Below and Right put it in the anchor's container; FirstLayoutItem puts it
// at the top. The contents and placedBeside counters are kept in step with every change.
bool SimDialogs::PlaceItem(int32_t dialog, int32_t anchor, int32_t item, Relation relation, int16_t indent,
                           int16_t spacing, const char* what) {
    SimDialog* found = DialogFor(dialog, what);
    if (!found) return false;
    SimDialogItem* placed = ItemFor(dialog, item, what);
    // FirstLayoutItem takes no anchor, so the anchor of 0 passed by selector 590 is never looked
    // up.
    SimDialogItem* anchorItem = relation == Relation::FirstLayoutItem ? nullptr : ItemFor(dialog, anchor, what);
    if (!placed || (relation != Relation::FirstLayoutItem && !anchorItem)) return false;
    int32_t container = 0;
    switch (relation) {
        case Relation::FirstGroupItem:
        case Relation::Pane: container = anchor; break;
        case Relation::Below:
        case Relation::Right: container = anchorItem->parent; break;
        default: break;
    }
    // An item never contains itself, directly or through its contents: the new container's chain
    // of containers (at most one step per item) must not reach the item. An item that holds
    // nothing can only be that container itself.
    size_t steps = 0;
    // The bound of items.size() plus one steps keeps a chain that already loops from spinning
    // forever. For example, making item 5 the first of group 7 while 7 sits in 5: at 7 it climbs
    // to 7's parent 5, which matches, so the call is refused.
    for (int32_t at = container; at != 0 && steps <= found->items.size(); ++steps) {
        if (at == item) {
            LogMisuse(std::string(what) + ": item " + std::to_string(item) + " would contain itself");
            return false;
        }
        // Only an item that holds something can reach itself through the chain; otherwise the
        // container itself, checked on the first pass, is all that matters.
        if (placed->contents == 0) break;
        const SimDialogItem* up = found->Find(at);
        at = up ? up->parent : 0;
    }
    // Nor is an item placed to the right of or below itself, directly or through the items it
    // anchors: the anchor's chain of right and below anchors (at most one step per item) must not
    // reach the item. Nothing placed beside or below an item leaves only the anchor to check.
    auto besideOrBelow = [](Relation r) { return r == Relation::Below || r == Relation::Right; };
    if (besideOrBelow(relation)) {
        size_t hops = 0;
        // Same bound as above: at most one hop per item plus one.
        for (const SimDialogItem* at = anchorItem; at && hops <= found->items.size(); ++hops) {
            if (at->id == item) {
                LogMisuse(std::string(what) + ": item " + std::to_string(item) + " would be placed beside or below itself");
                return false;
            }
            // The walk follows only right and below anchors; it stops once it reaches an item
            // placed some other way, or when nothing is beside or below the placed item.
            if (placed->placedBeside == 0 || !besideOrBelow(at->relation)) break;
            at = found->Find(at->anchor);
        }
    }
    // Re-placing an item first takes its count off the old anchor, so the anchor it leaves does
    // not keep counting it.
    if (besideOrBelow(placed->relation))
        if (SimDialogItem* before = found->Find(placed->anchor)) --before->placedBeside;
    // Counts the placed item on its new anchor; the chain check above reads these counts on later
    // calls.
    if (besideOrBelow(relation)) ++anchorItem->placedBeside;
    placed->relation = relation;
    placed->anchor = anchor;
    placed->indent = indent;
    placed->spacing = spacing;
    // A None relation leaves the parent and both containers' counts as they were.
    if (relation != Relation::None) {
        // Moves one count from the old container to the new one, so contents always equals the
        // number of items whose parent is that id.
        if (SimDialogItem* before = placed->parent ? found->Find(placed->parent) : nullptr) --before->contents;
        if (SimDialogItem* holder = container ? found->Find(container) : nullptr) ++holder->contents;
        placed->parent = container;
    }
    return true;
}

// The dialog's own id names its title; the encoding passed is not kept for titles.
void SimDialogs::SetText(int32_t dialog, int32_t item, const std::string& text, int32_t encoding) {
    SimDialog* found = DialogFor(dialog, "set text");
    if (!found) return;
    if (item == dialog) {
        found->title = text;
        return;
    }
    if (SimDialogItem* entry = ItemFor(dialog, item, "set text")) {
        entry->text = text;
        entry->textEncoding = encoding;
    }
}

void SimDialogs::GetText(int32_t dialog, int32_t item, const char* what, TXString* out) {
    SimDialog* found = DialogFor(dialog, what);
    if (!found) return;
    // Titles go out through AssignText with no encoding, while items pass their stored encoding to
    // AssignItemText.
    if (item == dialog) return AssignText(out, found->title);
    if (SimDialogItem* entry = ItemFor(dialog, item, what)) AssignItemText(out, entry->text, entry->textEncoding);
}

void SimDialogs::SetDialogSize(SimDialog& dialog, int16_t width, int16_t height) {
    // A side of 0 or less is sized to the items again; the host cuts larger sides.
    auto side = [](int16_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, 0, kMaxDialogSide)); };
    // A side that is not resizable keeps its value and the request for it is dropped. For example,
    // a width of -5 becomes 0, which means the dialog is sized to its items.
    if (dialog.resizableWidth) dialog.width = side(width);
    if (dialog.resizableHeight) dialog.height = side(height);
}

// ---- alerts -----------------------------------------------------------------------------------

int16_t SimDialogs::AnswerQuestion(SimAlert alert) {
    // Each question takes the oldest queued answer, first in first out, or else its default
    // button. The alert is logged with the answer it got.
    alert.answer = alert.defaultButton;
    if (!fAnswers.empty()) {
        alert.answer = fAnswers.front();
        fAnswers.pop_front();
    }
    fAlerts.push_back(alert);
    return alert.answer;
}

// The trailing return covers a kind value outside the three enumerators.
const char* AlertKindName(SimAlert::Kind kind) {
    switch (kind) {
        case SimAlert::Kind::Critical: return "critical";
        case SimAlert::Kind::Inform: return "inform";
        case SimAlert::Kind::Question: return "question";
    }
    return "inform";
}

// One line per alert in the order they came. Question lines add the default, the buttons and the
// answer, and the optional texts show only when any of the three is non-empty.
std::string SimDialogs::AlertLog() const {
    std::string out;
    for (const SimAlert& alert : fAlerts) {
        out += AlertKindName(alert.kind);
        out += " " + QuoteText(alert.text) + " " + QuoteText(alert.advice);
        if (alert.kind == SimAlert::Kind::Question) {
            out += " default=" + std::to_string(alert.defaultButton) + " buttons=";
            for (size_t i = 0; i < alert.buttons.size(); ++i) out += (i ? "," : "") + QuoteText(alert.buttons[i]);
            out += " answer=" + std::to_string(alert.answer);
        }
        if (alert.minor) out += " minor";
        if (alert.optionalTexts != std::array<std::string, 3>{}) {
            out += " optional=";
            for (size_t i = 0; i < alert.optionalTexts.size(); ++i) out += (i ? "," : "") + QuoteText(alert.optionalTexts[i]);
        }
        out += "\n";
    }
    return out;
}

// ---- runs -------------------------------------------------------------------------------------

struct SimDialogs::RunState {
    // The dialog being run; it is owned by fDialogs and outlives the run.
    SimDialog* dialog = nullptr;
    SimDialogCallback callback = nullptr;
    void* userData = nullptr;
    std::string source;
    // Counts the callback calls made through SendEvent; the set-down call in Run is not counted.
    int callbacks = 0;
    // Set once the callback answers 1 or 2, when the cap is hit, or when Run cancels an open
    // dialog at the end.
    bool closed = false;
    bool failed = false;
    // 1 for OK or 2 for Cancel once closed; Run returns it and stores it on the dialog.
    int32_t result = 0;
};

// Calls the callback with the item id, unless the run has used kMaxRunCallbacks calls. At the cap
// it logs one failure, closes the run with 2 and makes no call. The answer tells whether the run
// is still open.
bool SimDialogs::SendEvent(RunState& run, int32_t item, const std::array<int32_t, 8>& data) {
    if (run.callbacks >= kMaxRunCallbacks) {
        if (!run.failed)
            fFailures.push_back({run.source, 0, "", "the run made more than " + std::to_string(kMaxRunCallbacks) + " callbacks"});
        run.failed = true;
        run.closed = true;
        run.result = 2;
        return false;
    }
    ++run.callbacks;
    int32_t value = item;
    // The callback may write into the 32 bytes, so it gets a copy and the caller's array stays as
    // it was.
    std::array<int32_t, 8> bytes = data;  // 32 bytes, zero-filled beyond the values given
    run.callback(run.dialog->id, &value, bytes.data(), run.userData);
    // The callback ends the run by writing 1 or 2 into the item value; any other value leaves it
    // open.
    if (value == 1 || value == 2) {
        run.closed = true;
        run.result = value;
    }
    return !run.closed;
}

// Logs the step's source line and text; the run stays open, and Run stops the script because
// RunStep then returns false.
void SimDialogs::Fail(RunState& run, const SimDialogScript::Step& step, const std::string& reason) {
    fFailures.push_back({run.source, step.line, step.ToString(), reason});
    run.failed = true;
}

// A target must exist, be enabled and be visible. An item that is both disabled and hidden is
// reported as disabled.
bool SimDialogs::CheckTarget(RunState& run, const SimDialogScript::Step& step, int32_t item) {
    const SimDialogItem* entry = run.dialog->Find(item);
    if (!entry) {
        Fail(run, step, "no item " + std::to_string(item));
        return false;
    }
    if (!entry->enabled || !entry->visible) {
        Fail(run, step, "item " + std::to_string(item) + " is " + (entry->enabled ? "hidden" : "disabled"));
        return false;
    }
    return true;
}

// Item 0 or the dialog's id asks about the dialog itself, whose size comes from DialogSize and so
// from a set side or from the layout. An unknown item or property gives nullopt, which expect
// steps report as a failure.
std::optional<std::string> SimDialogs::Property(const SimDialog& dialog, int32_t item, const std::string& property) {
    if (item == 0 || item == dialog.id) {
        if (property == "title") return dialog.title;
        if (property == "x") return std::to_string(dialog.left);
        if (property == "y") return std::to_string(dialog.top);
        if (property == "width") return std::to_string(DialogSize(dialog).first);
        if (property == "height") return std::to_string(DialogSize(dialog).second);
        return std::nullopt;
    }
    const SimDialogItem* entry = dialog.Find(item);
    if (!entry) return std::nullopt;
    if (property == "text") return entry->text;
    if (property == "help") return entry->help;
    if (property == "enabled") return BoolText(entry->enabled);
    if (property == "visible") return BoolText(entry->visible);
    if (property == "state") return BoolText(entry->state);
    if (property == "checked") return BoolText(entry->checked);
    if (property == "mixed") return BoolText(entry->mixed);
    if (property == "textselected") return BoolText(entry->textSelected);
    if (property == "selected") return std::to_string(entry->selectedChoice);
    if (property == "pane") return std::to_string(entry->shownPane);
    if (property == "count") return std::to_string(entry->choices.size());
    return std::nullopt;
}

// Returns false to stop the script after a failure; a step that closes the dialog returns true,
// and Run's loop then ends on run.closed.
bool SimDialogs::RunStep(RunState& run, const SimDialogScript::Step& step) {
    using Op = SimDialogScript::Step::Op;
    SimDialog& dialog = *run.dialog;
    // Zero-filled, so events that carry no data send 32 zero bytes.
    std::array<int32_t, 8> data{};
    // Steps made in code are not read, so their numbers are checked here.
    if (const std::string range = step.RangeError(); !range.empty()) {
        Fail(run, step, range);
        return false;
    }
    switch (step.op) {
        case Op::Mouse: case Op::Wheel: case Op::Key: case Op::Char: case Op::Leave: case Op::Scroll:
        case Op::Paint: case Op::Snapshot: {
            // A snapshot of the whole dialog needs no target item; every other platform step needs
            // an enabled, visible one.
            if (!(step.op == Op::Snapshot && step.property == "dialog") && !CheckTarget(run, step, step.item))
                return false;
            const std::string error = RunWindowStep(dialog, step);
            if (!error.empty()) Fail(run, step, error);
            return error.empty();
        }
        case Op::Type: {
            if (!CheckTarget(run, step, step.item)) return false;
            // Only kinds that HoldsTypedText accepts take typing; others fail here and no event is
            // sent.
            if (!HoldsTypedText(dialog.Find(step.item)->kind)) {
                Fail(run, step, "item " + std::to_string(step.item) + " (" + dialog.Find(step.item)->kind + ") takes no typing");
                return false;
            }
            // The user cannot type U+0000, and the module's text route would end the text there.
            if (step.text.find('\0') != std::string::npos) {
                Fail(run, step, "a typed text cannot hold U+0000");
                return false;
            }
            // What the user types is Unicode; scripts are UTF-8.
            dialog.Find(step.item)->text = step.text;
            dialog.Find(step.item)->textEncoding = kEncodingUTF8;
            dialog.Find(step.item)->textSelected = false;
            SendEvent(run, step.item, data);  // the loop stops once it closes
            return true;
        }
        case Op::Click: {
            if (!CheckTarget(run, step, step.item)) return false;
            SimDialogItem& entry = *dialog.Find(step.item);
            // A toggle flips, and data[0] carries the new state as 0 or 1.
            if (IsToggle(entry.kind)) {
                entry.checked = !entry.checked;
                data[0] = entry.checked;
            } else if (IsRadio(entry.kind)) {
                // Unchecks every radio button in the same container before checking this one.
                // Clicking a radio that is already checked keeps it checked and still sends the
                // event.
                for (SimDialogItem& sibling : dialog.items)
                    if (sibling.parent == entry.parent && IsRadio(sibling.kind)) sibling.checked = false;
                entry.checked = true;
                data[0] = 1;
            } else if (entry.kind == "listBox" || entry.kind == "listBrowser" || entry.kind == "pullDownMenu") {
                if (step.values.empty()) {
                    Fail(run, step, "a click on item " + std::to_string(step.item) + " needs an index");
                    return false;
                }
                data[0] = step.values[0];
                if (entry.kind != "listBrowser") {
                    if (data[0] < -1 || data[0] >= static_cast<int32_t>(entry.choices.size())) {
                        Fail(run, step, "item " + std::to_string(step.item) + " has no choice " + std::to_string(data[0]));
                        return false;
                    }
                    // The selection is stored before the event, so the callback already reads the
                    // new choice.
                    entry.selectedChoice = data[0];
                }
            }
            SendEvent(run, step.item, data);  // the loop stops once it closes
            return true;
        }
        case Op::Double:
            if (!CheckTarget(run, step, step.item)) return false;
            // A double click sends the negated id, so item 7 arrives as -7; Negated wraps, so the
            // 32-bit minimum stays itself.
            SendEvent(run, Negated(step.item), data);  // the loop stops once it closes
            return true;
        case Op::Pane: {
            if (!CheckTarget(run, step, step.item)) return false;
            SimDialogItem& entry = *dialog.Find(step.item);
            const int32_t pane = step.values[0];
            bool known = false;
            // A tab control names its pane by the pane item's id, a swap control by index. With
            // panes {10, 11}, a tab control takes 11 but not 1, while a swap control takes 0 or 1.
            if (entry.kind == "tabControl")
                known = std::find(entry.panes.begin(), entry.panes.end(), pane) != entry.panes.end();
            else if (entry.kind == "swapControl")
                known = pane >= 0 && pane < static_cast<int32_t>(entry.panes.size());
            if (!known) {
                Fail(run, step, "item " + std::to_string(step.item) + " has no pane " + std::to_string(pane));
                return false;
            }
            entry.shownPane = pane;
            data[0] = pane;
            SendEvent(run, step.item, data);  // the loop stops once it closes
            return true;
        }
        case Op::Raw: {
            // A negative id is checked as its positive item. Ids that name no item are sent
            // without a check, with up to eight values and zeros after them.
            const int32_t id = step.item < 0 ? Negated(step.item) : step.item;
            if (dialog.Find(id) && !CheckTarget(run, step, id)) return false;
            for (size_t i = 0; i < step.values.size() && i < data.size(); ++i) data[i] = step.values[i];
            SendEvent(run, step.item, data);  // the loop stops once it closes
            return true;
        }
        case Op::Move:
            // Position values are cut to 16 bits; no event goes to the callback.
            dialog.left = static_cast<int16_t>(step.values[0]);
            dialog.top = static_cast<int16_t>(step.values[1]);
            return true;
        case Op::Size:
            // Goes through SetDialogSize, so sides that are not resizable are ignored and the
            // others are clamped to 0 to kMaxDialogSide.
            SetDialogSize(dialog, static_cast<int16_t>(step.values[0]), static_cast<int16_t>(step.values[1]));
            return true;
        // Queues an answer for a later question alert during this run.
        case Op::Answer: QueueAnswer(static_cast<int16_t>(step.values[0])); return true;
        case Op::Expect: {
            std::optional<std::string> actual = Property(dialog, step.item, step.property);
            if (!actual) {
                Fail(run, step, "item " + std::to_string(step.item) + " has no property " + step.property);
                return false;
            }
            // The comparison is exact text, so "1" does not match "true" and 2.50 does not match
            // "2.5".
            if (*actual != step.text) {
                Fail(run, step, step.property + " is " + QuoteText(*actual));
                return false;
            }
            return true;
        }
        case Op::Ok:
        case Op::Cancel: {
            // OK is item 1 and Cancel item 2; a dialog made with no cancel text fails the cancel
            // step.
            const int32_t item = step.op == Op::Ok ? 1 : 2;
            if (!CheckTarget(run, step, item)) return false;
            SendEvent(run, item, data);  // the loop stops once it closes
            return true;
        }
        case Op::Inspect:
            // Hands the dialog to code in the script; no event is sent.
            if (step.inspect) step.inspect(dialog);
            return true;
        case Op::Lb: case Op::LbDouble: case Op::LbEdit: case Op::LbDrag: case Op::LbSort: case Op::LbWidth:
        case Op::LbSelect: {
            if (!CheckTarget(run, step, step.item)) return false;
            const std::string error = RunListBrowserStep(
                dialog, step, [&](int32_t item, const std::array<int32_t, 8>& values) { SendEvent(run, item, values); });
            if (!error.empty()) Fail(run, step, error);
            return error.empty();
        }
        case Op::Select: case Op::Set: case Op::Tree: case Op::TreeQuery: case Op::TreeNotify: {
            if (!CheckTarget(run, step, step.item)) return false;
            bool send = false;
            // The control models fill data and set send when the step must reach the callback.
            const std::string error = GetControlModels().RunStep(dialog, step, data, send);
            if (!error.empty()) {
                Fail(run, step, error);
                return false;
            }
            if (send) SendEvent(run, step.item, data);  // the loop stops once it closes
            return true;
        }
    }
    // Reached only by an op outside the switch, which then counts as done.
    return true;
}

// Runs a built dialog once, driving its callback through one script, and returns 1 or 2, or 0 when
// the run is refused.
int32_t SimDialogs::Run(int32_t dialogID, SimDialogCallback callback, void* userData, const std::string& helpContext) {
    SimDialog* dialog = DialogFor(dialogID, "run (slot 530)");
    if (!dialog) return 0;
    // Only a Built dialog with a callback runs; a second run of the same dialog is refused.
    if (dialog->phase != SimDialog::Phase::Built || !callback) {
        LogMisuse("run (slot 530): dialog " + std::to_string(dialogID) + (callback ? " already ran" : " without a callback"));
        return 0;
    }
    // The first script for this dialog by help context or title, else the first naming neither.
    std::optional<SimDialogScript> script;
    // Moves the first match out of fScripts, so each script serves one run at most.
    auto pick = [&](auto&& matches) {
        for (auto it = fScripts.begin(); it != fScripts.end() && !script; ++it)
            if (matches(*it)) {
                script = std::move(*it);
                fScripts.erase(it);
                return;
            }
    };
    // First pass: a script that names this help context or this title.
    pick([&](const SimDialogScript& s) {
        return (s.HelpContext() && *s.HelpContext() == helpContext) || (s.DialogTitle() && *s.DialogTitle() == dialog->title);
    });
    // Second pass: a script that names neither, which serves any dialog.
    if (!script) pick([](const SimDialogScript& s) { return !s.HelpContext() && !s.DialogTitle(); });
    // A run with no script still goes ahead: set-up, then a cancel and set-down.
    if (!script)
        LogMisuse("run (slot 530): no script for dialog " + std::to_string(dialogID) + " " + QuoteText(dialog->title) +
                  " (context " + QuoteText(helpContext) + ")");

    dialog->phase = SimDialog::Phase::Running;
    dialog->helpContext = helpContext;
    RunState run;
    run.dialog = dialog;
    run.callback = callback;
    run.userData = userData;
    run.source = script ? script->Source() : "(no script)";
    // The platform windows exist before set-up, so controls can subclass their items there.
    CreateRunWindows(*dialog);
    // Set-up is counted like any event, and a callback that closes in set-up skips every step.
    SendEvent(run, kSetUpEvent, {});
    if (script)
        for (const auto& step : script->Steps()) {
            if (run.closed) break;
            if (!RunStep(run, step)) break;
        }
    // A run the script left open is cancelled. The failure is logged only when a script ran and
    // did not already fail.
    if (!run.closed) {
        // The report names the script's last step, where the user stopped.
        if (script && !run.failed) {
            const auto& steps = script->Steps();
            fFailures.push_back({run.source, steps.empty() ? 0 : steps.back().line,
                                 steps.empty() ? "" : steps.back().ToString(), "the script ended with its dialog open"});
        }
        // The callback sees the cancel, but the result is 2 whatever value it writes back.
        SendEvent(run, 2, {});
        run.closed = true;
        run.result = 2;
    }
    // Set-down goes out whatever the callback count.
    int32_t value = kSetDownEvent;
    std::array<int32_t, 8> bytes{};
    // Called directly, so set-down still goes out after the cap ends a run, with zero bytes.
    callback(dialog->id, &value, bytes.data(), userData);
    // The windows go only after set-down, so the callback can still reach them there.
    DestroyRunWindows(*dialog);
    GetControlModels().Close(*dialog);
    dialog->phase = SimDialog::Phase::Closed;
    // sGeneration rises on each close and on Reset.
    ++sGeneration;
    dialog->result = run.result;
    return run.result;
}

// ---- dump -------------------------------------------------------------------------------------

std::string SimDialogs::Dump(const SimDialog& dialog) const {
    // The layout is worked out only to print each item's rectangle.
    const SimDialogLayout layout = LayoutDialog(dialog);
    const auto [width, height] = DialogSize(dialog);
    std::string out = "dialog " + std::to_string(dialog.id) + " " + QuoteText(dialog.title) + " at " +
                      std::to_string(dialog.left) + "," + std::to_string(dialog.top) + " size " +
                      std::to_string(width) + "x" + std::to_string(height);
    if (dialog.hasHelp) out += " help";
    if (dialog.resizableWidth || dialog.resizableHeight)
        out += std::string(" resizable=") + (dialog.resizableWidth ? "w" : "") + (dialog.resizableHeight ? "h" : "");
    // A built dialog adds nothing; a closed one shows its result.
    switch (dialog.phase) {
        case SimDialog::Phase::Built: break;
        case SimDialog::Phase::Running: out += " running"; break;
        case SimDialog::Phase::Closed: out += " closed=" + std::to_string(dialog.result); break;
    }
    out += "\n";

    const std::map<int32_t, Win::RECT>& rects = layout.rects;
    auto line = [&](const SimDialogItem& item, int depth) {
        // Two spaces plus two per level of nesting.
        std::string s(static_cast<size_t>(depth) * 2 + 2, ' ');
        s += item.kind + " " + std::to_string(item.id) + " " + QuoteText(item.text);
        if (!item.help.empty()) s += " help=" + QuoteText(item.help);
        if (!item.enabled) s += " disabled";
        if (!item.visible) s += " hidden";
        if (item.state) s += " state";
        if (item.checked) s += " checked";
        if (item.mixed) s += " mixed";
        if (item.textSelected) s += " text-selected";
        if (item.edgeSet) {
            s += " edges=";
            for (bool edge : item.edges) s += edge ? '1' : '0';
        }
        // The size shows when either side is non-zero.
        if (item.width || item.height) s += " size=" + std::to_string(item.width) + "x" + std::to_string(item.height);
        if (item.editKind) s += " editKind=" + std::to_string(*item.editKind);
        if (item.flag) s += " flag=" + std::to_string(*item.flag);
        if (item.controlKind) s += " control=" + std::to_string(*item.controlKind);
        if (item.value) s += " value=" + std::to_string(*item.value);
        if (!item.choices.empty()) {
            s += " choices=[";
            for (size_t i = 0; i < item.choices.size(); ++i) s += (i ? "," : "") + QuoteText(item.choices[i]);
            s += "]";
        }
        // -1 means no choice is selected, so it is left out.
        if (item.selectedChoice != -1) s += " selected=" + std::to_string(item.selectedChoice);
        if (!item.panes.empty()) s += " shown=" + std::to_string(item.shownPane);
        if (item.alignment)
            s += " align=" + std::to_string((*item.alignment)[0]) + ":" + std::to_string((*item.alignment)[1]) + "," +
                 std::to_string((*item.alignment)[2]);
        switch (item.relation) {
            case Relation::None: break;
            case Relation::FirstLayoutItem: s += " first"; break;
            case Relation::FirstGroupItem: s += " firstIn=" + std::to_string(item.anchor); break;
            case Relation::Pane: s += " paneOf=" + std::to_string(item.anchor); break;
            case Relation::Below:
            case Relation::Right:
                s += std::string(item.relation == Relation::Below ? " below=" : " rightOf=") + std::to_string(item.anchor) +
                     " indent=" + std::to_string(item.indent) + " spacing=" + std::to_string(item.spacing);
                break;
        }
        s += GetControlModels().Dump(dialog, item);
        // Only items the layout placed have a rectangle; one nested deeper than kMaxLayoutDepth
        // has none.
        if (auto rect = rects.find(item.id); rect != rects.end())
            s += " rect=" + std::to_string(rect->second.left) + "," + std::to_string(rect->second.top) + "," +
                 std::to_string(rect->second.right) + "," + std::to_string(rect->second.bottom);
        out += s + "\n" + DumpListBrowser(item);
    };
    // Tree order: the dialog's items in creation order, each followed by its contents. An item
    // whose container is no item of the dialog stands at the top.
    std::unordered_map<int32_t, std::vector<size_t>> contents;
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const int32_t parent = dialog.items[i].parent;
        // Items are grouped by container in creation order, and an item whose parent names no item
        // is filed under 0.
        contents[parent != 0 && !dialog.Find(parent) ? 0 : parent].push_back(i);
    }
    std::vector<bool> done(dialog.items.size(), false);
    std::function<void(int32_t, int)> walk = [&](int32_t parent, int depth) {
        // The depth cap stops runaway recursion on deep nesting; items it leaves out are printed
        // by the loop below.
        if (depth > 64) return;
        const auto held = contents.find(parent);
        if (held == contents.end()) return;
        for (size_t i : held->second) {
            // done keeps an item that a cycle makes reachable twice from printing twice.
            if (done[i]) continue;
            done[i] = true;
            line(dialog.items[i], depth);
            walk(dialog.items[i].id, depth + 1);
        }
    };
    walk(0, 0);
    // Items caught in a cycle of relations still show, at the end.
    for (size_t i = 0; i < dialog.items.size(); ++i)
        if (!done[i]) line(dialog.items[i], 0);
    return out;
}

std::string SimDialogs::DumpAll() const {
    std::string out;
    for (const auto& dialog : fDialogs) {
        // A blank line follows each dialog.
        out += Dump(*dialog);
        out += '\n';
    }
    return out;
}

void SimDialogs::Reset() {
    ++sGeneration;
    // Dialog ids start again at kFirstDialogID, and the script, answer, alert and failure queues
    // empty with them.
    fNextID = kFirstDialogID;
    fByID.clear();
    // Cleared with the dialogs, so no remembered lookup outlives its dialog.
    fLastItem = LastItem{};
    fDialogs.clear();
    fScripts.clear();
    fAnswers.clear();
    fAlerts.clear();
    fTextRequests.clear();
    fMisuse.clear();
    fFailures.clear();
    fMessages.clear();
}

SimDialogs* gSimDialogs = nullptr;

SimDialogs& MakeDialogs() {
    // The global points at a newly made SimDialogs, which the caller also gets as a reference.
    gSimDialogs = new SimDialogs();
    return *gSimDialogs;
}

// ---- the selectors --------------------------------------------------------------------------

namespace {

// Each lambda holds d by reference, so d must outlive every later call of these selectors.
void InstallLayoutSelectors(SimHost& host, SimDialogs& d) {
    using namespace hx::rows;
    host.Install<CreateLayout>([&d](const TXString* title, uint8_t help, const TXString* ok, const TXString* cancel) {
        return d.CreateLayout(TextOf(title), help != 0, TextOf(ok), TextOf(cancel), false, false, EncodingOf(ok),
                              EncodingOf(cancel));
    });
    host.Install<CreateResizableLayout>([&d](const TXString* title, uint8_t help, const TXString* ok,
                                             const TXString* cancel, uint8_t w, uint8_t h) {
        return d.CreateLayout(TextOf(title), help != 0, TextOf(ok), TextOf(cancel), w != 0, h != 0, EncodingOf(ok),
                              EncodingOf(cancel));
    });
    // True only for a known dialog that has not run yet.
    host.Install<VerifyLayout>([&d](int32_t dialog) -> uint8_t {
        SimDialog* found = d.Find(dialog);
        return found && found->phase == SimDialog::Phase::Built;
    });
    // The selector number in the text appears in misuse messages.
    host.Install<SetFirstLayoutItem>([&d](int32_t dialog, int32_t item) -> uint8_t {
        return d.PlaceItem(dialog, 0, item, Relation::FirstLayoutItem, 0, 0, "selector 590");
    });
    host.Install<SetFirstGroupItem>([&d](int32_t dialog, int32_t group, int32_t item) -> uint8_t {
        return d.PlaceItem(dialog, group, item, Relation::FirstGroupItem, 0, 0, "selector 591");
    });
    // Here item is the anchor and right is the item being placed, to its right.
    host.Install<SetRightItem>([&d](int32_t dialog, int32_t item, int32_t right, uint16_t indent, uint16_t spacing) -> uint8_t {
        return d.PlaceItem(dialog, item, right, Relation::Right, S16(indent), S16(spacing), "selector 592");
    });
    host.Install<SetBelowItem>([&d](int32_t dialog, int32_t item, int32_t below, uint16_t indent, uint16_t spacing) -> uint8_t {
        return d.PlaceItem(dialog, item, below, Relation::Below, S16(indent), S16(spacing), "selector 593");
    });
    auto align = [&d](int32_t selector) {
        // Each alignment selector keeps its own number with the group and mode, and Dump prints
        // all three.
        return [&d, selector](int32_t dialog, int32_t item, uint16_t group, uint16_t mode) -> uint8_t {
            std::string what = "selector " + std::to_string(selector);
            SimDialogItem* entry = d.ItemFor(dialog, item, what.c_str());
            if (!entry) return 0;
            entry->alignment = std::array<int32_t, 3>{selector, S16(group), S16(mode)};
            return 1;
        };
    };
    host.Install<AlignControl>(align(594));
    host.Install<Selector595>(align(595));
    host.Install<Selector596>(align(596));
    host.Install<SetEdgeBinding>([&d](int32_t dialog, int32_t item, uint8_t l, uint8_t r, uint8_t t, uint8_t b) {
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 987")) {
            // Edges are stored in left, right, top, bottom order; edgeSet makes Dump print them.
            entry->edges = {l != 0, r != 0, t != 0, b != 0};
            entry->edgeSet = true;
        }
    });
    host.Install<GetLayoutDialogPosition>(
        [&d](int32_t dialog, int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) -> uint8_t {
            SimDialog* found = d.DialogFor(dialog, "selector 960");
            if (!found) return 0;
            const auto [width, height] = DialogSize(*found);
            if (left) *left = found->left;
            if (top) *top = found->top;
            // Right and bottom come from the dialog's size, so left 100 with width 300 gives right
            // 400; null outputs are skipped.
            if (right) *right = static_cast<int16_t>(found->left + width);
            if (bottom) *bottom = static_cast<int16_t>(found->top + height);
            return 1;
        });
    host.Install<SetLayoutDialogPosition>([&d](int32_t dialog, uint16_t x, uint16_t y) -> uint8_t {
        SimDialog* found = d.DialogFor(dialog, "selector 959");
        if (!found) return 0;
        found->left = S16(x);
        found->top = S16(y);
        return 1;
    });
    host.Install<GetLayoutDialogSize>([&d](int32_t dialog, int16_t* width, int16_t* height) {
        SimDialog* found = d.DialogFor(dialog, "selector 989");
        if (!found) return;
        const auto [w, h] = DialogSize(*found);
        if (width) *width = w;
        if (height) *height = h;
    });
    host.Install<SetLayoutDialogSize>([&d](int32_t dialog, uint16_t width, uint16_t height) {
        // Goes through SetDialogSize, so only resizable sides change.
        if (SimDialog* found = d.DialogFor(dialog, "selector 990")) d.SetDialogSize(*found, S16(width), S16(height));
    });
}

void InstallItemSelectors(SimHost& host, SimDialogs& d) {
    using namespace hx::rows;
    // The dialog's own id sets the title here too.
    host.Install<SetItemText>([&d](int32_t dialog, int32_t item, const TXString* text) { d.SetText(dialog, item, TextOf(text), EncodingOf(text)); });
    host.Install<GetItemText>([&d](int32_t dialog, int32_t item, TXString* out) { d.GetText(dialog, item, "selector 599", out); });
    host.Install<SetHelpText>([&d](int32_t dialog, int32_t item, const TXString* text) {
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 588")) entry->help = TextOf(text);
    });
    host.Install<EnableItem>([&d](int32_t dialog, int32_t item, uint8_t on) {
        // Only the flag changes; a disabled item still exists and can be read, but steps on it
        // fail.
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 601")) entry->enabled = on != 0;
    });
    // 0 also for an unknown item or dialog, after a misuse entry.
    host.Install<IsItemEnabled>([&d](int32_t dialog, int32_t item) -> uint8_t {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 1383");
        return entry && entry->enabled;
    });
    host.Install<ShowItem>([&d](int32_t dialog, int32_t item, uint8_t on) {
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 981")) entry->visible = on != 0;
    });
    host.Install<IsItemVisible>([&d](int32_t dialog, int32_t item) -> uint8_t {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 1384");
        return entry && entry->visible;
    });
    host.Install<SetItemState>([&d](int32_t dialog, int32_t item, uint8_t on) {
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 979")) entry->state = on != 0;
    });
    host.Install<GetBooleanItem>([&d](int32_t dialog, int32_t item, uint8_t* out) {
        // Reports checked, which clicks and toggles change, not the separate state flag.
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 602"); entry && out) *out = entry->checked;
    });
}

void InstallCreationSelectors(SimHost& host, SimDialogs& d) {
    using namespace hx::rows;
    // Makes one creation lambda per kind, keeping the text with its encoding.
    auto text = [&d](const char* kind, const char* what) {
        return [&d, kind, what](int32_t dialog, int32_t item, const TXString* t) {
            d.CreateItem(dialog, item, kind, TextOf(t), what, EncodingOf(t));
        };
    };
    host.Install<CreatePushButton>(text("pushButton", "selector 585"));
    host.Install<CreateCheckBox>(text("checkBox", "selector 580"));
    host.Install<CreateRadioButton>(text("radioButton", "selector 586"));
    // Width is stored as given; per the windows header it counts characters.
    host.Install<CreateStaticText>([&d](int32_t dialog, int32_t item, const TXString* t, uint16_t width) {
        if (SimDialogItem* e = d.CreateItem(dialog, item, "staticText", TextOf(t), "selector 587", EncodingOf(t))) e->width = S16(width);
    });
    host.Install<CreateEditText>([&d](int32_t dialog, int32_t item, const TXString* t, uint16_t width, uint16_t height) {
        if (SimDialogItem* e = d.CreateItem(dialog, item, "editText", TextOf(t), "selector 581", EncodingOf(t))) {
            e->width = S16(width);
            e->height = S16(height);
        }
    });
    host.Install<CreateEditInteger>([&d](int32_t dialog, int32_t item, int32_t value, uint16_t width) {
        // The value becomes its decimal text, which GetEditInteger parses back; no encoding is
        // passed here.
        if (SimDialogItem* e = d.CreateItem(dialog, item, "editInteger", std::to_string(value), "selector 702")) e->width = S16(width);
    });
    host.Install<CreateEditReal>([&d](int32_t dialog, int32_t item, int32_t kind, double value, uint16_t width) {
        // Stored in RealText's form, so GetEditReal reads back at most fifteen significant digits.
        if (SimDialogItem* e = d.CreateItem(dialog, item, "editReal", RealText(value), "selector 703")) {
            e->editKind = kind;
            e->width = S16(width);
        }
    });
    host.Install<CreateGroupBox>([&d](int32_t dialog, int32_t item, const TXString* t, uint8_t flag) {
        if (SimDialogItem* e = d.CreateItem(dialog, item, "groupBox", TextOf(t), "selector 582", EncodingOf(t))) e->flag = flag;
    });
    // The item id arrives as 16 bits for these group boxes.
    host.Install<CreateCheckBoxGroupBox>([&d](int32_t dialog, uint16_t item, const TXString* t, uint8_t flag) {
        if (SimDialogItem* e = d.CreateItem(dialog, item, "checkGroupBox", TextOf(t), "selector 889", EncodingOf(t))) e->flag = flag;
    });
    host.Install<CreateRadioButtonGroupBox>([&d](int32_t dialog, uint16_t item, const TXString* t, uint8_t flag) {
        if (SimDialogItem* e = d.CreateItem(dialog, item, "radioGroupBox", TextOf(t), "selector 890", EncodingOf(t))) e->flag = flag;
    });
    // Tab and swap controls start with no text and no panes.
    host.Install<CreateTabControl>([&d](int32_t dialog, uint16_t item) { d.CreateItem(dialog, item, "tabControl", "", "selector 891"); });
    host.Install<CreateSwapControl>([&d](int32_t dialog, int32_t item) { d.CreateItem(dialog, item, "swapControl", "", "selector 966"); });
    // Makes lambdas for kinds that take only a pixel or character size.
    auto sized = [&d](const char* kind, const char* what) {
        return [&d, kind, what](int32_t dialog, int32_t item, uint16_t width, uint16_t height) {
            if (SimDialogItem* e = d.CreateItem(dialog, item, kind, "", what)) {
                e->width = S16(width);
                e->height = S16(height);
            }
        };
    };
    host.Install<CreateListBox>(sized("listBox", "selector 583"));
    host.Install<CreateCustomControl>(sized("customControl", "selector 1317"));
    host.Install<CreateControl>([&d](int32_t dialog, int32_t item, int32_t kind, const TXString* t, uint64_t extra) {
        // Kinds 2, 3 and 8 get their own names and any other number is "control"; the number is
        // also kept in controlKind.
        const char* name = kind == 2 ? "colorButton" : kind == 3 ? "slider" : kind == 8 ? "markerPopup" : "control";
        if (SimDialogItem* e = d.CreateItem(dialog, item, name, TextOf(t), "selector 597", EncodingOf(t))) {
            e->controlKind = kind;
            // Only the low 32 bits of the extra value are kept.
            e->value = static_cast<int32_t>(extra);
        }
    });
    host.Install<CreateColorPopup>([&d](int32_t dialog, int32_t item, uint16_t width) {
        if (SimDialogItem* e = d.CreateItem(dialog, item, "colorPopup", "", "selector 1069")) e->width = S16(width);
    });
    // Makes lambdas for kinds created with no text and no size.
    auto plain = [&d](const char* kind, const char* what) {
        return [&d, kind, what](int32_t dialog, int32_t item) { d.CreateItem(dialog, item, kind, "", what); };
    };
    host.Install<CreatePatternPopup>(plain("patternPopup", "selector 1066"));
    host.Install<CreateLineStylePopup>(plain("lineStylePopup", "selector 1058"));
    host.Install<CreateLineWeightPopup>(plain("lineWeightPopup", "selector 1061"));
    host.Install<CreateLineAttributePopup>(plain("lineAttributePopup", "selector 1063"));
    // The first pane added becomes the shown one, since -1 means none is shown; later panes leave
    // the choice alone.
    host.Install<AddTabPane>([&d](int32_t dialog, uint16_t tab, uint16_t pane) {
        if (d.PlaceItem(dialog, tab, pane, Relation::Pane, 0, 0, "selector 892")) {
            // PlaceItem only succeeds when the dialog and tab item exist, so these lookups are not
            // null.
            SimDialogItem* control = d.Find(dialog)->Find(tab);
            control->panes.push_back(pane);
            if (control->shownPane == -1) control->shownPane = pane;
        }
    });
    host.Install<AddSwapPane>([&d](int32_t dialog, int32_t swap, int32_t pane) {
        if (d.PlaceItem(dialog, swap, pane, Relation::Pane, 0, 0, "selector 967")) {
            SimDialogItem* control = d.Find(dialog)->Find(swap);
            control->panes.push_back(pane);
            // A swap control shows by index, so the first pane added makes index 0 shown.
            control->shownPane = std::max(control->shownPane, 0);
        }
    });
}

void InstallValueSelectors(SimHost& host, SimDialogs& d) {
    using namespace hx::rows;
    host.Install<ShowTabPane>([&d](int32_t dialog, int32_t tab, int32_t pane) {
        SimDialogItem* entry = d.ItemFor(dialog, tab, "selector 1049");
        // A pane id that was never added is ignored without a misuse entry.
        if (entry && std::find(entry->panes.begin(), entry->panes.end(), pane) != entry->panes.end()) entry->shownPane = pane;
    });
    host.Install<ShowSwapPane>([&d](int32_t dialog, int32_t swap, int32_t index) {
        SimDialogItem* entry = d.ItemFor(dialog, swap, "selector 968");
        // An index outside the panes is ignored.
        if (entry && index >= 0 && index < static_cast<int32_t>(entry->panes.size())) entry->shownPane = index;
    });
    host.Install<GetSelectedPane>([&d](int32_t dialog, int32_t control) -> int32_t {
        SimDialogItem* entry = d.ItemFor(dialog, control, "selector 1048");
        // -1 for an unknown control or one with no pane shown.
        return entry ? entry->shownPane : -1;
    });
    host.Install<GetChoiceCount>([&d](int32_t dialog, int32_t item, int16_t* count) {
        // The count is cut to 16 bits.
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 609"); entry && count)
            *count = static_cast<int16_t>(entry->choices.size());
    });
    host.Install<GetChoiceText>([&d](int32_t dialog, int32_t item, uint16_t index, TXString* out) {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 608");
        // An index outside the choices leaves out as it was.
        if (entry && index < entry->choices.size()) AssignText(out, entry->choices[index]);
    });
    host.Install<SetEditInteger>([&d](int32_t dialog, int32_t item, int32_t value) {
        // Only the text changes; the encoding stays as it was.
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 706")) entry->text = std::to_string(value);
    });
    host.Install<GetEditInteger>([&d](int32_t dialog, int32_t item, int32_t* value) -> uint8_t {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 704");
        int32_t parsed = 0;
        // 0 for "", "12x" or a value past 32 bits, and value is then left alone.
        if (!entry || !ParseWhole(entry->text, parsed)) return 0;
        if (value) *value = parsed;
        return 1;
    });
    host.Install<SetEditReal>([&d](int32_t dialog, int32_t item, uint16_t, double value) {
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 707")) entry->text = RealText(value);
    });
    host.Install<GetEditReal>([&d](int32_t dialog, int32_t item, uint16_t, double* value) -> uint8_t {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 705");
        double parsed = 0;
        // The C locale's form, so "1,5" answers 0.
        if (!entry || !ParseWhole(entry->text, parsed)) return 0;
        if (value) *value = parsed;
        return 1;
    });
    host.Install<SelectEditText>([&d](int32_t dialog, int32_t item) {
        if (SimDialogItem* entry = d.ItemFor(dialog, item, "selector 610")) entry->textSelected = true;
    });
    // Multi-line texts travel in handles of the host's selector 375 holding the bytes without a terminator.
    host.Install<GetMultilineText>([&d](int32_t dialog, int32_t item) -> HXHandle {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 840");
        auto newHandle = HostFunctionOf<NewHandle>();
        if (!entry || !newHandle) return nullptr;
        const std::string bytes = ItemTextInCodePage(entry->text, entry->textEncoding);
        HXHandle handle = newHandle(bytes.size());
        // The handle holds exactly the bytes, with no terminator; it is null when there is no item
        // or the host lacks NewHandle.
        if (handle && !bytes.empty()) std::memcpy(*handle, bytes.data(), bytes.size());
        return handle;
    });
    host.Install<SetMultilineText>([&d](int32_t dialog, int32_t item, HXHandle handle) {
        SimDialogItem* entry = d.ItemFor(dialog, item, "selector 845");
        auto getSize = HostFunctionOf<GetHandleSize>();
        if (!entry || !handle || !*handle || !getSize) return;
        uint64_t size = 0;
        getSize(handle, &size);
        // The text runs up to the first zero byte or the handle's size, whichever comes first.
        entry->text.assign(*handle, strnlen(*handle, size));
        // Bytes from a handle carry no encoding of their own.
        entry->textEncoding = kEncodingUnstated;
    });
}

void InstallAlertSelectors(SimHost& host, SimDialogs& d) {
    using namespace hx::rows;
    host.Install<AlertCritical>([&d](const TXString* text, const TXString* advice) {
        // Critical and inform alerts are only logged; they take no answer.
        d.LogAlert({SimAlert::Kind::Critical, TextOf(text), TextOf(advice), {}, 0, 0, false, {}});
    });
    host.Install<AlertInform>([&d](const TXString* text, const TXString* advice, uint8_t minor, const TXString* first,
                                   const TXString* second, const TXString* third) {
        d.LogAlert({SimAlert::Kind::Inform, TextOf(text), TextOf(advice), {}, 0, 0, minor != 0,
                    {TextOf(first), TextOf(second), TextOf(third)}});
    });
    host.Install<AlertQuestion>([&d](const TXString* text, const TXString* advice, uint16_t defaultButton,
                                     const TXString* ok, const TXString* cancel, const TXString* first,
                                     const TXString* second, const TXString* firstOptional,
                                     const TXString* secondOptional, const TXString* thirdOptional) -> int16_t {
        // The buttons are kept as OK, cancel, first, second, and the answer comes from the queue
        // or the default.
        return d.AnswerQuestion({SimAlert::Kind::Question, TextOf(text), TextOf(advice),
                                 {TextOf(ok), TextOf(cancel), TextOf(first), TextOf(second)}, S16(defaultButton), 0,
                                 false, {TextOf(firstOptional), TextOf(secondOptional), TextOf(thirdOptional)}});
    });
}

}  // namespace

void InstallDialogs(SimHost& host) {
    SimDialogs& dialogs = GetDialogs();
    // Reset runs before the selectors go in, so a second install starts with no dialogs, scripts
    // or queued answers.
    dialogs.Reset();
    InstallLayoutSelectors(host, dialogs);
    InstallItemSelectors(host, dialogs);
    InstallCreationSelectors(host, dialogs);
    InstallValueSelectors(host, dialogs);
    InstallAlertSelectors(host, dialogs);
    // The list browser model shares this SimDialogs with the selectors above.
    InstallListBrowserModel(host, dialogs);
    // Adding, deleting, finding and selecting choices (603 to 607, 838) and check states (600) are
    // the control models' alone.
    InstallControlModels(host);
    // Windows of runs and the custom-control selectors.
    InstallDialogWindows(host);
}

}  // namespace KorvaneSim
