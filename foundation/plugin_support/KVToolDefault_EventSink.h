// The default-tool sinks: tool event sinks that forward what the tool does not handle to one of
// the host's built-in default tools (point, line, box, 2D path, 3D path) through Korvane::ISDK
// slot 1259. The sink starts the default tool when the extension hands it out, keeps the tool's
// mode state (as last given, and raised by 1 for the host), forwards each unhandled message with
// the host's state word, remembers the object a completion made, and ends the default tool when
// it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/plugin_support/KVTool_EventSink.h"
#include "korvane/HostRecords.h"

namespace KVFC::PluginSupport {

// The host's mode state of each default-tool kind; 16-bit values of -1 are unset.
struct SDefaultPointModeState {
    int16_t values[11];
    int64_t value;
    TransformMatrix matrix;
};
struct SDefaultLineModeState {
    int16_t values[3];
};
struct SDefaultRectModeState {
    int16_t values[3];
};
struct SDefault2DPolyModeState {
    int16_t values[8];
};
struct SDefault3DPolyModeState {
    int16_t values[4];
};
static_assert(sizeof(SDefaultPointModeState) == 128 && offsetof(SDefaultPointModeState, value) == 24 &&
              offsetof(SDefaultPointModeState, matrix) == 32);
static_assert(sizeof(SDefaultLineModeState) == 6 && sizeof(SDefaultRectModeState) == 6);
static_assert(sizeof(SDefault2DPolyModeState) == 16 && sizeof(SDefault3DPolyModeState) == 8);

class KVToolDefault_EventSink : public KVTool_EventSink {
public:
    // Default-tool kinds: one less than the matching tool type.
    static constexpr int32_t kPoint = 0;
    static constexpr int32_t kLine = 1;
    static constexpr int32_t kBox = 2;
    static constexpr int32_t k2DPath = 3;
    static constexpr int32_t k3DPath = 4;

    KVToolDefault_EventSink(IKVUnknown* parent, const TXString& defaultToolName);
    // Ends the default tool (action -2).
    ~KVToolDefault_EventSink() override;

    // Forwards the message to the handlers with the message on the stack of forwarded messages.
    int32_t Event(Korvane::Extension::ToolMessage* message) override;
    void OnDraw(IToolDrawProvider& draw) override;
    void OnComplete() override;
    // The default tool answers the message on top of the stack; its answer is the result.
    void OnDefaultEvent() override;
    // Writes the universal name; each kind also starts its default tool (action -1).
    virtual void InitDefaultTool(const TXString& universalName);

    int32_t SendPreviewUpdate();
    // The object the last completion on top of the stack made; 0 when none.
    int64_t GetLastCreatedObject() const;
    int32_t GetKind() const { return fKind; }
    bool IsFirstUse() const { return fFirstUse != 0; }

protected:
    KVToolDefault_EventSink(IKVUnknown* parent, const TXString& defaultToolName, int32_t kind);
    // The shared parts of the kinds' Event and InitDefaultTool; `raised` is the kind's state.
    int32_t ForwardEvent(Korvane::Extension::ToolMessage* message, void* raised);
    void StartDefaultTool(const TXString& universalName, void* raised);
    int32_t RunDefaultTool(Korvane::Extension::ToolMessage* message);

    TXString fDefaultToolName;
    int32_t fKind;
    uint8_t fFirstUse = 1;
    int64_t fState = 0;  // the host's; it keeps it through this field's address
    std::vector<std::pair<Korvane::Extension::ToolMessage*, int64_t>> fStack;
};

// One default-tool kind with its mode state as last given and raised for the host.
template <class State, int32_t Kind>
class TToolDefaultKind_EventSink : public KVToolDefault_EventSink {
public:
    TToolDefaultKind_EventSink(IKVUnknown* parent, const TXString& defaultToolName, const State& initial);

    int32_t Event(Korvane::Extension::ToolMessage* message) override { return ForwardEvent(message, &fRaised); }
    void InitDefaultTool(const TXString& universalName) override { StartDefaultTool(universalName, &fRaised); }

    const State* GetModeState() const { return &fModeState; }
    const State* GetRaisedModeState() const { return &fRaised; }
    // Keeps the state, makes the raised copy (every 16-bit value that is not negative plus 1)
    // and ends the first use.
    void SetModeState(const State& state);

private:
    State fModeState;
    State fRaised;
};

class KVToolDefaultPoint_EventSink : public TToolDefaultKind_EventSink<SDefaultPointModeState, 0> {
public:
    KVToolDefaultPoint_EventSink(IKVUnknown* parent, const TXString& defaultToolName);
};

class KVToolDefaultLine_EventSink : public TToolDefaultKind_EventSink<SDefaultLineModeState, 1> {
public:
    KVToolDefaultLine_EventSink(IKVUnknown* parent, const TXString& defaultToolName);
};

class KVToolDefaultRect_EventSink : public TToolDefaultKind_EventSink<SDefaultRectModeState, 2> {
public:
    KVToolDefaultRect_EventSink(IKVUnknown* parent, const TXString& defaultToolName);
};

class KVToolDefault2DPoly_EventSink : public TToolDefaultKind_EventSink<SDefault2DPolyModeState, 3> {
public:
    KVToolDefault2DPoly_EventSink(IKVUnknown* parent, const TXString& defaultToolName);
    // Has the default tool complete the path (action -104); the object it made, or null.
    QNObjectHandle CompletePath();
};

class KVToolDefault3DPoly_EventSink : public TToolDefaultKind_EventSink<SDefault3DPolyModeState, 4> {
public:
    KVToolDefault3DPoly_EventSink(IKVUnknown* parent, const TXString& defaultToolName);
};

extern template class TToolDefaultKind_EventSink<SDefaultPointModeState, 0>;
extern template class TToolDefaultKind_EventSink<SDefaultLineModeState, 1>;
extern template class TToolDefaultKind_EventSink<SDefaultRectModeState, 2>;
extern template class TToolDefaultKind_EventSink<SDefault2DPolyModeState, 3>;
extern template class TToolDefaultKind_EventSink<SDefault3DPolyModeState, 4>;

}  // namespace KVFC::PluginSupport
