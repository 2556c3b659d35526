// Reference entries and their provider: names, new entries, sorting, locales, copies, and the
// functions other modules register.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ReferenceTestSupport.h"
#include "SimDocument.h"
#include "korvane/IModuleFunctionList.h"
#include "korvane/ModuleEntry.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// SetName keeps only letters and digits and joins the words, making the first letter of each word
// upper case. External entries start in lower case instead. Digits, underscores and other marks
// before the first letter are dropped, as are non-ASCII bytes, so "12 ab" gives "Ab" and "_foo" as
// external gives "foo".
TEST(ItemDataTest, NamesAreFilteredToIdentifiers) {
    struct Case {
        const char* text;
        bool external;
        const char* name;
    };
    for (const Case& c : {Case{"my new func", false, "MyNewFunc"}, {"my new func", true, "myNewFunc"},
                          {"3d Point", false, "DPoint"}, {" _x1", false, "X1"}, {"_x1", false, "X1"},
                          {"_foo", true, "foo"}, {"]otImplemented", false, "OtImplemented"}, {"12 ab", false, "Ab"},
                          {"a-b c\xE9", false, "AbC"}, {"", false, ""}, {"setFoo bar", false, "SetFooBar"}}) {
        CItemData entry(nullptr);
        entry.SetExternal(c.external);
        entry.SetName(c.text);
        EXPECT_EQ(UTF8(entry.GetName()), c.name) << c.text;
    }
    CItemData entry(nullptr);
    // GetIDName prefixes "func" for a function and "k" for a constant. For the unknown type 7, the
    // ID name from before, "kMax", stays. GetInternalFunctionName prefixes "MP_" for every type
    // shown.
    entry.SetNameAndType("get pt", kFunction);
    EXPECT_EQ(UTF8(entry.GetIDName()), "funcGetPt");
    EXPECT_EQ(UTF8(entry.GetInternalFunctionName()), "MP_GetPt");
    entry.SetNameAndType("max", kConstant);
    EXPECT_EQ(UTF8(entry.GetIDName()), "kMax");
    entry.SetNameAndType("odd", static_cast<EItemType>(7));
    EXPECT_EQ(UTF8(entry.GetIDName()), "kMax");
    EXPECT_EQ(UTF8(entry.GetInternalFunctionName()), "MP_Odd");
    // IsSameParam ignores case in the name and type texts, but the number must be equal.
    EXPECT_TRUE(CItemData::IsSameParam({"Ab", 3, "Text"}, {"aB", 3, "tEXT"}));
    EXPECT_FALSE(CItemData::IsSameParam({"Ab", 3, "Text"}, {"Ab", 4, "Text"}));
}

class ItemsProviderTest : public ReferenceFixture {};

// NewItem returns the new index and fills in defaults: id "1", version "1300", implemented,
// procedure type and ID name "procFirst".
TEST_F(ItemsProviderTest, NewEntriesNumberAndNameThemselves) {
    CItemsProvider provider;
    EXPECT_EQ(provider.NewItem("first"), 0u);
    CItemData& first = provider.GetItem(0);
    EXPECT_EQ(UTF8(first.GetID()), "1");
    EXPECT_EQ(UTF8(first.GetVersion()), "1300");
    EXPECT_TRUE(first.GetImplemented());
    EXPECT_EQ(first.GetType(), kProcedure);
    EXPECT_EQ(UTF8(first.GetIDName()), "procFirst");
    first.SetID("7");
    provider.NewItem("empty id");
    provider.GetItem(1).SetID("");
    // The next id is one above the largest numeric id (7 gives 8), and the empty id is passed
    // over. The version comes from the document version, so 19 and 1 give "1910".
    KorvaneSim::GetDocument().version[0] = 19;
    KorvaneSim::GetDocument().version[1] = 1;
    EXPECT_EQ(provider.NewItem("my func"), 2u);
    EXPECT_EQ(UTF8(provider.GetItem(2).GetID()), "8");
    EXPECT_EQ(UTF8(provider.GetItem(2).GetVersion()), "1910");
    EXPECT_EQ(UTF8(provider.GetItem(2).GetName()), "MyFunc");
    // A name the provider already holds gets the next free number. The comparison ignores case and
    // surrounding blanks, but the new text keeps its own case, so "  MY FUNC\t" becomes "MYFUNC2".
    provider.NewItem("my func");
    provider.NewItem("  MY FUNC\t");
    EXPECT_EQ(UTF8(provider.GetItem(3).GetName()), "MyFunc1");
    EXPECT_EQ(UTF8(provider.GetItem(4).GetName()), "MYFUNC2");
    // FindItem ignores case and returns -1 when no name matches.
    EXPECT_EQ(provider.FindItem("myfunc2"), 4);
    EXPECT_EQ(provider.FindItem("nothing"), -1);
    TXString text = "my func";
    // With false, MakeUniqueName gives a lowercase first letter and the next number, so "my func"
    // becomes "myFunc3".
    provider.MakeUniqueName(text, false);
    EXPECT_EQ(UTF8(text), "myFunc3");
}

