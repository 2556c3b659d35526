/*
 * Base event sink for a parametric object: each host message passes through Event, which points
 * the object handle at the message's object, runs OnFirstEvent once before the first dispatch, and
 * hands the message to Dispatch. Dispatch picks a virtual handler by event number, checking the
 * message's record type with dynamic_cast before reading its fields, and turns the handler's
 * result into the host's integer answer. Every handler has a default, so a subclass overrides only
 * those it needs. The sink releases its parent when its own count first reaches zero.
 */
#include "foundation/plugin_support/KVParametric_EventSink.h"

#include <utility>

#include "sdk/HostBoundary.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::ObjectContextMenuEvent;
using Korvane::Extension::ObjectState;
using Korvane::Extension::OnObjectStyleWidgetPrepCall;
using Korvane::Extension::OnObjectWidgetPrepCall;
using Korvane::Extension::ParametricCreatePluginStyle;
using Korvane::Extension::ParametricEditPluginStyle;
using Korvane::Extension::ParametricEvent49Message;
using Korvane::Extension::ParametricEyeDropperMessage;
using Korvane::Extension::ParametricGetToolNameMessage;
using Korvane::Extension::ParametricGetUsingLayerCutPlane;
using Korvane::Extension::ParametricInitXPropsMessage;
using Korvane::Extension::ParametricMessage;
using Korvane::Extension::ParametricQueryFlagMessage;
using Korvane::Extension::ParametricSetObjectInCurtainWallMessage;
using Korvane::Extension::ParametricSpecialEditMessage;
using Korvane::Extension::ParametricStyleMessage;
using Korvane::Extension::ParametricStyleWidgetChosen;
using Korvane::Extension::ParametricUIButtonHitMessage;
using Korvane::Extension::ParametricUpdatePluginStyleObject;

namespace {
// Default answer of preferences, plugin style creation and update, and style widget choice.
constexpr int32_t kNotHandled = -3;
// The special-edit answers that HandleSpecialEdit tells apart; any other nonzero answer is treated
// as done.
constexpr int32_t kSpecialEditDone = -5;
constexpr int32_t kSpecialEditDeclined = -4;
// Answered when a widget prep handler returns true or a nonempty tool name is given.
constexpr int32_t kAnswered = -8;
}  // namespace

KVParametric_EventSink::KVParametric_EventSink(IKVUnknown* parent) : KCOMImpl(parent) {}

KVParametric_EventSink::~KVParametric_EventSink() = default;

void KVParametric_EventSink::OnRefCountZero() {
    // fParent is nulled before Release, so a second zero count finds null and releases nothing
    // more.
    IKVUnknown* parent = std::exchange(fParent, nullptr);
    if (parent) parent->Release();
}

// No exception leaves for the host: a handler that fails answers kEventFailed, and the outer
// object's handle is given back as after any message.
int32_t KVParametric_EventSink::Event(ParametricMessage* message) {
    if (!message) return kEventFailed;
    // Saving the previous handle lets a nested Event for object B, sent while A's handler runs,
    // see B and then put A back.
    const QNObjectHandle outer = std::exchange(fObjectHandle, message->object);
    const int32_t answer = CallFromHost(HostEntry::kParametricSink, kEventFailed, [this, message] {
        // The flag is set only after OnFirstEvent returns, so if it throws it is called again on
        // the next event.
        if (!fFirstEventDone) {
            OnFirstEvent(message);
            fFirstEventDone = 1;
        }
        return Dispatch(message);
    });
    // Restored on every path, including a failed handler's kEventFailed.
    fObjectHandle = outer;
    return answer;
}

