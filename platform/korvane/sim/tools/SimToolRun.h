// A run of a module's tool as the host drives it: the user picks the tool (set-up, with its
// restore flag), clicks at points, completes the tool and puts it down. The host keeps the tool
// points (selectors 621, 622, 626; current point 623, 631), drops the last one on request (629)
// and then, once the message in progress has returned, tells the tool with the remove-point event;
// it answers the status queries 644 and 649 and the draw query 650 with values a test presets, and
// reports the object under the click (selector 46, Korvane::ISDK::GetClickedObject): the one a
// test names, or the topmost object of the active layer whose bounds hold the point. It keeps the
// tool's mode bar (SimToolHost::modeGroups: chosen items and enabled flags, selectors 39 to 41);
// choosing an item sends the mode-bar event.
#pragma once

#include <cstdint>
#include <optional>

#include "SimExtensions.h"
#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;

class SimToolRun {
public:
    // Forgets the points of an earlier run.
    explicit SimToolRun(SimExtension& tool);
    ~SimToolRun();
    SimToolRun(const SimToolRun&) = delete;
    SimToolRun& operator=(const SimToolRun&) = delete;

    // Each answers what the tool answered; nullopt when the tool gives no sink.
    std::optional<int32_t> SetUp(bool restore);
    std::optional<int32_t> SetDown(bool restore);
    // A click: the point joins the tool points, the object under it is found, and the tool hears
    // of the new point (100).
    std::optional<int32_t> Click(double x, double y);
    // The same with the object under the click named by the test (null: empty space).
    std::optional<int32_t> ClickOn(double x, double y, QNObjectHandle object);
    // Completion (104); the points are gone afterwards.
    std::optional<int32_t> Complete();
    std::optional<int32_t> Status();
    std::optional<int32_t> Draw();
    // The user picks item `item` of mode-bar group `group` (both 0-based).
    std::optional<int32_t> ChooseMode(int32_t group, int32_t item);

private:
    std::optional<int32_t> Send(Korvane::Extension::ToolMessage& message);

    SimExtension& fTool;
};

// The topmost object of the active layer whose bounds hold the point; null when none does.
QNObjectHandle TopmostObjectAt(double x, double y);

// Serves the tool-point, status and object-under-cursor selectors on `host`.
void InstallToolRun(SimHost& host);

}  // namespace KorvaneSim