TEST_F(ItemsProviderTest, SortKindsAreStable) {
    CItemsProvider provider;
    struct Row {
        const char* name;
        const char* version;
        const char* category;
        const char* id;
        EImplementationDetails details;
    };
    // The single-letter names are filtered to A to D. Each sort starts from the order the previous
    // one left, so a later sort shows which entries were equal under the earlier one.
    for (const Row& r : {Row{"b", "2015", "Zeta", "3", kImplNone}, {"a", "1600", "alpha", "", kImplSpecial},
                         {"c", "", "ALPHA", "1", kImplCriteria}, {"d", "2015", "beta", "", kImplNone}}) {
        CItemData& entry = provider.GetItem(provider.NewItem(r.name));
        entry.SetVersion(r.version);
        entry.SetCategory(r.category);
        entry.SetID(r.id);
        entry.SetImplementationDetails(r.details);
    }
    auto order = [&](int32_t kind) {
        provider.Sort(kind);
        std::string names;
        for (size_t i = 0; i < provider.GetCount(); ++i) names += UTF8(provider.GetItem(i).GetName());
        return names;
    };
    EXPECT_EQ(order(kSortByName), "ABCD");
    // Versions sort larger first, and the empty version comes last. B and D tie at 2015 and keep
    // their order.
    EXPECT_EQ(order(kSortByVersion), "BDAC");
    // Categories compare ignoring case, so "alpha" and "ALPHA" tie and keep the order A then C.
    EXPECT_EQ(order(kSortByCategory), "ACDB");
    EXPECT_EQ(order(kSortByCategoryAndName), "ACDB");
    EXPECT_EQ(order(kSortByImplementationDetails), "ACDB");
    EXPECT_EQ(order(kSortByName), "ABCD");
    // A and D have empty ids and stay together ahead of ids 1 and 3. Old versions are all unset,
    // so that sort changes nothing, and kind 99 leaves ADCB as it is.
    EXPECT_EQ(order(kSortByID), "ADCB");
    EXPECT_EQ(order(kSortByOldVersion), "ADCB");
    EXPECT_EQ(order(99), "ADCB");
}

// Sort reads what an entry sorts by once per entry; the order must stay the one the comparison
// gives, bytes that fall between the cases and above ASCII, equal keys and numbers read from text.
TEST_F(ItemsProviderTest, SortOrdersAsTheComparisonDoes) {
    CItemsProvider provider;
    const char* const texts[] = {"b_x", "B[x", "Bz", "bZ", "b\xC3\xA9", "B", "", "bz", "12a", "-3", " 7", "B_X",
                                 "entry1234", "Entry1235", "entry12", "entry123\xFF", "\xFF", "ENTRY1234A", "entry123",
                                 "entry12\x80", "Entry1234"};
    // The strides spread the keys apart. The stride of 7 gives only three distinct versions and
    // the stride of 3 gives seven old versions, so equal keys are common.
    for (size_t i = 0; i < std::size(texts); ++i) {
        CItemData& entry = provider.GetItem(provider.NewItem(("n" + std::to_string(i)).c_str()));
        entry.SetName(texts[(i * 5) % std::size(texts)]);
        entry.SetCategory(texts[i]);
        entry.SetVersion(texts[(i * 7) % std::size(texts)]);
        entry.SetOldVersion(texts[(i * 3) % std::size(texts)]);
        // Alternating details make half the entries tie on that sort.
        entry.SetImplementationDetails(i % 2 ? kImplCriteria : kImplNone);
    }
    const auto order = [&] {
        std::vector<const CItemData*> entries;
        for (size_t i = 0; i < provider.GetCount(); ++i) entries.push_back(&provider.GetItem(i));
        return entries;
    };
    // Sorting by name comes again at the end, starting from another order.
    for (int32_t kind : {kSortByName, kSortByCategory, kSortByCategoryAndName, kSortByImplementationDetails,
                         kSortByVersion, kSortByOldVersion, kSortByName}) {
        // Expected is taken from the provider's current order, so stability is measured against
        // what the previous sort left.
        std::vector<const CItemData*> expected = order();
        // Texts by CompareNoCase, numbers larger first.
        const auto before = [kind](const CItemData* a, const CItemData* b) {
            const auto text = [](const TXString& x, const TXString& y) { return x.CompareNoCase(y.GetCharPtr()); };
            switch (kind) {
                case kSortByName: return text(a->GetName(), b->GetName()) < 0;
                case kSortByCategory: return text(a->GetCategory(), b->GetCategory()) < 0;
                case kSortByCategoryAndName: {
                    const int32_t category = text(a->GetCategory(), b->GetCategory());
                    return category != 0 ? category < 0 : text(a->GetName(), b->GetName()) < 0;
                }
                case kSortByImplementationDetails: return a->GetImplementationDetails() > b->GetImplementationDetails();
                case kSortByVersion: return a->GetVersion().ToInt() > b->GetVersion().ToInt();
                default: return a->GetOldVersion().ToInt() > b->GetOldVersion().ToInt();
            }
        };
        std::stable_sort(expected.begin(), expected.end(), before);
        provider.Sort(kind);
        EXPECT_EQ(order(), expected) << "kind " << kind;
    }
}

