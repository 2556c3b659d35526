#include "SimPluginObjects.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimRecords.h"
#include "SimParametricDefinitions.h"
#include "SimSDK.h"
#include "korvane/ExtensionMessages.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

SimPluginObject* SimPluginObjects::Find(QNObjectHandle object) {
    auto it = fObjects.find(object);
    return it == fObjects.end() ? nullptr : &it->second;
}

SimPluginObject& SimPluginObjects::Add(QNObjectHandle object, const SimParametricDefinition* definition,
                                       QNObjectHandle record) {
    SimPluginObject& entry = fObjects[object];
    entry.definition = definition;
    entry.record = record;
    entry.properties.assign(definition ? definition->format.size() : 0, SimParameterProperties{});
    return entry;
}

void SimPluginObjects::SetStyleID(QNObjectHandle object, int32_t id) {
    if (SimPluginObject* entry = Find(object)) entry->styleID = id;
}

QNObjectHandle SimPluginObjects::Create(const std::string& universalName, const WorldPt& point, double angle,
                                        QNObjectHandle path) {
    const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
    const SimParametricDefinition* definition = nullptr;
    if (definitions)
        for (const auto& d : definitions->Definitions())
            if (strcasecmp(d->universalName.c_str(), universalName.c_str()) == 0) definition = d.get();
    if (!definition || !definition->formatHandle) return nullptr;
    SimDrawObject drawObject;
    drawObject.type = 86;
    const QNObjectHandle object = GetDocument().Add(drawObject);
    const QNObjectHandle record = GetRecords().CreateRecord(definition->formatHandle, object);
    SimPluginObject& entry = Add(object, definition, record);
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    entry.matrix = TransformMatrix{c, s, 0, -s, c, 0, 0, 0, 1, point.x, point.y, 0};
    if (path) {
        SimDrawObject group;
        group.type = 11;
        entry.pathGroup = GetDocument().Add(group);
        entry.members.push_back(path);
    }
    if (!fRecalculating.empty()) {
        if (SimPluginObject* outer = Find(fRecalculating.back())) outer->members.push_back(object);
    }
    QueueRecalculation(object);
    return object;
}

void SimPluginObjects::Delete(QNObjectHandle object) {
    SimPluginObject* entry = Find(object);
    if (entry) {
        const std::vector<QNObjectHandle> members = std::move(entry->members);
        entry->members.clear();
        for (QNObjectHandle member : members) Delete(member);
        if (entry->pathGroup) GetDocument().Delete(entry->pathGroup);
        fObjects.erase(object);
    }
    std::erase(fPending, object);
    GetDocument().Delete(object);
}

void SimPluginObjects::QueueRecalculation(QNObjectHandle object) {
    if (!Find(object)) return;
    if (fAtOnce) return SendRecalculation(object);
    if (std::find(fPending.begin(), fPending.end(), object) == fPending.end()) fPending.push_back(object);
}

void SimPluginObjects::DrainRecalculations() {
    while (!fPending.empty()) {
        const QNObjectHandle object = fPending.front();
        fPending.erase(fPending.begin());
        SendRecalculation(object);
    }
}

void SimPluginObjects::MessageEnded() {
    if (fMessageDepth > 0 && --fMessageDepth == 0) DrainRecalculations();
}

void SimPluginObjects::SendRecalculation(QNObjectHandle object) {
    SimPluginObject* entry = Find(object);
    if (!entry || !entry->definition || !entry->definition->extension) return;
    // The members of the last run go first; what the event makes becomes the new members.
    const std::vector<QNObjectHandle> old = std::move(entry->members);
    entry->members.clear();
    for (QNObjectHandle member : old) {
        if (member != nullptr && Find(member)) Delete(member);
    }
    ++entry->recalculations;
    Korvane::Extension::ParametricMessage message(3, object);
    fRecalculating.push_back(object);
    ++fMessageDepth;
    entry->definition->extension->SendParametric(message);
    --fMessageDepth;
    fRecalculating.pop_back();
}

void SimPluginObjects::Clear() {
    fObjects.clear();
    fPending.clear();
    fRecalculating.clear();
    fAtOnce = false;
    fMessageDepth = 0;
    fStyleRequests.clear();
    fStyleRequestAnswer = 0;
    fNameNumbers.clear();
}

int64_t SimPluginObjects::AnswerStyleRequest(QNObjectHandle style, int64_t argument) {
    fStyleRequests.push_back({style, argument});
    return fStyleRequestAnswer;
}

int32_t SimPluginObjects::NameNumber(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto [it, added] = fNameNumbers.emplace(key, static_cast<int32_t>(fNameNumbers.size()) + 1001);
    return it->second;
}

SimPluginObjects& GetPluginObjects() {
    static SimPluginObjects objects;
    return objects;
}

