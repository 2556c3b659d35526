// The module entry linked into the test and attached to the simulated host.

#include "sdk/ModuleEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "GateSandbox.h"
#include "HostFaults.h"
#include "HostFixture.h"
#include "LoopbackHttpServer.h"
#include "korvane/Extension.h"
#include "korvane/IMenuClassIDList.h"
#include "korvane/ModuleEntry.h"
#include "sdk/InternalToolsGateTesting.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/CDBUpdateSupport.h"
#include "tools/dialog_builder/CExtMenuDBMenu.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/CExtToolDBRenumber.h"
#include "tools/dialog_builder/CExtToolDBTools.h"
#include "tools/dialog_builder/CExtToolTestRun.h"
#include "tools/dialog_builder/ControlPlacingTools.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"
#include "tools/function_reference/CDVFuntionReferenceApp.h"
#include "tools/node_viewer/CExtMenuDebugListView.h"
#include "tools/utilities/help_ids/CListHelpIDsMenuCommand.h"
#include "tools/utilities/module_inspector/CExtMenuShowModules.h"
#include "tools/utilities/resource_catalog/CExtMenuResCatalogBuilder.h"
#include "tools/utilities/sdk_reference/CSDKFuntionReferenceApp.h"
#include "tools/utilities/textures/CExtMenuCreateTextures.h"
#include "tools/utilities/textures/CExtMenuResetTextures.h"
#include "tools/utilities/unit_test_runner/CUnitTestMenuApp.h"

// Makes the next nothrow allocations fail, to reach the entry's out-of-memory path. Only the
// nothrow form is replaced; it takes its memory from the ordinary operator new, so every delete
// stays matched.
namespace {
// Counts the nothrow allocations still to fail; each failure uses up one, and at zero allocations
// pass through. A test sets it just before a call and puts it back to 0 afterwards, so that later
// allocations in the process are not hit.
int gFailNothrowAllocations = 0;
}

// Replaces the global nothrow operator new for the whole test binary. While the counter is
// positive, it returns nullptr without allocating. Otherwise it forwards to the throwing form and
// turns any exception into nullptr, so it keeps its noexcept promise.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gFailNothrowAllocations > 0) {
        --gFailNothrowAllocations;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using Korvane::kActionCreate;
using Korvane::kActionRegister;
using Korvane::kActionRelease;
using Korvane::kEntryFailed;
using Korvane::kEntryOk;
using Korvane::Extension::IExtension;

// Short names for the four kind ids that fill the kind column of kTable and are compared with each
// registration's kindID.
const KVIID kMenu = Korvane::kKindMenuCommand;
const KVIID kTool = Korvane::kKindTool;
const KVIID kObject = Korvane::kKindParametric;
const KVIID kUpdate = Korvane::kKindUpdateSupport;

// Builds a T from the host callback outside the entry. Each row keeps a pointer to it, so a test
// can make every class directly, gated ones included, whatever the gate decides.
template <class T>
IKVUnknown* Make(HostCallbackPtr callback) {
    return new T(callback);
}

// The requires clause lets a class without a static GetClassID still instantiate this template;
// for such a class the getter gives nullptr. Tests call the getter only on rows that have a name.
template <class T>
const KVIID* IDOf() {
    if constexpr (requires { T::GetClassID(); })
        return T::GetClassID();
    else
        return nullptr;
}

// The registration table as the host must see it, in order.
struct ExpectedRow {
    // Parsed once from the row's id string when kTable is built; registrations, creates and
    // releases are all compared against it.
    KVIID id;
    KVIID kind;
    const char* name;  // null: no universal name
    // True for rows that are registered and creatable only while the gate is on. Every such row
    // comes after the first kUngatedRows rows.
    bool gated;
    // IDOf<T>, so a test can check that the class's own static id equals the row's id.
    const KVIID* (*getter)();
    // Make<T>, the direct constructor used by EveryClassAnswersItsIdAndName.
    IKVUnknown* (*make)(HostCallbackPtr);
};

