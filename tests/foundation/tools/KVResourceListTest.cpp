/*
 * Tests KVResourceList against the simulated host's resource lists, where the fixture adds two
 * resources of type 97 and one of type 12 before each test. The tests build lists and check
 * counts, handles, both names and name search. They check that host calls return the host's
 * answers and that a callback set by the caller runs through the host, with its exceptions
 * reaching the caller. They also check that a list shared by copies is disposed of once by its
 * last holder, while a list built under the caller's own id is never disposed of.
 */
#include "foundation/tools/KVResourceList.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "HostFixture.h"
#include "SimResourceLists.h"

using KVFC::Tools::KVResourceList;
using KorvaneSim::GetResourceLists;

namespace {

class KVResourceListTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The blanks and tab around the name let FindByName("brick") below show that names are
        // matched trimmed as well as ignoring case.
        fBrick = GetResourceLists().AddResource(97, "  Brick\t", "Mauer");
        fWood = GetResourceLists().AddResource(97, "Wood", "Holz");
        // A resource of another type, so the build for 97 must count two entries and the build for
        // 12 one.
        GetResourceLists().AddResource(12, "Other kind");
    }
    QNObjectHandle fBrick = nullptr;
    QNObjectHandle fWood = nullptr;
};

TEST_F(KVResourceListTest, BuildsAndReadsTheListOfAType) {
    KVResourceList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.BuildResourceList(97), 2);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetResourceHandle(0), fBrick);
    EXPECT_EQ(GetResourceLists().Calls().back().argument, 1);  // index 0 is the host's item 1
    TXString name;
    list.GetResourceName(1, name);
    EXPECT_STREQ(name.GetCharPtr(), "Wood");
    list.GetResourceName2(1, name);
    EXPECT_STREQ(name.GetCharPtr(), "Holz");
    // FindByName searches both names and returns the index, or the given default when nothing
    // matches: "HOLZ" finds the second name of entry 1, and "Stone" gives 7.
    EXPECT_EQ(list.FindByName("brick", -1), 0);
    EXPECT_EQ(list.FindByName("HOLZ", -1), 1);
    EXPECT_EQ(list.FindByName("Stone", 7), 7);

    // Each answer is set for one host call number; the expectations below tie ListCall,
    // ResourceCall, CallWithCallback and GetResourceInfo to 11, 12, 13 and 14 in that order.
    GetResourceLists().SetAnswer(683, 11);
    GetResourceLists().SetAnswer(685, 12);
    GetResourceLists().SetAnswer(691, 13);
    GetResourceLists().SetAnswer(1787, 14);
    EXPECT_EQ(list.ListCall(99), 11);
    EXPECT_EQ(list.ResourceCall(0), 12);
    EXPECT_EQ(list.CallWithCallback(1), 13);
    int64_t info = 0;
    list.GetResourceInfo(0, info);
    EXPECT_EQ(info, 14);
    EXPECT_EQ(list.CallWithAnswer(0, 321), 321);
    // Static so that the captureless callback can record the item it was handed.
    static QNObjectHandle seen = nullptr;
    int32_t data = 5;
    list.SetCallback([](void* item, int32_t* d) -> int32_t {
        seen = static_cast<QNObjectHandle>(item);
        return *d * 2;
    }, &data);
    // Once a callback is set, its result comes back instead of the host's answer: 5 * 2 = 10, and
    // the item it sees is entry 1's handle.
    EXPECT_EQ(list.CallWithCallback(1), 10);
    EXPECT_EQ(seen, fWood);
    EXPECT_EQ(list.BuildResourceListFromSource(97, 3), 2);
    EXPECT_EQ(list.BuildResourceListFromSource2(12, 4), 1);
    EXPECT_EQ(GetResourceLists().Disposals(), 2u);  // each build let go of the list before
}

// The callback the caller sets runs inside the host's call of 1382: what it throws stays in the
// module (the fixture fails on an exception that reached the host) and is thrown to the caller
// once the host has returned; the next call runs the callback as before.
TEST_F(KVResourceListTest, ACallbackThatThrowsFailsTheCallerNotTheHost) {
    KVResourceList list;
    list.BuildResourceList(97);
    static int calls = 0;
    int32_t data = 4;
    list.SetCallback([](void*, int32_t* d) -> int32_t {
        if (++calls == 1) throw std::runtime_error("callback failed");
        return *d + 1;
    }, &data);
    // The first call throws inside the callback; the empty Misuses list shows that nothing reached
    // the host.
    EXPECT_THROW(list.CallWithCallback(0), std::runtime_error);
    EXPECT_TRUE(GetResourceLists().Misuses().empty());
    // The callback stays set after throwing: the second call gives 4 + 1 = 5.
    EXPECT_EQ(list.CallWithCallback(0), 5);
    EXPECT_EQ(calls, 2);
}

TEST_F(KVResourceListTest, SharedListsAreDisposedOfOnceByTheLastHolder) {
    // Taken first because other lists may already be registered; the test checks only the
    // difference.
    const size_t registered = KVResourceList::RegisteredLists();
    {
        KVResourceList first;
        first.BuildResourceList(97);
        {
            KVResourceList second(first);
            KVResourceList third;
            third = second;
            third = third;  // keeps the list
            EXPECT_EQ(third.GetCount(), 2);
            // The copy and the assignment share the one host list, so the registry grows by one,
            // not three.
            EXPECT_EQ(KVResourceList::RegisteredLists(), registered + 1);
        }
        // The inner holders are gone, but first still holds the list, so nothing has been disposed
        // of.
        EXPECT_EQ(GetResourceLists().Disposals(), 0u);
        first.ReleaseList();
        // As the last holder, first disposes of the list at once; the second ReleaseList and the
        // destructor dispose of nothing more.
        EXPECT_EQ(GetResourceLists().Disposals(), 1u);
        first.ReleaseList();
    }
    EXPECT_EQ(GetResourceLists().Disposals(), 1u);
    EXPECT_EQ(GetResourceLists().LiveLists(), 0u);
    EXPECT_EQ(KVResourceList::RegisteredLists(), registered);
}

TEST_F(KVResourceListTest, AListOfTheCallersIdIsNeverDisposedOf) {
    int32_t count = 0;
    // Built by the test itself, so the id belongs to the caller.
    const int32_t id = GetResourceLists().Build(97, &count);
    {
        KVResourceList borrowed(id);
        KVResourceList copy(borrowed);
        EXPECT_EQ(copy.GetCount(), 2);
    }
    EXPECT_EQ(GetResourceLists().Disposals(), 0u);
    // Neither the wrapper nor its copy disposed of the borrowed list; it is still live.
    EXPECT_EQ(GetResourceLists().LiveLists(), 1u);
    KVResourceList none(0);
    EXPECT_EQ(none.GetCount(), 0);
    KVResourceList empty;
    KVResourceList assigned;
    assigned.BuildResourceList(97);
    assigned = empty;  // not registered: no list any more
    EXPECT_EQ(assigned.GetRegistryKey(), 0u);
    // The one disposal is the list that assigned had built, let go when the empty list was
    // assigned over it.
    EXPECT_EQ(GetResourceLists().Disposals(), 1u);
}

}  // namespace
