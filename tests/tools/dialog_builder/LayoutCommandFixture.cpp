/*
 * Implements the layout-command fixture. CommandsEntry is a module entry that hands every action
 * to HandleExtension for each of three extension classes, the builder menu, the renumbering tool
 * and the test-run tool. SetUp attaches that entry to the simulated host and registers it, so the
 * tests can create those extensions by class ID. PlaceLegacy defines the legacy kinds once per
 * fixture, from the LegacyKinds table, before placing an object of one of them. Menu and Queue
 * drive the menu and the dialog engine, and LayerLayout reads back the stored layout record.
 */
#include "LayoutCommandFixture.h"

#include <new>

#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimParametricDefinitions.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/ModuleEntry.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/CExtMenuDBMenu.h"
#include "tools/dialog_builder/CExtToolDBRenumber.h"
#include "tools/dialog_builder/CExtToolTestRun.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace {

// Registers T on every register action, whatever classID is. It creates or releases only when
// classID is T's. It always returns true and changes result only on failure, so one result can be
// shared by several calls.
template <class T>
bool HandleExtension(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                     HostCallbackPtr callback, const KVIID& kind, int32_t& result) {
    if (action == Korvane::kActionRegister) {
        KCOMRegisterClass(*T::GetClassID(), kind, moduleInfo, 1);
    } else if (action == Korvane::kActionCreate && *classID == *T::GetClassID()) {
        *iface = new (std::nothrow) T(callback);
        if (!*iface) result = Korvane::kEntryFailed;
    } else if (action == Korvane::kActionRelease && *classID == *T::GetClassID()) {
        // An interface that is not a T is not deleted. The release is reported as failed instead.
        if (T* object = dynamic_cast<T*>(*iface))
            delete object;
        else
            result = Korvane::kEntryFailed;
    }
    return true;
}

// The SDK and the current callback are set from the callback each call brings, before any
// dispatch. Every action goes to all three handlers, so a register action registers all three
// classes.
int32_t CommandsEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                      HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    int32_t result = Korvane::kEntryOk;
    HandleExtension<RavidiDorodur::CExtMenuDBMenu>(action, moduleInfo, classID, iface, callback,
                                                   Korvane::kKindMenuCommand, result);
    HandleExtension<RavidiDorodur::CExtToolDBRenumber>(action, moduleInfo, classID, iface, callback,
                                                       Korvane::kKindTool, result);
    HandleExtension<RavidiDorodur::CExtToolTestRun>(action, moduleInfo, classID, iface, callback, Korvane::kKindTool,
                                                    result);
    return result;
}

// The legacy kinds' parameters by index: the kind of each (1 integer, 2 flag, 3 real, 4 text).
struct LegacyKind {
    // The name becomes the foreign definition's name and is the kind that PlaceLegacy places.
    const char* name;
    std::map<int16_t, int32_t> types;  // indexes not listed are texts
};

// Starts from integer parameters at 0, 4, 5, 6, 9 and 10, then makes 2 × points reals from
// firstPoint on; extra is applied last and overrides both. For example, ControlTypes(19, 2, {{15,
// 2}, {16, 1}}) gives reals at 19 to 22, a flag at 15 and an integer at 16.
std::map<int16_t, int32_t> ControlTypes(int16_t firstPoint, int points, std::map<int16_t, int32_t> extra) {
    std::map<int16_t, int32_t> types = {{0, 1}, {4, 1}, {5, 1}, {6, 1}, {9, 1}, {10, 1}};
    for (int i = 0; i < 2 * points; ++i) types[static_cast<int16_t>(firstPoint + i)] = 3;
    for (const auto& [index, type] : extra) types[index] = type;
    return types;
}

