// Owner-drawn controls in dialogs run by the simulated host: subclassing at set-up, the message
// table, dialog events, tooltips, window handles reused between runs, and the PNG of a painted
// control checked by pngcheck and by Debian's pypng.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CustomCtrlTestSupport.h"
#include "HostFaults.h"
#include "SimDialogScript.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "foundation/ui/KVCustomCtrl.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogEventArgs.h"
#include "win/Input.h"
#include "win/Window.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using KVFC::KVUI::KVCustomCtrl;
using KVFC::KVUI::KVCustomCtrlBrush;
using KVFC::KVUI::KVCustomCtrlDC;
using KVFC::KVUI::KVCustomCtrlPen;
using KVFC::KVUI::KVDialog;
using KVFC::KVUI::KVDialogEventArgs;
using Lines = std::vector<std::string>;

// The item ID of the custom control in every dialog here; dialog event lines use it, GetDlgItem
// looks the item up by it, and the scripted test's text names the same item as the literal "4", so
// changing the value also means changing that script.
constexpr int32_t kCtrl = 4;

// Formats a mouse event as "name x,y" with the modifiers appended always in the order shift, ctrl,
// alt, so expected lines must follow that order; for example Shift and Alt held at (5,6) give
// "ldown 5,6 shift alt".
std::string Mouse(const char* name, const KVCustomCtrl::SMouseEvent& e) {
    return std::string(name) + " " + std::to_string(e.x) + "," + std::to_string(e.y) + (e.shift ? " shift" : "") +
           (e.control ? " ctrl" : "") + (e.alt ? " alt" : "");
}

// Records every operation, then does what the base does.
class RecordingCtrl : public KVCustomCtrl {
public:
    // paintOverHost goes straight to the base; the paint test shows that with true a WM_PAINT
    // answers what the item's earlier procedure returned, and with false it answers 0.
    explicit RecordingCtrl(bool paintOverHost = false) : KVCustomCtrl(kCtrl, paintOverHost) {}
    // One line per override call, in arrival order; tests clear it inside the run, or skip its
    // first entry, to drop lines written during set-up such as "subclassed".
    Lines log;
    // Decides OnTooltipQuery's answer for each region index; the default accepts every region, and
    // a test swaps in a refusing one.
    std::function<bool(int64_t)> tooltipAnswer = [](int64_t) { return true; };

    // Draws the fixed picture the PNG test reads back: the red fill covers the sampled point
    // (30,30), the blue one-pixel line covers (50,70), and (150,5) is left as background.
    void OnPaint(KVCustomCtrlDC& dc) override {
        log.push_back("paint");
        dc.SetBrush(KVCustomCtrlBrush(255, 0, 0));
        dc.PaintRect(ShortRect{10, 10, 50, 60});  // red block
        dc.SetPen(KVCustomCtrlPen(0, 0, 255, 1));
        dc.DrawLine(ShortPoint{70, 5}, ShortPoint{70, 100});  // blue horizontal line at y = 70
        dc.DrawText(ShortPoint{90, 10}, TXString("Owner"));
    }
    void OnSubclassed() override { log.push_back("subclassed"); }
    void OnMouseMove(SMouseEvent& e) override { log.push_back(Mouse("move", e)); }
    // The overrides that also call the base are left down, the left and right clicks and double
    // clicks, and the middle click and double click; those seven match the seven dialog events
    // that MessageTable expects, and left down is also followed by the item having focus.
    void OnLeftButtonDown(SMouseEvent& e) override { log.push_back(Mouse("ldown", e)); KVCustomCtrl::OnLeftButtonDown(e); }
    void OnLeftButtonUp(SMouseEvent& e) override { log.push_back(Mouse("lup", e)); }
    void OnLeftClick(SMouseEvent& e) override { log.push_back(Mouse("lclick", e)); KVCustomCtrl::OnLeftClick(e); }
    void OnLeftDoubleClick(SMouseEvent& e) override { log.push_back(Mouse("ldouble", e)); KVCustomCtrl::OnLeftDoubleClick(e); }
    void OnRightButtonDown(SMouseEvent& e) override { log.push_back(Mouse("rdown", e)); }
    void OnRightButtonUp(SMouseEvent& e) override { log.push_back(Mouse("rup", e)); }
    void OnRightClick(SMouseEvent& e) override { log.push_back(Mouse("rclick", e)); KVCustomCtrl::OnRightClick(e); }
    void OnRightDoubleClick(SMouseEvent& e) override { log.push_back(Mouse("rdouble", e)); KVCustomCtrl::OnRightDoubleClick(e); }
    void OnMiddleClick(SMouseEvent& e) override { log.push_back(Mouse("mclick", e)); KVCustomCtrl::OnMiddleClick(e); }
    void OnMiddleDoubleClick(SMouseEvent& e) override { log.push_back(Mouse("mdouble", e)); KVCustomCtrl::OnMiddleDoubleClick(e); }
    // MessageTable expects a delta of 240 to give 2 notches and a delta of -119 to give 0, because
    // the division by 120 truncates toward zero; step is 0 in both cases.
    void OnMouseWheel(SMouseEvent& e, int32_t step, int32_t notches) override {
        log.push_back(Mouse("wheel", e) + " step " + std::to_string(step) + " notches " + std::to_string(notches));
    }
    void OnMouseEnter(SMouseEvent& e) override { log.push_back(Mouse("enter", e)); }
    void OnMouseLeave(SMouseEvent& e) override { log.push_back(Mouse("leave", e)); }
    // keyCode is the value KeyCodeOf maps and virtualKey is the raw key, so F5 (0x74) logs
    // "keydown 23 116" while 'A' logs "keyup 0 65".
    void OnKeyDown(SKeyEvent e) override { log.push_back("keydown " + std::to_string(e.keyCode) + " " + std::to_string(e.virtualKey)); }
    void OnKeyUp(SKeyEvent e) override { log.push_back("keyup " + std::to_string(e.keyCode) + " " + std::to_string(e.virtualKey)); }
    void OnChar(SKeyEvent e) override { log.push_back("char " + std::to_string(e.keyCode) + " " + std::to_string(e.virtualKey)); }
    bool OnTooltipQuery(int64_t index, const SStoredTooltipRegion&) override { return tooltipAnswer(index); }
};

