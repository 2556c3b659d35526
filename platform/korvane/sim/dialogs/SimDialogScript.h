// Scripts of user events for the dialog engine's modal runs. A script names the dialog it is
// for (by help context or title, or neither) and holds steps; it is built in C++ with the
// builder calls below or read from its text form, and both give the same steps.
//
// Text form: one step a line (a number the host keeps in 16 bits outside that range makes the
// script bad); "#" starts a comment; texts are quoted with "..." and the escapes
// \" \\ \n \t \r \xHH. A line "dialog", "dialog context TEXT" or "dialog title TEXT" starts a
// new script; steps before the first such line belong to a script that names neither.
//   type ITEM TEXT         sets the text of an edit field and sends its event with data {0}
//   click ITEM [INDEX]     a check box toggles, a radio sets itself and clears its siblings; a
//                          list box selects INDEX, a list browser reports row INDEX
//   double ITEM            sends the negated item (a double click)
//   pane CONTROL PANE      shows a tab control's pane (by id) or a swap control's (by index)
//                          and sends the control's event
//   raw ITEM [V0 .. V7]    sends any item with up to eight 32-bit data values
//   move X Y | size W H    the user moves or sizes the dialog; no event (X and Y from -32768 to
//                          32767, W and H from 0 to 32767; the host cuts sizes to its largest)
//   answer N               queues the answer of the next question alert
//   expect ITEM PROPERTY VALUE   checks text, help, enabled, visible, state, checked, mixed, textselected,
//                          selected, pane or count of an item (item 0: title, x, y, width, height)
//   ok | cancel            presses the default or the cancel button
//   mouse ITEM move|down|up|double X Y [left|right|middle] [shift] [ctrl] [alt]
//                          the cursor goes to (X, Y) of the item's window, which gets the
//                          messages; double sends down, up, double click and up
//   wheel ITEM DELTA X Y   a wheel turn over (X, Y) of the item (screen coordinates travel)
//   key ITEM down|up NAME  a key (A-Z, 0-9, F1-F12, Shift, Control, Alt, Space, Enter, Escape,
//                          Insert, Delete, Backspace, Home, End, PageUp, PageDown, Tab, Left,
//                          Right, Up, Down); char ITEM "c" a character
//   leave ITEM             the cursor leaves the item's window
//   scroll ITEM H V        moves a custom control's scroll origin (clamped) and repaints it
//   paint ITEM             the item's window gets a paint message
//   snapshot ITEM|dialog "FILE"   writes a PNG of the item or of the whole dialog
// List browser steps: each sets the event info of selector 1115 (kind, row, column), then sends
// the list browser's event with data {row}:
//   lb ID R C              selects only row R, kind -1; on a cell of a column with data items
//                          the cell first moves to the next data item, kind -2; on the path
//                          cell of a row with children (hierarchical rows) a disclosure click,
//                          kind -2, that changes nothing
//   lbselect ID R|"TEXT" ...  selects exactly those rows (the user's shift and control clicks):
//                          a number names a row, a quoted text the first row whose column 0
//                          shows it; kind -1 with the last row named, column 0
//   lbdouble ID R C        selects only row R, kind -5
//   lbedit ID R C "TEXT"   writes the cell's text, kind -4
//   lbdrag ID FROM TO      selects only TO; kind -51 with row FROM, data {-51}; no row moves
//   lbsort ID C            sorts the rows by column C ascending; kind -6, row -1, data {-1}
//   lbwidth ID C W         the user sets column C's width; kind -7, row -1, data {-1}
//   select ITEM N          a list box, pull-down menu or class popup selects choice N (-1 none),
//                          a thumbnail or image popup its 1-based entry N (0 none); sends {N}
//   set ITEM VALUE         a value control takes VALUE (a three-state box 0-2, a popup's index,
//                          a slider's value, an edit field's text) and sends its event
//   tree ITEM select N     the module's query callback may refuse item N; else it is selected,
//                          the notify callback is called and the tree's event sent with {N}
//   treequery ITEM N | treenotify ITEM N   calls one tree callback for item N
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SimQuotedText.h"