// The dialog window, system color and unknown widget kinds list their types directly rather than
// through ControlTypes.
std::vector<LegacyKind> LegacyKinds() {
    return {
        {"ZE5 Dialog Window", {{6, 2}, {12, 1}}},
        {"ZE5 Static Text", ControlTypes(19, 2, {{15, 2}, {16, 1}})},
        {"ZE5 Push Button", ControlTypes(17, 2, {})},
        {"ZE5 Check Box", ControlTypes(18, 2, {})},
        {"ZE5 Radio Button", ControlTypes(18, 2, {})},
        {"ZE5 Edit Integer", ControlTypes(18, 2, {{17, 1}})},
        {"ZE5 Edit Real", ControlTypes(19, 2, {{17, 1}})},
        {"ZE5 Edit Text", ControlTypes(19, 2, {{17, 1}, {18, 1}})},
        {"ZE5 List Box", ControlTypes(27, 2, {{17, 1}, {18, 1}})},
        {"ZE5 Pulldown Menu", ControlTypes(19, 2, {{17, 1}})},
        {"ZE5 Image Popup", ControlTypes(17, 2, {})},
        {"ZE5 Slider", ControlTypes(17, 2, {{2, 1}})},
        {"ZE5 Gradient Slider", ControlTypes(17, 2, {{2, 1}})},
        {"ZE5 Group Box", ControlTypes(19, 3, {})},
        {"ZE5 Image Panel", ControlTypes(19, 2, {})},
        {"ZE5 System Color", {{0, 1}}},
        {"ZE5 Unknown Widget", {{0, 1}}},
    };
}

}  // namespace

// The base SetUp runs first so the host exists. The fixture's callback is made current again after
// registering, because the entry sets the current callback to whichever one it was called with.
void LayoutCommandTest::SetUp() {
    BuilderTest::SetUp();
    fCommands = Host().AttachModule(&CommandsEntry, "(commands)");
    Host().RegisterModule(fCommands);
    SetCurrentHostCallback(Callback());
}

// Each call makes a fresh extension. The drain runs before returning, so the command's queued work
// is done when the caller checks, even when the result is nullopt.
std::optional<KorvaneSim::SimExtension::MenuRun> LayoutCommandTest::Menu(int16_t item) {
    KorvaneSim::SimExtension menu(Host(), *RavidiDorodur::CExtMenuDBMenu::GetClassID());
    auto run = menu.RunMenuCommand(item);
    Drain();
    return run;
}

void LayoutCommandTest::Queue(const std::string& text) {
    std::string error;
    auto scripts = KorvaneSim::SimDialogScript::Parse(text, "(test)", &error);
    ASSERT_TRUE(scripts.has_value()) << error;
    for (auto& script : *scripts) KorvaneSim::GetDialogs().QueueScript(std::move(script));
}

QNObjectHandle LayoutCommandTest::PlaceLegacy(const std::string& kind, double x, double y,
                                             const std::map<int16_t, std::string>& values) {
    KorvaneSim::SimParametricDefinitions* definitions = KorvaneSim::CurrentParametricDefinitions();
    // Without parametric definitions, nothing is placed and the kinds stay undefined, so a later
    // call can still define them.
    if (!definitions) return nullptr;
    if (!fLegacyDefined) {
        for (const LegacyKind& legacy : LegacyKinds()) {
            // Each kind gets 31 fields, named old0 to old30. An unlisted index is a text with an
            // empty default, a flag defaults to "False", and an integer or real defaults to "0".
            std::vector<KorvaneSim::SimParameterField> fields(31);
            for (size_t i = 0; i < fields.size(); ++i) {
                fields[i].universalName = "old" + std::to_string(i);
                auto type = legacy.types.find(static_cast<int16_t>(i));
                fields[i].fieldType = type == legacy.types.end() ? 4 : type->second;
                fields[i].defaultMetric = fields[i].fieldType == 2 ? "False" : fields[i].fieldType == 4 ? "" : "0";
            }
            definitions->AddForeignDefinition(legacy.name, fields);
        }
        // The flag lives in the fixture, and gtest builds a new fixture for each test, so the
        // kinds are defined once per test.
        fLegacyDefined = true;
    }
    KVFC::KVObjects::KVParametricObj object(TXString(kind.c_str()), KVFC::Math::KVPoint2D(x, y), 0.0);
    for (const auto& [index, value] : values) object.SetParamValue(index, TXString(value.c_str()));
    return object.GetHandle();
}

// Each call loads the record from the layer again, so it reflects what was last stored.
RavidiDorodur::Controls::CLayoutData LayoutCommandTest::LayerLayout() {
    RavidiDorodur::Controls::CLayoutData data;
    data.LoadFromLayer(Layer());
    return data;
}
