/*
 * Follows a chain of host interfaces from an object or format down to the params provider and
 * holds every reference it took. The constructor stops at the first link that yields nothing, so
 * the later pointers stay null.
 */
#include "foundation/objects/ParametricDefinitionLookup.h"

#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

ParametricDefinitionLookup::ParametricDefinitionLookup(QNObjectHandle objectOrFormat) {
    void* out = nullptr;
    // When the query fails or gives back null, all three pointers stay null and the destructor
    // releases nothing.
    if (KCOMQueryInterface(Korvane::IID_ParametricDefinitions, &out) != kKCOMOk || !out) return;
    fDefinitions = static_cast<Korvane::IParametricDefinitions*>(out);
    int32_t id = 0;
    fDefinitions->GetDefinitionID(objectOrFormat, &id);
    int16_t number = 0;
    fDefinitions->GetDefinitionNumber(id, &number);
    fDefinition = fDefinitions->GetDefinitionObject(number);
    if (!fDefinition) return;
    fProvider = static_cast<Korvane::Extension::IParametricParamsProvider*>(
        fDefinition->GetEventSink(Korvane::Extension::IID_ParametricParamsProvider));
}

// Releases in the reverse order of acquisition, provider first. Only the pointers that were
// actually obtained are released.
ParametricDefinitionLookup::~ParametricDefinitionLookup() {
    if (fProvider) fProvider->Release();
    if (fDefinition) fDefinition->Release();
    if (fDefinitions) fDefinitions->Release();
}

}  // namespace KVFC::KVObjects
