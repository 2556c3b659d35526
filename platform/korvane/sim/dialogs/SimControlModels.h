// The simulated host's models of the dialog controls beyond the engine's own items: choice
// lists with several selected entries and case-blind search, pull-down menus, the class popup,
// three-state boxes, colour, pattern, line and marker popups, thumbnail and image popups,
// static-text colours, sliders, push-button states, pictures holding an image object, style
// buttons and tree controls with their host callbacks. Each model sits beside its engine item,
// keyed by (dialog id, item id); the selectors are served in SimControlSelectors.cpp and the
// Korvane::ISDK slots in SimSDKControls.cpp. Calls whose meaning is the host's alone (flags,
// requests, the values "A" and "B", commands) are stored with their arguments and shown in the
// dump. The models show in the dialog dump, close with their dialog and reset with the engine.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SimDialogScript.h"
#include "korvane/ControlRecords.h"

class IKVUnknown;

namespace KorvaneSim {

struct SimDialog;
struct SimDialogItem;
class SimHost;

struct SimTreeItem {
    int32_t id = 0;
    int32_t parent = -1;  // -1: the tree's root
    std::string text;
    int64_t data = 0;
    int32_t state = 0;
};

struct SimControlModel {
    // Choices: the selected entries (a pull-down menu and the class popup keep at most one).
    std::set<int32_t> selected;
    int32_t engineSelection = -1;  // the engine item's selection as this model last wrote it
    // Three-state boxes: 0, 1 or 2.
    int32_t threeState = 0;
    // Colour, pattern and line popups: indexes into the document's colour table.
    int16_t colorIndex = 0, pattern = 0, foreIndex = 0, backIndex = 0, lineStyle = 0, lineWeight = 0;
    struct Marker {
        int16_t style = 0;
        uint8_t flag = 0;
        double first = 0, second = 0;
        uint8_t secondFlag = 0;
        double third = 0;
    } marker;
    // Thumbnail and image popups: item values, and the 1-based selection (0 none).
    std::vector<int64_t> values;
    int32_t selection = 0;
    // Static text colour and style, slider value, push-button state.
    std::optional<std::array<uint8_t, 3>> textColor;
    std::optional<int32_t> textStyle;
    int32_t sliderValue = 0;
    bool pressed = false;
    // Images shown on buttons and pictures: the path or argument, and an image object held.
    std::string image;
    IKVUnknown* imageObject = nullptr;
    // Trees: items by id, numbered from 1, the selected item (0: none), the host callbacks.
    std::vector<SimTreeItem> treeItems;
    int32_t nextTreeItem = 1;
    int32_t treeSelection = 0;
    std::string callbackName;
    Korvane::TreeQueryCallback query = nullptr;
    Korvane::TreeNotifyCallback notify = nullptr;
    // Pass-through calls: name -> the arguments of the last call, echoed in the dump.
    std::map<std::string, std::string> passed;

    SimTreeItem* FindTreeItem(int32_t id);
};

class SimControlModels {
public:
    // The model of an item (made on first use).
    SimControlModel& Model(int32_t dialog, int32_t item) { return fModels[{dialog, item}]; }
    SimControlModel* Find(int32_t dialog, int32_t item);
    // The item of a call with its model; null (with a misuse entry from the engine) when absent.
    std::pair<SimDialogItem*, SimControlModel*> For(int32_t dialog, int32_t item, const char* what);
    // Makes the engine item of a kind and its model.
    SimControlModel* Create(int32_t dialog, int32_t item, const std::string& kind, const char* what);
    // Stores a pass-through call.
    void Pass(int32_t dialog, int32_t item, const std::string& call, const std::string& arguments, const char* what);

    // Choices: the selection as a set, in step with the engine item's single selection.
    std::set<int32_t>& Selection(SimDialogItem& item, SimControlModel& model);
    void Select(SimDialogItem& item, SimControlModel& model, int32_t index, bool select);
    void SyncSelection(SimDialogItem& item, SimControlModel& model);

    // Tests: from now on the slot is served but does nothing and writes nothing.
    void Silence(int32_t slot) { fSilenced.insert(slot); }
    bool IsSilenced(int32_t slot) const { return fSilenced.count(slot) != 0; }

    // The dump's text of an item's model; empty without a model.
    std::string Dump(const SimDialog& dialog, const SimDialogItem& item) const;
    // The dialog ended: pictures drop their image objects.
    void Close(const SimDialog& dialog);
    void Reset();

    // Script steps on controls. Answers "" or why it failed; `send` tells whether the step
    // sends the item's event with `data`.
    std::string RunStep(SimDialog& dialog, const SimDialogScript::Step& step, std::array<int32_t, 8>& data,
                        bool& send);

private:
    std::map<std::pair<int32_t, int32_t>, SimControlModel> fModels;
    std::set<int32_t> fSilenced;
};

SimControlModels& GetControlModels();

// Equal but for the case of ASCII letters, as the host compares the choices of a control.
bool EqualNoCase(const std::string& a, const std::string& b);

// Host request -32002 of slot 1005: a tree control's callbacks and name.
void RegisterTreeCallbacks(const Korvane::TreeControlCallbackRecord& record);

// Serves the control selectors the models own, over the engine's. InstallDialogs calls it.
void InstallControlModels(SimHost& host);

}  // namespace KorvaneSim
