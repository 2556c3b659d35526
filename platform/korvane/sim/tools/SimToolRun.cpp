/*
 * Drives a tool extension through a simulated run and answers the tool's queries about it. A run
 * object clears the tool host's points, pending point removals and clicked object when it is made,
 * and clears the points again when it ends. Every message passes through Send, so points the tool
 * popped during a message are reported only after that message returns. Clicks add a point at z 0,
 * set the current point and pick the topmost object under the point on the active layer. The
 * installed host functions read and change that same tool-host state: the points, the current
 * point, the mode groups and the clicked object.
 */
#include "SimToolRun.h"

#include <cmath>

#include "SimDocument.h"
#include "SimHost.h"
#include "SimTools.h"
#include "sdk/HXModeBarTools.h"

namespace KorvaneSim {

using namespace Korvane::Extension;

namespace {

// A walk over the layer ends after this many members, whatever the list holds.
constexpr size_t kMaxLayerMembers = 1000000;

// Uses fmin and fmax so a rectangle with either corner order works, and counts points on its edges
// as inside. For example, with left 10 and right 0, x = 10 still holds.
bool Holds(const WorldRect& r, double x, double y) {
    return x >= std::fmin(r.left, r.right) && x <= std::fmax(r.left, r.right) && y >= std::fmin(r.top, r.bottom) &&
           y <= std::fmax(r.top, r.bottom);
}

}  // namespace

// Answers null when there is no active layer or no member's bounds hold the point.
QNObjectHandle TopmostObjectAt(double x, double y) {
    SimDocument& document = GetDocument();
    SimDrawObject* layer = document.Find(document.ActiveLayer());
    if (!layer) return nullptr;
    QNObjectHandle found = nullptr;
    size_t visits = 0;
    // The last member is drawn on top.
    for (SimDrawObject* member = layer->first; member && visits < kMaxLayerMembers; member = member->next, ++visits) {
        WorldRect bounds;
        // Each hit overwrites `found`, so the last matching non-deleted member in list order wins.
        // Members whose bounds cannot be had are skipped.
        if (!member->deleted && document.Bounds(member, bounds) && Holds(bounds, x, y)) found = member->Handle();
    }
    return found;
}

SimToolRun::SimToolRun(SimExtension& tool) : fTool(tool) {
    SimToolHost& host = GetToolHost();
    host.toolPoints.clear();
    host.pendingPointRemovals = 0;
    host.clickedObject = nullptr;
}

SimToolRun::~SimToolRun() { GetToolHost().toolPoints.clear(); }

std::optional<int32_t> SimToolRun::Send(ToolMessage& message) {
    std::optional<int32_t> answer = fTool.SendTool(message);
    // Points the tool dropped are reported once its message has returned.
    SimToolHost& host = GetToolHost();
    // One point-removed message is sent per pop. A pop made while one of these messages is handled
    // raises the count again, and the loop keeps going until it is zero. Their answers are
    // dropped; only the first message's answer is returned.
    while (host.pendingPointRemovals > 0) {
        --host.pendingPointRemovals;
        ToolPointRemovedMessage removed(false);
        fTool.SendTool(removed);
    }
    return answer;
}

std::optional<int32_t> SimToolRun::SetUp(bool restore) {
    // Mode groups and help texts are cleared before set-up message 3, so only what the tool
    // registers during this set-up remains.
    GetToolHost().modeGroups.clear();
    GetToolHost().modeHelpTexts.clear();
    ToolSetupMessage message(3, restore ? 1 : 0);
    return Send(message);
}

std::optional<int32_t> SimToolRun::SetDown(bool restore) {
    ToolSetupMessage message(4, restore ? 1 : 0);
    return Send(message);
}

std::optional<int32_t> SimToolRun::Click(double x, double y) { return ClickOn(x, y, TopmostObjectAt(x, y)); }

std::optional<int32_t> SimToolRun::ClickOn(double x, double y, QNObjectHandle object) {
    SimToolHost& host = GetToolHost();
    // The point is added and the clicked object stored before message 100, so the tool's queries
    // during the click already see them.
    host.toolPoints.push_back(WorldPt3{x, y, 0.0});
    host.currentPoint = WorldPt3{x, y, 0.0};
    host.clickedObject = object;
    ToolMessage message(100);
    return Send(message);
}

std::optional<int32_t> SimToolRun::Complete() {
    ToolCompleteMessage message(104);
    std::optional<int32_t> answer = Send(message);
    // Points are cleared only after message 104 returns, so the tool can still read them while it
    // completes.
    GetToolHost().toolPoints.clear();
    return answer;
}

std::optional<int32_t> SimToolRun::Status() {
    ToolMessage message(105);
    return Send(message);
}

std::optional<int32_t> SimToolRun::Draw() {
    ToolMessage message(103);
    return Send(message);
}

std::optional<int32_t> SimToolRun::ChooseMode(int32_t group, int32_t item) {
    auto& groups = GetToolHost().modeGroups;
    // Group and item are 0-based here. The stored value and the message use numbers from 1: group
    // 0, item 2 stores 3 in modeGroups[0] and sends (1, 3). A group out of range is still sent.
    if (group >= 0 && static_cast<size_t>(group) < groups.size()) groups[static_cast<size_t>(group)].value = static_cast<int16_t>(item + 1);
    ToolModeMessage message(group + 1, item + 1);
    return Send(message);
}

void InstallToolRun(SimHost& host) {
    host.Install<hx::rows::GetToolPointCount>([]() -> int32_t {
        return static_cast<int32_t>(GetToolHost().toolPoints.size());
    });
    host.Install<hx::rows::GetToolPoint>([](int32_t index, WorldPt* out) -> uint8_t {
        const auto& points = GetToolHost().toolPoints;
        if (!out || index < 0 || static_cast<size_t>(index) >= points.size()) return 0;
        *out = WorldPt{points[static_cast<size_t>(index)].y, points[static_cast<size_t>(index)].x};
        return 1;
    });
    host.Install<hx::rows::GetToolPoint3D>([](int32_t index, WorldPt3* out, uint8_t) -> uint8_t {
        const auto& points = GetToolHost().toolPoints;
        if (!out || index < 0 || static_cast<size_t>(index) >= points.size()) return 0;
        *out = points[static_cast<size_t>(index)];
        return 1;
    });
    host.Install<hx::rows::GetToolCurrentPoint>([](WorldPt* out) -> uint8_t {
        if (!out) return 0;
        const WorldPt3& p = GetToolHost().currentPoint;
        *out = WorldPt{p.y, p.x};
        return 1;
    });
    host.Install<hx::rows::GetToolCurrentPoint3D>([](WorldPt3* out, uint8_t) -> uint8_t {
        if (!out) return 0;
        *out = GetToolHost().currentPoint;
        return 1;
    });
    // Answers 0 with no points. Otherwise it drops the last point and counts one removal for Send
    // to report.
    host.Install<hx::rows::PopLastToolPoint>([]() -> uint8_t {
        SimToolHost& tools = GetToolHost();
        if (tools.toolPoints.empty()) return 0;
        tools.toolPoints.pop_back();
        ++tools.pendingPointRemovals;
        return 1;
    });
    host.Install<hx::rows::GetToolStatusOne>([]() -> int32_t { return GetToolHost().statusOne; });
    host.Install<hx::rows::GetToolStatusFour>([]() -> int32_t { return GetToolHost().statusFour; });
    host.Install<hx::rows::GetToolDrawInfoTwo>([]() -> int64_t { return GetToolHost().drawInfoTwo; });
    // Mode groups by their number from 1.
    host.Install<hx::rows::EnableModeGroup>([](int16_t group, uint8_t on) {
        auto& groups = GetToolHost().modeGroups;
        // Group 0 or a group past the end is ignored here, and GetModeValue answers 0 for it.
        if (group >= 1 && static_cast<size_t>(group) <= groups.size()) groups[static_cast<size_t>(group - 1)].enabled = on != 0;
    });
    host.Install<hx::rows::GetModeValue>([](int16_t group) -> int16_t {
        const auto& groups = GetToolHost().modeGroups;
        return group >= 1 && static_cast<size_t>(group) <= groups.size() ? groups[static_cast<size_t>(group - 1)].value : 0;
    });
    host.Install<hx::rows::SetModeValue>([](int16_t group, int16_t value) {
        auto& groups = GetToolHost().modeGroups;
        if (group >= 1 && static_cast<size_t>(group) <= groups.size()) groups[static_cast<size_t>(group - 1)].value = value;
    });
    host.Install<hx::rows::GetObjectUnderCursor>([](QNObjectHandle* object, void*, void*) {
        // The clicked object is answered only while the document still has it; otherwise the
        // answer is null. The other two arguments are ignored.
        if (object) *object = GetDocument().Find(GetToolHost().clickedObject) ? GetToolHost().clickedObject : nullptr;
    });
}

}  // namespace KorvaneSim
