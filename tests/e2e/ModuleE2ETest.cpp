// The built module loaded with dlopen into the simulated host and driven through its entry, as
// the host drives it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "E2EProgram.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "korvane/Extension.h"
#include "korvane/ModuleEntry.h"

namespace {

using KorvaneSim::SimHost;

// Universal names by class id; the update support has none.
const std::map<std::string, std::string> kNames = {
    {"{99C9413D-CF83-4CD6-BC88-B5A14E25686A}", "DVFuntionReferenceMenu"},
    {"{6D55780D-8256-4D5B-8F42-126D6ECF662C}", "DBMenu"},
    {"{220B9D95-16BA-44D4-8570-B4DAF4831300}", "RavidiDorodurControl"},
    {"{2935AB3E-30CD-422B-A08E-AF76F3205F84}", "Ravidi Dorodur Link"},
    {"{47C9BF71-D46E-4568-94A2-D373BC4BE420}", "DBCheckBox"},
    {"{E6359C55-4506-478C-9120-69F6190589FA}", "DBTool"},
    {"{8C9F6045-E2D1-42C9-BF60-0051752C1E38}", "DBTools"},
    {"{162FF09F-4A6B-4803-BEDE-04E65CF4806C}", "DBEditBox"},
    {"{9E55DBD7-3101-49D2-AEC1-28E09851D7E1}", "DBGroupBox"},
    {"{1DF63E51-D28E-44FD-81B7-D9EE3CAFDCEA}", "DBImagePanel"},
    {"{977F8545-F5F1-4075-B11E-8DA8F8F73307}", "DBImagePopup"},
    {"{3AF0A4E6-1254-46A7-AA4F-9E153B992511}", "DBListBrowser"},
    {"{B688DE95-B5D7-43C5-ADF5-AA86D90A0BF8}", "DBPopup"},
    {"{4FCE2B70-7F4D-4E87-B1F8-C3598EC5144B}", "DBPushButton"},
    {"{17C3EA00-112C-4AF6-8CEF-DF002932AB67}", "DBRadioButton"},
    {"{D129A100-2799-4038-8BF8-DEAB5D3CD471}", "DBSlider"},
    {"{DDFBF8C6-7DD2-4235-8EF8-CB8225164AEA}", "DBStaticText"},
    {"{D3D84B1A-173B-44BA-A12A-2C74AAC87487}", "DBSwap"},
    {"{8FD1C62C-DF59-48FD-9D54-93873D172605}", "DBTab"},
    {"{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}", "DBTestRun"},
    {"{95FCE1E5-ECAA-4499-B671-240B9DDA7073}", "DebugListViewEx"},
    {"{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}", "ResourcesCatalogBuilder"},
};
// Class ID of the update support registration. It has no universal name, so kNames has no entry
// for it, and the loop below handles it on its own branch.
const KVIID kUpdateSupportID = "{B0480954-47E6-451D-A17A-15148BC664A7}"_kviid;

// Each test starts from a freshly reset host with the built module loaded. It ends by checking
// that the host is back to its starting block count and that no object is left.
class ModuleE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        // The baseline block count is taken before the module loads, so TearDown can compare
        // against it once the definitions are released.
        fBlocks = Host().MainPartition()->LiveBlocks();
        std::string error;
        fModule = Host().LoadModule(BuiltModulePath(), &error);
        ASSERT_NE(fModule, nullptr) << error;
    }
    void TearDown() override {
        // Parametric and update support definitions stay alive until this call, so LiveObjects
        // would not be zero without it.
        Host().ReleaseDefinitions();
        EXPECT_EQ(Host().LiveObjects(), 0u) << "objects the host made are still alive";
        EXPECT_EQ(Host().UnknownReleases(), 0u);
        EXPECT_EQ(Host().MainPartition()->LiveBlocks(), fBlocks) << "host partition blocks leaked";
    }
    // Every test shares the one host returned by SimHost::Get, which is why SetUp calls Reset
    // first.
    SimHost& Host() { return SimHost::Get(); }

    KorvaneSim::SimModule* fModule = nullptr;
    size_t fBlocks = 0;
};

