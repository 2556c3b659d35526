// ParametricDefinitionLookup: the way from a plug-in object or its parameter format to the
// parameters provider of the module that defines it, through the host's IParametricDefinitions
// (slot 4 the definition id, slot 5 its number, slot 53 the definition object, whose slot 5 gives
// the provider). It holds every interface it obtained and releases each when it ends; without the
// host interface, a definition or a provider, Provider() is null.
#pragma once

#include "korvane/Extension.h"
#include "korvane/HostRecords.h"
#include "korvane/IParametricDefinitions.h"

namespace KVFC::KVObjects {

class ParametricDefinitionLookup {
public:
    explicit ParametricDefinitionLookup(QNObjectHandle objectOrFormat);
    ~ParametricDefinitionLookup();
    ParametricDefinitionLookup(const ParametricDefinitionLookup&) = delete;
    ParametricDefinitionLookup& operator=(const ParametricDefinitionLookup&) = delete;

    Korvane::Extension::IParametricParamsProvider* Provider() const { return fProvider; }

private:
    Korvane::IParametricDefinitions* fDefinitions = nullptr;
    Korvane::Extension::IExtension* fDefinition = nullptr;
    Korvane::Extension::IParametricParamsProvider* fProvider = nullptr;
};

}  // namespace KVFC::KVObjects