// Ties an id string to the class that must answer it: the id goes through KVIID::FromString, and
// getter and make are bound to T. A row is ungated unless the fourth argument says otherwise.
template <class T>
ExpectedRow Expect(const char* id, const KVIID& kind, const char* name, bool gated = false) {
    return {KVIID::FromString(id), kind, name, gated, &IDOf<T>, &Make<T>};
}

// Tests compare registrations with this table index by index, so row order is part of what is
// checked. The 23 ungated rows come first (CDBUpdateSupport is index 20), then the 6 gated rows,
// 29 in all.
const ExpectedRow kTable[] = {
    Expect<DVFR::CDVFuntionReferenceApp>("{99C9413D-CF83-4CD6-BC88-B5A14E25686A}", kMenu, "DVFuntionReferenceMenu"),
    Expect<RavidiDorodur::CExtMenuDBMenu>("{6D55780D-8256-4D5B-8F42-126D6ECF662C}", kMenu, "DBMenu"),
    Expect<RavidiDorodur::CExtObjDBControl>("{220B9D95-16BA-44D4-8570-B4DAF4831300}", kObject, "RavidiDorodurControl"),
    Expect<RavidiDorodur::CExtObjLink>("{2935AB3E-30CD-422B-A08E-AF76F3205F84}", kObject, "Ravidi Dorodur Link"),
    Expect<RavidiDorodur::CExtToolCheckBox>("{47C9BF71-D46E-4568-94A2-D373BC4BE420}", kTool, "DBCheckBox"),
    Expect<RavidiDorodur::CExtToolDBRenumber>("{E6359C55-4506-478C-9120-69F6190589FA}", kTool, "DBTool"),
    Expect<RavidiDorodur::CExtToolDBTools>("{8C9F6045-E2D1-42C9-BF60-0051752C1E38}", kTool, "DBTools"),
    Expect<RavidiDorodur::CExtToolEditBox>("{162FF09F-4A6B-4803-BEDE-04E65CF4806C}", kTool, "DBEditBox"),
    Expect<RavidiDorodur::CExtToolGroupBox>("{9E55DBD7-3101-49D2-AEC1-28E09851D7E1}", kTool, "DBGroupBox"),
    Expect<RavidiDorodur::CExtToolImagePanel>("{1DF63E51-D28E-44FD-81B7-D9EE3CAFDCEA}", kTool, "DBImagePanel"),
    Expect<RavidiDorodur::CExtToolImagePopup>("{977F8545-F5F1-4075-B11E-8DA8F8F73307}", kTool, "DBImagePopup"),
    Expect<RavidiDorodur::CExtToolListBrowser>("{3AF0A4E6-1254-46A7-AA4F-9E153B992511}", kTool, "DBListBrowser"),
    Expect<RavidiDorodur::CExtToolPopup>("{B688DE95-B5D7-43C5-ADF5-AA86D90A0BF8}", kTool, "DBPopup"),
    Expect<RavidiDorodur::CExtToolPushButton>("{4FCE2B70-7F4D-4E87-B1F8-C3598EC5144B}", kTool, "DBPushButton"),
    Expect<RavidiDorodur::CExtToolRadioButton>("{17C3EA00-112C-4AF6-8CEF-DF002932AB67}", kTool, "DBRadioButton"),
    Expect<RavidiDorodur::CExtToolSlider>("{D129A100-2799-4038-8BF8-DEAB5D3CD471}", kTool, "DBSlider"),
    Expect<RavidiDorodur::CExtToolStaticText>("{DDFBF8C6-7DD2-4235-8EF8-CB8225164AEA}", kTool, "DBStaticText"),
    Expect<RavidiDorodur::CExtToolSwap>("{D3D84B1A-173B-44BA-A12A-2C74AAC87487}", kTool, "DBSwap"),
    Expect<RavidiDorodur::CExtToolTab>("{8FD1C62C-DF59-48FD-9D54-93873D172605}", kTool, "DBTab"),
    Expect<RavidiDorodur::CExtToolTestRun>("{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}", kTool, "DBTestRun"),
    Expect<RavidiDorodur::CDBUpdateSupport>("{B0480954-47E6-451D-A17A-15148BC664A7}", kUpdate, nullptr),
    Expect<DebugListView::CExtMenuDebugListView>("{95FCE1E5-ECAA-4499-B671-240B9DDA7073}", kMenu, "DebugListViewEx"),
    Expect<ResourcesCatalogBuilder::CExtMenuResCatalogBuilder>("{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}", kMenu,
                                                               "ResourcesCatalogBuilder"),
    Expect<SDKFR::CSDKFuntionReferenceApp>("{7588B94A-732A-4FFA-B929-23E3C937872F}", kMenu, "SDKFuntionReferenceMenu",
                                           true),
    Expect<ShowModules::CExtMenuShowModules>("{C63BAE8A-71EE-4FE3-B269-32BE86021732}", kMenu, "ShowModulesMenu", true),
    Expect<UnitTestManager::CUnitTestMenuApp>("{DDF2A1CD-03A8-4AF1-9DC3-97375CA28820}", kMenu, "UnitTestManager", true),
    Expect<CListHelpIDsMenuCommand>("{52298608-BD2E-44A6-9A6B-F25ACF1BB0E8}", kMenu, "ListHelpIDs", true),
    Expect<CreateTextures::CExtMenuCreateTextures>("{7E4C56FE-393D-4475-AB37-4CD6A768340F}", kMenu, "Create Textures",
                                                   true),
    Expect<CreateTextures::CExtMenuResetTextures>("{6E9C496B-A92A-4AB2-9B48-51E01898A0EB}", kMenu, "Reset Textures",
                                                  true),
};
// Must equal the number of leading rows with gated false. Loops take rows [0, 23) as ungated and
// [23, 29) as gated, so adding or moving a row means changing this count.
constexpr size_t kUngatedRows = 23;

