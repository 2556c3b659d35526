/*
 * Builds and holds the host's one register of plug-in object definitions. The constructor walks
 * the host's parametric registrations and makes each extension. It reads that extension's
 * parameters through the parameters provider into fields, gives each definition a running number
 * and an id, and finds or creates a parametric record format for it in the document. It then
 * offers itself as IParametricDefinitions and becomes current. BuildParametricDefinitions releases
 * any previous register first, so gHeld owns at most one. Later lookups go by universal name,
 * number or id, or from an object handle through DefinitionOf.
 */
#include "SimParametricDefinitions.h"

#include <algorithm>
#include <utility>

#include "SimDocument.h"
#include "SimFiles.h"
#include "SimRecords.h"

#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KorvaneSim {

using namespace Korvane::Extension;

namespace {

// Ids are this base plus the definition's number, so definition 1 gets id 1001; 0 is never an id
// and serves as "no definition" in GetDefinitionID.
constexpr int32_t kFirstDefinitionID = 1000;
// Set last in the constructor and cleared only by the destructor of the register it points at;
// CurrentParametricDefinitions returns it.
SimParametricDefinitions* gCurrent = nullptr;
// The register the host holds; never destroyed at exit, where the modules may be gone.
SimParametricDefinitions* gHeld = nullptr;

// The definition's format in the document: made on first use, found again by a later register.
QNObjectHandle MakeParametricFormat(const SimParametricDefinition& definition) {
    SimRecords& records = GetRecords();
    // Found by universal name, so a register rebuilt after another registration reuses the
    // existing format and does not add its fields again; the flag and localized name below are
    // still set each time.
    QNObjectHandle format = records.FindFormat(definition.universalName);
    if (!format) {
        format = records.CreateFormat(definition.universalName);
        for (const SimParameterField& field : definition.format) {
            // A default text FromText cannot read still gives the field, with an empty value of
            // its type, so the format has one field per parameter in parameter order; only the
            // metric default is used here.
            auto value = SimFieldValue::FromText(field.fieldType, field.defaultMetric);
            records.AddField(format, field.universalName, value ? *value : SimFieldValue::Empty(field.fieldType), false);
        }
    }
    // If the handle has no format data the flag and name stay unset, but the handle is returned
    // anyway.
    if (SimFormat* data = records.Format(format)) {
        data->parametric = true;
        data->localizedName = definition.localizedName;
    }
    return format;
}

}  // namespace

SimParametricDefinitions* CurrentParametricDefinitions() { return gCurrent; }

void BuildParametricDefinitions(SimHost& host) {
    // The old register's destructor withdraws IID_ParametricDefinitions; releasing it before
    // building means that withdrawal cannot remove the interface the new register provides.
    ReleaseParametricDefinitions();
    gHeld = new SimParametricDefinitions(host);
}

// std::exchange nulls gHeld before the delete, so a second call deletes nothing.
void ReleaseParametricDefinitions() { delete std::exchange(gHeld, nullptr); }

SimParametricDefinitions::SimParametricDefinitions(SimHost& host) : fHost(host) {
    // Numbers count only definitions kept: with three registrations of which the second is not
    // valid, the others get numbers 1 and 2 and ids 1001 and 1002.
    int16_t number = 0;
    for (const SimRegistration& registration : host.RegistrationsOfKind(Korvane::kKindParametric)) {
        auto definition = std::make_unique<SimParametricDefinition>();
        definition->classID = registration.classID;
        definition->extension = std::make_unique<SimExtension>(host, registration.classID);
        // The definition and its extension are dropped before taking a number.
        if (!definition->extension->Valid()) continue;
        definition->number = ++number;
        definition->id = kFirstDefinitionID + number;
        definition->universalName = definition->extension->UniversalName();
        // The registrations come filtered by the parametric kind, which this cast depends on.
        auto* parametric = static_cast<IExtensionParametric*>(definition->extension->Extension());
        // Parameter texts are kept in UTF-8: the module's own strings are read as code-page bytes,
        // the host's strings it fills as their exact UTF-16.
        definition->localizedName = CodePageToUTF8(ModuleStringText(parametric->GetLocalizedName()));
        // Without a parameters provider the count is 0 and the definition gets an empty format.
        auto* params = static_cast<IParametricParamsProvider*>(definition->extension->AskSink(IID_ParametricParamsProvider));
        const uint64_t count = params ? params->GetParamCount() : 0;
        for (uint64_t i = 0; i < count; ++i) {
            SimParameterField field;
            // The host's own strings and arrays, filled by the module.
            TXString name;
            params->GetParamInfo(i, name, field.fieldType);
            // The universal name is copied as raw bytes, unconverted, while the localized name and
            // defaults below are converted to UTF-8.
            field.universalName.assign(name.GetCharPtr(), name.GetLength());
            field.localizedName = CodePageToUTF8(ModuleStringText(params->GetParamLocalizedName(i)));
            TXString value;
            params->GetParamDefaultImperial(i, value);
            field.defaultImperial = ToUTF8(value);
            // Cleared between the two calls so a module that leaves the string untouched gives an
            // empty metric default rather than the imperial one.
            value.Clear();
            params->GetParamDefaultMetric(i, value);
            field.defaultMetric = ToUTF8(value);
            TXStringArray names, displayNames;
            params->GetParamChoices(i, names, displayNames);
            // The two choice arrays are copied separately; nothing pairs or compares their sizes.
            for (size_t c = 0; c < names.GetSize(); ++c)
                field.choiceNames.emplace_back(names.GetAt(c).GetCharPtr(), names.GetAt(c).GetLength());
            for (size_t c = 0; c < displayNames.GetSize(); ++c)
                field.choiceDisplayNames.emplace_back(displayNames.GetAt(c).GetCharPtr(), displayNames.GetAt(c).GetLength());
            definition->format.push_back(std::move(field));
        }
        // Made only after every field is read, since MakeParametricFormat adds the format's fields
        // from definition->format.
        definition->formatHandle = MakeParametricFormat(*definition);
        fDefinitions.push_back(std::move(definition));
    }
    // Each hand-out adds a reference; Release only counts down, and the register's lifetime
    // follows gHeld, not the count.
    host.ProvideInterface(Korvane::IID_ParametricDefinitions, [this](void** out) {
        AddRef();
        *out = static_cast<Korvane::IParametricDefinitions*>(this);
        return 0;
    });
    // Until here CurrentParametricDefinitions gives null, because BuildParametricDefinitions
    // released the previous register.
    gCurrent = this;
}

