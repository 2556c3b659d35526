/*
 * Turns each host tool message into one virtual handler call, run inside a guarded host call that
 * maps a failure to a fixed answer. Event saves and restores the mode-bar provider around Dispatch
 * and records the current message. Dispatch reads the action code, downcasts the message to the
 * record that action carries, builds the provider the handler needs on the stack, and answers
 * either fResult or a fixed code. The base handlers funnel into OnDefaultEvent. The tool-point
 * helpers forward to the host through gCurrentHostCallback or gSDK.
 */
#include "foundation/plugin_support/KVTool_EventSink.h"

#include <utility>

#include "korvane/ISDK.h"
#include "sdk/HXModeBarTools.h"
#include "sdk/HostBoundary.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::CustomBarEventData;
using Korvane::Extension::CustomBarTextEvent;
using Korvane::Extension::CustomBarValueEvent;
using Korvane::Extension::ToolGetCursorMessage;
using Korvane::Extension::ToolInitByObjectMessage;
using Korvane::Extension::ToolInitXPropsMessage;
using Korvane::Extension::ToolMessage;
using Korvane::Extension::ToolModeMessage;
using Korvane::Extension::ToolPointRemovedMessage;
using Korvane::Extension::ToolSetupMessage;

using Math::KVPoint2D;
using Math::KVPoint3D;

namespace {

// Every point buffer below is preset to this before the host call, so a coordinate the host leaves
// untouched keeps this value instead of stack garbage.
constexpr double kUndefined = 1e100;
constexpr char kDefaultCursorImage[] = "Korvane/Cursors/SmallCrosshair.png";

// The 1-based group or half-value of a mode message, 0-based; 0 stays 0.
int32_t ZeroBased(int32_t value) { return value != 0 ? value - 1 : 0; }

}  // namespace

KVTool_EventSink::KVTool_EventSink(IKVUnknown* parent) : KCOMImpl(parent) {}

KVTool_EventSink::~KVTool_EventSink() = default;

// The parent is taken and nulled in one step before Release, so a second call finds null and
// releases nothing.
void KVTool_EventSink::OnRefCountZero() {
    IKVUnknown* parent = std::exchange(fParent, nullptr);
    if (parent) parent->Release();
}

// No exception leaves for the host: a handler that fails answers kEventFailed (a set-up: the
// refusal), and the sink gives the outer provider back as after any message.
int32_t KVTool_EventSink::Event(ToolMessage* message) {
    if (!message) return kEventFailed;
    // Recorded so a handler can reach it through GetCurrentMessage.
    fCurrentMessage = message;
    // fResult starts at 0 for every message, so a handler that never sets it makes the actions
    // that answer fResult return 0.
    fResult = 0;
    // A nested dispatch sees its own provider and gives the outer one back.
    IToolModeBarProvider* const outer = fModeBarProvider;
    // GetModeBarProvider points at this stack object only while Event runs; it is swapped back out
    // before Event returns.
    CModeBarProvider modeBar;
    fModeBarProvider = &modeBar;

    // Chosen before the call because the guarded call must already hold it when the handler fails.
    const int32_t failed = message->action == 3 ? kSetUpRefused : kEventFailed;
    const int32_t answer = CallFromHost(HostEntry::kToolSink, failed, [this, message] {
        const int32_t dispatched = Dispatch(message);
        // The cursor name is sent inside the same guarded call and only after Dispatch returns, so
        // a handler that throws skips it.
        if (fCursorImageName.GetLength() != 0) gSDK->SetToolCursorImage(fCursorImageName);
        return dispatched;
    });

    // Reached on the failed path too, since the guarded call hands back the failure code rather
    // than letting an exception through.
    fModeBarProvider = outer;
    return answer;
}

