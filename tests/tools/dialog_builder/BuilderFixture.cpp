/*
 * Loads the dialog builder's plug-in classes into a simulated host through a generated module
 * entry, then implements the fixture's helpers over that host. Placing creates a parametric object
 * under the universal name "RavidiDorodurControl" and writes its "type". Recalculating asks the
 * host to reset the object and then drains the recalculations it queued, so results can be read as
 * soon as the call returns. Readers find a value in the object's parameter record by matching the
 * field name in the record's format definition. Writers go through the parametric wrapper and
 * never recalculate. TearDown drains pending work and releases definitions before it expects no
 * live objects to remain.
 */
#include "BuilderFixture.h"

#include <new>
#include <type_traits>

#include "SimFiles.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/CDBUpdateSupport.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/CExtToolDBTools.h"
#include "tools/dialog_builder/ControlPlacingTools.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"

namespace {

using KVFC::KVObjects::KVParametricObj;

// Resolved at compile time for each class: a static kClassID member is used when the class has
// one, otherwise the ID that GetClassID() points to.
template <class T>
const KVIID& ClassIDOf() {
    if constexpr (requires { T::kClassID; })
        return T::kClassID;
    else
        return *T::GetClassID();
}

// The checks run in order, so a class deriving from both the tool base and the update-support
// interface is registered as a tool; anything else is parametric.
template <class T>
const KVIID& KindOf() {
    if constexpr (std::is_base_of_v<KVFC::PluginSupport::KVExtensionTool, T>)
        return Korvane::kKindTool;
    else if constexpr (std::is_base_of_v<Korvane::Extension::IObjUpdateSupport, T>)
        return Korvane::kKindUpdateSupport;
    else
        return Korvane::kKindParametric;
}

// The builder's rows of the module entry: register, create and release of the two objects.
template <class... Extensions>
int32_t BuilderEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr callback) {
    // Runs on every action, before any class is handled, so each create or release sees an
    // initialised SDK and callback.
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    // Only a failed create or release changes this; an action or class ID that matches no class
    // still answers kEntryOk.
    int32_t result = Korvane::kEntryOk;
    // The null tag pointer carries only the type; the fold expression calls this once for each
    // listed class, in order, so registration registers every class, while create and release act
    // only on the class whose ID matches.
    auto handle = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (action == Korvane::kActionRegister) {
            KCOMRegisterClass(ClassIDOf<T>(), KindOf<T>(), moduleInfo, 1);
        } else if (action == Korvane::kActionCreate && *classID == ClassIDOf<T>()) {
            *iface = new (std::nothrow) T(callback);
            // With nothrow new a failed allocation leaves the interface null and is reported as
            // kEntryFailed rather than thrown through the entry.
            if (!*iface) result = Korvane::kEntryFailed;
        } else if (action == Korvane::kActionRelease && *classID == ClassIDOf<T>()) {
            // The object is deleted only if the interface really is a T; any other object under
            // that class ID answers kEntryFailed and is left alone.
            if (T* object = dynamic_cast<T*>(*iface))
                delete object;
            else
                result = Korvane::kEntryFailed;
        }
    };
    (handle(static_cast<Extensions*>(nullptr)), ...);
    return result;
}

// Returns a pointer into the record's own values, so writes through it reach the host's store; the
// field's type is written to the optional out-parameter only on a match.
KorvaneSim::SimFieldValue* FieldOf(QNObjectHandle object, const std::string& name, int32_t* type = nullptr) {
    KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
    const QNObjectHandle record = KorvaneSim::GetPluginObjects().ParameterRecord(object);
    KorvaneSim::SimDrawObject* r = document.Peek(record);
    KorvaneSim::SimDrawObject* format = r ? document.Peek(r->definition) : nullptr;
    // A missing record also leaves the format null, so this one test covers both cases and returns
    // null.
    if (!format) return nullptr;
    // The walk stops at the shorter of the format's field count and the record's value count, so a
    // record with fewer values than fields cannot be indexed past its end.
    for (size_t i = 0; i < format->formatData.fields.size() && i < r->values.size(); ++i)
        if (format->formatData.fields[i].name == name) {
            if (type) *type = format->formatData.fields[i].fieldType;
            return &r->values[i];
        }
    return nullptr;
}

// Any negative index from the wrapper converts to a very large size_t, which fails the bounds
// checks in Visible and Enabled.
size_t IndexOf(QNObjectHandle object, const std::string& name) {
    KVParametricObj wrapper(object);
    return static_cast<size_t>(wrapper.GetParamIndex(TXString(name.c_str())));
}

}  // namespace

// Built from the pointer and the length, so no terminator is needed and embedded nulls are kept.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

void BuilderTest::SetUp() {
    HostFixture::SetUp();
    using namespace RavidiDorodur;
    // The entry is instantiated over every plug-in class the tests need, and the host calls it for
    // registration and for every create and release.
    fModule = Host().AttachModule(
        &BuilderEntry<CExtObjDBControl, CExtObjLink, CExtToolCheckBox, CExtToolEditBox, CExtToolGroupBox,
                      CExtToolImagePanel, CExtToolImagePopup, CExtToolListBrowser, CExtToolPopup, CExtToolPushButton,
                      CExtToolRadioButton, CExtToolSlider, CExtToolStaticText, CExtToolSwap, CExtToolTab,
                      CExtToolDBTools, CDBUpdateSupport>);
    Host().RegisterModule(fModule);
    // Calls made after registration, outside the entry, run against the fixture's callback.
    SetCurrentHostCallback(Callback());
}