// These ids repeat rows of kTable so tests can pass their addresses to Call; kUnknownID matches no
// row.
const KVIID kFunctionReferenceID = "{99C9413D-CF83-4CD6-BC88-B5A14E25686A}"_kviid;
const KVIID kDebugListViewID = "{95FCE1E5-ECAA-4499-B671-240B9DDA7073}"_kviid;
const KVIID kResCatalogID = "{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}"_kviid;
const KVIID kSDKReferenceID = "{7588B94A-732A-4FFA-B929-23E3C937872F}"_kviid;
const KVIID kUnknownID = "{00112233-4455-6677-8899-AABBCCDDEEFF}"_kviid;

// An extension whose deletion the test can see. The entry's checked cast still takes it for T.
template <class T>
class Tracked final : public T {
public:
    Tracked(HostCallbackPtr callback, bool* deleted) : T(callback), fDeleted(deleted) {}
    // Writes through the pointer on destruction, which is how a test tells whether the entry
    // deleted an object it was handed.
    ~Tracked() override { *fDeleted = true; }

private:
    bool* fDeleted;
};

// The static_cast assumes that the object is an IExtension; it is used only on objects made from
// named rows. The name is copied by its stored length.
std::string NameOf(IKVUnknown* object) {
    const TXString& name = static_cast<IExtension*>(object)->GetUniversalName();
    return std::string(name.GetCharPtr(), name.GetLength());
}