// The id order is the merge's own where entries without an id stand beside ones with an id (that
// comparison is not consistent): the order of a top-down stable merge sort taking the right-hand
// entry only when it comes strictly first, on tables with all, some and no ids, in many orders.
TEST_F(ItemsProviderTest, SortByIDKeepsTheMergeOrderBesideEmptyIDs) {
    // The ids include empty, non-numeric, blank-led, negative and overflowing texts, so ToInt sees
    // all of these.
    const char* const ids[] = {"3", "", "12a", " 7", "-3", "0", "x", "5", "", "5", "2147483648", "", "1"};
    const char* const idNames[] = {"kB", "procA", "Ka", "funcZ", "k_", "ka", "k[", "k\xE9", "KB", "proc"};
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    // If either entry has an id, the two are compared by ToInt alone. Only when both are empty
    // does the ID name decide, ignoring case, so an empty id can tie with "0" while its name order
    // differs.
    const auto compare = [&](const CItemData* a, const CItemData* b) {
        if (a->GetID().GetLength() > 0 || b->GetID().GetLength() > 0)
            return sign((a->GetID().ToInt() > b->GetID().ToInt()) - (a->GetID().ToInt() < b->GetID().ToInt()));
        return a->GetIDName().CompareNoCase(b->GetIDName().GetCharPtr());
    };
    // A top-down merge that takes the right entry only when it compares strictly first, so ties
    // keep the left entry first.
    std::function<void(std::vector<const CItemData*>&, size_t, size_t)> merge =
        [&](std::vector<const CItemData*>& items, size_t begin, size_t end) {
            if (end - begin < 2) return;
            const size_t middle = begin + (end - begin) / 2;
            merge(items, begin, middle);
            merge(items, middle, end);
            std::vector<const CItemData*> out;
            size_t left = begin, right = middle;
            while (left < middle && right < end)
                out.push_back(compare(items[right], items[left]) < 0 ? items[right++] : items[left++]);
            out.insert(out.end(), items.begin() + left, items.begin() + middle);
            out.insert(out.end(), items.begin() + right, items.begin() + end);
            std::copy(out.begin(), out.end(), items.begin() + begin);
        };
    for (int table = 0; table < 3; ++table) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            CItemsProvider provider;
            // A fixed linear congruential step seeded from the loop gives repeatable tables of 5
            // to 44 entries.
            uint32_t state = seed * 2654435761u;
            const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 8; };
            const size_t count = 5 + next() % 40;
            for (size_t i = 0; i < count; ++i) {
                CItemData& entry = provider.GetItem(provider.NewItem(("n" + std::to_string(i)).c_str()));
                const char* id = ids[next() % std::size(ids)];
                // All ids, some ids, no ids.
                if (table == 0 && *id == '\0') id = "9";
                if (table == 2) id = "";
                entry.SetID(id);
                entry.SetIDName(idNames[next() % std::size(idNames)]);
            }
            std::vector<const CItemData*> expected;
            for (size_t i = 0; i < provider.GetCount(); ++i) expected.push_back(&provider.GetItem(i));
            merge(expected, 0, expected.size());
            // Sorting what is already sorted goes through the merge again.
            for (int round = 0; round < 2; ++round) {
                provider.Sort(kSortByID);
                std::vector<const CItemData*> actual;
                for (size_t i = 0; i < provider.GetCount(); ++i) actual.push_back(&provider.GetItem(i));
                EXPECT_EQ(actual, expected) << "table " << table << " seed " << seed << " round " << round;
                // The expected order is merged again to match the provider's second sort of its
                // own output.
                merge(expected, 0, expected.size());
            }
        }
    }
}

