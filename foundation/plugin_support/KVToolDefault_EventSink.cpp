/*
 * Connects tool event sinks to one of the host's default tools through gSDK->RunDefaultTool,
 * passing the kind, the first-use flag and the address of fState with each message. ForwardEvent
 * wraps each tool event in a host-boundary call, pushes the message on fStack and hands it to the
 * base dispatch. The draw and complete handlers, through OnDefaultEvent, then let the default tool
 * answer the message on top and store that answer as the result. The kind templates keep the mode
 * state as given and a copy raised by 1, and hand the raised copy to the host on setup and start
 * once SetModeState has ended the first use.
 */
#include "foundation/plugin_support/KVToolDefault_EventSink.h"

#include "korvane/ISDK.h"
#include "sdk/HostBoundary.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::ToolCompleteMessage;
using Korvane::Extension::ToolDefaultPreviewUpdateMessage;
using Korvane::Extension::ToolInitMessage;
using Korvane::Extension::ToolMessage;
using Korvane::Extension::ToolSetupMessage;

namespace {

// Adds 1 to each value of 0 or more and keeps negatives, so unset stays -1; example: {-1, 0, 5}
// becomes {-1, 1, 6}.
template <size_t N>
void Raise(const int16_t (&from)[N], int16_t (&to)[N]) {
    for (size_t i = 0; i < N; ++i) to[i] = from[i] >= 0 ? static_cast<int16_t>(from[i] + 1) : from[i];
}

template <size_t N>
void Unset(int16_t (&values)[N]) {
    for (int16_t& v : values) v = -1;
}

constexpr TransformMatrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Every member starts zeroed, then the values array is set to -1 (unset); the point kind also gets
// an explicit 0 value and the identity matrix.
template <class State>
State InitialState() {
    State state{};
    Unset(state.values);
    if constexpr (std::is_same_v<State, SDefaultPointModeState>) {
        state.value = 0;
        state.matrix = kIdentity;
    }
    return state;
}

}  // namespace

KVToolDefault_EventSink::KVToolDefault_EventSink(IKVUnknown* parent, const TXString& defaultToolName)
    : KVToolDefault_EventSink(parent, defaultToolName, kPoint) {}

KVToolDefault_EventSink::KVToolDefault_EventSink(IKVUnknown* parent, const TXString& defaultToolName, int32_t kind)
    : KVTool_EventSink(parent), fDefaultToolName(defaultToolName), fKind(kind) {}

// Sends the end message unconditionally, through RunDefaultTool, so the host sees the same kind,
// flag and state word as for every other message.
KVToolDefault_EventSink::~KVToolDefault_EventSink() {
    ToolInitMessage end(-2);
    RunDefaultTool(&end);
}

// The host reads and writes fState through this pointer on each call, so the field has to live as
// long as the sink.
int32_t KVToolDefault_EventSink::RunDefaultTool(ToolMessage* message) {
    return gSDK->RunDefaultTool(fKind, fFirstUse, message, &fState);
}

// Passes no raised state, so a setup message sent here reaches the handlers unchanged.
int32_t KVToolDefault_EventSink::Event(ToolMessage* message) { return ForwardEvent(message, nullptr); }

// The dispatch itself is guarded by the base; what may fail before it (the stack's growth) is
// answered as a failed handler would be.
int32_t KVToolDefault_EventSink::ForwardEvent(ToolMessage* message, void* raised) {
    // A null message gets the failed answer without entering the host boundary; a failing setup
    // message (action 3) answers kSetUpRefused instead.
    if (!message) return kEventFailed;
    const int32_t failed = message->action == 3 ? kSetUpRefused : kEventFailed;
    return CallFromHost(HostEntry::kToolSink, failed, [this, message, raised] {
        // Once the first use is over, a setup message carries this kind's raised mode state in the
        // slot indexed by fKind.
        if (raised && !fFirstUse && message->action == 3)
            if (auto* setup = dynamic_cast<ToolSetupMessage*>(message)) setup->modeStates[fKind] = raised;
        // The entry's created object starts at 0 and is filled in by OnDefaultEvent; the stack
        // lets a nested event find its own message on top.
        fStack.emplace_back(message, 0);
        const int32_t answer = KVTool_EventSink::Event(message);
        // The entry is popped right after the dispatch, so its created object can be read only
        // while the handlers run.
        if (!fStack.empty()) fStack.pop_back();
        return answer;
    });
}

void KVToolDefault_EventSink::OnDraw(IToolDrawProvider&) { OnDefaultEvent(); }
void KVToolDefault_EventSink::OnComplete() { OnDefaultEvent(); }