// Records are recognised by their dynamic type; one that is not what its action implies is read
// as the plain message.
int32_t KVTool_EventSink::Dispatch(ToolMessage* message) {
    switch (message->action) {
        case 3:
        case 4: {
            // Set-up and set-down share a record: restore is true only when the message really is
            // a ToolSetupMessage whose restore is exactly 1.
            const auto* setup = dynamic_cast<ToolSetupMessage*>(message);
            const bool restore = setup && setup->restore == 1;
            CModeBarInitProvider init;
            if (message->action == 4) {
                OnSetDown(restore, init);
                return fResult;
            }
            // A set-up that OnSetUp rejects answers -1 whatever fResult holds; an accepted one
            // answers fResult.
            return OnSetUp(restore, init) ? fResult : kSetUpRefused;
        }
        case 7: {
            const auto* mode = dynamic_cast<ToolModeMessage*>(message);
            // A missing record or a non-positive field becomes 0 before ZeroBased, so it reaches
            // the handler as 0, not -1.
            const int32_t group = mode && mode->group > 0 ? mode->group : 0;
            const int32_t packed = mode && mode->value32 > 0 ? mode->value32 : 0;
            // Example: group 2 and value32 0x00030005 give a low half of 5 and a high half of 3,
            // so the handler gets (1, 4, 2).
            OnModeBarEvent(ZeroBased(group), ZeroBased(packed & 0xFFFF), ZeroBased(packed >> 16));
            return fResult;
        }
        case 8:
            OnAction8();
            return fResult;
        case 9:
            OnAction9();
            return fResult;
        case 10:
            OnAction10();
            return fResult;
        case 100:
            OnAddPoint();
            return fResult;
        case 101:
            OnAction101();
            return fResult;
        case 104:
            OnComplete();
            return fResult;
        case 109:
            OnAction109();
            return fResult;
        case 102:
            // fResult is preset to 2. A true result answers 8, and a false one answers fResult,
            // which stays 2 unless the handler changed it.
            fResult = 2;
            return OnAction102() ? 8 : fResult;
        case 103: {
            CDrawProvider draw;
            OnDraw(draw);
            return fResult;
        }
        case 105: {
            CStatusProvider status;
            // The answer is OnStatus's own return value, not fResult.
            return OnStatus(status);
        }
        case 106: {
            const auto* removed = dynamic_cast<ToolPointRemovedMessage*>(message);
            // allRemoved is read only from a real ToolPointRemovedMessage; any other message gives
            // the handler false.
            OnRemovePoint(removed && removed->allRemoved != 0);
            return fResult;
        }
        case 107:
            OnAction107();
            // Answers 0 whatever the handler left in fResult; actions 116, 117 and 121 do the
            // same.
            return 0;
        case 108: {
            fResult = 0;
            const auto* init = dynamic_cast<ToolInitXPropsMessage*>(message);
            // A message that is not an init record gives the provider tool event id 0.
            CToolPropertiesProvider properties(init ? init->toolEventId : 0);
            OnInitXProperties(properties);
            return fResult;
        }
        case 113: {
            const auto* bar = dynamic_cast<CustomBarEventData*>(message);
            // Without a custom-bar record no handler runs and the answer is the 0 set in Event.
            if (!bar) return fResult;
            switch (bar->kind) {
                case 1:
                    OnCustomBarKind1();
                    break;
                case 2:
                    OnCustomBarKind2();
                    break;
                case 3:
                    OnCustomBarKind3();
                    break;
                case 4:
                    // The event record is cast statically, relying on kind to name its type. A
                    // null record skips kind 4's handler, while kind 5 gets value 0.
                    if (const auto* record = static_cast<const CustomBarTextEvent*>(bar->eventRecord)) {
                        // The record's text is handed to TXString as a ConstStr255Param, so it is
                        // read in that string form.
                        const TXString text(static_cast<ConstStr255Param>(record->text));
                        OnCustomBarKind4(record->value, text);
                    }
                    break;
                case 5: {
                    const auto* record = static_cast<const CustomBarValueEvent*>(bar->eventRecord);
                    OnCustomBarKind5(record ? record->value : 0);
                    break;
                }
                default:
                    break;
            }
            return fResult;
        }
        case 116: {
            const auto* byObject = dynamic_cast<ToolInitByObjectMessage*>(message);
            CModeBarInitProvider init;
            OnInitByObject(byObject ? byObject->object : nullptr, init);
            return 0;
        }
        case 117:
            OnAction117();
            return 0;
        case 121:
            // The handler writes straight into the message's cursorImage field; a message of
            // another type gets no handler call.
            if (auto* cursor = dynamic_cast<ToolGetCursorMessage*>(message)) GetCursorImage(cursor->cursorImage);
            return 0;
        default:
            // Every action not listed, unknown codes included, goes to OnOtherEvent, and its
            // return value is the answer.
            return OnOtherEvent(message);
    }
}

