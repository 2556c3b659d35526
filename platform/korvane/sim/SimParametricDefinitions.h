// The simulated host's register of plug-in object definitions (IParametricDefinitions). It is
// built from the module's registrations: for every plug-in object class the host makes the
// extension, reads its parameters through the parameters provider into a record format (name,
// field type, localized name, defaults and choices per parameter) and numbers the definitions
// from 1. It holds each extension (and the provider answer) while it lives, offers itself as
// IParametricDefinitions meanwhile, and lets everything go, sinks first, when it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SimExtensions.h"
#include "SimHost.h"
#include "korvane/IParametricDefinitions.h"

namespace KorvaneSim {

struct SimParameterField {
    std::string universalName;
    int32_t fieldType = 0;
    std::string localizedName;
    std::string defaultImperial;
    std::string defaultMetric;
    std::vector<std::string> choiceNames;
    std::vector<std::string> choiceDisplayNames;
};

struct SimParametricDefinition {
    KVIID classID;
    std::string universalName;
    std::string localizedName;
    int16_t number = 0;
    int32_t id = 0;
    std::vector<SimParameterField> format;
    std::unique_ptr<SimExtension> extension;
    char formatHandle = 0;  // its address stands for the format's handle
};

class SimParametricDefinitions final : public Korvane::IParametricDefinitions {
public:
    explicit SimParametricDefinitions(SimHost& host);
    ~SimParametricDefinitions() override;

    int32_t AddRef() override { return ++fRefCount; }
    int32_t Release() override { return --fRefCount; }
    void GetDefinitionID(QNObjectHandle objectOrFormat, int32_t* id) override;
    void GetDefinitionNumber(int32_t id, int16_t* number) override;
    Korvane::Extension::IExtension* GetDefinitionObject(int16_t number) override;

    const std::vector<std::unique_ptr<SimParametricDefinition>>& Definitions() const { return fDefinitions; }
    const SimParametricDefinition* Find(const std::string& universalName) const;
    QNObjectHandle FormatHandle(const SimParametricDefinition& definition) const;
    int32_t RefCount() const { return fRefCount; }

private:
    SimHost& fHost;
    int32_t fRefCount = 0;
    std::vector<std::unique_ptr<SimParametricDefinition>> fDefinitions;
};

}  // namespace KorvaneSim