// A dialog built in code with one custom control; the control subclasses its item at set-up.
class CustomDialog : public KVDialog {
public:
    // Keeps a non-owning pointer to the control; the caller must keep the control alive for as
    // long as the dialog uses it.
    explicit CustomDialog(RecordingCtrl* control) : fControl(control) {}
    Lines events;
    // Runs during set-up after the base set-up and before the control attaches, so whatever it
    // installs on the item becomes the procedure that the control subclasses over.
    std::function<void()> beforeAttach;

protected:
    // The 160 by 120 size given here is the size that the paint rectangle and the PNG dimensions
    // are later checked against.
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts(TXString("Custom"), TXString("OK"), TXString("Cancel"), false)) return false;
        fControl->CreateControl(this, 160, 120);
        RegisterControl(fControl, false);
        return true;
    }
    // Left empty: this dialog has no data exchange to set up.
    void OnDDXInitialize() override {}
    void OnSetUpEvent() override {
        KVDialog::OnSetUpEvent();
        if (beforeAttach) beforeAttach();
        // Attaching must come after beforeAttach; if the order were swapped, a procedure installed
        // by the hook would replace the control's own procedure instead of becoming its previous
        // one.
        fControl->OnAttachToDialog();
    }
    void DispatchEvent(int32_t controlID, KVDialogEventArgs& args) override {
        // Reads the event data as at least three int32 values, kind, x and y, and records them
        // with the item ID and the negated-ID flag in the form "event 4 negated {10,3,4}".
        auto* data = static_cast<const int32_t*>(args.GetEventDataPtr());
        events.push_back("event " + std::to_string(controlID) + (args.HasNegativeItemID() ? " negated" : "") + " {" +
                         std::to_string(data[0]) + "," + std::to_string(data[1]) + "," + std::to_string(data[2]) + "}");
    }

private:
    RecordingCtrl* fControl;
};

class KVCustomCtrlTest : public CustomCtrlFixture {
protected:
    // Runs the dialog once; `during` runs inside the run with the item window.
    int32_t RunWith(CustomDialog& dialog, RecordingCtrl& control, std::function<void(Win::HWND)> during) {
        // Queues one script whose inspect step runs `during` while the dialog is open and then
        // presses OK, so the result is 1 in these tests. An ASSERT inside the lambda returns only
        // from the lambda, so a null handle skips `during` without ending the run.
        GetDialogs().QueueScript(SimDialogScript()
                                     .Inspect([&](SimDialog&) {
                                         ASSERT_NE(control.GetControlWindow(), nullptr);
                                         during(control.GetControlWindow());
                                     })
                                     .Ok());
        return dialog.RunLayoutDialog(TXString("custom"));
    }
    // Synchronous send; the item's procedure has finished before the next line of the test runs.
    static Win::LRESULT Send(Win::HWND w, Win::UINT m, Win::WPARAM wp = 0, Win::LPARAM lp = 0) {
        return Win::SendMessageW(w, m, wp, lp);
    }
};