// Every case decides the gate anew from a marker in a private TMPDIR (off unless a case says
// otherwise); a probe would reach only a loopback server of the test's own.
class ModuleEntryTest : public HostFixture {
protected:
    // The decision is cleared first and the probe is pointed at the test's own loopback server.
    // The disable marker is then written, so the gate is off until TurnGateOn, and the module is
    // attached last.
    void SetUp() override {
        HostFixture::SetUp();
        InternalToolsGateTesting::ResetDecision();
        InternalToolsGateTesting::UseLoopbackEndpoint(fServer.Port(), "/probe", 2000);
        fSandbox.WriteMarker(InternalToolsGate::kDisableToken);
        // Kept so Call can reach this module, and so registrations can be checked to carry this
        // same pointer back.
        fModule = Host().AttachModule(&plugin_module_main);
    }
    void TearDown() override {
        // A marker exists in every case, so any request reaching the server means the gate went to
        // the network.
        EXPECT_EQ(fServer.Requests(), 0) << "the entry never asks the network while a marker exists";
        // Points the gate back at the module's endpoint and clears the decision, so no case
        // inherits this one's gate state.
        InternalToolsGateTesting::UseModuleEndpoint();
        InternalToolsGateTesting::ResetDecision();
        HostFixture::TearDown();
    }
    // The decision is cleared before the marker changes, because once made it holds for later
    // calls (see TheGatesDecisionHoldsAcrossCalls). Call this before the case's first entry call.
    void TurnGateOn() {
        InternalToolsGateTesting::ResetDecision();
        fSandbox.WriteMarker(InternalToolsGate::kEnableToken);
    }

    // With the defaults this is a bare action call, as the register action is made. Create and
    // release pass a class id and an in/out interface pointer.
    int32_t Call(int32_t action, const KVIID* classID = nullptr, IKVUnknown** iface = nullptr) {
        return Host().CallEntry(fModule, action, classID, iface);
    }

    KorvaneSim::SimModule* fModule = nullptr;
    GateSandbox fSandbox;
    LoopbackHttpServer fServer{200};
};

TEST_F(ModuleEntryTest, RegistersTheUngatedRowsInTableOrderAndListsThreeMenus) {
    ASSERT_EQ(Call(kActionRegister), kEntryOk);

    const auto& registrations = Host().Registrations();
    ASSERT_EQ(registrations.size(), kUngatedRows);
    for (size_t i = 0; i < kUngatedRows; ++i) {
        SCOPED_TRACE(kTable[i].id.ToString());
        EXPECT_EQ(registrations[i].classID, kTable[i].id);
        EXPECT_EQ(registrations[i].kindID, kTable[i].kind);
        // The test expects flag 1 on every registration.
        EXPECT_EQ(registrations[i].flag, 1);
        EXPECT_EQ(registrations[i].module, fModule) << "the module information is passed on unchanged";
    }
    // This order is not table order: DebugListView is listed before FunctionReference although it
    // registers later. The menu-kind DBMenu row is not listed at all.
    EXPECT_EQ(Host().MenuClassIDs(), (std::vector<KVIID>{kDebugListViewID, kFunctionReferenceID, kResCatalogID}));
    // Zero means the entry released the menu list interface it obtained.
    EXPECT_EQ(Host().MenuListRefCount(), 0) << "the menu list is released when done";
}

// Every ungated class is made through the entry with its name, and handed back to it at zero.
TEST_F(ModuleEntryTest, CreatesEachUngatedClassAndTakesItBack) {
    ASSERT_EQ(Call(kActionRegister), kEntryOk);
    for (size_t i = 0; i < kUngatedRows; ++i) {
        const ExpectedRow& row = kTable[i];
        SCOPED_TRACE(row.id.ToString());
        // Goes through the entry's create action, unlike row.make, so it also checks that the id
        // is routed to the right class.
        IKVUnknown* object = Host().CreateObject(row.id);
        ASSERT_NE(object, nullptr);
        if (row.name) {
            EXPECT_EQ(NameOf(object), row.name);
            EXPECT_EQ(static_cast<IExtension*>(object)->QueryExtensionValue(), 1);
        }
        // Release returning 0 and no live objects left show that the last reference handed the
        // object back through the entry.
        EXPECT_EQ(object->Release(), 0);
        EXPECT_EQ(Host().LiveObjects(), 0u);
    }
    EXPECT_EQ(Host().UnknownReleases(), 0u);
}