// A view built with SOrderedView sorts its own order, while GetItem answers the source's entry
// objects.
TEST_F(ItemsProviderTest, OrderedViewSortsWithoutDisturbingItsSource) {
    CItemsProvider provider;
    for (const char* name : {"c", "a", "b"}) provider.NewItem(name);
    provider.GetItem(0).SetCategory("Shared");
    const auto names = [](CItemsProvider& items) {
        std::string text;
        for (size_t i = 0; i < items.GetCount(); ++i) text += UTF8(items.GetItem(i).GetName());
        return text;
    };
    {
        CItemsProvider view(provider, SOrderedView{});
        view.Sort(kSortByName);
        EXPECT_EQ(names(view), "ABC");
        // The view answers the source's entries themselves.
        EXPECT_EQ(&view.GetItem(2), &provider.GetItem(0));
        EXPECT_EQ(UTF8(view.GetItem(2).GetCategory()), "Shared");
        // A full copy of the view owns its entries.
        CItemsProvider copy(view);
        EXPECT_NE(&copy.GetItem(2), &provider.GetItem(0));
        EXPECT_EQ(names(copy), "ABC");
    }
    // After the view and its copy are gone, the source keeps its order "CAB" and the category set
    // through it.
    EXPECT_EQ(names(provider), "CAB");
    EXPECT_EQ(UTF8(provider.GetItem(0).GetCategory()), "Shared");
}

// Another module's script functions, answered from the test's table.
struct FakeFunction {
    const char* name;
    const char* category;
    int32_t version;
    bool isFunction;
    std::vector<std::pair<const char*, int32_t>> params;
};

// Answers IModuleFunctionList from the static table sFunctions, indexed by function and parameter
// number, with a reference count that starts at zero.
class FakeFunctionList final : public Korvane::IModuleFunctionList {
public:
    static std::vector<FakeFunction> sFunctions;
    int32_t AddRef() override { return ++fCount; }
    int32_t Release() override {
        // When the count reaches zero, the object is handed back to the simulator's table.
        if (--fCount == 0) KorvaneSim::SimHost::Get().Table()->releaseObject(this);
        return fCount;
    }
    void GetUniversalName(TXString& name) override { name = "FakeLibrary"; }
    int32_t GetFunctionCount() override { return static_cast<int32_t>(sFunctions.size()); }
    void GetFunctionName(int32_t f, TXString& name) override { name = sFunctions[f].name; }
    void GetFunctionCategory(int32_t f, TXString& category) override { category = sFunctions[f].category; }
    void GetFunctionDescription(int32_t f, TXString& text) override { text = TXString("About ") + sFunctions[f].name; }
    int32_t GetFunctionVersion(int32_t f) override { return sFunctions[f].version; }
    int32_t GetFunctionScope(int32_t) override { return 0; }
    bool HasReturnValue(int32_t f) override { return sFunctions[f].isFunction; }
    int32_t GetParameterCount(int32_t f) override { return static_cast<int32_t>(sFunctions[f].params.size()); }
    void GetParameterName(int32_t f, int32_t p, TXString& name) override { name = sFunctions[f].params[p].first; }
    int32_t GetParameterType(int32_t f, int32_t p) override { return sFunctions[f].params[p].second; }

private:
    int32_t fCount = 0;
};
std::vector<FakeFunction> FakeFunctionList::sFunctions;

constexpr KVIID kFakeListClass = "{0B5E8A31-6C2D-4F0E-9A7B-3D1C5E2F4A60}"_kviid;