TEST_F(KVCustomCtrlTest, MessageTable) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    Lines eventsSeen;
    // Filled in during the run, so that the expected leave coordinates can be worked out after the
    // run ends.
    Win::POINT origin{0, 0};
    EXPECT_EQ(RunWith(dialog, control,
                      [&](Win::HWND w) {
                          control.log.clear();
                          Win::ClientToScreen(w, &origin);
                          // Places the real cursor over client point (5,6) so that the first mouse
                          // message finds the cursor inside the item.
                          Win::StandIn::MoveCursor(Win::POINT{origin.x + 5, origin.y + 6});
                          // Buttons: down, up and click; the left button down raises kind -1.
                          Send(w, Win::WM_LBUTTONDOWN, Win::MK_LBUTTON | Win::MK_SHIFT, Win::MakeLParam(5, 6));
                          EXPECT_EQ(Win::GetFocus(), w);
                          Send(w, Win::WM_LBUTTONUP, Win::MK_CONTROL, Win::MakeLParam(5, 6));
                          Send(w, Win::WM_RBUTTONDOWN, 0, Win::MakeLParam(7, 8));
                          Send(w, Win::WM_RBUTTONUP, 0, Win::MakeLParam(7, 8));
                          // Only an up message is sent for the middle button; it still yields
                          // "mclick 1,2", and no down or up line appears because those are not
                          // overridden.
                          Send(w, Win::WM_MBUTTONUP, 0, Win::MakeLParam(1, 2));
                          // Double clicks: kinds 10, 11 and 2 with the negated id.
                          Send(w, Win::WM_LBUTTONDBLCLK, 0, Win::MakeLParam(3, 4));
                          Send(w, Win::WM_RBUTTONDBLCLK, 0, Win::MakeLParam(3, 4));
                          Send(w, Win::WM_MBUTTONDBLCLK, 0, Win::MakeLParam(3, 4));
                          // Wheel: screen coordinates, delta / 120 truncated.
                          Send(w, Win::WM_MOUSEWHEEL, Win::MakeWParam(0, 240), Win::MakeLParam(300, 400));
                          Send(w, Win::WM_MOUSEWHEEL, Win::MakeWParam(0, -119), Win::MakeLParam(301, 401));
                          // Keys and characters; Alt is read from the keyboard.
                          Send(w, Win::WM_KEYDOWN, 0x74);  // F5
                          Send(w, Win::WM_KEYUP, 'A');
                          Send(w, Win::WM_CHAR, 'a');
                          // Alt is pressed only after the key messages, so only the later mouse
                          // lines carry " alt".
                          Win::StandIn::SetKeyDown(Win::VK_MENU, true);
                          // Enter and leave come in pairs.
                          Send(w, Win::WM_MOUSEMOVE, 0, Win::MakeLParam(5, 6));
                          Send(w, Win::WM_MOUSEMOVE, 0, Win::MakeLParam(6, 6));
                          // Leave is raised when the cursor moves out, here while Alt is still
                          // down, which is why the expected leave line carries " alt". Releasing
                          // Alt first would change that line.
                          Win::StandIn::MoveCursor(Win::POINT{2000, 2000});
                          Win::StandIn::SetKeyDown(Win::VK_MENU, false);
                          // With the cursor now outside, this move starts a new enter and move
                          // pair, without Alt.
                          Send(w, Win::WM_MOUSEMOVE, 0, Win::MakeLParam(9, 9));
                          // Copied inside the run, while the dialog object still holds this run's
                          // events.
                          eventsSeen = dialog.events;
                      }),
              1);
    EXPECT_EQ(control.log, (Lines{"ldown 5,6 shift", "lup 5,6 ctrl", "lclick 5,6 ctrl", "rdown 7,8", "rup 7,8",
                                  "rclick 7,8", "mclick 1,2", "ldouble 3,4", "rdouble 3,4", "mdouble 3,4",
                                  "wheel 300,400 step 0 notches 2", "wheel 301,401 step 0 notches 0",
                                  "keydown 23 116", "keyup 0 65", "char 0 97", "enter 5,6 alt", "move 5,6 alt",
                                  "move 6,6 alt",
                                  "leave " + std::to_string(2000 - origin.x) + "," + std::to_string(2000 - origin.y) + " alt",
                                  "enter 9,9", "move 9,9"}))
        << "leave reports the cursor in client coordinates of the item window";
    const std::string id = std::to_string(kCtrl);
    // Left down is kind -1 at its own point; the left click is kind 0 with the up point; right and
    // middle clicks are kinds 1 and 2. Double clicks set the negated flag, and a middle double
    // click is told apart from a middle click only by that flag, since both are kind 2.
    EXPECT_EQ(eventsSeen, (Lines{"event " + id + " {-1,5,6}", "event " + id + " {0,5,6}", "event " + id + " {1,7,8}",
                                 "event " + id + " {2,1,2}", "event " + id + " negated {10,3,4}",
                                 "event " + id + " negated {11,3,4}", "event " + id + " negated {2,3,4}"}));
}

// Leave coordinates: the cursor converted once, into the item window's client area.
TEST_F(KVCustomCtrlTest, LeaveReportsItemClientCoordinates) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND w) {
        control.log.clear();
        Win::POINT origin{0, 0};
        Win::ClientToScreen(w, &origin);
        Win::StandIn::MoveCursor(Win::POINT{origin.x + 10, origin.y + 10});
        Send(w, Win::WM_MOUSEMOVE, 0, Win::MakeLParam(10, 10));
        // Only the cursor moves and no message is sent; the leave is still logged, at screen point
        // origin+(-3,4), which gives -3,4 in client coordinates. Converting a second time would
        // shift the values by the origin again.
        Win::StandIn::MoveCursor(Win::POINT{origin.x - 3, origin.y + 4});
    });
    EXPECT_EQ(control.log, (Lines{"enter 10,10", "move 10,10", "leave -3,4"}));
}