// Outside a forwarded event the stack is empty and nothing happens. For a completion (action 104
// or -104) carried by a ToolCompleteMessage, the object it made is saved in the top entry for
// GetLastCreatedObject.
void KVToolDefault_EventSink::OnDefaultEvent() {
    if (fStack.empty()) return;
    auto& [message, created] = fStack.back();
    const int32_t answer = RunDefaultTool(message);
    if (message->action == 104 || message->action == -104)
        if (const auto* complete = dynamic_cast<ToolCompleteMessage*>(message))
            created = reinterpret_cast<int64_t>(complete->createdObject);
    SetResult(answer);
}

// Only records the name; the kind templates override this to start the tool as well.
void KVToolDefault_EventSink::InitDefaultTool(const TXString& universalName) { SetUniversalName(universalName); }

// Sends the start message (action -1) with the default tool's name.
void KVToolDefault_EventSink::StartDefaultTool(const TXString& universalName, void* raised) {
    SetUniversalName(universalName);
    ToolInitMessage start(-1);
    start.toolName = fDefaultToolName;
    // The first use starts the tool afresh; later ones with the state the tool remembered.
    if (!fFirstUse) start.modeStates[fKind] = raised;
    RunDefaultTool(&start);
}

int32_t KVToolDefault_EventSink::SendPreviewUpdate() {
    ToolDefaultPreviewUpdateMessage update;
    return RunDefaultTool(&update);
}

int64_t KVToolDefault_EventSink::GetLastCreatedObject() const { return fStack.empty() ? 0 : fStack.back().second; }

// ---- the kinds ----------------------------------------------------------------------------------

template <class State, int32_t Kind>
TToolDefaultKind_EventSink<State, Kind>::TToolDefaultKind_EventSink(IKVUnknown* parent,
                                                                     const TXString& defaultToolName,
                                                                     const State& initial)
    : KVToolDefault_EventSink(parent, defaultToolName, Kind), fModeState(initial), fRaised(initial) {}

template <class State, int32_t Kind>
void TToolDefaultKind_EventSink<State, Kind>::SetModeState(const State& state) {
    // The raised copy starts as a full copy, so fields other than values (the point kind's value
    // and matrix) reach the host as given; only values are raised.
    fModeState = state;
    fRaised = state;
    Raise(state.values, fRaised.values);
    // Ending the first use makes later setup and start messages carry the raised state.
    fFirstUse = 0;
}

// Each instantiation pairs a state with the kind number of its constant (kPoint 0 up to k3DPath
// 4), which also indexes modeStates.
template class TToolDefaultKind_EventSink<SDefaultPointModeState, 0>;
template class TToolDefaultKind_EventSink<SDefaultLineModeState, 1>;
template class TToolDefaultKind_EventSink<SDefaultRectModeState, 2>;
template class TToolDefaultKind_EventSink<SDefault2DPolyModeState, 3>;
template class TToolDefaultKind_EventSink<SDefault3DPolyModeState, 4>;

KVToolDefaultPoint_EventSink::KVToolDefaultPoint_EventSink(IKVUnknown* parent, const TXString& defaultToolName)
    : TToolDefaultKind_EventSink(parent, defaultToolName, InitialState<SDefaultPointModeState>()) {}

KVToolDefaultLine_EventSink::KVToolDefaultLine_EventSink(IKVUnknown* parent, const TXString& defaultToolName)
    : TToolDefaultKind_EventSink(parent, defaultToolName, InitialState<SDefaultLineModeState>()) {}

KVToolDefaultRect_EventSink::KVToolDefaultRect_EventSink(IKVUnknown* parent, const TXString& defaultToolName)
    : TToolDefaultKind_EventSink(parent, defaultToolName, InitialState<SDefaultRectModeState>()) {}

KVToolDefault2DPoly_EventSink::KVToolDefault2DPoly_EventSink(IKVUnknown* parent, const TXString& defaultToolName)
    : TToolDefaultKind_EventSink(parent, defaultToolName, InitialState<SDefault2DPolyModeState>()) {}

// The completion is sent directly, not through the stack, so the created object is read from the
// message itself rather than from GetLastCreatedObject.
QNObjectHandle KVToolDefault2DPoly_EventSink::CompletePath() {
    ToolCompleteMessage complete(-104);
    RunDefaultTool(&complete);
    return complete.createdObject;
}

KVToolDefault3DPoly_EventSink::KVToolDefault3DPoly_EventSink(IKVUnknown* parent, const TXString& defaultToolName)
    : TToolDefaultKind_EventSink(parent, defaultToolName, InitialState<SDefault3DPolyModeState>()) {}

}  // namespace KVFC::PluginSupport