SimParametricDefinitions::~SimParametricDefinitions() {
    // Checked so that destroying a register that is not current leaves the current one in place.
    if (gCurrent == this) gCurrent = nullptr;
    fHost.WithdrawInterface(Korvane::IID_ParametricDefinitions);
    // Each definition lets go of its sinks, then of its extension.
    fDefinitions.clear();
}

// Exact, case-sensitive comparison; the first match is returned.
const SimParametricDefinition* SimParametricDefinitions::Find(const std::string& universalName) const {
    for (const auto& definition : fDefinitions)
        if (definition->universalName == universalName) return definition.get();
    return nullptr;
}

const SimParametricDefinition* SimParametricDefinitions::AddForeignDefinition(const std::string& universalName,
                                                                            std::vector<SimParameterField> parameters) {
    // Rejects an empty name, one already in the register, or one any document format already has,
    // so MakeParametricFormat always creates a new format for it.
    if (universalName.empty() || Find(universalName) || GetRecords().FindFormat(universalName)) return nullptr;
    auto definition = std::make_unique<SimParametricDefinition>();
    int16_t number = 0;
    // One past the highest number, not the count: with numbers 1, 2 and 5 the new definition gets
    // 6 and id 1006.
    for (const auto& existing : fDefinitions) number = std::max(number, existing->number);
    definition->number = static_cast<int16_t>(number + 1);
    definition->id = kFirstDefinitionID + definition->number;
    definition->universalName = universalName;
    // No extension is made, so GetDefinitionObject and the recalculation skip this definition.
    definition->localizedName = CodePageToUTF8(universalName);
    definition->format = std::move(parameters);
    definition->formatHandle = MakeParametricFormat(*definition);
    fDefinitions.push_back(std::move(definition));
    return fDefinitions.back().get();
}

// A plug-in object is matched by the definition number stored on it, a record by its format, and
// any other handle is taken as a format itself; an unknown handle gives null.
const SimParametricDefinition* SimParametricDefinitions::DefinitionOf(QNObjectHandle handle) const {
    const SimDrawObject* object = GetDocument().Find(handle);
    if (!object) return nullptr;
    QNObjectHandle format = handle;
    if (object->type == SimType::kPlugin) {
        for (const auto& definition : fDefinitions)
            if (definition->number == object->plugin.definition) return definition.get();
        return nullptr;
    }
    if (object->type == SimType::kRecord) format = object->definition;
    for (const auto& definition : fDefinitions)
        if (definition->formatHandle == format) return definition.get();
    return nullptr;
}

// A null pointer is ignored.
void SimParametricDefinitions::GetDefinitionID(QNObjectHandle objectOrFormat, int32_t* id) {
    if (!id) return;
    const SimParametricDefinition* definition = DefinitionOf(objectOrFormat);
    *id = definition ? definition->id : 0;
}

// An unknown id leaves 0.
void SimParametricDefinitions::GetDefinitionNumber(int32_t id, int16_t* number) {
    if (!number) return;
    *number = 0;
    for (const auto& definition : fDefinitions)
        if (definition->id == id) *number = definition->number;
}

// Returns the extension with one reference added for the caller; a definition without an extension
// gives null.
IExtension* SimParametricDefinitions::GetDefinitionObject(int16_t number) {
    for (const auto& definition : fDefinitions) {
        if (definition->number != number) continue;
        if (!definition->extension) return nullptr;
        IExtension* extension = definition->extension->Extension();
        extension->AddRef();
        return extension;
    }
    return nullptr;
}

}  // namespace KorvaneSim