TEST_F(KVCustomCtrlTest, PaintOverTheHostReturnsThePreviousProcedureResult) {
    // Both settings of paintOverHost, each with a fresh control and dialog.
    for (bool over : {false, true}) {
        RecordingCtrl control(over);
        CustomDialog dialog(&control);
        // The item's procedure before subclassing answers 77 for a paint.
        dialog.beforeAttach = [&] {
            Win::HWND item = Win::GetDlgItem(KorvaneSim::DialogWindow(dialog.GetDialogID()), kCtrl);
            // A captureless lambda, so it converts to a plain window procedure pointer; it answers
            // 77 only for WM_PAINT.
            Win::WNDPROC host = [](Win::HWND, Win::UINT m, Win::WPARAM, Win::LPARAM) -> Win::LRESULT {
                return m == Win::WM_PAINT ? 77 : 0;
            };
            Win::SetWindowLongPtrW(item, Win::GWLP_WNDPROC, reinterpret_cast<Win::LONG_PTR>(host));
        };
        RunWith(dialog, control, [&](Win::HWND w) {
            control.log.clear();
            const Win::LRESULT result = Send(w, Win::WM_PAINT);
            // 77 comes back from the earlier procedure only when painting over the host; otherwise
            // the control answers 0 itself. OnPaint runs in both cases.
            EXPECT_EQ(result, over ? 77 : 0) << over;
            EXPECT_EQ(control.log, Lines{"paint"});
            EXPECT_EQ(control.GetPaintRect().right, 160);
            EXPECT_EQ(control.GetPaintRect().bottom, 120);
            // Background erasing answers 0 in both modes.
            EXPECT_EQ(Send(w, Win::WM_ERASEBKGND), 0);
        });
    }
}

// WM_COMMAND goes to the window lParam names, never to nothing or back to the item itself.
TEST_F(KVCustomCtrlTest, CommandIsForwardedWithoutRecursion) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    // Static because the target's procedure must be captureless and so cannot capture a local; it
    // is reset here so that earlier runs in the same process do not carry over.
    static int received = 0;
    received = 0;
    RunWith(dialog, control, [&](Win::HWND w) {
        Win::HWND target = Win::StandIn::CreateStandInWindow(
            nullptr, 0, Win::RECT{0, 0, 5, 5}, [](Win::HWND, Win::UINT m, Win::WPARAM wp, Win::LPARAM) -> Win::LRESULT {
                if (m == Win::WM_COMMAND && wp == 42) ++received;
                return 0;
            });
        // Forwarded to target: the only one of the three sends that reaches it, so the counter
        // ends at exactly 1.
        EXPECT_EQ(Send(w, Win::WM_COMMAND, 42, reinterpret_cast<Win::LPARAM>(target)), 0);
        // A null lParam names no window and is not forwarded, yet the send still answers 0.
        EXPECT_EQ(Send(w, Win::WM_COMMAND, 42, 0), 0);
        // lParam naming the item itself is not forwarded, so the message does not loop back into
        // its own procedure.
        EXPECT_EQ(Send(w, Win::WM_COMMAND, 42, reinterpret_cast<Win::LPARAM>(w)), 0);
        // Destroyed inside the run, before the dialog and the item go away.
        Win::DestroyWindow(target);
    });
    EXPECT_EQ(received, 1);
}

TEST_F(KVCustomCtrlTest, KeyCodes) {
    // Special keys map to 1 through 18. F1, F5 and F12 give 19, 23 and 30, which fits one code per
    // function key. Letters, digits and F13 give 0.
    const std::vector<std::pair<int32_t, int32_t>> table = {
        {Win::VK_SHIFT, 1},  {Win::VK_CONTROL, 2}, {Win::VK_MENU, 3},  {Win::VK_SPACE, 4},   {Win::VK_RETURN, 5},
        {Win::VK_ESCAPE, 6}, {Win::VK_INSERT, 7},  {Win::VK_DELETE, 8}, {Win::VK_BACK, 9},   {Win::VK_HOME, 10},
        {Win::VK_END, 11},   {Win::VK_PRIOR, 12},  {Win::VK_NEXT, 13},  {Win::VK_TAB, 14},   {Win::VK_LEFT, 15},
        {Win::VK_RIGHT, 16}, {Win::VK_UP, 17},     {Win::VK_DOWN, 18},  {Win::VK_F1, 19},    {0x74, 23},
        {Win::VK_F12, 30},   {'A', 0},             {'5', 0},            {0x7C /* F13 */, 0},
    };
    // Streaming key into the failure message names the virtual key that failed.
    for (auto [key, code] : table) EXPECT_EQ(KVCustomCtrl::KeyCodeOf(key), code) << key;
}

// A control in a dialog that is run twice gets its messages both times, though its item window
// handle is the same one handed out again.
TEST_F(KVCustomCtrlTest, WindowHandleReusedBetweenRuns) {
    Win::HWND first = nullptr;
    for (int run = 0; run < 2; ++run) {
        // A new control and dialog on each pass; the first pair is destroyed at the end of pass 0,
        // before pass 1 gets the same handle.
        RecordingCtrl control;
        CustomDialog dialog(&control);
        RunWith(dialog, control, [&](Win::HWND w) {
            if (run == 0) first = w;
            else EXPECT_EQ(w, first) << "the stand-in hands the handle out again";
            control.log.clear();
            Send(w, Win::WM_CHAR, 'x');
            // On the second pass the character reaches the new control's log, so messages are
            // routed to the control now attached to the handle, not to the destroyed one.
            EXPECT_EQ(control.log, Lines{"char 0 120"}) << "run " << run;
        });
    }
}