// A record is recognised by its dynamic type; where the event's record is missing the sink calls
// nothing and answers 0.
int32_t KVParametric_EventSink::Dispatch(ParametricMessage* message) {
    switch (message->event) {
        case 3:
            return OnRecalculate();
        case 4:
            return OnPreferences();
        case 5:
            if (auto* m = dynamic_cast<ParametricInitXPropsMessage*>(message)) return OnInitXProperties(m->objectId);
            return 0;
        case 7: {
            // Without the special-edit record there is no value to hand on: the edit is cleared.
            auto* m = dynamic_cast<ParametricSpecialEditMessage*>(message);
            fSpecialEdit = m ? m->specialEdit : 0;
            // The handler gets a pointer into the host's record, so what HandleSpecialEdit writes
            // there reaches the host.
            return m ? HandleSpecialEdit(&m->value) : 0;
        }
        case 35:
            if (auto* m = dynamic_cast<ParametricUIButtonHitMessage*>(message)) return OnUIButtonHit(m->buttonId);
            return 0;
        // Six event numbers share one handler, which receives the whole message.
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 50:
            return OnObjectNotification(message);
        case 41:
            // A null widget pointer answers 0 without calling the handler.
            if (auto* m = dynamic_cast<OnObjectWidgetPrepCall*>(message); m && m->widgetData)
                return OnObjectWidgetPrep(m->widgetData) ? kAnswered : 0;
            return 0;
        case 43:
            if (auto* m = dynamic_cast<ParametricGetToolNameMessage*>(message)) {
                m->toolName = GetToolName();
                // The name is written into the record even when empty, but only a nonempty name
                // answers kAnswered.
                return m->toolName.GetLength() != 0 ? kAnswered : 0;
            }
            return 0;
        case 44:
            if (auto* m = dynamic_cast<ObjectState*>(message)) return OnObjectState(m);
            return 0;
        case 45:
            // Event 45 needs a context menu pointer; 46 passes the whole record; both answer 0
            // whatever the handler does.
            if (auto* m = dynamic_cast<ObjectContextMenuEvent*>(message); m && m->contextMenu)
                OnObjectContextMenu(m->contextMenu);
            return 0;
        case 46:
            if (auto* m = dynamic_cast<ObjectContextMenuEvent*>(message)) OnObjectContextMenuEvent(m);
            return 0;
        case 48:
            // Events 48 and 51 share one record type: 48 hands on its first value, 51 its second.
            if (auto* m = dynamic_cast<ParametricEyeDropperMessage*>(message)) OnEvent48(m->firstValue);
            return 0;
        case 49:
            // The handler's result goes into the record's output field; the answer stays 0.
            if (auto* m = dynamic_cast<ParametricEvent49Message*>(message)) m->output = OnEvent49(m->input);
            return 0;
        case 51:
            if (auto* m = dynamic_cast<ParametricEyeDropperMessage*>(message)) OnEvent51(m->secondValue);
            return 0;
        case 52:
            // The bool becomes 1 or 0 in the record's flag; event 58 shares this record type.
            if (auto* m = dynamic_cast<ParametricQueryFlagMessage*>(message)) m->flag = OnEvent52() ? 1 : 0;
            return 0;
        case 53:
            if (auto* m = dynamic_cast<ParametricSetObjectInCurtainWallMessage*>(message))
                OnSetObjectInCurtainWall(m->firstValue, m->secondValue, m->data, m->value);
            return 0;
        case 58:
            if (auto* m = dynamic_cast<ParametricQueryFlagMessage*>(message)) m->flag = OnEvent58() ? 1 : 0;
            return 0;
        case 60:
            if (auto* m = dynamic_cast<ParametricEditPluginStyle*>(message)) return OnEditPluginStyle(m->value);
            return 0;
        case 61:
            if (auto* m = dynamic_cast<ParametricCreatePluginStyle*>(message)) return OnCreatePluginStyle(m->value);
            return 0;
        case 62:
            if (auto* m = dynamic_cast<ParametricUpdatePluginStyleObject*>(message))
                return OnUpdatePluginStyleObject(m->value);
            return 0;
        case 63:
        case 64:
        case 72:
            // Events 63, 64 and 72 share one record, so the event number is checked again to pick
            // the handler.
            if (auto* m = dynamic_cast<ParametricStyleMessage*>(message)) {
                if (message->event == 63) return OnStyleMessage63(m->value);
                if (message->event == 64) return OnStyleMessage64(m->value);
                return OnStyleMessage72(m->value);
            }
            return 0;
        case 65:
            if (auto* m = dynamic_cast<ParametricStyleWidgetChosen*>(message)) return OnStyleWidgetChosen(m->widget);
            return 0;
        case 69:
            // Event 69 gets the message without a type check.
            return OnEvent69(message);
        case 70:
            if (auto* m = dynamic_cast<OnObjectStyleWidgetPrepCall*>(message); m && m->widgetData)
                return OnObjectStyleWidgetPrep(m->widgetData, m->flag) ? kAnswered : 0;
            return 0;
        case 71:
            if (auto* m = dynamic_cast<ParametricGetUsingLayerCutPlane*>(message))
                m->usingCutPlane = GetUsingLayerCutPlane() ? 1 : 0;
            return 0;
        // Any unlisted number, such as 6 or 42, goes to OnOtherEvent.
        default:
            return OnOtherEvent(message);
    }
}

