// A plug-in object extension of the tests' own with text, integer, real, boolean, choice and
// bit-field integer parameters, and a fixture that places three of its objects on the active
// layer, all selected. Parameter values are set and read through the simulated host's record
// store, never through the module's wrappers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../plugin_support/TestExtensionEntry.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimRecords.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"

namespace SelectionObjects {

// 0-based parameter indexes.
enum Param : int16_t {
    kName, kCount, kWidth, kVisible, kShape, kFlags, kAlignLeft, kAlignRight, kLineStyle, kLineWeight, kParamCount
};

using namespace KVFC::PluginSupport;

inline const SParametricDefinitionByID kDefinition = {10000, 1, Korvane::Extension::kParametricSubType_Linear, 1, 0, 1, 0, 1, 0};
inline const SParamDefinitionByID kParams[] = {
    {"Name", 10000, 1, "alpha", "alpha", 4, 0},
    {"Count", 10000, 2, "3", "3", 1, 0},
    {"Width", 10000, 3, "1.5", "1.5", 3, 0},
    {"Visible", 10000, 4, "True", "True", 2, 0},
    {"Shape", 10000, 5, "Round", "Round", 8, 128},
    {"Flags", 10000, 6, "0", "0", 1, 0},
    {"AlignLeft", 10000, 7, "True", "True", 2, 0},
    {"AlignRight", 10000, 8, "False", "False", 2, 0},
    {"LineStyle", 10000, 9, "1", "1", 1, 0},
    {"LineWeight", 10000, 10, "2", "2", 1, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
inline const SParamChoiceByID kChoices[] = {
    {128, "Round", 10000, 1},
    {128, "Square", 10000, 2},
    {0, nullptr, 0, 0},
};

class SelectionObjectSink : public KVFC::PluginSupport::KVParametric_EventSink {
public:
    using KVParametric_EventSink::KVParametric_EventSink;
    int32_t OnRecalculate() override { return 0; }
};

class SelectionObject : public KVFC::PluginSupport::KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000019-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit SelectionObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, kParams, kChoices) {}
    TXString& GetUniversalName() override {
        fName = "SelectionObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override {
        return new SelectionObjectSink(parent);
    }

private:
    TXString fName;
};

// The host's own value of a parameter, as display text.
inline std::string HostParam(QNObjectHandle object, int16_t index) {
    const QNObjectHandle record = KorvaneSim::GetPluginObjects().ParameterRecord(object);
    if (!record) return "<no object>";
    return KorvaneSim::GetRecords().Record(record)->values.at(static_cast<size_t>(index)).DisplayText();
}

// Sets a parameter in the host's record from display text.
inline void SetHostParam(QNObjectHandle object, int16_t index, const std::string& text) {
    const QNObjectHandle record = KorvaneSim::GetPluginObjects().ParameterRecord(object);
    ASSERT_NE(record, nullptr);
    auto& value = KorvaneSim::GetRecords().Record(record)->values.at(static_cast<size_t>(index));
    auto parsed = KorvaneSim::SimFieldValue::FromText(value.fieldType, text);
    ASSERT_TRUE(parsed.has_value()) << text;
    value = *parsed;
}

// Three selected objects of the test extension on the active layer, and plug-in styles of it.
class SelectionFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fModule = Host().AttachModule(&TestExtensionEntry<SelectionObject>::Entry);
        Host().RegisterModule(fModule);
        SetCurrentHostCallback(Callback());
        for (QNObjectHandle& object : fObjects) {
            KVFC::KVObjects::KVParametricObj made(TXString("SelectionObject"), KVFC::Math::KVPoint2D(0, 0), 0);
            made.SetSelected(true);
            object = made.GetHandle();
        }
        KorvaneSim::GetPluginObjects().DrainRecalculations();
    }
    void TearDown() override {
        KorvaneSim::GetPluginObjects().DrainRecalculations();
        Host().ReleaseDefinitions();
        HostFixture::TearDown();
    }
    // A symbol definition holding one plug-in object and the given further member types.
    QNObjectHandle MakeStyle(const std::string& name, int plugins = 1, std::vector<int16_t> others = {90}) {
        KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
        const QNObjectHandle style = document.Create(KorvaneSim::SimType::kSymbolDef);
        EXPECT_TRUE(document.SetName(document.Find(style), name));
        // Made on the layer, then moved into the definition.
        for (int i = 0; i < plugins; ++i) {
            fStyleObject = KorvaneSim::GetPluginObjects().Create("SelectionObject", WorldPt{0, 0}, 0, nullptr);
            document.AppendMember(document.Find(style), document.Find(fStyleObject));
        }
        for (int16_t type : others) document.Create(type, style);
        KorvaneSim::GetPluginObjects().DrainRecalculations();
        return style;
    }
    KorvaneSim::SimModule* fModule = nullptr;
    std::array<QNObjectHandle, 3> fObjects{};
    QNObjectHandle fStyleObject = nullptr;  // of the last style made
};

}  // namespace SelectionObjects