// Destroying a control mid-run gives the item its procedure back and forgets the window.
TEST_F(KVCustomCtrlTest, DestroyingAControlMidRunRestoresTheProcedure) {
    // Owned by a unique_ptr so the control can be destroyed in the middle of the run; the dialog
    // and RunWith keep using the raw pointer.
    auto control = std::make_unique<RecordingCtrl>();
    RecordingCtrl* raw = control.get();
    CustomDialog dialog(raw);
    RunWith(dialog, *raw, [&](Win::HWND w) {
        const Win::LONG_PTR subclassed = Win::GetWindowLongPtrW(w, Win::GWLP_WNDPROC);
        // While attached, the item's procedure is KVCustomCtrl's static WindowProc.
        EXPECT_EQ(subclassed, reinterpret_cast<Win::LONG_PTR>(&KVCustomCtrl::WindowProc));
        // Destroys the control while its item window is still alive.
        control.reset();
        EXPECT_NE(Win::GetWindowLongPtrW(w, Win::GWLP_WNDPROC), subclassed);
        EXPECT_EQ(KVCustomCtrl::FromWindow(w), nullptr);
        Send(w, Win::WM_PAINT);  // the host's own procedure answers now
        Send(w, Win::WM_LBUTTONDOWN, 0, 0);
        // Calling the static procedure directly for a window with no control answers 0.
        EXPECT_EQ(KVCustomCtrl::WindowProc(w, Win::WM_CHAR, 'x', 0), 0);
    });
}

// ---- failures in the window procedure ------------------------------------------------------------

// A control and dialog whose drawing and event handling reach a fault point of the window
// procedure: the procedure's guard is the first point, the work inside it the second.
class FaultingCtrl : public RecordingCtrl {
public:
    void OnPaint(KVCustomCtrlDC& dc) override {
        // The whole drawing happens before the fault point, so a faulting paint has already logged
        // "paint" and opened its drawing context.
        RecordingCtrl::OnPaint(dc);
        HostFaultPoint(HostEntry::kWindowProc);
    }
};

class FaultingDialog : public CustomDialog {
public:
    using CustomDialog::CustomDialog;

protected:
    void DispatchEvent(int32_t controlID, KVDialogEventArgs& args) override {
        CustomDialog::DispatchEvent(controlID, args);
        // Fires after the event is recorded, so the click case faults while the dialog is handling
        // the event.
        HostFaultPoint(HostEntry::kWindowProc);
    }
};

struct WindowProcCase {
    const char* name;
    Win::UINT message;
    int skip;  // 0: at the procedure's guard; 1: inside the drawing or the dialog's event
};
// Paint and Click fault inside the work, Paint in the drawing and Click in the dialog's event for
// the click; PaintEntry and Key fault at the procedure's guard.
const WindowProcCase kWindowProcCases[] = {
    {"Paint", Win::WM_PAINT, 1},
    {"PaintEntry", Win::WM_PAINT, 0},
    {"Click", Win::WM_LBUTTONUP, 1},
    {"Key", Win::WM_KEYDOWN, 0},
};

// Each parameter pairs an index into kWindowProcCases with one fault kind.
class WindowProcFaultTest : public KVCustomCtrlTest,
                            public ::testing::WithParamInterface<std::tuple<size_t, FaultKind>> {};

// The failure answers the window system 0 and ends the paint, the dialog is cancelled and the
// failure leaves its run, of its own kind; the next run paints and handles events as usual.
TEST_P(WindowProcFaultTest, AnswersZeroCancelsTheDialogAndLeavesItsRun) {
    const WindowProcCase& c = kWindowProcCases[std::get<0>(GetParam())];
    const FaultKind kind = std::get<1>(GetParam());
    {
        FaultingCtrl control;
        FaultingDialog dialog(&control);
        // Arms the window-procedure fault point with this kind and skip count for the first run
        // only; it is disarmed when the block closes, before the second run.
        ScopedHostFault fault(HostEntry::kWindowProc, kind, c.skip);
        try {
            RunWith(dialog, control, [&](Win::HWND w) {
                // Starts at -1, so reading 0 shows the procedure returned its own answer.
                Win::LRESULT answer = -1;
                // The failure must not leave through SendMessage itself; the window system gets an
                // answer.
                EXPECT_NO_THROW(answer = Send(w, c.message, 0, Win::MakeLParam(5, 6)));
                EXPECT_EQ(answer, 0);
                // One live context means an interrupted paint still released the context it
                // opened.
                EXPECT_EQ(Win::StandIn::LiveDeviceContexts(), 1u) << "only the fixture's context is open";
            });
            // Reached only when RunWith returns normally, which it must not do: the failure has to
            // leave the run.
            ADD_FAILURE() << "the run threw nothing";
        } catch (...) {
            EXPECT_EQ(HandledFaultKind(), kind);
        }
        // The fault fired exactly once, whether it was at the guard or inside the work.
        EXPECT_EQ(fault.Thrown(), 1);
    }
    FaultingCtrl control;
    FaultingDialog dialog(&control);
    const int32_t result = RunWith(dialog, control, [&](Win::HWND w) {
        control.log.clear();
        Send(w, Win::WM_PAINT);
        Send(w, Win::WM_LBUTTONUP, 0, Win::MakeLParam(5, 6));
        // No button down is sent, so the expected lines have an up and a click but no "ldown".
        EXPECT_EQ(control.log, (Lines{"paint", "lup 5,6", "lclick 5,6"}));
    });
    EXPECT_EQ(result, 1);
}