void BuilderTest::TearDown() {
    // Queued recalculations run while the module is still attached; the live-object check comes
    // after definitions are released so that it counts only leaked objects.
    Drain();
    Host().ReleaseDefinitions();
    EXPECT_EQ(Host().LiveObjects(), 0u);
    HostFixture::TearDown();
}

// Nothing recalculates the object here, so generated parameters such as "__UUID" stay empty until
// the host resets it.
QNObjectHandle BuilderTest::PlaceUnrecalculated(const std::string& type, double x, double y, double angle) {
    KVParametricObj object(TXString("RavidiDorodurControl"), KVFC::Math::KVPoint2D(x, y), angle);
    object.SetParamString(TXString("type"), TXString(type.c_str()));
    return object.GetHandle();
}

QNObjectHandle BuilderTest::Place(const std::string& type, double x, double y, double angle) {
    const QNObjectHandle object = PlaceUnrecalculated(type, x, y, angle);
    Recalculate(object);
    return object;
}

void BuilderTest::Recalculate(QNObjectHandle object) {
    // The reset only queues recalculations; Drain runs them.
    HX_ResetObject(Callback(), object);
    Drain();
}

std::string BuilderTest::Text(QNObjectHandle object, const std::string& name) {
    const KorvaneSim::SimFieldValue* value = FieldOf(object, name);
    // A missing parameter reads as this text, as -1e300 in Real and as INT32_MIN in Long, so a
    // wrong name shows up as an obvious value.
    return value ? KorvaneSim::UTF8ToCodePage(value->DisplayText()) : "(no such parameter)";
}

double BuilderTest::Real(QNObjectHandle object, const std::string& name) {
    const KorvaneSim::SimFieldValue* value = FieldOf(object, name);
    return value ? value->realValue : -1e300;
}

int32_t BuilderTest::Long(QNObjectHandle object, const std::string& name) {
    const KorvaneSim::SimFieldValue* value = FieldOf(object, name);
    return value ? value->longValue : INT32_MIN;
}

bool BuilderTest::Visible(QNObjectHandle object, const std::string& name) {
    KorvaneSim::SimPluginObject* plugin = KorvaneSim::GetPluginObjects().Find(object);
    const size_t index = IndexOf(object, name);
    // Both a missing plug-in object and an index beyond its property list read as false.
    return plugin && index < plugin->properties.size() && plugin->properties[index].visible;
}

bool BuilderTest::Enabled(QNObjectHandle object, const std::string& name) {
    KorvaneSim::SimPluginObject* plugin = KorvaneSim::GetPluginObjects().Find(object);
    const size_t index = IndexOf(object, name);
    return plugin && index < plugin->properties.size() && plugin->properties[index].enabled;
}

void BuilderTest::SetText(QNObjectHandle object, const std::string& name, const std::string& value) {
    // The write does not recalculate; a test must call Recalculate to see its effect.
    KVParametricObj(object).SetParamString(TXString(name.c_str()), TXString(value.c_str()));
}

void BuilderTest::SetReal(QNObjectHandle object, const std::string& name, double value) {
    KVParametricObj(object).SetParamReal(TXString(name.c_str()), value);
}

void BuilderTest::SetLong(QNObjectHandle object, const std::string& name, int32_t value) {
    KVParametricObj(object).SetParamLong(TXString(name.c_str()), value);
}

TransformMatrix BuilderTest::MatrixOf(QNObjectHandle object) {
    // Zero-initialised, so if the host reports nothing every entry reads 0.
    TransformMatrix matrix{};
    HX_GetEntityMatrix(gCurrentHostCallback, object, &matrix);
    return matrix;
}

void BuilderTest::ExpectUnturnedAt(QNObjectHandle object, double x, double y) {
    const TransformMatrix m = MatrixOf(object);
    // Exact equality: an object moved to (10.7, -3.2) passes only once its matrix is no turn at
    // exactly (10, -3).
    EXPECT_EQ(m.a00, 1);
    EXPECT_EQ(m.a01, 0);
    EXPECT_EQ(m.a10, 0);
    EXPECT_EQ(m.a11, 1);
    EXPECT_EQ(m.xOff, x);
    EXPECT_EQ(m.yOff, y);
}

std::vector<QNObjectHandle> BuilderTest::ObjectsNamed(const std::string& universalName) {
    std::vector<QNObjectHandle> found;
    // The iterator yields a null handle after the last member; only parametric objects with that
    // exact universal name are kept.
    for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(Layer()).GetMemberIterator(); *it; ++it)
        if (KVParametricObj::IsParametricObject(*it, universalName.c_str())) found.push_back(*it);
    return found;
}

std::vector<KorvaneSim::SimDrawObject*> BuilderTest::Drawn(QNObjectHandle object) {
    std::vector<KorvaneSim::SimDrawObject*> drawn;
    // Each handle the last recalculation made is looked up in the document.
    for (QNObjectHandle member : KorvaneSim::GetPluginObjects().MadeMembers(object))
        drawn.push_back(KorvaneSim::GetDocument().Peek(member));
    return drawn;
}
