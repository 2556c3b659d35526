#include "tools/dialog_builder/CExtObjLink.h"

#include <new>

#include "foundation/plugin_support/KVParametric_EventSink.h"

namespace RavidiDorodur {

namespace {
// The object's name and kind; its parameter and choice tables are completed when the object is built.
const KVFC::PluginSupport::SParametricDefinitionByID kDefinition = {13150, 1, 10, 0, 0, 0, 0, 0, 0};
}  // namespace

const KVIID* CExtObjLink::GetClassID() {
    static constexpr KVIID kClassID = "{2935AB3E-30CD-422B-A08E-AF76F3205F84}"_kviid;
    return &kClassID;
}

CExtObjLink::CExtObjLink(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, nullptr, nullptr) {}

CExtObjLink::~CExtObjLink() = default;

TXString& CExtObjLink::GetUniversalName() {
    fUniversalName = "Ravidi Dorodur Link";
    return fUniversalName;
}

int32_t CExtObjLink::QueryExtensionValue() { return 1; }

// The base sink: every event gets the base answer until the object is built.
Korvane::Extension::IParametricEventSink* CExtObjLink::CreateParametricEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVParametric_EventSink(parent);
}

}  // namespace RavidiDorodur