// Every case crossed with every fault kind; each test is named case_faultname, such as "Paint_"
// followed by FaultName.
INSTANTIATE_TEST_SUITE_P(EveryMessageKind, WindowProcFaultTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kWindowProcCases)),
                                            ::testing::ValuesIn(kAllFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, FaultKind>>& info) {
                             return std::string(kWindowProcCases[std::get<0>(info.param)].name) + "_" +
                                    FaultName(std::get<1>(info.param));
                         });

// ---- tooltips -----------------------------------------------------------------------------------

class TooltipTest : public KVCustomCtrlTest {
protected:
    const Win::StandIn::TooltipState& Tip(RecordingCtrl& control) {
        // Dereferenced without a check, so tooltips must be enabled first to give the control a
        // tooltip window.
        return *Win::StandIn::Tooltip(control.GetTooltipWindow());
    }
    void Move(Win::HWND w, int x, int y) { Send(w, Win::WM_MOUSEMOVE, 0, Win::MakeLParam(x, y)); }
};

TEST_F(TooltipTest, EnablingMakesTheToolAndDisablingSetsTheDelays) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND) {
        control.EnableTooltips(true);
        ASSERT_NE(control.GetTooltipWindow(), nullptr);
        const auto& tip = Tip(control);
        EXPECT_TRUE(tip.toolAdded);
        EXPECT_EQ(tip.toolFlags, 433u);
        // The tool is registered on the dialog window, and the dialog's handle also serves as the
        // tool's ID.
        EXPECT_EQ(tip.toolWindow, control.GetDialogWindow());
        EXPECT_EQ(tip.toolId, reinterpret_cast<uint64_t>(control.GetDialogWindow()));
        EXPECT_EQ(tip.owner, control.GetDialogWindow());
        EXPECT_EQ(tip.style, Win::WS_POPUP | Win::TTS_NOPREFIX | Win::TTS_ALWAYSTIP);
        // While enabled, the initial delay is -1; disabling then sets the delays and width checked
        // below and deactivates the tooltip.
        EXPECT_EQ(tip.initialDelay, -1);
        control.EnableTooltips(false);
        EXPECT_EQ(tip.initialDelay, 500);
        EXPECT_EQ(tip.autoPopDelay, 5000);
        EXPECT_EQ(tip.reshowDelay, 100);
        EXPECT_EQ(tip.maxWidth, 300);
        EXPECT_FALSE(tip.active);
    });
}

TEST_F(TooltipTest, RegionsGrowStrictlyContainAndFallBack) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND w) {
        control.EnableTooltips(true);
        // No area is set, so this region serves as the fallback; Add returns indexes in the order
        // of adding, starting at 0.
        KVCustomCtrl::STooltipRegion fallback;
        fallback.text = TXString("fallback");
        EXPECT_EQ(control.AddTooltipRegion(fallback), 0);
        KVCustomCtrl::STooltipRegion box;
        box.text = TXString("box");
        box.area = ShortRect{10, 10, 20, 20};  // grown by 1: 9..21, containing 10..20 strictly
        EXPECT_EQ(control.AddTooltipRegion(box), 1);
        const auto& tip = Tip(control);
        // (15,15) lies strictly inside the grown box, so region 1 becomes current, its text is
        // shown and the tooltip is active.
        Move(w, 15, 15);
        ASSERT_NE(control.GetCurrentTooltipRegion(), nullptr);
        EXPECT_EQ(control.GetCurrentTooltipRegion()->index, 1);
        EXPECT_EQ(tip.text, u"box");
        EXPECT_TRUE(tip.active);
        Move(w, 10, 10);  // on the old border, inside the grown area
        EXPECT_EQ(control.GetCurrentTooltipRegion()->index, 1);
        Move(w, 21, 15);  // on the grown border: outside, the fallback takes over
        ASSERT_NE(control.GetCurrentTooltipRegion(), nullptr);
        EXPECT_EQ(control.GetCurrentTooltipRegion()->index, 0);
        EXPECT_EQ(tip.text, u"fallback");
        Move(w, 15, 16);  // a region that strictly contains the point replaces the fallback
        EXPECT_EQ(control.GetCurrentTooltipRegion()->index, 1);
        // Added regions leave the current one valid.
        for (int i = 0; i < 40; ++i) {
            KVCustomCtrl::STooltipRegion more;
            more.area = ShortRect{static_cast<int16_t>(100 + i), 100, static_cast<int16_t>(101 + i), 101};
            control.AddTooltipRegion(more);
        }
        EXPECT_EQ(control.GetCurrentTooltipRegion()->index, 1);
        EXPECT_EQ(control.GetCurrentTooltipRegion()->text.GetLength(), 3u);
        // Removing the current region clears the current pointer; 42 regions become 41.
        control.RemoveTooltipRegion(1);
        EXPECT_EQ(control.GetCurrentTooltipRegion(), nullptr);
        EXPECT_EQ(control.GetTooltipRegionCount(), 41u);
        // An index that does not exist is ignored, and the count stays at 41.
        control.RemoveTooltipRegion(99);
        EXPECT_EQ(control.GetTooltipRegionCount(), 41u);
        control.RemoveAllTooltipRegions();
        EXPECT_EQ(control.GetTooltipRegionCount(), 0u);
    });
}

