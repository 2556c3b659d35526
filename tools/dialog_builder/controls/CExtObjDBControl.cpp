#include "tools/dialog_builder/controls/CExtObjDBControl.h"

#include <new>

#include "foundation/plugin_support/KVParametric_EventSink.h"

namespace RavidiDorodur {

namespace {
// The object's name and kind; its parameter and choice tables are completed when the object is built.
const KVFC::PluginSupport::SParametricDefinitionByID kDefinition = {0, 0, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

const KVIID* CExtObjDBControl::GetClassID() {
    static constexpr KVIID kClassID = "{220B9D95-16BA-44D4-8570-B4DAF4831300}"_kviid;
    return &kClassID;
}

CExtObjDBControl::CExtObjDBControl(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, nullptr, nullptr) {}

CExtObjDBControl::~CExtObjDBControl() = default;

TXString& CExtObjDBControl::GetUniversalName() {
    fUniversalName = "RavidiDorodurControl";
    return fUniversalName;
}

int32_t CExtObjDBControl::QueryExtensionValue() { return 1; }

// The base sink: every event gets the base answer until the object is built.
Korvane::Extension::IParametricEventSink* CExtObjDBControl::CreateParametricEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVParametric_EventSink(parent);
}

}  // namespace RavidiDorodur