namespace {

// The properties of a 1-based parameter; null for 0, past the end or no plug-in object.
SimParameterProperties* PropertiesOf(QNObjectHandle object, int16_t parameter) {
    SimPluginObject* entry = GetPluginObjects().Find(object);
    if (!entry || parameter < 1 || static_cast<size_t>(parameter) > entry->properties.size()) return nullptr;
    return &entry->properties[static_cast<size_t>(parameter) - 1];
}

}  // namespace

void InstallPluginObjects(SimHost& host) {
    host.Install<hx::rows::CreateCustomObject>([](const unsigned char* name, const WorldPt* point, double angle, uint8_t) -> QNObjectHandle {
        if (!name) return nullptr;
        const WorldPt at = point ? *point : WorldPt{0, 0};
        return GetPluginObjects().Create(std::string(reinterpret_cast<const char*>(name + 1), name[0]), at, angle, nullptr);
    });
    host.Install<hx::rows::CreateCustomObjectPath>([](const unsigned char* name, QNObjectHandle path, QNObjectHandle, uint8_t) -> QNObjectHandle {
        if (!name) return nullptr;
        return GetPluginObjects().Create(std::string(reinterpret_cast<const char*>(name + 1), name[0]), WorldPt{0, 0}, 0.0, path);
    });
    host.Install<hx::rows::GetCustomObjectDefinition>([](const unsigned char* name, auto) -> QNObjectHandle {
        const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
        if (!name || !definitions) return nullptr;
        const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
        for (const auto& d : definitions->Definitions())
            if (strcasecmp(d->universalName.c_str(), wanted.c_str()) == 0) return d->formatHandle;
        return nullptr;
    });
    // Selectors 153 and 297 (recalculation, entity matrix) are served with the document's.
    host.Install<hx::rows::SetParameterVisibility>([](QNObjectHandle object, auto parameter, uint8_t visible) {
        if (auto* p = PropertiesOf(object, static_cast<int16_t>(parameter))) p->visible = visible != 0;
    });
    host.Install<hx::rows::EnableParameter>([](QNObjectHandle object, auto parameter, uint8_t enabled) {
        if (auto* p = PropertiesOf(object, static_cast<int16_t>(parameter))) p->enabled = enabled != 0;
    });
    host.Install<hx::rows::SetParameterBoolProperty>([](QNObjectHandle object, auto parameter, uint8_t value) -> uint8_t {
        auto* p = PropertiesOf(object, static_cast<int16_t>(parameter));
        if (!p) return 0;
        p->boolProperty = value != 0;
        return 1;
    });
    host.Install<hx::rows::GetCustomObjectPath>([](QNObjectHandle object) -> QNObjectHandle {
        SimPluginObject* entry = GetPluginObjects().Find(object);
        return entry ? entry->pathGroup : nullptr;
    });
    host.Install<hx::rows::SetCustomObjectPath>([](QNObjectHandle object, QNObjectHandle group) -> uint8_t {
        SimPluginObject* entry = GetPluginObjects().Find(object);
        if (!entry) return 0;
        entry->pathGroup = group;
        return 1;
    });
    host.Install<hx::rows::GetCustomObjectProfileGroup>([](QNObjectHandle object) -> QNObjectHandle {
        SimPluginObject* entry = GetPluginObjects().Find(object);
        return entry ? entry->profileGroup : nullptr;
    });
    host.Install<hx::rows::SetCustomObjectProfileGroup>([](QNObjectHandle object, QNObjectHandle group) -> uint8_t {
        SimPluginObject* entry = GetPluginObjects().Find(object);
        if (!entry) return 0;
        entry->profileGroup = group;
        return 1;
    });
}

void ResetPluginObjects() { GetPluginObjects().Clear(); }

// ---- the ISDK slots of plug-in objects -----------------------------------------------------------

bool SimSDK::GetParameterDisplayText(const TXString& formatName, const TXString& fieldName, TXString& out) {
    const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
    const SimParametricDefinition* definition =
        definitions ? definitions->Find(std::string(formatName.GetCharPtr(), formatName.GetLength())) : nullptr;
    if (!definition) return false;
    const std::string field(fieldName.GetCharPtr(), fieldName.GetLength());
    for (const SimParameterField& parameter : definition->format) {
        if (parameter.universalName != field) continue;
        out.AssignChars(parameter.localizedName.data(), parameter.localizedName.size());
        return true;
    }
    return false;
}

int64_t SimSDK::PluginStyleRequest(QNObject* style, int64_t argument) {
    Count(248);
    return GetPluginObjects().AnswerStyleRequest(style, argument);
}

void SimSDK::LookupNameNumber(const TXString& name, int32_t* number) {
    Count(708);
    if (number) *number = GetPluginObjects().NameNumber(std::string(name.GetCharPtr(), name.GetLength()));
}

void SimSDK::GetPluginStyleID(QNObject* object, int32_t* id) {
    SimPluginObject* entry = GetPluginObjects().Find(object);
    if (entry && id && entry->styleID != 0) *id = entry->styleID;
}

}  // namespace KorvaneSim