TEST_F(TooltipTest, FixedAndFollowAnchorsReShowOnMove) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND w) {
        control.EnableTooltips(true);
        KVCustomCtrl::STooltipRegion fixed;
        fixed.text = TXString("fixed");
        fixed.area = ShortRect{0, 0, 30, 30};
        // Fixed anchor: the tip sits at origin plus (anchorH, anchorV), here origin+(50,40),
        // wherever the mouse is.
        fixed.anchorV = 40;
        fixed.anchorH = 50;
        control.AddTooltipRegion(fixed);
        KVCustomCtrl::STooltipRegion follow;
        follow.text = TXString("follow");
        follow.area = ShortRect{0, 60, 30, 90};
        // An anchorV of -1 makes the tip follow the mouse: the tests expect origin.x + mouse x +
        // 10 and origin.y + mouse y - 20.
        follow.anchorV = -1;
        follow.anchorH = 5;  // not fixed: follows the mouse
        control.AddTooltipRegion(follow);
        Win::POINT origin{0, 0};
        Win::ClientToScreen(w, &origin);
        const auto& tip = Tip(control);

        Move(w, 12, 13);
        EXPECT_EQ(tip.trackPosition.x, origin.x + 50);
        EXPECT_EQ(tip.trackPosition.y, origin.y + 40);
        const uint32_t shows = tip.showCount;
        Move(w, 14, 13);  // re-shown on every move
        EXPECT_EQ(tip.showCount, shows + 1);
        EXPECT_EQ(tip.trackPosition.x, origin.x + 50);

        // (70,10) lies in the following region, so the tip lands at origin+(80,-10).
        Move(w, 70, 10);
        EXPECT_EQ(tip.text, u"follow");
        EXPECT_EQ(tip.trackPosition.x, origin.x + 70 + 10);
        EXPECT_EQ(tip.trackPosition.y, origin.y + 10 - 20);
        Move(w, 72, 11);
        EXPECT_EQ(tip.trackPosition.x, origin.x + 72 + 10);
        Move(w, 15, 15);  // back in the fixed region: the follower's anchor is reset on exit
        EXPECT_EQ(tip.text, u"fixed");
        EXPECT_EQ(tip.trackPosition.x, origin.x + 50);
    });
}

TEST_F(TooltipTest, LongTextsAreCutAndQueriesCanRefuse) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND w) {
        control.EnableTooltips(true);
        KVCustomCtrl::STooltipRegion region;
        // 1100 characters are stored, and the tip shows only the first 1023 units.
        region.text = TXString(std::string(1100, 'x').c_str());
        control.AddTooltipRegion(region);
        Move(w, 3, 3);
        EXPECT_EQ(Tip(control).text.size(), 1023u);
        control.tooltipAnswer = [](int64_t) { return false; };
        KVCustomCtrl::STooltipRegion other;
        other.text = TXString("other");
        other.area = ShortRect{0, 0, 100, 100};
        control.RemoveAllTooltipRegions();
        control.AddTooltipRegion(other);
        // The query for "other" is refused, so the tip keeps its earlier text of 1023 units.
        Move(w, 4, 4);
        EXPECT_EQ(Tip(control).text.size(), 1023u) << "a refused query leaves the tooltip as it was";
    });
}

// The cut at 1023 units never splits a surrogate pair: a character that does not fit whole is
// left out.
TEST_F(TooltipTest, TheCutKeepsSurrogatePairsWhole) {
    struct AnsiCodePage {
        // Switches the ANSI code page to UTF-8 for this test; the destructor sets 1252 again when
        // the test ends, including after failed EXPECTs.
        AnsiCodePage() { EXPECT_TRUE(Win::SetAnsiCodePage(Win::kCodePageUTF8)); }
        ~AnsiCodePage() { Win::SetAnsiCodePage(1252); }
    } utf8;
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND w) {
        control.EnableTooltips(true);
        for (size_t before : {1021u, 1022u}) {
            SCOPED_TRACE(before);
            // "x" * before, then U+1F600 (two units), then "y".
            const std::u16string wide = std::u16string(before, u'x') + u"\U0001F600y";
            KVCustomCtrl::STooltipRegion region;
            region.text = TXString(wide.c_str(), kEncodingWindows);
            control.RemoveAllTooltipRegions();
            control.AddTooltipRegion(region);
            // Each pass moves to a different point from the pass before.
            Move(w, before == 1021u ? 3 : 4, 3);
            const std::u16string& shown = Tip(control).text;
            // The pair fits after 1021 units; after 1022 only its first half would.
            EXPECT_EQ(shown, before == 1021u ? wide.substr(0, 1023) : wide.substr(0, 1022));
        }
    });
}

// Tooltips are never enabled here; regions are only stored.
TEST_F(TooltipTest, FailingAllocationsWhileAddingRegions) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    RunWith(dialog, control, [&](Win::HWND) {
        KVCustomCtrl::STooltipRegion region;
        region.text = TXString("a text long enough for the heap of the host partition");
        for (uint64_t n = 1; n <= 6; ++n) {
            // Makes the nth allocation of the host partition fail during one AddTooltipRegion, for
            // n from 1 to 6; setting 0 afterwards disarms it.
            Partition()->FailNthAllocation(n);
            control.AddTooltipRegion(region);
            Partition()->FailNthAllocation(0);
        }
        // Six calls leave six regions: none of the failed allocations lost a region.
        EXPECT_EQ(control.GetTooltipRegionCount(), 6u);
        control.RemoveAllTooltipRegions();
    });
}

