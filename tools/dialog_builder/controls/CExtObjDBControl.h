// CExtObjDBControl: the plug-in object "RavidiDorodurControl", one control of a dialog laid out in
// the drawing. It hands the host the object's static definition (its parameters and choice lists)
// and makes the event sink, CObjDBControl_EventSink, which sets up the object's properties with
// two buttons, rebuilds the control's preview on every recalculation and runs the two buttons.
// The module entry creates the extension for its class id and deletes it when the host hands it
// back.
#pragma once

#include <cstdint>

#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtObjDBControl : public KVFC::PluginSupport::KVExtensionParametric {
public:
    static const KVIID* GetClassID();

    explicit CExtObjDBControl(HostCallbackPtr callback);
    ~CExtObjDBControl() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CObjDBControl_EventSink : public KVFC::PluginSupport::KVParametric_EventSink {
public:
    explicit CObjDBControl_EventSink(IKVUnknown* parent);
    ~CObjDBControl_EventSink() override;

    int32_t OnRecalculate() override;                      // 3
    int32_t OnInitXProperties(int32_t objectId) override;  // 5
    int32_t OnSpecialEdit(int32_t* value) override;
    int32_t OnUIButtonHit(int32_t buttonId) override;      // 35

    // The mark of an object whose type names no control: a 200 by 200 red square around the
    // insertion point with both diagonals.
    static void DrawPlaceholder();
};

}  // namespace RavidiDorodur