// The gated classes cannot be made through the entry while the gate is off; made directly, each
// answers its own id and name.
TEST_F(ModuleEntryTest, EveryClassAnswersItsIdAndName) {
    // Covers all 29 rows, gated ones included, because objects are made with row.make and not
    // through the entry.
    for (const ExpectedRow& row : kTable) {
        SCOPED_TRACE(row.id.ToString());
        if (row.name) {
            ASSERT_NE(row.getter(), nullptr);
            EXPECT_EQ(*row.getter(), row.id);
            // Two calls must give the same pointer.
            EXPECT_EQ(row.getter(), row.getter()) << "the address of one static id";
        }
        IKVUnknown* object = row.make(Callback());
        if (row.name) {
            EXPECT_EQ(NameOf(object), row.name);
        }
        // Deleted directly, since this object never went through the entry.
        delete object;
    }
    // The unnamed update-support row is checked through the class's kClassID instead of a getter.
    EXPECT_EQ(RavidiDorodur::CDBUpdateSupport::kClassID, kTable[20].id);
}

// -1 is answered 32, every other code that is not an action 0; none of them registers, creates
// or deletes anything.
TEST_F(ModuleEntryTest, OtherActionsDoNothing) {
    struct Case {
        int32_t action;
        int32_t answer;
    };
    // Each case passes a live object in iface. That it stays unchanged and undeleted shows the
    // action neither replaced nor released anything.
    for (const Case c : {Case{-1, 32}, Case{-2, 0}, Case{0, 0}, Case{1, 0}, Case{-6, 0}}) {
        SCOPED_TRACE(c.action);
        bool deleted = false;
        auto* object = new Tracked<DVFR::CDVFuntionReferenceApp>(Callback(), &deleted);
        IKVUnknown* iface = object;
        EXPECT_EQ(Call(c.action, &kFunctionReferenceID, &iface), c.answer);
        EXPECT_EQ(iface, object) << "nothing created";
        EXPECT_FALSE(deleted);
        EXPECT_TRUE(Host().Registrations().empty());
        EXPECT_TRUE(Host().MenuClassIDs().empty());
        delete object;
    }
}

// A release whose class id matches the object's class deletes it through the entry. The
// update-support case passes the address of kClassID, not a GetClassID result.
TEST_F(ModuleEntryTest, ReleaseDeletesAnObjectOfTheRowsClass) {
    bool deleted = false;
    IKVUnknown* iface = new Tracked<RavidiDorodur::CExtToolSwap>(Callback(), &deleted);
    EXPECT_EQ(Call(kActionRelease, RavidiDorodur::CExtToolSwap::GetClassID(), &iface), kEntryOk);
    EXPECT_TRUE(deleted);

    deleted = false;
    iface = new Tracked<RavidiDorodur::CDBUpdateSupport>(Callback(), &deleted);
    EXPECT_EQ(Call(kActionRelease, &RavidiDorodur::CDBUpdateSupport::kClassID, &iface), kEntryOk);
    EXPECT_TRUE(deleted);
}

// The id names CDVFuntionReferenceApp but the object is a CExtMenuDBMenu. The entry's checked cast
// refuses it, so the test must still delete it itself.
TEST_F(ModuleEntryTest, ReleaseOfAnObjectOfAnotherClassFailsAndDeletesNothing) {
    bool deleted = false;
    auto* object = new Tracked<RavidiDorodur::CExtMenuDBMenu>(Callback(), &deleted);
    IKVUnknown* iface = object;
    EXPECT_EQ(Call(kActionRelease, &kFunctionReferenceID, &iface), kEntryFailed);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(iface, object);
    delete object;
}

// The two actions differ for an id outside the table: create fails and leaves iface as it was,
// while release answers kEntryOk and deletes nothing.
TEST_F(ModuleEntryTest, UnknownClassIdCreatesNothingAndReleasesNothing) {
    // A non-null value the entry must leave in place; the test only compares it and never
    // dereferences it.
    IKVUnknown* const untouched = reinterpret_cast<IKVUnknown*>(0x1234);
    IKVUnknown* iface = untouched;
    EXPECT_EQ(Call(kActionCreate, &kUnknownID, &iface), kEntryFailed);
    EXPECT_EQ(iface, untouched);

    bool deleted = false;
    auto* object = new Tracked<DVFR::CDVFuntionReferenceApp>(Callback(), &deleted);
    iface = object;
    EXPECT_EQ(Call(kActionRelease, &kUnknownID, &iface), kEntryOk);
    EXPECT_FALSE(deleted);
    delete object;
}