// Traced: OnSpecialEdit answering -5 clears *value and answers -5; -4 or 0 clears *value and
// answers 0; any other answer, say 1 or -3, leaves *value as the handler set it and answers -5.
int32_t KVParametric_EventSink::HandleSpecialEdit(int32_t* value) {
    const int32_t answer = OnSpecialEdit(value);
    if (answer == kSpecialEditDone) {
        *value = 0;
        return kSpecialEditDone;
    }
    if (answer == kSpecialEditDeclined || answer == 0) {
        *value = 0;
        return 0;
    }
    return kSpecialEditDone;
}

// The defaults do nothing and answer 0, false or an empty name, except the four that answer
// kNotHandled.
void KVParametric_EventSink::OnFirstEvent(ParametricMessage*) {}
// Dispatch calls none of the Reserved methods.
void KVParametric_EventSink::ReservedFirst() {}
int32_t KVParametric_EventSink::OnRecalculate() { return 0; }
int32_t KVParametric_EventSink::OnPreferences() { return kNotHandled; }
int32_t KVParametric_EventSink::OnInitXProperties(int32_t) { return 0; }
int32_t KVParametric_EventSink::OnSpecialEdit(int32_t*) { return 0; }
int32_t KVParametric_EventSink::OnUIButtonHit(int32_t) { return 0; }
bool KVParametric_EventSink::OnObjectWidgetPrep(void*) { return false; }
bool KVParametric_EventSink::OnObjectStyleWidgetPrep(void*, uint8_t) { return false; }
int32_t KVParametric_EventSink::OnObjectState(ObjectState*) { return 0; }
int32_t KVParametric_EventSink::OnObjectNotification(ParametricMessage*) { return 0; }
int32_t KVParametric_EventSink::OnEvent69(ParametricMessage*) { return 0; }
TXString KVParametric_EventSink::GetToolName() { return TXString(); }
void KVParametric_EventSink::OnObjectContextMenu(void*) {}
void KVParametric_EventSink::OnObjectContextMenuEvent(ObjectContextMenuEvent*) {}
void KVParametric_EventSink::OnEvent48(int64_t) {}
void KVParametric_EventSink::OnEvent51(int64_t) {}
int64_t KVParametric_EventSink::OnEvent49(int32_t) { return 0; }
bool KVParametric_EventSink::OnEvent52() { return false; }
void KVParametric_EventSink::OnSetObjectInCurtainWall(double, double, void*, int32_t) {}
bool KVParametric_EventSink::OnEvent58() { return false; }
bool KVParametric_EventSink::GetUsingLayerCutPlane() { return false; }
int32_t KVParametric_EventSink::OnCreatePluginStyle(int64_t) { return kNotHandled; }
int32_t KVParametric_EventSink::OnStyleMessage63(int64_t) { return 0; }
int32_t KVParametric_EventSink::OnEditPluginStyle(int64_t) { return 0; }
int32_t KVParametric_EventSink::OnUpdatePluginStyleObject(int64_t) { return kNotHandled; }
int32_t KVParametric_EventSink::OnStyleMessage64(int64_t) { return 0; }
int32_t KVParametric_EventSink::OnStyleWidgetChosen(int32_t) { return kNotHandled; }
int32_t KVParametric_EventSink::OnStyleMessage72(int64_t) { return 0; }
// Answers 0 for every event number not listed in Dispatch.
int32_t KVParametric_EventSink::OnOtherEvent(ParametricMessage*) { return 0; }
void KVParametric_EventSink::ReservedLast1() {}
void KVParametric_EventSink::ReservedLast2() {}

}  // namespace KVFC::PluginSupport