// Except for OnAction117 and OnModeBarRequest, every base handler only calls OnDefaultEvent, so a
// subclass can catch all actions it does not handle by overriding that one method.
void KVTool_EventSink::OnInitXProperties(IToolPropertiesProvider&) { OnDefaultEvent(); }
void KVTool_EventSink::OnAction109() { OnDefaultEvent(); }
void KVTool_EventSink::OnCustomBarKind1() { OnDefaultEvent(); }
void KVTool_EventSink::OnCustomBarKind2() { OnDefaultEvent(); }
void KVTool_EventSink::OnCustomBarKind3() { OnDefaultEvent(); }
void KVTool_EventSink::OnCustomBarKind4(int16_t, const TXString&) { OnDefaultEvent(); }
void KVTool_EventSink::OnCustomBarKind5(int16_t) { OnDefaultEvent(); }

// The base accepts every set-up.
bool KVTool_EventSink::OnSetUp(bool, IToolModeBarInitProvider&) {
    OnDefaultEvent();
    return true;
}

void KVTool_EventSink::OnSetDown(bool, IToolModeBarInitProvider&) { OnDefaultEvent(); }
void KVTool_EventSink::OnAction9() { OnDefaultEvent(); }
void KVTool_EventSink::OnAction10() { OnDefaultEvent(); }
void KVTool_EventSink::OnInitByObject(QNObjectHandle, IToolModeBarInitProvider&) { OnDefaultEvent(); }

// OnDefaultEvent runs before the name is written, so an override of it cannot change the name this
// base handler sets.
void KVTool_EventSink::GetCursorImage(TXString& imageName) {
    OnDefaultEvent();
    imageName = kDefaultCursorImage;
}

// Status one is stored before OnDefaultEvent and fResult is read after it, so a SetResult from an
// overridden OnDefaultEvent wins.
int32_t KVTool_EventSink::OnStatus(IToolStatusProvider& status) {
    fResult = status.GetStatusOne();
    OnDefaultEvent();
    return fResult;
}

void KVTool_EventSink::OnAddPoint() { OnDefaultEvent(); }
void KVTool_EventSink::OnRemovePoint(bool) { OnDefaultEvent(); }
void KVTool_EventSink::OnDraw(IToolDrawProvider&) { OnDefaultEvent(); }
void KVTool_EventSink::OnAction101() { OnDefaultEvent(); }
void KVTool_EventSink::OnModeBarEvent(int32_t, int32_t, int32_t) { OnDefaultEvent(); }
void KVTool_EventSink::OnAction8() { OnDefaultEvent(); }

// The base returns true, so action 102 answers 8 unless this is overridden.
bool KVTool_EventSink::OnAction102() {
    OnDefaultEvent();
    return true;
}

void KVTool_EventSink::OnAction107() { OnDefaultEvent(); }
// The only base handler that does not call OnDefaultEvent.
void KVTool_EventSink::OnAction117() {}

int32_t KVTool_EventSink::OnOtherEvent(ToolMessage*) {
    // Cleared so an unlisted action answers 0 unless OnDefaultEvent sets a result.
    fResult = 0;
    OnDefaultEvent();
    return fResult;
}

// The base refuses, so RequestModeBar does nothing until a subclass overrides this.
bool KVTool_EventSink::OnModeBarRequest(IToolModeBarProvider&) { return false; }
void KVTool_EventSink::OnDefaultEvent() {}

// ---- tool points and host tool calls -------------------------------------------------------------

int64_t KVTool_EventSink::GetToolPointCount() const { return HX_GetToolPointCount(gCurrentHostCallback); }