// Each registered class is created through the host, checked, then released, one at a time.
TEST_F(ModuleE2ETest, RegistersCreatesAndReleasesEveryUngatedExtension) {
    ASSERT_EQ(Host().RegisterModule(fModule), Korvane::kEntryOk);
    // The 23 registrations are the sum of the four kinds checked below: 4 + 16 + 2 + 1.
    ASSERT_EQ(Host().Registrations().size(), 23u);
    EXPECT_EQ(Host().RegistrationsOfKind(Korvane::kKindMenuCommand).size(), 4u);
    EXPECT_EQ(Host().RegistrationsOfKind(Korvane::kKindTool).size(), 16u);
    EXPECT_EQ(Host().RegistrationsOfKind(Korvane::kKindParametric).size(), 2u);
    EXPECT_EQ(Host().RegistrationsOfKind(Korvane::kKindUpdateSupport).size(), 1u);
    EXPECT_EQ(Host().MenuClassIDs(), (std::vector<KVIID>{"{95FCE1E5-ECAA-4499-B671-240B9DDA7073}"_kviid,
                                                         "{99C9413D-CF83-4CD6-BC88-B5A14E25686A}"_kviid,
                                                         "{7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}"_kviid}));
    // Registering must leave neither the menu list nor the SDK holding a reference.
    EXPECT_EQ(Host().MenuListRefCount(), 0);
    EXPECT_EQ(Host().SDKRefCount(), 0);

    for (const auto& registration : Host().Registrations()) {
        const std::string id = registration.classID.ToString();
        SCOPED_TRACE(id);
        // A null object here fails the current registration only; SCOPED_TRACE names its class ID
        // in the failure.
        IKVUnknown* object = Host().CreateObject(registration.classID);
        ASSERT_NE(object, nullptr);
        if (registration.classID == kUpdateSupportID) {
            EXPECT_EQ(registration.kindID, Korvane::kKindUpdateSupport);
        } else {
            // The cast relies on every registration other than the update support creating an
            // IExtension.
            auto* extension = static_cast<Korvane::Extension::IExtension*>(object);
            ASSERT_EQ(kNames.count(id), 1u);
            EXPECT_EQ(KorvaneSim::UniversalNameOf(extension), kNames.at(id));
            EXPECT_EQ(extension->QueryExtensionValue(), 1);
        }
        // The last reference hands the object back to the host, which has the module delete it.
        EXPECT_EQ(object->Release(), 0);
        // With 2 parametric and 1 update support registration, 3 live objects remain after each
        // release, so any object created in this loop that survived would raise the count.
        EXPECT_EQ(Host().LiveObjects(), Host().RegistrationsOfKind(Korvane::kKindParametric).size() +
                                            Host().RegistrationsOfKind(Korvane::kKindUpdateSupport).size())
            << "only the host's plug-in object definitions and its update support stay";
    }
}

// Drives the module entry without the host's object bookkeeping, pairing each create with a
// release of the same object.
TEST_F(ModuleE2ETest, EntryAnswersCreateAndReleaseDirectly) {
    ASSERT_EQ(Host().RegisterModule(fModule), Korvane::kEntryOk);
    for (const auto& registration : Host().Registrations()) {
        SCOPED_TRACE(registration.classID.ToString());
        IKVUnknown* object = nullptr;
        ASSERT_EQ(Host().CallEntry(fModule, Korvane::kActionCreate, &registration.classID, &object),
                  Korvane::kEntryOk);
        ASSERT_NE(object, nullptr);
        // The release is passed the address of the pointer the create filled in.
        EXPECT_EQ(Host().CallEntry(fModule, Korvane::kActionRelease, &registration.classID, &object),
                  Korvane::kEntryOk);
    }
    const KVIID unknown = "{00112233-4455-6677-8899-AABBCCDDEEFF}"_kviid;
    IKVUnknown* object = nullptr;
    // An unregistered class ID must fail the create and leave the out pointer untouched at null.
    EXPECT_EQ(Host().CallEntry(fModule, Korvane::kActionCreate, &unknown, &object), Korvane::kEntryFailed);
    EXPECT_EQ(object, nullptr);
}

// The version query is made without registering the module first, so it must answer on its own.
TEST_F(ModuleE2ETest, ActionMinusOneAnswers32AndRegistersNothing) {
    // Nothing has registered the module, so the checks after this call show that the query neither
    // registers classes nor takes an SDK reference.
    EXPECT_EQ(Host().CallEntry(fModule, Korvane::kActionQueryVersion), 32);
    EXPECT_TRUE(Host().Registrations().empty());
    EXPECT_EQ(Host().SDKRefCount(), 0);
}

}  // namespace