// With the gate off, a gated id behaves exactly like kUnknownID: create fails, and release answers
// kEntryOk without deleting.
TEST_F(ModuleEntryTest, GatedRowsAreAbsentWhileTheGateIsOff) {
    IKVUnknown* const untouched = reinterpret_cast<IKVUnknown*>(0x1234);
    IKVUnknown* iface = untouched;
    EXPECT_EQ(Call(kActionCreate, &kSDKReferenceID, &iface), kEntryFailed);
    EXPECT_EQ(iface, untouched);

    bool deleted = false;
    auto* object = new Tracked<SDKFR::CSDKFuntionReferenceApp>(Callback(), &deleted);
    iface = object;
    EXPECT_EQ(Call(kActionRelease, &kSDKReferenceID, &iface), kEntryOk);
    EXPECT_FALSE(deleted);
    delete object;
}

// Create and release without a class id or without an interface pointer answer 12 and neither
// make nor delete anything.
TEST_F(ModuleEntryTest, MissingClassIdOrInterfacePointerFails) {
    IKVUnknown* const untouched = reinterpret_cast<IKVUnknown*>(0x1234);
    IKVUnknown* iface = untouched;
    EXPECT_EQ(Call(kActionCreate, nullptr, &iface), kEntryFailed);
    EXPECT_EQ(iface, untouched);
    // With no interface pointer there is nothing to inspect, so only the answer is checked.
    EXPECT_EQ(Call(kActionCreate, &kFunctionReferenceID, nullptr), kEntryFailed);

    bool deleted = false;
    auto* object = new Tracked<DVFR::CDVFuntionReferenceApp>(Callback(), &deleted);
    iface = object;
    EXPECT_EQ(Call(kActionRelease, nullptr, &iface), kEntryFailed);
    EXPECT_EQ(Call(kActionRelease, &kFunctionReferenceID, nullptr), kEntryFailed);
    EXPECT_FALSE(deleted);
    delete object;
}

// A malformed create or release is answered before the gate is asked: with no decision made and
// no marker, such a call neither probes nor leaves a marker.
TEST_F(ModuleEntryTest, MalformedCallsAreAnsweredBeforeTheGateIsAsked) {
    // Clearing the decision and removing the marker means any gate query would have to decide from
    // nothing. It would then probe, which the count below would catch, or leave a marker.
    InternalToolsGateTesting::ResetDecision();
    std::filesystem::remove(fSandbox.Marker());
    const uint64_t probes = InternalToolsGateTesting::ProbeCount();
    IKVUnknown* iface = nullptr;
    for (int32_t action : {kActionCreate, kActionRelease}) {
        SCOPED_TRACE(action);
        // Both kinds of malformed call are tried with the gated id, so the gate would have been
        // needed if the checks came later.
        EXPECT_EQ(Call(action, nullptr, &iface), kEntryFailed);
        EXPECT_EQ(Call(action, &kSDKReferenceID, nullptr), kEntryFailed);
    }
    EXPECT_EQ(InternalToolsGateTesting::ProbeCount(), probes);
    EXPECT_EQ(fSandbox.ReadMarker(), std::nullopt);
}

// Exactly one nothrow allocation fails. Unlike an unknown id, this failure writes nullptr into
// iface.
TEST_F(ModuleEntryTest, CreateFailsWithANullPointerWhenNoMemoryIsLeft) {
    IKVUnknown* iface = reinterpret_cast<IKVUnknown*>(0x1234);
    gFailNothrowAllocations = 1;
    EXPECT_EQ(Call(kActionCreate, &kFunctionReferenceID, &iface), kEntryFailed);
    // Reset even though the entry's allocation should have used up the count, so a missed
    // allocation cannot leak into the retry.
    gFailNothrowAllocations = 0;
    EXPECT_EQ(iface, nullptr);

    // The next request succeeds again.
    EXPECT_EQ(Call(kActionCreate, &kFunctionReferenceID, &iface), kEntryOk);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(Call(kActionRelease, &kFunctionReferenceID, &iface), kEntryOk);
}