// Registers two classes under the module-functions category, creates a FakeFunctionList only for
// kFakeListClass and deletes it on release.
int32_t FakeModuleEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr) {
    KCOMTable* table = KorvaneSim::SimHost::Get().Table();
    switch (action) {
        case Korvane::kActionRegister:
            table->registerClass(moduleInfo, &kFakeListClass, &Korvane::kModuleFunctionsCategory, 1);
            // The reference command's own class id is skipped.
            table->registerClass(moduleInfo, &kReferenceCommandClassID, &Korvane::kModuleFunctionsCategory, 1);
            return Korvane::kEntryOk;
        case Korvane::kActionCreate:
            // Any other class id, or a missing output pointer, fails.
            if (!classID || *classID != kFakeListClass || !iface) return Korvane::kEntryFailed;
            *iface = new FakeFunctionList();  // the host takes the first reference
            return Korvane::kEntryOk;
        case Korvane::kActionRelease:
            delete static_cast<FakeFunctionList*>(iface ? *iface : nullptr);
            return Korvane::kEntryOk;
        default: return Korvane::kEntryOk;
    }
}

// Eight functions are offered. After Read, four external entries follow the twelve read from the
// file.
TEST_F(ItemsProviderTest, OtherModulesFunctionsJoinAsExternalEntries) {
    FakeFunctionList::sFunctions = {
        {"setFoo", "Module", 2016, true, {{"Pt", 9}, {"n", 1}, {"result", 16}}},
        {"Old", "Module", 1500, false, {}},
        {"KVFunc7", "Module", 1500, false, {}},
        {"kvfunc8", "Module", 2016, false, {{"h", 25}}},
        {"NoCategory", "", 2016, false, {}},
        {"Unmappable", "Module", 2016, false, {{"x", 21}}},
        {"BadResult", "Module", 2016, true, {{"x", 1}, {"r", 28}}},
        {"CreatePolygon", "Module", 2016, false, {{"keep", 30}}},
    };
    KorvaneSim::SimModule* module = Host().AttachModule(&FakeModuleEntry, "fake.module");
    ASSERT_EQ(Host().RegisterModule(module), 0);

    CItemsProvider provider;
    provider.SetFileIdentifier(FileAt(CopyFixture("reference.xml")).Detach());
    const std::string before = ReadFileBytes(InFolder("reference.xml"));
    ASSERT_TRUE(provider.Read(nullptr));
    ASSERT_EQ(provider.GetCount(), 12u + 4u);
    // setFoo comes in as an implemented external function with "About setFoo" as its description
    // and "BOOLEAN" as its return type. Its point parameter becomes PtX and PtY in real mode, and
    // n becomes the third parameter in int mode.
    const CItemData& foo = provider.GetItem(12);
    EXPECT_EQ(UTF8(foo.GetName()), "setFoo");
    EXPECT_TRUE(foo.IsExternal());
    EXPECT_TRUE(foo.GetImplemented());
    EXPECT_EQ(foo.GetType(), kFunction);
    EXPECT_EQ(UTF8(foo.GetVersion()), "2016");
    EXPECT_EQ(UTF8(foo.GetShortDesc()), "About setFoo");
    EXPECT_EQ(UTF8(foo.GetReturnType()), "BOOLEAN");
    ASSERT_EQ(foo.GetParamCount(), 3u);
    EXPECT_EQ(UTF8(foo.GetParamAt(0).Name), "PtX");
    EXPECT_EQ(foo.GetParamAt(0).Type, kRealMode);
    EXPECT_EQ(UTF8(foo.GetParamAt(1).Name), "PtY");
    EXPECT_EQ(foo.GetParamAt(2).Type, kIntMode);
    EXPECT_EQ(UTF8(provider.GetItem(13).GetVersion()), "_Unknown_");
    // kvfunc8 keeps its lowercase first letter, and its parameter type code is mapped to a
    // different value.
    EXPECT_EQ(UTF8(provider.GetItem(14).GetName()), "kvfunc8");
    EXPECT_EQ(provider.GetItem(14).GetParamAt(0).Type, 26);
    // A name the reference holds gets a number; a parameter kind without a code keeps the first.
    EXPECT_EQ(UTF8(provider.GetItem(15).GetName()), "CreatePolygon1");
    EXPECT_EQ(provider.GetItem(15).GetParamAt(0).Type, kAnyMode);

    // External entries are never written.
    ASSERT_TRUE(provider.Write(nullptr));
    // Write leaves the file byte-for-byte as it was, and LiveObjects at 0 shows every fake list
    // was released.
    EXPECT_EQ(ReadFileBytes(InFolder("reference.xml")), before);
    EXPECT_EQ(Host().LiveObjects(), 0u);
}

}  // namespace
