// KVTool_EventSink: the base of every tool's event sink. The host sends it one message per tool
// action; the dispatch turns the action into one virtual operation, hands the operation the
// provider it needs (mode bar, status, drawing, tool properties) and answers the result field or
// the code the action calls for. A message shorter than its action implies is read as the plain
// message. The sink holds a reference on its extension until its own count first reaches zero.
#pragma once

#include <cstdint>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "foundation/plugin_support/CDrawProvider.h"
#include "foundation/plugin_support/ToolProviders.h"
#include "korvane/Extension.h"
#include "korvane/ExtensionMessages.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KVFC::PluginSupport {

class KVTool_EventSink : public KCOMImpl<Korvane::Extension::IToolEventSink> {
public:
    // What Event answers when a handler failed (any exception): nothing done, and for a set-up
    // the refusal, so the tool does not start.
    static constexpr int32_t kEventFailed = 0;
    static constexpr int32_t kSetUpRefused = -1;

    explicit KVTool_EventSink(IKVUnknown* parent);
    ~KVTool_EventSink() override;

    int32_t Event(Korvane::Extension::ToolMessage* message) override;
    // Lets go of the extension before clearing the parent, so it may end this object.
    void OnRefCountZero() override;

    // The handlers, in the host's order; each base handler calls OnDefaultEvent.
    virtual void OnInitXProperties(IToolPropertiesProvider& properties);                  // 108
    virtual void OnAction109();                                                            // 109
    virtual void OnCustomBarKind1();                                                       // 113
    virtual void OnCustomBarKind2();
    virtual void OnCustomBarKind3();
    virtual void OnCustomBarKind4(int16_t value, const TXString& text);
    virtual void OnCustomBarKind5(int16_t value);
    virtual bool OnSetUp(bool restore, IToolModeBarInitProvider& modeBar);                 // 3
    virtual void OnSetDown(bool restore, IToolModeBarInitProvider& modeBar);               // 4
    virtual void OnAction9();                                                              // 9
    virtual void OnAction10();                                                             // 10
    virtual void OnInitByObject(QNObjectHandle object, IToolModeBarInitProvider& modeBar);  // 116
    virtual void GetCursorImage(TXString& imageName);                                      // 121
    virtual int32_t OnStatus(IToolStatusProvider& status);                                 // 105
    virtual void OnAddPoint();                                                             // 100
    virtual void OnRemovePoint(bool all);                                                  // 106
    virtual void OnDraw(IToolDrawProvider& draw);                                          // 103
    virtual void OnAction101();                                                            // 101
    virtual void OnComplete() = 0;                                                         // 104
    // 0-based group, value and second value.
    virtual void OnModeBarEvent(int32_t group, int32_t value, int32_t secondValue);        // 7
    virtual void OnAction8();                                                              // 8
    virtual bool OnAction102();                                                            // 102
    virtual void OnAction107();                                                            // 107
    virtual void OnAction117();                                                            // 117: no default
    virtual int32_t OnOtherEvent(Korvane::Extension::ToolMessage* message);
    virtual bool OnModeBarRequest(IToolModeBarProvider& modeBar);
    virtual void OnDefaultEvent();

    int32_t GetResult() const { return fResult; }
    void SetResult(int32_t result) { fResult = result; }
    void SetUniversalName(const TXString& name) { fUniversalName = name; }
    const TXString& GetUniversalName() const { return fUniversalName; }
    // A name that is not empty is handed to the host after every message.
    void SetCursorImageName(const TXString& name) { fCursorImageName = name; }
    // The mode-bar provider of the dispatch in progress (null outside one), and its message.
    IToolModeBarProvider* GetModeBarProvider() const { return fModeBarProvider; }
    Korvane::Extension::ToolMessage* GetCurrentMessage() const { return fCurrentMessage; }

    // Tool points; a point the host does not fill keeps the undefined coordinates 1e100.
    int64_t GetToolPointCount() const;
    Math::KVPoint2D GetToolPt(int64_t index, bool useCurrent) const;
    Math::KVPoint3D GetToolPt3D(int64_t index, bool useCurrent) const;
    bool GetCurrentToolPt(Math::KVPoint2D& point) const;
    bool GetCurrentToolPt3D(Math::KVPoint3D& point) const;
    bool PopLastToolPoint();
    bool GetToolValue() const;
    void SetToolValue(uint64_t value);
    // Asks OnModeBarRequest; when it agrees, the host rebuilds the mode bar.
    void RequestModeBar();
    int64_t SendToolPoint3D(int16_t code, const Math::KVPoint3D& point, int64_t value);
    int64_t SendToolPoint3D(int16_t code, const Math::KVPoint3D& point, int64_t value, const TXString& text);
    int64_t QueryToolPoint3D(bool& flag, Math::KVPoint3D& point, int64_t value);
    int64_t HostToolCallA(int64_t value, int64_t data);
    int64_t HostToolCallB(int64_t value, int64_t data);

private:
    int32_t Dispatch(Korvane::Extension::ToolMessage* message);

    IToolModeBarProvider* fModeBarProvider = nullptr;
    Korvane::Extension::ToolMessage* fCurrentMessage = nullptr;
    int32_t fResult = 0;
    TXString fUniversalName;
    TXString fCursorImageName;
};

// A sink that ignores every message: it answers 0 and calls nothing.
class KVToolEmpty_EventSink : public KCOMImpl<Korvane::Extension::IToolEventSink> {
public:
    explicit KVToolEmpty_EventSink(IKVUnknown* parent);
    int32_t Event(Korvane::Extension::ToolMessage* message) override;
    void OnRefCountZero() override;
};

}  // namespace KVFC::PluginSupport