// An exception of any kind inside the entry, at its start or in an extension's constructor, is
// answered 12 with no object handed out; the next call is served.
TEST_F(ModuleEntryTest, EveryExceptionIsAnsweredTwelve) {
    // Every fault kind is tried with every action, query-version included. iface starts null, so
    // afterwards it shows only that nothing non-null was written.
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        for (int32_t action : {kActionRegister, kActionCreate, kActionRelease, Korvane::kActionQueryVersion}) {
            SCOPED_TRACE(action);
            IKVUnknown* iface = nullptr;
            // Scoped to one call, so the fault is armed for exactly that call.
            ScopedHostFault fault(HostEntry::kModuleEntry, kind);
            EXPECT_EQ(Call(action, &kFunctionReferenceID, &iface), kEntryFailed);
            EXPECT_EQ(fault.Thrown(), 1);
            EXPECT_EQ(iface, nullptr);
        }
        // Non-null this time, so the null afterwards shows that a create that failed inside a
        // constructor wrote nullptr.
        IKVUnknown* iface = reinterpret_cast<IKVUnknown*>(0x1234);
        {
            // The scope closes before the next create, so that create meets no fault and must
            // succeed.
            ScopedHostFault constructor(HostEntry::kModuleEntry, kind, 1);
            EXPECT_EQ(Call(kActionCreate, &kFunctionReferenceID, &iface), kEntryFailed);
            EXPECT_EQ(constructor.Thrown(), 1);
        }
        EXPECT_EQ(iface, nullptr);
        // An object whose constructor threw must not count as live.
        EXPECT_EQ(Host().LiveObjects(), 0u);
        ASSERT_EQ(Call(kActionCreate, &kFunctionReferenceID, &iface), kEntryOk);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(Call(kActionRelease, &kFunctionReferenceID, &iface), kEntryOk);
    }
}