namespace KorvaneSim {

struct SimDialog;

class SimDialogScript {
public:
    struct Step {
        enum class Op {
            Type, Click, Double, Pane, Raw, Move, Size, Answer, Expect, Ok, Cancel, Inspect,
            // Platform input to an item's window, and pictures of the dialog.
            Mouse, Wheel, Key, Char, Leave, Scroll, Paint, Snapshot,
            // List browser user events.
            Lb, LbDouble, LbEdit, LbDrag, LbSort, LbWidth, LbSelect,
            // Values of controls kept by the control models.
            Select, Set, Tree, TreeQuery, TreeNotify
        } op;
        int32_t item = 0;
        std::vector<int32_t> values;  // click index, pane, raw data, move/size, answer
        std::string text;             // type text, expect value
        std::string property;         // expect
        std::function<void(SimDialog&)> inspect;
        size_t line = 0;              // text form: its line; builder: 0
        std::vector<std::string> texts;  // lbselect: rows named by their text

        // The step in its text form ("click 5").
        std::string ToString() const;
        // Why a number of the step lies outside what the host keeps (16 bits), or empty.
        std::string RangeError() const;
        bool operator==(const Step& other) const;
    };

    SimDialogScript() = default;
    // The builder.
    SimDialogScript& Context(std::string helpContext);
    SimDialogScript& Title(std::string title);
    SimDialogScript& Type(int32_t item, std::string text);
    SimDialogScript& Click(int32_t item);
    SimDialogScript& Click(int32_t item, int32_t index);
    SimDialogScript& Double(int32_t item);
    SimDialogScript& Pane(int32_t control, int32_t pane);
    SimDialogScript& Raw(int32_t item, std::vector<int32_t> data = {});
    SimDialogScript& Move(int32_t x, int32_t y);
    SimDialogScript& Size(int32_t width, int32_t height);
    SimDialogScript& Answer(int32_t answer);
    SimDialogScript& Expect(int32_t item, std::string property, std::string value);
    SimDialogScript& Ok();
    SimDialogScript& Cancel();
    SimDialogScript& Inspect(std::function<void(SimDialog&)> fn);
    SimDialogScript& Lb(int32_t item, int32_t row, int32_t column);
    SimDialogScript& LbDouble(int32_t item, int32_t row, int32_t column);
    SimDialogScript& LbSelect(int32_t item, std::vector<int32_t> rows);
    SimDialogScript& LbSelectTexts(int32_t item, std::vector<std::string> texts);
    SimDialogScript& LbEdit(int32_t item, int32_t row, int32_t column, std::string text);
    SimDialogScript& LbDrag(int32_t item, int32_t from, int32_t to);
    SimDialogScript& LbSort(int32_t item, int32_t column);
    SimDialogScript& LbWidth(int32_t item, int32_t column, int32_t width);
    SimDialogScript& Select(int32_t item, int32_t index);
    SimDialogScript& Set(int32_t item, std::string value);
    SimDialogScript& TreeSelect(int32_t tree, int32_t treeItem);

    const std::optional<std::string>& HelpContext() const { return fContext; }
    const std::optional<std::string>& DialogTitle() const { return fTitle; }
    const std::vector<Step>& Steps() const { return fSteps; }
    // Where the script came from ("file" or "(code)"), for failure reports.
    const std::string& Source() const { return fSource; }
    void SetSource(std::string source) { fSource = std::move(source); }

    // Reads the text form: the scripts in it, or nullopt with "line N: message" in `error`.
    static std::optional<std::vector<SimDialogScript>> Parse(std::string_view text, const std::string& source,
                                                             std::string* error);

private:
    SimDialogScript& Add(Step step);
    std::optional<std::string> fContext, fTitle;
    std::vector<Step> fSteps;
    std::string fSource = "(code)";
};


}  // namespace KorvaneSim
