// The control slots of the simulated Korvane::ISDK, served by the control models beside the
// dialog engine (SimControlModels). Calls whose meaning is the host's alone are stored with their
// arguments and answer what was stored, or 1.
#include <algorithm>
#include <cstring>
#include <functional>

#include "SimColors.h"
#include "SimControlModels.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimSDK.h"
#include "SimTextBytes.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {


// Names a slot as "slot N". Every misuse entry and pass-through record in this file uses this text
// to say which call it came from.
std::string SlotText(int32_t slot) { return "slot " + std::to_string(slot); }

// Joins the values with commas and no spaces. For example, {3, -1, 0} gives "3,-1,0". A bool
// passed in becomes 0 or 1, so a flag set to true is stored as "1".
std::string Args(std::initializer_list<int64_t> values) {
    std::string out;
    for (int64_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

SimControlModels& Models() { return GetControlModels(); }

// The item and model of a call on a control of one of `kinds`.
std::pair<SimDialogItem*, SimControlModel*> Control(int32_t dialog, int32_t control, int32_t slot) {
    // A silenced slot answers a null pair at once, so For never runs and no misuse entry is
    // logged. Every caller treats a null item as "do nothing" and falls back to its default
    // answer.
    if (Models().IsSilenced(slot)) return {nullptr, nullptr};
    const std::string what = SlotText(slot);
    return Models().For(dialog, control, what.c_str());
}

// Each char is cast to unsigned char before tolower, because a negative char value is not a valid
// argument to it. The names are compared one lowered character at a time, and a name that is a
// prefix of another sorts first.
bool NoCaseLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// The document's classes in name order.
std::vector<std::string> DocumentClassNames() {
    // Walks the class indices from 1 through HighestClassIndex. Indices with no class and classes
    // marked deleted are skipped. The stable sort keeps names that differ only in case in their
    // index order.
    std::vector<std::string> names;
    SimDocument& document = GetDocument();
    for (int32_t index = 1; index <= document.HighestClassIndex(); ++index)
        if (SimDrawObject* cls = document.FindClass(index); cls && !cls->deleted) names.push_back(cls->name);
    std::stable_sort(names.begin(), names.end(), NoCaseLess);
    return names;
}

// Pass-through slots: store and answer 1. Silenced slots answer 0.
int32_t Passed(int32_t dialog, int32_t control, int32_t slot, const std::string& call, const std::string& arguments) {
    // A silenced slot answers 0 and stores nothing. Otherwise the call is handed to Pass. The
    // answer is then 1 only if a model exists for (dialog, control), so a call on an unknown
    // control answers 0.
    if (Models().IsSilenced(slot)) return 0;
    const std::string what = SlotText(slot);
    Models().Pass(dialog, control, call, arguments, what.c_str());
    return Models().Find(dialog, control) ? 1 : 0;
}

// Tree items in display order under a parent.
std::vector<SimTreeItem*> Children(SimControlModel& model, int32_t parent) {
    // Keeps the order of treeItems. InsertTreeItem places each item at its display position in
    // that vector, so this order is also the display order among siblings.
    std::vector<SimTreeItem*> out;
    for (SimTreeItem& item : model.treeItems)
        if (item.parent == parent) out.push_back(&item);
    return out;
}

// Inserts an item under `parent`, first when `after` is -1, else after that sibling; its id.
int32_t InsertTreeItem(SimControlModel& model, const std::string& text, int32_t parent, int32_t after) {
    // A parent of -1 means the top level. Any other parent must already exist, or nothing is
    // inserted and -1 is answered.
    if (parent != -1 && !model.FindTreeItem(parent)) return -1;
    // The new id is taken from nextTreeItem, and nextTreeItem is advanced here, before the insert
    // position is known.
    SimTreeItem item{model.nextTreeItem++, parent, text, 0, 0};
    auto& items = model.treeItems;
    auto at = items.end();
    // When after is -1, the item goes in front of the parent's first existing child. If the parent
    // has no children yet, find_if answers end() and the item is appended.
    if (after == -1) {
        at = std::find_if(items.begin(), items.end(), [&](const SimTreeItem& t) { return t.parent == parent; });
    } else {
        auto sibling = std::find_if(items.begin(), items.end(), [&](const SimTreeItem& t) { return t.id == after; });
        // If the sibling is unknown or sits under another parent, the id taken above is given
        // back, so a refused insert doesn't use up a number.
        if (sibling == items.end() || sibling->parent != parent) {
            --model.nextTreeItem;
            return -1;
        }
        at = sibling + 1;
    }
    items.insert(at, item);
    return item.id;
}

}  // namespace

void SimSDK::CreateClassPullDownMenu(int32_t dialog, int32_t control, int32_t width) {
    Count(371);
    // The item is looked up only after Create succeeded for this dialog and control.
    if (!Models().Create(dialog, control, "classPopup", "slot 371")) return;
    SimDialogItem* entry = GetDialogs().Find(dialog)->Find(control);
    entry->width = static_cast<int16_t>(width);
    // The choices are a copy of the class names taken when the control is created. Classes added
    // or deleted later don't change the menu.
    entry->choices = DocumentClassNames();
}

void SimSDK::CreateEnhancedPullDownMenu(int32_t dialog, int32_t control, int32_t width, bool flag) {
    Count(380);
    if (SimControlModel* model = Models().Create(dialog, control, "pullDownMenu", "slot 380")) {
        GetDialogs().Find(dialog)->Find(control)->width = static_cast<int16_t>(width);
        // Stored as the words "true" or "false", unlike the 0/1 text that Args writes for bools
        // elsewhere.
        model->passed["enhanced"] = flag ? "true" : "false";
    }
}

void SimSDK::CreateImageControl(int32_t dialog, int32_t control, int32_t first, int32_t second, int64_t zero) {
    Count(383);
    if (SimControlModel* model = Models().Create(dialog, control, "picture", "slot 383"))
        model->passed["create"] = Args({first, second, zero});
}

void SimSDK::CreatePullDownMenu(int32_t dialog, int32_t control, int16_t width) {
    Count(393);
    if (Models().Create(dialog, control, "pullDownMenu", "slot 393")) GetDialogs().Find(dialog)->Find(control)->width = width;
}

void SimSDK::CreateImageButton(int32_t dialog, int32_t control, int64_t argument) {
    Count(395);
    if (SimControlModel* model = Models().Create(dialog, control, "imageButton", "slot 395"))
        model->passed["create"] = Args({argument});
}

void SimSDK::CreateTreeControl(int32_t dialog, int32_t control, int32_t width, int32_t height) {
    Count(410);
    if (Models().Create(dialog, control, "treeControl", "slot 410")) {
        SimDialogItem* entry = GetDialogs().Find(dialog)->Find(control);
        entry->width = static_cast<int16_t>(width);
        entry->height = static_cast<int16_t>(height);
    }
}

void SimSDK::SetItemEnabled(int32_t dialog, int32_t item, bool on) {
    Count(419);
    if (Models().IsSilenced(419)) return;
    // Works on any dialog item through ItemFor, not only items that have a control model, and
    // writes the enabled state directly on the item.
    if (SimDialogItem* entry = GetDialogs().ItemFor(dialog, item, "slot 419")) entry->enabled = on;
}

void SimSDK::SetTreeControlItemFlagB(int32_t dialog, int32_t control, int32_t item, bool on) {
    Count(431);
    Passed(dialog, control, 431, "flagB", Args({item, on}));
}

void SimSDK::FindClassPopupItem(int32_t dialog, int32_t control, const TXString& text, int16_t* index) {
    Count(439);
    auto [entry, model] = Control(dialog, control, 439);
    // The result is written only for a known control and a non-null pointer. It starts at -1 so
    // that no match answers -1. The first choice equal to the text, ignoring case, wins.
    if (!entry || !index) return;
    *index = -1;
    for (size_t i = 0; i < entry->choices.size(); ++i)
        if (EqualNoCase(entry->choices[i], TextOf(text))) {
            *index = static_cast<int16_t>(i);
            return;
        }
}

void SimSDK::GetClassPopupItemText(int32_t dialog, int32_t control, int16_t choice, TXString& text) {
    Count(440);
    auto [entry, model] = Control(dialog, control, 440);
    // A choice outside 0..size-1 leaves text as the caller passed it.
    if (entry && choice >= 0 && static_cast<size_t>(choice) < entry->choices.size())
        text = TXString(entry->choices[static_cast<size_t>(choice)].c_str());
}

// Control-data records are read and written by their bytes: the kind at 16, the payload at 24.
void SimSDK::GetControlData(int32_t dialog, int32_t control, SControlDataBase* record) {
    Count(446);
    // Offset 16 holds the record's kind byte and offset 24 its payload. A slider record gets the
    // 4-byte slider value. A static-text record gets the three colour bytes, but only once a
    // colour has been set; otherwise the record is left as it came.
    auto [entry, model] = Control(dialog, control, 446);
    if (!entry || !record) return;
    auto* bytes = reinterpret_cast<unsigned char*>(record);
    if (bytes[16] == Korvane::kControlDataSlider && entry->kind == "slider") {
        std::memcpy(bytes + 24, &model->sliderValue, sizeof(int32_t));
    } else if (bytes[16] == Korvane::kControlDataStaticText && model->textColor) {
        std::memcpy(bytes + 24, model->textColor->data(), 3);
    }
}

void SimSDK::GetPushButtonState(int32_t dialog, int32_t control, uint8_t* pressed) {
    Count(452);
    auto [entry, model] = Control(dialog, control, 452);
    if (entry && pressed) *pressed = model->pressed;
}

int32_t SimSDK::ApplyImagePopupIndexB(int32_t dialog, int32_t control, int16_t index) {
    Count(453);
    return Passed(dialog, control, 453, "indexB", Args({index}));
}

int32_t SimSDK::ApplyImagePopupValue(int32_t dialog, int32_t control, int32_t value) {
    Count(454);
    return Passed(dialog, control, 454, "value", Args({value}));
}

int16_t SimSDK::GetImagePopupSelection(int32_t dialog, int32_t control) {
    Count(455);
    auto [entry, model] = Control(dialog, control, 455);
    return entry ? static_cast<int16_t>(model->selection) : 0;
}

int32_t SimSDK::GetImagePopupCount(int32_t dialog, int32_t control) {
    Count(488);
    auto [entry, model] = Control(dialog, control, 488);
    // The count of values stored by the two insert slots, 502 and 503.
    return entry ? static_cast<int32_t>(model->values.size()) : 0;
}

void SimSDK::GetClassPopupChoice(int32_t dialog, int32_t control, int16_t* choice) {
    Count(495);
    auto [entry, model] = Control(dialog, control, 495);
    if (!entry || !choice) return;
    const std::set<int32_t>& selected = Models().Selection(*entry, *model);
    *choice = static_cast<int16_t>(selected.empty() ? -1 : *selected.begin());
}

void SimSDK::GetThreeStateCheckBoxState(int32_t dialog, int32_t control, int32_t* state) {
    Count(497);
    auto [entry, model] = Control(dialog, control, 497);
    if (!entry || !state) return;
    // A plain set of the box (selector 600 or a click) wins over an older mixed state.
    if (model->threeState != 2 || entry->checked) model->threeState = entry->checked ? 1 : 0;
    *state = model->threeState;
}

void SimSDK::GetTreeControlItemData(int32_t dialog, int32_t control, int32_t item, int64_t* data) {
    Count(498);
    auto [entry, model] = Control(dialog, control, 498);
    if (!entry || !data) return;
    // An unknown item leaves *data unchanged.
    if (SimTreeItem* t = model->FindTreeItem(item)) *data = t->data;
}

bool SimSDK::GetTreeControlSelectedItem(int32_t dialog, int32_t control, int32_t* item) {
    Count(499);
    auto [entry, model] = Control(dialog, control, 499);
    // A treeSelection of 0 means no item is selected, so this answers false and leaves *item
    // untouched.
    if (!entry || !model->treeSelection || !item) return false;
    *item = model->treeSelection;
    return true;
}

int16_t SimSDK::FindImagePopupItem(int32_t dialog, int32_t control, int32_t value) {
    Count(501);
    auto [entry, model] = Control(dialog, control, 501);
    if (!entry) return 0;
    // Answers the 1-based position of the first equal value, or 0 when the value is absent.
    // Example: with values {7, 9}, asking for 9 answers 2.
    auto it = std::find(model->values.begin(), model->values.end(), value);
    return it == model->values.end() ? 0 : static_cast<int16_t>(it - model->values.begin() + 1);
}

// A resource entry's value is the list id in the high 32 bits and the list's index below it.
int32_t SimSDK::InsertImagePopupResource(int32_t dialog, int32_t control, int32_t listID, int32_t index) {
    Count(502);
    auto [entry, model] = Control(dialog, control, 502);
    // An index below 1 is refused with 0. Example: list 5 with index 3 is stored as (5 << 32) | 3
    // = 21474836483. The answer is the new count, which is also the entry's 1-based position.
    if (!entry || index < 1) return 0;
    model->values.push_back((static_cast<int64_t>(listID) << 32) | static_cast<uint32_t>(index));
    return static_cast<int32_t>(model->values.size());
}

int32_t SimSDK::InsertImagePopupItem(int32_t dialog, int32_t control, int32_t value) {
    Count(503);
    auto [entry, model] = Control(dialog, control, 503);
    if (!entry) return 0;
    model->values.push_back(value);
    return static_cast<int32_t>(model->values.size());
}

int32_t SimSDK::InsertTreeControlItem(int32_t dialog, int32_t control, const TXString& text, int32_t parent,
                                      int32_t after, int32_t) {
    Count(507);
    auto [entry, model] = Control(dialog, control, 507);
    // The last argument is ignored. An unknown control answers -1, the same as a refused insert.
    return entry ? InsertTreeItem(*model, TextOf(text), parent, after) : -1;
}

int32_t SimSDK::SendImagePopupRequestB(int32_t dialog, int32_t control) {
    Count(519);
    return Passed(dialog, control, 519, "requestB", "");
}

bool SimSDK::TestImagePopupFlag(int32_t dialog, int32_t control) {
    Count(521);
    auto [entry, model] = Control(dialog, control, 521);
    // True once the model's passed map holds "requestA", the name slot 1775 passes its request
    // under.
    return entry && model->passed.count("requestA");
}

bool SimSDK::RemovePullDownMenuItemRange(int32_t dialog, int32_t control, int32_t first, int32_t last) {
    Count(524);
    auto [entry, model] = Control(dialog, control, 524);
    if (!entry) return false;
    // Both ends are clamped to the existing choices. Example: with 4 choices, removing 2..10
    // becomes 2..3. A range that lies wholly outside answers false.
    const auto count = static_cast<int32_t>(entry->choices.size());
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    if (first > last) return false;
    // The selection is copied before the choices are erased and model->selected is cleared, so the
    // loop below walks the old indices.
    std::set<int32_t> before = Models().Selection(*entry, *model);
    entry->choices.erase(entry->choices.begin() + first, entry->choices.begin() + last + 1);
    model->selected.clear();
    // Indices below the range keep their number, those inside it are dropped, and those above it
    // shift down by the range's size. Example: removing 1..2 turns the selection {0, 3, 5} into
    // {0, 1, 3}.
    for (int32_t s : before)
        if (s < first) model->selected.insert(s);
        else if (s > last) model->selected.insert(s - (last - first + 1));
    Models().SyncSelection(*entry, *model);
    return true;
}

bool SimSDK::ApplyImagePopupIndexA(int32_t dialog, int32_t control, int16_t index) {
    Count(526);
    auto [entry, model] = Control(dialog, control, 526);
    if (!entry) return false;
    model->passed["indexA"] = Args({index});
    // The index is always recorded. The answer is true only for a 1-based index within the stored
    // values.
    return index >= 1 && index <= static_cast<int32_t>(model->values.size());
}

void SimSDK::TreeControlItemCommandA(int32_t dialog, int32_t control, int32_t item) {
    Count(529);
    Passed(dialog, control, 529, "commandA", Args({item}));
}

void SimSDK::SelectClassPopupItem(int32_t dialog, int32_t control, int16_t index, bool select) {
    Count(531);
    auto [entry, model] = Control(dialog, control, 531);
    if (entry) Models().Select(*entry, *model, index, select);
}

void SimSDK::TreeControlItemCommandB(int32_t dialog, int32_t control, int32_t item) {
    Count(533);
    Passed(dialog, control, 533, "commandB", Args({item}));
}

int32_t SimSDK::SetControlData(int32_t dialog, int32_t control, const SControlDataBase& record) {
    Count(541);
    auto [entry, model] = Control(dialog, control, 541);
    if (!entry) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    // The record kind must match the item's kind: slider data is taken only by a slider, and
    // static-text data only by a static text. Any other pairing answers 0 and changes nothing.
    if (bytes[16] == Korvane::kControlDataSlider && entry->kind == "slider") {
        std::memcpy(&model->sliderValue, bytes + 24, sizeof(int32_t));
        return 1;
    }
    if (bytes[16] == Korvane::kControlDataStaticText && entry->kind == "staticText") {
        // Payload bytes 24, 25 and 26 are taken as red, green and blue.
        model->textColor = std::array<uint8_t, 3>{bytes[24], bytes[25], bytes[26]};
        return 1;
    }
    return 0;
}

void SimSDK::SetItemHelpText(int32_t dialog, int32_t item, const TXString& text) {
    Count(551);
    if (Models().IsSilenced(551)) return;
    if (SimDialogItem* entry = GetDialogs().ItemFor(dialog, item, "slot 551")) entry->help = TextOf(text);
}

void SimSDK::SetPushButtonState(int32_t dialog, int32_t control, bool pressed) {
    Count(552);
    if (auto [entry, model] = Control(dialog, control, 552); entry) model->pressed = pressed;
}

bool SimSDK::ApplyImagePopupIndexC(int32_t dialog, int32_t control, int16_t index) {
    Count(555);
    auto [entry, model] = Control(dialog, control, 555);
    if (!entry) return false;
    model->passed["indexC"] = Args({index});
    return index >= 1 && index <= static_cast<int32_t>(model->values.size());
}

void SimSDK::SetThreeStateCheckBoxState(int32_t dialog, int32_t control, int32_t state) {
    Count(594);
    auto [entry, model] = Control(dialog, control, 594);
    // States outside 0..2 are ignored. checked is true only for state 1, so setting the mixed
    // state unchecks the item.
    if (!entry || state < 0 || state > 2) return;
    model->threeState = state;
    entry->checked = state == 1;
}

void SimSDK::SetTreeControlItemData(int32_t dialog, int32_t control, int32_t item, int64_t data) {
    Count(595);
    auto [entry, model] = Control(dialog, control, 595);
    // FindTreeItem is reached only when the control has a model. An unknown item is ignored.
    if (SimTreeItem* t = entry ? model->FindTreeItem(item) : nullptr) t->data = data;
}

void SimSDK::SetTreeControlItemText(int32_t dialog, int32_t control, int32_t item, const TXString& text) {
    Count(596);
    auto [entry, model] = Control(dialog, control, 596);
    if (SimTreeItem* t = entry ? model->FindTreeItem(item) : nullptr) t->text = TextOf(text);
}

bool SimSDK::SetPullDownMenuFlag(int32_t dialog, int32_t control, bool flag) {
    Count(597);
    return Passed(dialog, control, 597, "menuFlag", Args({flag})) != 0;
}

int32_t SimSDK::SetStaticTextStyle(int32_t dialog, int32_t control, int32_t style) {
    Count(1221);
    auto [entry, model] = Control(dialog, control, 1221);
    if (!entry) return 0;
    model->textStyle = style;
    return 1;
}

int32_t SimSDK::SetStaticTextColor(int32_t dialog, int32_t control, uint8_t red, uint8_t green, uint8_t blue) {
    Count(1222);
    auto [entry, model] = Control(dialog, control, 1222);
    if (!entry) return 0;
    model->textColor = std::array<uint8_t, 3>{red, green, blue};
    return 1;
}

int32_t SimSDK::SetStaticTextFlag(int32_t dialog, int32_t control, bool on) {
    Count(1223);
    return Passed(dialog, control, 1223, "textFlag", Args({on}));
}

int32_t SimSDK::SetSliderFlag(int32_t dialog, int32_t control, bool on) {
    Count(1224);
    return Passed(dialog, control, 1224, "sliderFlag", Args({on}));
}

int32_t SimSDK::SetPullDownMenuIndexFlag(int32_t dialog, int32_t control, int16_t value, bool flag) {
    Count(1231);
    return Passed(dialog, control, 1231, "indexFlag", Args({value, flag}));
}

void SimSDK::GetTreeControlItemText(int32_t dialog, int32_t control, int32_t item, TXString& text) {
    Count(1287);
    auto [entry, model] = Control(dialog, control, 1287);
    if (SimTreeItem* t = entry ? model->FindTreeItem(item) : nullptr) text = TXString(t->text.c_str());
}

bool SimSDK::TestTreeControlValue(int32_t dialog, int32_t control, int64_t value) {
    Count(1288);
    auto [entry, model] = Control(dialog, control, 1288);
    if (!entry) return false;
    model->passed["test"] = Args({value});
    // The value is narrowed to int32 and tested as a tree item id. It is also recorded under
    // "test".
    return model->FindTreeItem(static_cast<int32_t>(value)) != nullptr;
}

int32_t SimSDK::SendAttributePopupRequest(int32_t dialog, int32_t control) {
    Count(1388);
    return Passed(dialog, control, 1388, "request", "");
}

bool SimSDK::TestAttributePopupFlag(int32_t dialog, int32_t control) {
    Count(1389);
    auto [entry, model] = Control(dialog, control, 1389);
    // operator[] adds an empty entry when the key is absent, so this answers false until slot 1390
    // has stored "1".
    return entry && model->passed["popupFlag"] == "1";
}

int32_t SimSDK::SetAttributePopupFlag(int32_t dialog, int32_t control, bool on) {
    Count(1390);
    return Passed(dialog, control, 1390, "popupFlag", Args({on}));
}

void SimSDK::CreateImageControl2(int32_t dialog, int32_t control, int32_t first, int32_t second, int64_t image) {
    Count(1444);
    if (SimControlModel* model = Models().Create(dialog, control, "picture", "slot 1444")) {
        model->passed["create"] = Args({first, second});
        // The image number is kept as decimal text, in the same field that SetButtonImage fills
        // with a path.
        model->image = std::to_string(image);
    }
}

int32_t SimSDK::SetControlImage(int32_t dialog, int32_t control, int64_t image) {
    Count(1445);
    auto [entry, model] = Control(dialog, control, 1445);
    if (!entry) return 0;
    model->image = std::to_string(image);
    return 1;
}

void SimSDK::SetButtonImage(int32_t dialog, int32_t control, const TXString& path) {
    Count(1447);
    if (auto [entry, model] = Control(dialog, control, 1447); entry) model->image = TextOf(path);
}

void SimSDK::AddPullDownMenuItem(int32_t dialog, int32_t control, int64_t first, int64_t second) {
    Count(1455);
    auto [entry, model] = Control(dialog, control, 1455);
    if (!entry) return;
    // The choice shown is the decimal text of the first value. Only the latest pair is kept in
    // passed.
    entry->choices.push_back(std::to_string(first));
    model->passed["pair"] = Args({first, second});
}

void SimSDK::AddClassPopupItem(int32_t dialog, int32_t control, const TXString& name, const TXString& second) {
    Count(1456);
    auto [entry, model] = Control(dialog, control, 1456);
    if (!entry) return;
    entry->choices.push_back(TextOf(name));
    // The second text is stored only when it is non-empty, and it replaces any earlier entry.
    if (second.GetLength()) model->passed["entry"] = TextOf(second);
}

void SimSDK::CreateThumbnailPopup(int32_t dialog, int32_t control, int16_t value) {
    Count(1523);
    if (SimControlModel* model = Models().Create(dialog, control, "thumbnailPopup", "slot 1523"))
        model->passed["create"] = Args({value});
}

int32_t SimSDK::SetControlImageObject(int32_t dialog, int32_t control, IKVUnknown* image) {
    Count(1559);
    auto [entry, model] = Control(dialog, control, 1559);
    if (!entry) return 0;
    // The picture keeps its own reference until the dialog closes.
    if (image) image->AddRef();
    if (model->imageObject) model->imageObject->Release();
    model->imageObject = image;
    return 1;
}

bool SimSDK::SetTreeControlFlag(int32_t dialog, int32_t control, bool on) {
    Count(1583);
    return Passed(dialog, control, 1583, "treeFlag", Args({on})) != 0;
}

void SimSDK::LinkTreeControl(int32_t dialog, int32_t control, int32_t other) {
    Count(1584);
    Passed(dialog, control, 1584, "link", Args({other}));
}

bool SimSDK::GetTreeControlItemParent(int32_t dialog, int32_t control, int32_t item, int32_t* parent) {
    Count(1585);
    auto [entry, model] = Control(dialog, control, 1585);
    SimTreeItem* t = entry ? model->FindTreeItem(item) : nullptr;
    if (!t || !parent) return false;
    *parent = t->parent;
    return true;
}

// Moves the source tree's item with its subtree into this tree, after the target item under the
// target parent; the moved items take this tree's next numbers.
void SimSDK::TransferTreeControlItem(int32_t dialog, int32_t control, int32_t sourceControl, int32_t sourceItem,
                                     int32_t targetItem, int32_t targetParent) {
    Count(1586);
    // Both controls are looked up under slot 1586, so a misuse entry names this call for either
    // one.
    const auto target = Control(dialog, control, 1586);
    const auto origin = Control(dialog, sourceControl, 1586);
    SimControlModel* model = target.second;
    SimControlModel* source = origin.second;
    // Nothing moves unless both controls have models and the source item exists.
    if (!target.first || !origin.first || !source->FindTreeItem(sourceItem)) return;
    // Within one tree an item never moves into its own subtree: the walk up from the target parent
    // takes at most one step per item.
    if (model == source) {
        size_t steps = 0;
        // The step count is capped at the number of items, so a parent chain that loops back on
        // itself can't make this walk run forever.
        for (int32_t at = targetParent; at != -1 && steps <= model->treeItems.size(); ++steps) {
            if (at == sourceItem) {
                GetDialogs().LogMisuse("slot 1586: tree item " + std::to_string(sourceItem) + " would move into its own subtree");
                return;
            }
            const SimTreeItem* up = model->FindTreeItem(at);
            at = up ? up->parent : -1;
        }
    }
    // Copies the item, then its children in order. The first child goes first under the copy
    // (after is -1). Each later child goes after its previous sibling, whose new id was
    // nextTreeItem just before that sibling was copied.
    std::function<void(int32_t, int32_t, int32_t)> copy = [&](int32_t from, int32_t parent, int32_t after) {
        // The item is copied by value, because InsertTreeItem may reallocate treeItems, and in a
        // move within one tree that would leave a pointer into source dangling.
        SimTreeItem original = *source->FindTreeItem(from);
        const int32_t made = InsertTreeItem(*model, original.text, parent, after);
        if (made < 0) return;
        SimTreeItem* copied = model->FindTreeItem(made);
        copied->data = original.data;
        copied->state = original.state;
        int32_t last = -1;
        for (SimTreeItem* child : Children(*source, from)) {
            const int32_t before = model->nextTreeItem;
            copy(child->id, made, last);
            last = before;
        }
    };
    copy(sourceItem, targetParent, targetItem);
    // Erases children before their parent and clears the source selection if it was erased. The
    // copies carry new ids, so within one tree only the originals are removed.
    std::function<void(int32_t)> erase = [&](int32_t id) {
        for (SimTreeItem* child : Children(*source, id)) erase(child->id);
        auto& items = source->treeItems;
        items.erase(std::remove_if(items.begin(), items.end(), [id](const SimTreeItem& t) { return t.id == id; }), items.end());
        if (source->treeSelection == id) source->treeSelection = 0;
    };
    erase(sourceItem);
}

void SimSDK::SetTreeControlItemValueA(int32_t dialog, int32_t control, int32_t item, int64_t value) {
    Count(1587);
    Passed(dialog, control, 1587, "valueA", Args({item, value}));
}

void SimSDK::SetTreeControlItemValueB(int32_t dialog, int32_t control, int32_t item, int64_t value) {
    Count(1588);
    Passed(dialog, control, 1588, "valueB", Args({item, value}));
}

int32_t SimSDK::SendTreeControlRequest(int32_t dialog, int32_t control) {
    Count(1599);
    return Passed(dialog, control, 1599, "request", "");
}

void SimSDK::SetTreeControlItemFlagA(int32_t dialog, int32_t control, int32_t item, bool on) {
    Count(1687);
    Passed(dialog, control, 1687, "flagA", Args({item, on}));
}

int32_t SimSDK::GetTreeControlChildCount(int32_t dialog, int32_t control, int32_t item) {
    Count(1688);
    auto [entry, model] = Control(dialog, control, 1688);
    // An item of -1 counts the top-level items. An unknown item answers 0.
    if (!entry || (item != -1 && !model->FindTreeItem(item))) return 0;
    return static_cast<int32_t>(Children(*model, item).size());
}

int32_t SimSDK::GetTreeControlChild(int32_t dialog, int32_t control, int32_t item, int32_t index) {
    Count(1689);
    auto [entry, model] = Control(dialog, control, 1689);
    if (!entry) return -1;
    const std::vector<SimTreeItem*> children = Children(*model, item);
    // An index outside the children answers -1, as does an unknown control.
    return index >= 0 && static_cast<size_t>(index) < children.size() ? children[static_cast<size_t>(index)]->id : -1;
}

void SimSDK::SetTreeControlItemFlagC(int32_t dialog, int32_t control, int32_t item, bool on) {
    Count(1690);
    Passed(dialog, control, 1690, "flagC", Args({item, on}));
}

int32_t SimSDK::SendClassPopupRequest(int32_t dialog, int32_t control) {
    Count(1721);
    return Passed(dialog, control, 1721, "request", "");
}

int32_t SimSDK::SendImagePopupRequestA(int32_t dialog, int32_t control) {
    Count(1775);
    return Passed(dialog, control, 1775, "requestA", "");
}

int32_t SimSDK::ApplyImagePopupValues(int32_t dialog, int32_t control, int64_t first, int64_t second, int64_t third) {
    Count(1776);
    return Passed(dialog, control, 1776, "values", Args({first, second, third}));
}

bool SimSDK::GetTreeControlItemState(int32_t dialog, int32_t control, int32_t item, int32_t* state) {
    Count(1779);
    auto [entry, model] = Control(dialog, control, 1779);
    SimTreeItem* t = entry ? model->FindTreeItem(item) : nullptr;
    if (!t || !state) return false;
    *state = t->state;
    return true;
}

void SimSDK::SetTreeControlItemState(int32_t dialog, int32_t control, int32_t item, int32_t state) {
    Count(1780);
    auto [entry, model] = Control(dialog, control, 1780);
    if (SimTreeItem* t = entry ? model->FindTreeItem(item) : nullptr) t->state = state;
}

int32_t SimSDK::SetControlDataValue(int32_t dialog, int32_t control, int64_t value) {
    Count(1983);
    return Passed(dialog, control, 1983, "dataValue", Args({value}));
}

TXString SimSDK::GetControlDataText(int32_t dialog, int32_t control, int64_t) {
    Count(1984);
    auto [entry, model] = Control(dialog, control, 1984);
    if (!entry) return TXString();
    auto it = model->passed.find("dataText");
    // Answers the text slot 1985 stored under "dataText", or empty. The int64 argument is ignored.
    return it == model->passed.end() ? TXString() : TXString(it->second.c_str());
}

void SimSDK::SetControlDataText(int32_t dialog, int32_t control, const TXString& text) {
    Count(1985);
    Passed(dialog, control, 1985, "dataText", TextOf(text));
}

// Host request -32002: the tree control's callbacks, its name copied.
void RegisterTreeCallbacks(const Korvane::TreeControlCallbackRecord& record) {
    // Logged under the request's own name, since this call comes from a host request rather than a
    // slot.
    auto [entry, model] = Models().For(record.dialog, record.control, "request -32002 (slot 1005)");
    if (!entry) return;
    // The name is copied into a std::string, so the record's text need not outlive this call. A
    // null name is stored as empty.
    model->callbackName = record.name ? record.name : "";
    model->query = record.query;
    model->notify = record.notify;
}

}  // namespace KorvaneSim