// Without a menu list the registrations still happen and the entry answers 0.
TEST_F(ModuleEntryTest, RegistrationWithoutAMenuListSkipsIt) {
    // The two ways a menu list can be missing: the host does not offer the interface, or it
    // answers the query with a null pointer.
    struct Case {
        const char* what;
        KorvaneSim::SimHost::InterfaceFactory factory;
    };
    const Case cases[] = {
        {"not offered", [](void**) { return kKCOMNoEntry; }},
        {"query gives null", [](void** out) {
             *out = nullptr;
             return kKCOMOk;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset and reattach so each case starts with no registrations or menus. fModule is
        // reassigned because Call uses it.
        Host().Reset();
        fModule = Host().AttachModule(&plugin_module_main);
        Host().ProvideInterface(Korvane::IID_MenuClassIDList, c.factory);
        EXPECT_EQ(Call(kActionRegister), kEntryOk);
        EXPECT_EQ(Host().Registrations().size(), kUngatedRows);
        EXPECT_TRUE(Host().MenuClassIDs().empty());
    }
}

// Every call connects anew: start-up, current callback and the borrowed SDK interface, whatever
// the action and even when the call then fails.
TEST_F(ModuleEntryTest, EveryCallRenewsTheConnection) {
    // A record that is not the fixture's callback, so the check can show the entry takes the
    // callback from each call.
    HostCallbackRecord otherRecord{&KorvaneSim::SimHost::Dispatch};
    for (int32_t action : {-1, -2, 0, 5, kActionRegister, kActionCreate, kActionRelease}) {
        SCOPED_TRACE(action);
        // All globals are cleared first, so the checks after the call prove that this call set
        // them.
        gKCOMTable = nullptr;
        gMainPartition = nullptr;
        gSDK = nullptr;
        SetCurrentHostCallback(nullptr);
        // Called directly instead of through Host().CallEntry, so the callback record can be
        // chosen. Null class id and interface make create and release fail, which shows the
        // connection is renewed even then.
        plugin_module_main(action, fModule, nullptr, nullptr, &otherRecord);
        EXPECT_EQ(gKCOMTable, Host().Table());
        EXPECT_EQ(gMainPartition, Host().MainPartition());
        EXPECT_EQ(gCurrentHostCallback, &otherRecord);
        EXPECT_EQ(gSDK, Host().SDK());
        // A count of zero means the entry holds gSDK without keeping a reference on it.
        EXPECT_EQ(Host().SDKRefCount(), 0) << "gSDK is borrowed";
    }
}

// With the gate on, all 29 rows register in table order and seven menus are listed.
TEST_F(ModuleEntryTest, GateOnRegistersEveryRowAndListsSevenMenus) {
    TurnGateOn();
    ASSERT_EQ(Call(kActionRegister), kEntryOk);
    const auto& registrations = Host().Registrations();
    ASSERT_EQ(registrations.size(), std::size(kTable));
    for (size_t i = 0; i < std::size(kTable); ++i) {
        SCOPED_TRACE(kTable[i].id.ToString());
        EXPECT_EQ(registrations[i].classID, kTable[i].id);
        EXPECT_EQ(registrations[i].kindID, kTable[i].kind);
    }
    // The four gated menus follow the three ungated ones in table order. The two texture rows are
    // menu-kind but are not listed.
    EXPECT_EQ(Host().MenuClassIDs(),
              (std::vector<KVIID>{kDebugListViewID, kFunctionReferenceID, kResCatalogID, kSDKReferenceID,
                                  "{C63BAE8A-71EE-4FE3-B269-32BE86021732}"_kviid,
                                  "{DDF2A1CD-03A8-4AF1-9DC3-97375CA28820}"_kviid,
                                  "{52298608-BD2E-44A6-9A6B-F25ACF1BB0E8}"_kviid}));
    EXPECT_EQ(Host().MenuListRefCount(), 0);
}

// With the gate on, the gated classes are made and taken back through the entry; a gated row
// still refuses an object of another class.
TEST_F(ModuleEntryTest, GateOnCreatesAndReleasesTheGatedClasses) {
    TurnGateOn();
    ASSERT_EQ(Call(kActionRegister), kEntryOk);
    // Starts at kUngatedRows, so only the gated rows are made here.
    for (size_t i = kUngatedRows; i < std::size(kTable); ++i) {
        const ExpectedRow& row = kTable[i];
        SCOPED_TRACE(row.name);
        IKVUnknown* object = Host().CreateObject(row.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(NameOf(object), row.name);
        EXPECT_EQ(object->Release(), 0);
        EXPECT_EQ(Host().LiveObjects(), 0u);
    }
    bool deleted = false;
    auto* object = new Tracked<DVFR::CDVFuntionReferenceApp>(Callback(), &deleted);
    IKVUnknown* iface = object;
    // With the gate on, a gated row rejects an object of another class with kEntryFailed; with the
    // gate off, the same id answered kEntryOk.
    EXPECT_EQ(Call(kActionRelease, &kSDKReferenceID, &iface), kEntryFailed);
    EXPECT_FALSE(deleted);
    delete object;
    EXPECT_EQ(Host().UnknownReleases(), 0u);
}

// The gate is asked on every call but decides once: a marker changed between calls changes
// nothing for the process.
TEST_F(ModuleEntryTest, TheGatesDecisionHoldsAcrossCalls) {
    TurnGateOn();
    ASSERT_EQ(Call(kActionRegister), kEntryOk);
    // The marker now says off, but the decision made by the first call must still hold.
    fSandbox.WriteMarker(InternalToolsGate::kDisableToken);
    IKVUnknown* iface = nullptr;
    ASSERT_EQ(Call(kActionCreate, &kSDKReferenceID, &iface), kEntryOk);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(Call(kActionRelease, &kSDKReferenceID, &iface), kEntryOk);
}

}  // namespace