// With useCurrent, an index equal to the point count reads the host's current point instead of a
// stored one. Example: with 3 points, index 3 reads the current point, while index 2 reads the
// third stored point.
KVPoint2D KVTool_EventSink::GetToolPt(int64_t index, bool useCurrent) const {
    WorldPt point{kUndefined, kUndefined};
    if (useCurrent && index == GetToolPointCount())
        HX_GetToolCurrentPoint(gCurrentHostCallback, &point);
    else
        HX_GetToolPoint(gCurrentHostCallback, static_cast<int32_t>(index), &point);
    return KVPoint2D(point);
}

KVPoint3D KVTool_EventSink::GetToolPt3D(int64_t index, bool useCurrent) const {
    WorldPt3 point{kUndefined, kUndefined, kUndefined};
    if (useCurrent && index == GetToolPointCount())
        HX_GetToolCurrentPoint3D(gCurrentHostCallback, &point);
    else
        HX_GetToolPoint3D(gCurrentHostCallback, static_cast<int32_t>(index), &point);
    return KVPoint3D(point);
}

// out is assigned even when the host reports failure, and it then holds the undefined coordinates
// wherever the host did not write.
bool KVTool_EventSink::GetCurrentToolPt(KVPoint2D& out) const {
    WorldPt point{kUndefined, kUndefined};
    const bool ok = HX_GetToolCurrentPoint(gCurrentHostCallback, &point) != 0;
    out = point;
    return ok;
}

// Same as the 2D form: out is always written, and the bool carries the host's answer.
bool KVTool_EventSink::GetCurrentToolPt3D(KVPoint3D& out) const {
    WorldPt3 point{kUndefined, kUndefined, kUndefined};
    const bool ok = HX_GetToolCurrentPoint3D(gCurrentHostCallback, &point) != 0;
    out = KVPoint3D(point);
    return ok;
}

// The host's nonzero answer becomes true here and in GetToolValue.
bool KVTool_EventSink::PopLastToolPoint() { return HX_PopLastToolPoint(gCurrentHostCallback) != 0; }
bool KVTool_EventSink::GetToolValue() const { return HX_GetToolValue(gCurrentHostCallback) != 0; }
void KVTool_EventSink::SetToolValue(uint64_t value) { HX_SetToolValue(gCurrentHostCallback, value); }

void KVTool_EventSink::RequestModeBar() {
    // A fresh provider, separate from the one Event installs.
    CModeBarProvider modeBar;
    if (OnModeBarRequest(modeBar)) gSDK->RequestModeBar();
}

int64_t KVTool_EventSink::SendToolPoint3D(int16_t code, const KVPoint3D& point, int64_t value) {
    // Forwards with an empty text.
    return SendToolPoint3D(code, point, value, TXString());
}

int64_t KVTool_EventSink::SendToolPoint3D(int16_t code, const KVPoint3D& point, int64_t value,
                                          const TXString& text) {
    return gSDK->SendToolPoint3D(code, point.GetWorldPt3(), value, text, 0);
}

int64_t KVTool_EventSink::QueryToolPoint3D(bool& flag, KVPoint3D& point, int64_t value) {
    // The host fills a byte flag and a raw point; both are converted into the caller's outputs,
    // and the host's return value passes through.
    uint8_t hostFlag = 0;
    WorldPt3 hostPoint{kUndefined, kUndefined, kUndefined};
    const int64_t answer = gSDK->QueryToolPoint3D(&hostFlag, &hostPoint, value);
    flag = hostFlag != 0;
    point = KVPoint3D(hostPoint);
    return answer;
}

int64_t KVTool_EventSink::HostToolCallA(int64_t value, int64_t data) { return gSDK->SendToolValues(value, data); }
int64_t KVTool_EventSink::HostToolCallB(int64_t value, int64_t data) { return gSDK->QueryToolValues(value, data); }

// ---- KVToolEmpty_EventSink -----------------------------------------------------------------------

KVToolEmpty_EventSink::KVToolEmpty_EventSink(IKVUnknown* parent) : KCOMImpl(parent) {}

// Answers 0 to every message without reading it.
int32_t KVToolEmpty_EventSink::Event(ToolMessage*) { return 0; }

// Same one-time parent release as the full sink.
void KVToolEmpty_EventSink::OnRefCountZero() {
    IKVUnknown* parent = std::exchange(fParent, nullptr);
    if (parent) parent->Release();
}

}  // namespace KVFC::PluginSupport
