// The simulated host's register of plug-in object definitions (IParametricDefinitions). It is
// built from the module's registrations: for every plug-in object class the host makes the
// extension, reads its parameters through the parameters provider into a record format (name,
// field type, localized name, defaults and choices per parameter) and numbers the definitions
// from 1; each definition's format is a parametric record format of the document, named by the
// universal name, with the provider's parameters as fields (metric defaults). It holds each
// extension (and the provider answer) while it lives, offers itself as IParametricDefinitions
// meanwhile, and lets everything go, sinks first, when it ends. The host builds one when a module
// registers (SimHost::RegisterModule, through BuildParametricDefinitions).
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
    std::string universalName;  // the field's name, in the ANSI code page as field names are
    int32_t fieldType = 0;
    std::string localizedName;  // these three in UTF-8
    std::string defaultImperial;
    std::string defaultMetric;
    std::vector<std::string> choiceNames;
    std::vector<std::string> choiceDisplayNames;
};

struct SimParametricDefinition {
    KVIID classID;
    std::string universalName;
    std::string localizedName;  // UTF-8
    int16_t number = 0;
    int32_t id = 0;
    std::vector<SimParameterField> format;
    std::unique_ptr<SimExtension> extension;  // null for another plug-in's definition
    QNObjectHandle formatHandle = nullptr;  // the document's parametric record format of this definition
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
    // A definition of another plug-in, with no module behind it (tests and kvhost): its typed
    // parameters stand by index; its objects are placed through 371 like any other and their
    // recalculation draws nothing. Null when the name is taken.
    const SimParametricDefinition* AddForeignDefinition(const std::string& universalName,
                                                        std::vector<SimParameterField> parameters);
    QNObjectHandle FormatHandle(const SimParametricDefinition& definition) const { return definition.formatHandle; }
    // The definition of a parametric format, of a record of one, or of a plug-in object.
    const SimParametricDefinition* DefinitionOf(QNObjectHandle handle) const;
    int32_t RefCount() const { return fRefCount; }

private:
    SimHost& fHost;
    int32_t fRefCount = 0;
    std::vector<std::unique_ptr<SimParametricDefinition>> fDefinitions;
};

// The register the host built last and still holds; null when there is none.
SimParametricDefinitions* CurrentParametricDefinitions();
// The host's register: built from the registrations after a module registers, and let go of at
// session end and at every reset.
void BuildParametricDefinitions(SimHost& host);
void ReleaseParametricDefinitions();

}  // namespace KorvaneSim
