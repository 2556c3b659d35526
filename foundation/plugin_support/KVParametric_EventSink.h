// KVParametric_EventSink: the base of every plug-in object's event sink. The host sends it one
// message per plug-in object event; the dispatch turns the event into one virtual operation
// (recalculate, preferences, button hit, style events and more) and answers the host's code. The
// handle of the object being served is kept for the handlers and restored after each message, so
// a nested event for another object leaves it intact. The sink holds a reference on its extension
// until its own count first reaches zero.
#pragma once

#include <cstdint>

#include "korvane/Extension.h"
#include "korvane/ExtensionMessages.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KVFC::PluginSupport {

class KVParametric_EventSink : public KCOMImpl<Korvane::Extension::IParametricEventSink> {
public:
    // What Event answers when a handler failed (any exception): the answer of an event the sink
    // did nothing for.
    static constexpr int32_t kEventFailed = 0;

    explicit KVParametric_EventSink(IKVUnknown* parent);
    ~KVParametric_EventSink() override;

    int32_t Event(Korvane::Extension::ParametricMessage* message) override;
    // Lets go of the extension before clearing the parent, so it may end this object.
    void OnRefCountZero() override;

    virtual void OnFirstEvent(Korvane::Extension::ParametricMessage* message);
    virtual void ReservedFirst();
    virtual int32_t OnRecalculate();                                                   // 3
    virtual int32_t OnPreferences();                                                   // 4
    virtual int32_t OnInitXProperties(int32_t objectId);                               // 5
    // -5 with the value cleared when OnSpecialEdit answers -5; 0 with it cleared for -4 and 0;
    // -5 with the value left for anything else.
    virtual int32_t HandleSpecialEdit(int32_t* value);                                 // 7
    virtual int32_t OnSpecialEdit(int32_t* value);
    virtual int32_t OnUIButtonHit(int32_t buttonId);                                   // 35
    virtual bool OnObjectWidgetPrep(void* widgetData);                                 // 41
    virtual bool OnObjectStyleWidgetPrep(void* widgetData, uint8_t flag);              // 70
    virtual int32_t OnObjectState(Korvane::Extension::ObjectState* message);           // 44
    virtual int32_t OnObjectNotification(Korvane::Extension::ParametricMessage* message);  // 36 to 40, 50
    virtual int32_t OnEvent69(Korvane::Extension::ParametricMessage* message);         // 69
    virtual TXString GetToolName();                                                    // 43
    virtual void OnObjectContextMenu(void* contextMenu);                               // 45
    virtual void OnObjectContextMenuEvent(Korvane::Extension::ObjectContextMenuEvent* message);  // 46
    virtual void OnEvent48(int64_t value);                                             // 48
    virtual void OnEvent51(int64_t value);                                             // 51
    virtual int64_t OnEvent49(int32_t value);                                          // 49
    virtual bool OnEvent52();                                                          // 52
    virtual void OnSetObjectInCurtainWall(double first, double second, void* data, int32_t value);  // 53
    virtual bool OnEvent58();                                                          // 58
    virtual bool GetUsingLayerCutPlane();                                              // 71
    virtual int32_t OnCreatePluginStyle(int64_t value);                                // 61
    virtual int32_t OnStyleMessage63(int64_t value);                                   // 63
    virtual int32_t OnEditPluginStyle(int64_t value);                                  // 60
    virtual int32_t OnUpdatePluginStyleObject(int64_t value);                          // 62
    virtual int32_t OnStyleMessage64(int64_t value);                                   // 64
    virtual int32_t OnStyleWidgetChosen(int32_t widget);                               // 65
    virtual int32_t OnStyleMessage72(int64_t value);                                   // 72
    virtual int32_t OnOtherEvent(Korvane::Extension::ParametricMessage* message);
    virtual void ReservedLast1();
    virtual void ReservedLast2();

    void SetUniversalName(const TXString& name) { fUniversalName = name; }
    const TXString& GetUniversalName() const { return fUniversalName; }
    // The object of the message being dispatched (null outside a dispatch).
    QNObjectHandle GetObjectHandle() const { return fObjectHandle; }
    int32_t GetSpecialEditValue() const { return fSpecialEdit; }

private:
    int32_t Dispatch(Korvane::Extension::ParametricMessage* message);

    QNObjectHandle fObjectHandle = nullptr;
    TXString fUniversalName;
    uint8_t fFirstEventDone = 0;
    int32_t fSpecialEdit = 0;
};

}  // namespace KVFC::PluginSupport
