// The reference's reading and writing when the host partition refuses its N-th block: nothing
// crashes, nothing leaks, and a write either succeeds whole or leaves the file's bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AllocationSweep.h"
#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CItemsProvider.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

class ReferenceAllocationTest : public ReferenceFixture {
protected:
    // Runs `prepare` with memory, `operation` with the n-th block refused, then `check`; every
    // block the iteration took is given back once its objects are gone.
    template <class State>
    void Sweep(const std::function<void(State&)>& prepare, const std::function<void(State&)>& operation,
               const std::function<void(State&, uint64_t)>& check) {
        // Block counts come from the host's main partition; LiveBlocks before and after each
        // iteration shows whether anything leaked.
        KVMM::Partition* partition = Host().MainPartition();
        bool failedOnce = false;
        // Each iteration answers whether the operation took at least n blocks, and so whether the
        // refusal of block n really happened.
        SweepAllocationFailures([&](uint64_t n) -> bool {
            const size_t liveBefore = partition->LiveBlocks();
            bool reached = false;
            {
                // State lives in an inner scope so its destructor runs before the live-block
                // comparison. Without it, blocks the provider still holds would count as leaks.
                State state;
                prepare(state);
                // The count is taken after prepare, so n counts only the operation's blocks. With
                // before at 40 and n at 3, the operation's third block is refused, and reached
                // holds once the count gets to 43.
                const uint64_t before = partition->AllocationCount();
                partition->FailNthAllocation(n);
                operation(state);
                reached = partition->AllocationCount() >= before + n;
                // The refusal is cleared before check, so check and the state's teardown run with
                // memory.
                partition->FailNthAllocation(0);
                failedOnce = failedOnce || reached;
                check(state, n);
            }
            EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "blocks left after failure " << n;
            return reached;
        });
        // At least one n must have reached its refusal, or the sweep tested nothing.
        EXPECT_TRUE(failedOnce);
    }
    std::string fFixture;
    std::string fPath;
};

struct ProviderState {
    CItemsProvider provider;
    bool result = false;
};

// A read may fail under a refused block, but a read that succeeds must count all 12 entries.
// GetItem on every index forces each full entry read under the refusal too. Reading never alters
// the file.
TEST_F(ReferenceAllocationTest, Read) {
    fPath = CopyFixture("reference.xml");
    Sweep<ProviderState>(
        [&](ProviderState& s) { s.provider.SetFileIdentifier(FileAt(fPath).Detach()); },
        [&](ProviderState& s) {
            s.result = s.provider.Read(nullptr);
            for (size_t i = 0; i < s.provider.GetCount(); ++i) s.provider.GetItem(i);
        },
        [&](ProviderState& s, uint64_t n) {
            if (s.result) {
                EXPECT_EQ(s.provider.GetCount(), 12u) << n;
            }
        });
    EXPECT_EQ(ReadFileBytes(fPath), ReadFileBytes(FixturePath("reference.xml")));
}

// Every entry is read in prepare, so the write's bytes equal the original whether it succeeds or
// is refused.
TEST_F(ReferenceAllocationTest, WriteOfEntriesReadBefore) {
    fPath = CopyFixture("reference.xml");
    const std::string original = ReadFileBytes(fPath);
    Sweep<ProviderState>(
        [&](ProviderState& s) {
            s.provider.SetFileIdentifier(FileAt(fPath).Detach());
            ASSERT_TRUE(s.provider.Read(nullptr));
            for (size_t i = 0; i < s.provider.GetCount(); ++i) s.provider.GetItem(i);
        },
        [&](ProviderState& s) { s.result = s.provider.Write(nullptr); },
        [&](ProviderState& s, uint64_t n) {
            // Whole or not at all: the same bytes either way, as the entries are unchanged.
            EXPECT_EQ(ReadFileBytes(fPath), original) << n << (s.result ? " written" : " refused");
        });
}

// No entry is fetched with GetItem, so a write must read them from the file itself. That file now
// ends with the marker, which a successful write drops and a refused write must leave in place.
TEST_F(ReferenceAllocationTest, WriteOfUnreadEntries) {
    fPath = CopyFixture("reference.xml");
    WriteFileBytes(fPath + ".before", "");
    const std::string original = ReadFileBytes(fPath);
    Sweep<ProviderState>(
        [&](ProviderState& s) {
            // A marker the write must not disturb when it answers false.
            WriteFileBytes(fPath, original);
            s.provider.SetFileIdentifier(FileAt(fPath).Detach());
            ASSERT_TRUE(s.provider.Read(nullptr));
            WriteFileBytes(fPath, original + "<!-- untouched -->\n");
        },
        [&](ProviderState& s) { s.result = s.provider.Write(nullptr); },
        [&](ProviderState& s, uint64_t n) {
            const std::string bytes = ReadFileBytes(fPath);
            if (s.result) EXPECT_EQ(bytes, original) << n;
            else EXPECT_EQ(bytes, original + "<!-- untouched -->\n") << n;
        });
}

struct LocalesState {
    CLocalesManager manager;
    CItemsProvider* provider = nullptr;
};

TEST_F(ReferenceAllocationTest, LoadAndSave) {
    // Two locale files sit in the folder. A load under any refusal may keep fewer locales, but
    // only ids 72 and 59 may ever appear.
    fPath = CopyFixture("Dravel Reference.ja.xml");
    CopyFixture("Dravel Reference.de-de.xml");
    const std::string ja = ReadFileBytes(fPath), de = ReadFileBytes(InFolder("Dravel Reference.de-de.xml"));
    Sweep<LocalesState>([](LocalesState&) {}, [&](LocalesState& s) { s.manager.Load(FolderAt(fFolder).Get()); },
                        [&](LocalesState& s, uint64_t n) {
                            for (const auto& [id, locale] : s.manager.GetLocales())
                                EXPECT_TRUE(id == 72 || id == 59) << n;
                        });
    // Here both locales load fully in prepare and only the save meets the refusal. Nothing was
    // edited, so each file's bytes must match whether the save succeeds or not.
    Sweep<LocalesState>(
        [&](LocalesState& s) {
            s.manager.Load(FolderAt(fFolder).Get());
            ASSERT_EQ(s.manager.GetLocales().size(), 2u);
        },
        [&](LocalesState& s) { s.manager.Save(FolderAt(fFolder).Get()); },
        [&](LocalesState&, uint64_t n) {
            // Written whole or not at all, each file holds what it held.
            EXPECT_EQ(ReadFileBytes(fPath), ja) << n;
            EXPECT_EQ(ReadFileBytes(InFolder("Dravel Reference.de-de.xml")), de) << n;
        });
}

// There is no check of its own: the sweep's leak test and the run completing under every refusal
// are the test.
TEST_F(ReferenceAllocationTest, SeedLocale) {
    fPath = CopyFixture("reference.xml");
    CopyFixture("Dravel Reference.ja.xml");
    Sweep<ProviderState>(
        [&](ProviderState& s) {
            s.provider.SetFileIdentifier(FileAt(fPath).Detach());
            ASSERT_TRUE(s.provider.Read(nullptr));
            s.provider.GetLocalesManager().Load(FolderAt(fFolder).Get());
        },
        [&](ProviderState& s) { s.provider.SeedLocale(72); }, [](ProviderState&, uint64_t) {});
}

}  // namespace