// ---- painting to PNG ----------------------------------------------------------------------------

// A checking tool's output, or "FAILED ..." when it does not exit with 0.
std::string RunCheck(const std::vector<std::string>& arguments) {
    // A tool that cannot be started returns "cannot run"; a nonzero exit code is prefixed with
    // "FAILED ", so the equality checks fail and print the tool's output.
    const ChildProcessResult child = RunChildProcess(arguments);
    if (!child.started) return "cannot run";
    return child.exitCode == 0 ? child.output : "FAILED " + child.output;
}

TEST_F(KVCustomCtrlTest, OwnerDrawnControlPaintedToPng) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The process ID in the file name keeps test processes running at the same time from sharing a
    // file; the line after it removes any stale copy.
    const std::string file = folder + "/qb_custom_control_" + std::to_string(getpid()) + ".png";
    std::remove(file.c_str());
    GetDialogs().QueueScript(SimDialogScript()
                                 .Inspect([&](SimDialog& d) {
                                     // The snapshot is taken inside the run, while the control is
                                     // shown and painted.
                                     ASSERT_TRUE(KorvaneSim::WriteItemSnapshot(d, kCtrl, file));
                                 })
                                 .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog(TXString("custom")), 1);
    const std::string check = RunCheck({"pngcheck", file});
    // rfind with position 0 checks that pngcheck's output begins with "OK".
    EXPECT_EQ(check.rfind("OK", 0), 0u) << check;
    // Debian's pypng, run by the system's own interpreter: size and the colours at named points.
    const std::string script =
        "import png,sys\n"
        "w,h,rows,info=png.Reader(filename=sys.argv[1]).asRGB8()\n"
        "rows=[list(r) for r in rows]\n"
        "px=lambda x,y: tuple(rows[y][3*x:3*x+3])\n"
        "print(w,h,px(30,30),px(50,70),px(150,5))\n";
    const std::string pyFile = folder + "/qb_custom_control_check_" + std::to_string(getpid()) + ".py";
    // The temporary stream is flushed and closed at the end of this statement, before Python reads
    // the file.
    std::ofstream(pyFile) << script;
    const std::string read = RunCheck({"/usr/bin/python3", pyFile, file});
    // Red block, blue line and the erased background.
    EXPECT_EQ(read, "160 120 (255, 0, 0) (0, 0, 255) (255, 255, 255)\n");
    std::remove(file.c_str());
    std::remove(pyFile.c_str());
}

}  // namespace

namespace {

// The platform steps of a script's text form reach the control's window; scroll data set by the
// control moves with the scroll step, clamped to the extent, and the dialog's picture is written.
TEST_F(KVCustomCtrlTest, ScriptedPlatformStepsAndScrolling) {
    RecordingCtrl control;
    CustomDialog dialog(&control);
    // Sets the scroll data before attaching; after the run, the stored origin is clamped so that
    // the requested vertical 80 ends at 50.
    dialog.beforeAttach = [&] { control.SetScrollData(100, 50, 0, 0, 10, 1, 0, 1); };
    const std::string png = std::filesystem::temp_directory_path().string() + "/qb_scripted_" +
                            std::to_string(getpid()) + ".png";
    int16_t h = 0, v = 0;
    std::string error;
    // Every step names item 4, which must match kCtrl: a double click at (5,6), a wheel step, F5
    // down, the character "a", a scroll to 30,80, a paint, a PNG of the whole dialog, then OK.
    auto scripts = SimDialogScript::Parse("mouse 4 double 5 6\nwheel 4 -240 1 1\nkey 4 down F5\nchar 4 \"a\"\n"
                                          "scroll 4 30 80\npaint 4\nsnapshot dialog \"" + png + "\"\nok\n",
                                          "steps.txt", &error);
    // On a parse failure, error holds the message printed by the assertion.
    ASSERT_TRUE(scripts) << error;
    GetDialogs().QueueScript(std::move((*scripts)[0]));
    EXPECT_EQ(dialog.RunLayoutDialog(TXString("custom")), 1);
    control.GetScrollOrigin(h, v);  // after the run: the stored origin
    EXPECT_EQ(h, 30);
    EXPECT_EQ(v, 50) << "clamped to the extent";
    // The double-click step gives a full single click followed by the double click and its up and
    // click.
    const Lines expected = {"ldown 5,6", "lup 5,6", "lclick 5,6", "ldouble 5,6", "lup 5,6", "lclick 5,6"};
    // Needs room for the set-up entry at the front and for the wheel, key, char and paint lines
    // that follow the clicks.
    ASSERT_GE(control.log.size(), expected.size() + 4);
    // Starting at begin()+1 skips the entry logged during set-up, since log is not cleared in this
    // test.
    EXPECT_EQ(Lines(control.log.begin() + 1, control.log.begin() + 1 + static_cast<long>(expected.size())), expected);
    EXPECT_NE(std::find(control.log.begin(), control.log.end(), "keydown 23 116"), control.log.end());
    EXPECT_NE(std::find(control.log.begin(), control.log.end(), "char 0 97"), control.log.end());
    // With -q, pngcheck prints nothing on success, and a nonzero exit would add the "FAILED "
    // prefix, so an empty string means the file passed.
    EXPECT_EQ(RunCheck({"pngcheck", "-q", png}), "");
    std::remove(png.c_str());
}

}  // namespace
