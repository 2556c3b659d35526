/*
 * Keeps per-control values that the engine's dialog items do not hold themselves, in a map keyed
 * by (dialog, item). Host selectors reach a model through For, which requires the item to exist in
 * GetDialogs and creates the model on first use. A list's selection lives in two places: the
 * item's single selectedChoice and the model's selected set. Selection notices when the engine
 * changed selectedChoice and rebuilds the set from it, while SyncSelection writes the set's lowest
 * index back. RunStep applies script steps to items and models, and Dump renders a model's
 * non-default values as text.
 */
#include "SimControlModels.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "SimColors.h"
#include "SimDialogs.h"
#include "SimHost.h"
#include "SimTextBytes.h"
#include "korvane/IKVUnknown.h"
#include "sdk/HXDialogs.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

// Case is folded one byte at a time, so "Red" equals "RED"; texts of different lengths never
// match.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

namespace {

// Only list boxes keep several selected entries; selecting in any other kind first clears the set.
bool IsMultiple(const SimDialogItem& item) { return item.kind == "listBox"; }

// The values of a whole-number script argument.
bool ParseInt(const std::string& text, int32_t& value) {
    // from_chars accepts a leading '-' but not '+' or spaces. The whole text must be consumed, so
    // "12a" and "" fail, and out-of-range values fail too.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// The selectors of values the models keep, each over the engine item of its call.
void InstallChoiceSelectors(SimHost& host, SimControlModels& m) {
    using namespace hx::rows;
    // Insertions and deletions move the selected entries with their choices.
    host.Install<AddChoice>([&m](int32_t dialog, int32_t item, const TXString* text, uint16_t index) {
        // For returns nulls when the dialog item does not exist, which makes the call a no-op.
        auto [entry, model] = m.For(dialog, item, "selector 603");
        if (!entry) return;
        // The selection is read through Selection before the insert, so engine-side changes are
        // included. Each index at or after the insertion point then moves up by one: {1,3} with an
        // insert at 2 gives {1,4}.
        std::set<int32_t> before = m.Selection(*entry, *model);
        // An insert at -1 or past the end appends.
        const int32_t at = std::min<int32_t>(index == 0xFFFF ? static_cast<int32_t>(entry->choices.size()) : index,
                                             static_cast<int32_t>(entry->choices.size()));
        entry->choices.insert(entry->choices.begin() + at, TextOf(text));
        model->selected.clear();
        for (int32_t s : before) model->selected.insert(s >= at ? s + 1 : s);
        m.SyncSelection(*entry, *model);
    });
    host.Install<DeleteChoice>([&m](int32_t dialog, int32_t item, uint16_t index) {
        auto [entry, model] = m.For(dialog, item, "selector 604");
        // Deletes at indexes outside the choices are ignored.
        if (!entry || index >= entry->choices.size()) return;
        std::set<int32_t> before = m.Selection(*entry, *model);
        entry->choices.erase(entry->choices.begin() + index);
        model->selected.clear();
        // The deleted entry leaves the selection and later indexes move down; {1,3,4} with 3
        // deleted gives {1,3}.
        for (int32_t s : before)
            if (s != index) model->selected.insert(s > index ? s - 1 : s);
        m.SyncSelection(*entry, *model);
    });
    host.Install<DeleteAllChoices>([&m](int32_t dialog, int32_t item) {
        auto [entry, model] = m.For(dialog, item, "selector 838");
        if (!entry) return;
        entry->choices.clear();
        model->selected.clear();
        m.SyncSelection(*entry, *model);
    });
    host.Install<GetChoiceIndex>([&m](int32_t dialog, int32_t item, const TXString* text, int16_t* index) {
        auto [entry, model] = m.For(dialog, item, "selector 605");
        if (!entry || !index) return;
        const std::string wanted = TextOf(text);
        *index = -1;
        for (size_t i = 0; i < entry->choices.size(); ++i)
            if (EqualNoCase(entry->choices[i], wanted)) {
                *index = static_cast<int16_t>(i);
                return;
            }
    });
    host.Install<GetSelectedChoiceIndex>([&m](int32_t dialog, int32_t item, int16_t* index) {
        auto [entry, model] = m.For(dialog, item, "selector 607");
        if (!entry || !index) return;
        // This reports the lowest selected index, or -1 when nothing is selected.
        const std::set<int32_t>& selected = m.Selection(*entry, *model);
        *index = static_cast<int16_t>(selected.empty() ? -1 : *selected.begin());
    });
    host.Install<SetChoiceSelected>([&m](int32_t dialog, int32_t item, uint16_t index, uint8_t select) {
        auto [entry, model] = m.For(dialog, item, "selector 606");
        if (!entry) return;
        // 0xFFFF becomes -1, which clears the whole selection whether select is set or not.
        m.Select(*entry, *model, index == 0xFFFF ? -1 : index, select != 0);
    });
}

void InstallModelValueSelectors(SimHost& host, SimControlModels& m) {
    using namespace hx::rows;
    // Pass-through calls of list boxes and pull-down menus.
    host.Install<SelectChoice>([&m](int32_t dialog, int32_t item, int32_t index) {
        // Only the latest arguments of each call name are kept in model->passed, which Dump lists.
        m.Pass(dialog, item, "selectChoice", std::to_string(index), "selector 775");
    });
    host.Install<SendListBoxCommand>([&m](int32_t dialog, int32_t item) { m.Pass(dialog, item, "command", "", "selector 776"); });
    host.Install<QueryPullDownMenu>([&m](int32_t dialog, int32_t item) -> uint8_t {
        m.Pass(dialog, item, "query", "", "selector 1448");
        // A model exists here exactly when For found the dialog item, so the result says whether
        // the item exists.
        return m.Find(dialog, item) != nullptr;
    });
    // Check boxes: the three-state value follows a plain set.
    host.Install<SetBooleanItem>([&m](int32_t dialog, int32_t item, uint8_t on) {
        auto [entry, model] = m.For(dialog, item, "selector 600");
        if (!entry) return;
        // Turning a radio button on first unchecks every radio with the same parent. Turning one
        // off touches only that item.
        if (on && IsRadio(entry->kind))
            for (SimDialogItem& sibling : GetDialogs().Find(dialog)->items)
                if (sibling.parent == entry->parent && IsRadio(sibling.kind)) sibling.checked = false;
        entry->checked = on != 0;
        // A plain set drops a third state of 2 that a script may have set.
        model->threeState = on ? 1 : 0;
    });
    host.Install<GetColorButton>([&m](int32_t dialog, int32_t item, RGBColor* out) {
        auto [entry, model] = m.For(dialog, item, "selector 831");
        if (entry && out && model->textColor) {
            const auto& c = *model->textColor;
            *out = RGBColor{static_cast<uint16_t>(c[0] * 257), static_cast<uint16_t>(c[1] * 257),
                            static_cast<uint16_t>(c[2] * 257)};
        }
    });
    host.Install<SetColorButton>([&m](int32_t dialog, int32_t item, const RGBColor* color) {
        auto [entry, model] = m.For(dialog, item, "selector 832");
        if (entry && color)
            model->textColor = std::array<uint8_t, 3>{static_cast<uint8_t>(color->red >> 8),
                                                      static_cast<uint8_t>(color->green >> 8),
                                                      static_cast<uint8_t>(color->blue >> 8)};
    });
    // Colour, pattern and line popups hold colour-table indexes and codes.
    host.Install<GetColorChoice>([&m](int32_t dialog, int32_t item, int16_t* index) {
        auto [entry, model] = m.For(dialog, item, "selector 1071");
        if (entry && index) *index = model->colorIndex;
    });
    host.Install<SetColorChoice>([&m](int32_t dialog, int32_t item, uint16_t index) {
        auto [entry, model] = m.For(dialog, item, "selector 1070");
        const auto size = static_cast<int32_t>(GetDocumentColors().table.size());
        // An index outside the document's colour table is ignored and the old one kept.
        if (entry && S16(index) >= 0 && S16(index) < size) model->colorIndex = S16(index);
    });
    host.Install<GetPatternData>([&m](int32_t dialog, int32_t item, int16_t* pattern, int16_t* fore, int16_t* back) {
        auto [entry, model] = m.For(dialog, item, "selector 1068");
        if (!entry) return;
        if (pattern) *pattern = model->pattern;
        if (fore) *fore = model->foreIndex;
        if (back) *back = model->backIndex;
    });
    host.Install<SetPatternData>([&m](int32_t dialog, int32_t item, uint16_t pattern, uint16_t fore, uint16_t back) {
        auto [entry, model] = m.For(dialog, item, "selector 1067");
        if (!entry) return;
        const auto size = static_cast<int32_t>(GetDocumentColors().table.size());
        // The pattern is stored as given. The fore and back indexes are each kept only when inside
        // the colour table.
        model->pattern = S16(pattern);
        if (S16(fore) >= 0 && S16(fore) < size) model->foreIndex = S16(fore);
        if (S16(back) >= 0 && S16(back) < size) model->backIndex = S16(back);
    });
    host.Install<GetLineStyleChoice>([&m](int32_t dialog, int32_t item, int16_t* style) {
        auto [entry, model] = m.For(dialog, item, "selector 1060");
        if (entry && style) *style = model->lineStyle;
    });
    host.Install<SetLineStyleChoice>([&m](int32_t dialog, int32_t item, uint16_t style) {
        if (auto [entry, model] = m.For(dialog, item, "selector 1059"); entry) model->lineStyle = S16(style);
    });
    host.Install<GetLineWeightChoice>([&m](int32_t dialog, int32_t item, int16_t* weight) {
        auto [entry, model] = m.For(dialog, item, "selector 1057");
        if (entry && weight) *weight = model->lineWeight;
    });
    host.Install<SetLineWeightChoice>([&m](int32_t dialog, int32_t item, uint16_t weight) {
        if (auto [entry, model] = m.For(dialog, item, "selector 1062"); entry) model->lineWeight = S16(weight);
    });
    host.Install<GetLineAttributeData>([&m](int32_t dialog, int32_t item, int16_t* style, int16_t* weight) {
        auto [entry, model] = m.For(dialog, item, "selector 1065");
        if (!entry) return;
        if (style) *style = model->lineStyle;
        if (weight) *weight = model->lineWeight;
    });
    host.Install<SetLineAttributeData>([&m](int32_t dialog, int32_t item, uint16_t style, uint16_t weight) {
        auto [entry, model] = m.For(dialog, item, "selector 1064");
        if (!entry) return;
        model->lineStyle = S16(style);
        model->lineWeight = S16(weight);
    });
    host.Install<GetMarkerChoice>([&m](int32_t dialog, int32_t item, int16_t* style, uint8_t* flag, double* first,
                                       double* second, uint8_t* secondFlag, double* third) {
        auto [entry, model] = m.For(dialog, item, "selector 1074");
        if (!entry) return;
        const SimControlModel::Marker& k = model->marker;
        if (style) *style = k.style;
        if (flag) *flag = k.flag;
        if (first) *first = k.first;
        if (second) *second = k.second;
        if (secondFlag) *secondFlag = k.secondFlag;
        if (third) *third = k.third;
    });
    host.Install<SetMarkerChoice>([&m](int32_t dialog, int32_t item, uint16_t style, uint8_t flag, double first,
                                       double second, uint8_t secondFlag, double third) {
        if (auto [entry, model] = m.For(dialog, item, "selector 1073"); entry)
            model->marker = {S16(style), flag, first, second, secondFlag, third};
    });
}

// Thumbnail popups: item values at 1-based positions, 0 for none.
void InstallThumbnailSelectors(SimHost& host, SimControlModels& m) {
    using namespace hx::rows;
    // Positions are 1-based. Anything below 1 or past count+1, including the 0 that the add
    // selector passes, appends. The result is the position used, or 0 when the item does not
    // exist.
    auto insertAt = [&m](int32_t dialog, int32_t item, int32_t value, int32_t position, const char* what) -> int64_t {
        auto [entry, model] = m.For(dialog, item, what);
        if (!entry) return 0;
        const auto count = static_cast<int32_t>(model->values.size());
        if (position < 1 || position > count + 1) position = count + 1;
        model->values.insert(model->values.begin() + (position - 1), value);
        // A selection at or after the insert moves with its entry; with selection 2, an insert at
        // 1 makes it 3.
        if (model->selection >= position) ++model->selection;
        return position;
    };
    // Each handler holds its own copy of insertAt, whose only capture is a reference to m, so all
    // of them share the same models.
    host.Install<AddThumbnailPopupItem>([insertAt](int32_t dialog, int32_t item, int32_t value) -> int64_t {
        return insertAt(dialog, item, value, 0, "selector 813");
    });
    host.Install<InsertThumbnailPopupItem>([insertAt](int32_t dialog, int32_t item, int32_t value, int32_t position) -> int64_t {
        return insertAt(dialog, item, value, position, "selector 1046");
    });
    host.Install<RemoveThumbnailPopupItem>([&m](int32_t dialog, int32_t item, uint16_t position) -> uint8_t {
        auto [entry, model] = m.For(dialog, item, "selector 814");
        const int32_t at = S16(position);
        if (!entry || at < 1 || at > static_cast<int32_t>(model->values.size())) return 0;
        model->values.erase(model->values.begin() + (at - 1));
        // Removing the selected entry leaves no selection (0); removing one before it moves the
        // selection down by one.
        if (model->selection == at) model->selection = 0;
        else if (model->selection > at) --model->selection;
        return 1;
    });
    host.Install<RemoveAllThumbnailPopupItems>([&m](int32_t dialog, int32_t item) -> uint8_t {
        auto [entry, model] = m.For(dialog, item, "selector 816");
        if (!entry) return 0;
        model->values.clear();
        model->selection = 0;
        return 1;
    });
    host.Install<GetThumbnailPopupItem>([&m](int32_t dialog, int32_t item, uint16_t position) -> int64_t {
        auto [entry, model] = m.For(dialog, item, "selector 815");
        const int32_t at = S16(position);
        if (!entry || at < 1 || at > static_cast<int32_t>(model->values.size())) return 0;
        return model->values[static_cast<size_t>(at - 1)];
    });
    host.Install<GetThumbnailPopupItemIndex>([&m](int32_t dialog, int32_t item, int32_t value) -> int16_t {
        auto [entry, model] = m.For(dialog, item, "selector 817");
        if (!entry) return 0;
        auto it = std::find(model->values.begin(), model->values.end(), value);
        // This gives the 1-based position of the first matching value, or 0 when none matches.
        return it == model->values.end() ? 0 : static_cast<int16_t>(it - model->values.begin() + 1);
    });
    host.Install<GetThumbnailPopupSelection>([&m](int32_t dialog, int32_t item) -> int16_t {
        auto [entry, model] = m.For(dialog, item, "selector 820");
        return entry ? static_cast<int16_t>(model->selection) : 0;
    });
    host.Install<SelectThumbnailPopupItem>([&m](int32_t dialog, int32_t item, uint16_t position) -> uint8_t {
        auto [entry, model] = m.For(dialog, item, "selector 819");
        const int32_t at = S16(position);
        if (!entry || at < 1 || at > static_cast<int32_t>(model->values.size())) return 0;
        model->selection = at;
        return 1;
    });
    host.Install<GetThumbnailPopupItemCount>([&m](int32_t dialog, int32_t item) -> int16_t {
        auto [entry, model] = m.For(dialog, item, "selector 818");
        // -1 distinguishes a missing item from an empty popup, which gives 0.
        return entry ? static_cast<int16_t>(model->values.size()) : -1;
    });
}

// Parts are joined with commas and no spaces; an empty list gives "".
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

}  // namespace

// This is a linear search that returns the first item with the id, or null.
SimTreeItem* SimControlModel::FindTreeItem(int32_t id) {
    for (SimTreeItem& item : treeItems)
        if (item.id == id) return &item;
    return nullptr;
}

SimControlModel* SimControlModels::Find(int32_t dialog, int32_t item) {
    auto it = fModels.find({dialog, item});
    return it == fModels.end() ? nullptr : &it->second;
}

// Nulls are returned unless GetDialogs has the item; otherwise the model is created on first use.
std::pair<SimDialogItem*, SimControlModel*> SimControlModels::For(int32_t dialog, int32_t item, const char* what) {
    SimDialogItem* entry = GetDialogs().ItemFor(dialog, item, what);
    if (!entry) return {nullptr, nullptr};
    // fresh must be read before Model creates the entry. That way a slider's starting value is
    // copied only once and never overwrites later changes.
    const bool fresh = !Find(dialog, item);
    SimControlModel& model = Model(dialog, item);
    // A slider starts at the value it was created with.
    if (fresh && entry->kind == "slider" && entry->value) model.sliderValue = *entry->value;
    return {entry, &model};
}

// After CreateItem succeeds, any existing model for the pair is reset to defaults. A failed
// creation leaves the models untouched.
SimControlModel* SimControlModels::Create(int32_t dialog, int32_t item, const std::string& kind, const char* what) {
    if (!GetDialogs().CreateItem(dialog, item, kind, "", what)) return nullptr;
    SimControlModel& model = Model(dialog, item);
    model = SimControlModel{};
    return &model;
}

void SimControlModels::Pass(int32_t dialog, int32_t item, const std::string& call, const std::string& arguments,
                            const char* what) {
    if (auto [entry, model] = For(dialog, item, what); entry) model->passed[call] = arguments;
}

// engineSelection remembers the last value synced. A mismatch rebuilds the set from the engine and
// drops any multi-selection: with set {1,3} and the engine now at 5, the set becomes {5}.
std::set<int32_t>& SimControlModels::Selection(SimDialogItem& item, SimControlModel& model) {
    // A script click or a layout changed the engine's selection: it holds that one entry only.
    if (item.selectedChoice != model.engineSelection) {
        model.selected.clear();
        if (item.selectedChoice >= 0) model.selected.insert(item.selectedChoice);
        model.engineSelection = item.selectedChoice;
    }
    return model.selected;
}

void SimControlModels::Select(SimDialogItem& item, SimControlModel& model, int32_t index, bool select) {
    std::set<int32_t>& selected = Selection(item, model);
    // inside guards only insertion; deselecting an index outside the choices just erases nothing.
    const bool inside = index >= 0 && index < static_cast<int32_t>(item.choices.size());
    if (!select) {
        if (index == -1) selected.clear();
        else selected.erase(index);
    } else if (inside) {
        if (!IsMultiple(item)) selected.clear();
        selected.insert(index);
    } else if (index == -1) {
        selected.clear();
    }
    SyncSelection(item, model);
}

void SimControlModels::SyncSelection(SimDialogItem& item, SimControlModel& model) {
    // The engine item holds one index, the set's lowest. Recording it in engineSelection keeps the
    // next Selection call from treating it as an outside change.
    item.selectedChoice = model.selected.empty() ? -1 : *model.selected.begin();
    model.engineSelection = item.selectedChoice;
}

// This returns "" when there is no model. Otherwise it returns space-led fields for non-default
// values only; a selection of a single entry is not listed.
std::string SimControlModels::Dump(const SimDialog& dialog, const SimDialogItem& item) const {
    auto it = fModels.find({dialog.id, item.id});
    if (it == fModels.end()) return "";
    const SimControlModel& model = it->second;
    std::string s;
    if (model.selected.size() > 1) {
        std::vector<std::string> parts;
        for (int32_t index : model.selected) parts.push_back(std::to_string(index));
        s += " selection=[" + Join(parts) + "]";
    }
    if (model.threeState == 2) s += " threeState=2";
    if (model.colorIndex) s += " colorIndex=" + std::to_string(model.colorIndex);
    if (model.pattern || model.foreIndex || model.backIndex)
        s += " pattern=" + std::to_string(model.pattern) + "," + std::to_string(model.foreIndex) + "," +
             std::to_string(model.backIndex);
    if (model.lineStyle || model.lineWeight)
        s += " line=" + std::to_string(model.lineStyle) + "," + std::to_string(model.lineWeight);
    if (model.marker.style) s += " marker=" + std::to_string(model.marker.style);
    if (!model.values.empty()) {
        std::vector<std::string> parts;
        for (int64_t v : model.values) parts.push_back(std::to_string(v));
        s += " items=[" + Join(parts) + "]";
    }
    if (model.selection) s += " selection=" + std::to_string(model.selection);
    if (model.textColor)
        s += " rgb=" + std::to_string((*model.textColor)[0]) + "," + std::to_string((*model.textColor)[1]) + "," +
             std::to_string((*model.textColor)[2]);
    if (model.textStyle) s += " style=" + std::to_string(*model.textStyle);
    if (item.kind == "slider") s += " slider=" + std::to_string(model.sliderValue);
    if (model.pressed) s += " pressed";
    if (!model.image.empty()) s += " image=" + QuoteText(model.image);
    if (model.imageObject) s += " imageObject";
    if (!model.treeItems.empty()) {
        std::vector<std::string> parts;
        for (const SimTreeItem& t : model.treeItems)
            parts.push_back(std::to_string(t.id) + "<" + std::to_string(t.parent) + ":" + QuoteText(t.text) +
                            (t.state ? "/" + std::to_string(t.state) : ""));
        s += " tree=[" + Join(parts) + "]";
    }
    if (model.treeSelection) s += " treeSelected=" + std::to_string(model.treeSelection);
    if (model.query || model.notify) s += " callbacks=" + QuoteText(model.callbackName);
    for (const auto& [call, arguments] : model.passed) s += " " + call + "(" + arguments + ")";
    return s;
}

// Only this dialog's image objects are released and nulled, so Reset later skips them; the models
// themselves stay.
void SimControlModels::Close(const SimDialog& dialog) {
    for (auto& [key, model] : fModels)
        if (key.first == dialog.id && model.imageObject) std::exchange(model.imageObject, nullptr)->Release();
}

// Every held image object is released before the models are dropped, then the silenced set is
// emptied.
void SimControlModels::Reset() {
    for (auto& [key, model] : fModels)
        if (model.imageObject) std::exchange(model.imageObject, nullptr)->Release();
    fModels.clear();
    fSilenced.clear();
}

// Applies one script step to an item and its model, returning an error text or "" on success. send
// is set only when a value changed, and data[0] then carries that value.
std::string SimControlModels::RunStep(SimDialog& dialog, const SimDialogScript::Step& step,
                                      std::array<int32_t, 8>& data, bool& send) {
    using Op = SimDialogScript::Step::Op;
    SimDialogItem& item = *dialog.Find(step.item);
    SimControlModel& model = Model(dialog.id, step.item);
    const std::string id = std::to_string(step.item);
    // send starts false, so every error return leaves nothing to send.
    send = false;
    switch (step.op) {
        case Op::Select: {
            const int32_t n = step.values[0];
            if (item.kind == "listBox" || item.kind == "pullDownMenu" || item.kind == "classPopup") {
                // -1 is accepted and clears the selection.
                if (n < -1 || n >= static_cast<int32_t>(item.choices.size())) return "item " + id + " has no choice " + std::to_string(n);
                // Selection runs first to take in any engine change. The set is then cleared even
                // for list boxes, so a scripted select leaves at most one entry.
                Selection(item, model).clear();
                if (n >= 0) model.selected.insert(n);
                SyncSelection(item, model);
            } else if (item.kind == "thumbnailPopup" || item.kind == "imagePopup") {
                // Thumbnail and image popups take 0 (none) up to the entry count, counted from 1.
                if (n < 0 || n > static_cast<int32_t>(model.values.size())) return "item " + id + " has no entry " + std::to_string(n);
                model.selection = n;
            } else {
                return "item " + id + " (" + item.kind + ") has no choices";
            }
            data[0] = n;
            send = true;
            return "";
        }
        case Op::Set: {
            int32_t n = 0;
            // The text is parsed for every kind. Text items accept any text and send its number
            // only when it is a whole number, otherwise 0.
            const bool whole = ParseInt(step.text, n);
            if (item.kind == "editText" || item.kind == "editInteger" || item.kind == "editReal" || item.kind == "staticText") {
                item.text = step.text;
                item.textEncoding = kEncodingUTF8;  // scripts are UTF-8
            } else if (!whole) {
                return "item " + id + " takes a whole number";
            } else if (item.kind == "checkBox") {
                // Only the value 1 sets checked; 2 is kept as the third state.
                if (n < 0 || n > 2) return "a check box holds 0, 1 or 2";
                model.threeState = n;
                item.checked = n == 1;
            } else if (item.kind == "colorPopup") {
                if (n < 0 || n >= static_cast<int32_t>(GetDocumentColors().table.size())) return "no colour " + step.text;
                model.colorIndex = static_cast<int16_t>(n);
            } else if (item.kind == "lineStylePopup") {
                model.lineStyle = static_cast<int16_t>(n);
            } else if (item.kind == "lineWeightPopup") {
                model.lineWeight = static_cast<int16_t>(n);
            } else if (item.kind == "slider") {
                model.sliderValue = n;
            } else {
                return "item " + id + " (" + item.kind + ") takes no value";
            }
            data[0] = whole ? n : 0;
            send = true;
            return "";
        }
        case Op::Tree: case Op::TreeQuery: case Op::TreeNotify: {
            const int32_t target = step.values[0];
            if (item.kind != "treeControl") return "item " + id + " is no tree";
            if (!model.FindTreeItem(target)) return "tree " + id + " has no item " + std::to_string(target);
            if (step.op == Op::TreeQuery) {
                // A query or notify step only runs the callback; the selection stays and nothing
                // is sent.
                if (model.query) model.query(dialog.id, step.item, target);
                return "";
            }
            if (step.op == Op::TreeNotify) {
                if (model.notify) model.notify(dialog.id, step.item, target);
                return "";
            }
            // The user picks an item: the module may refuse it.
            if (model.query && !model.query(dialog.id, step.item, target)) return "";
            model.treeSelection = target;
            if (model.notify) model.notify(dialog.id, step.item, target);
            data[0] = target;
            send = true;
            return "";
        }
        default: return "not a control step";
    }
}

SimControlModels& GetControlModels() {
    // A function-local static: every selector and RunStep share this one store.
    static SimControlModels models;
    return models;
}

void InstallControlModels(SimHost& host) {
    SimControlModels& models = GetControlModels();
    // Reset releases any held image objects and empties the models, so the selectors below start
    // from none.
    models.Reset();
    InstallChoiceSelectors(host, models);
    InstallModelValueSelectors(host, models);
    InstallThumbnailSelectors(host, models);
}

}  // namespace KorvaneSim
