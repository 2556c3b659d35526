#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "SimSavedSettings.h"
#include "sdk/HXTraversal.h"
#include "sdk/TXString.h"

namespace {


// 22 named wrappers and 63 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::TraversalRows{}) == 22 + 63);
static_assert(hxcheck::SelectorsDistinct(hx::rows::TraversalRows{}), "no selector of this group is shared");

class HXTraversalTest : public HostFixture {
protected:
    // Saved settings through the wrappers, over the simulated host's store.
    void Set(const char* category, const char* key, const char* value) {
        const TXString c(category), k(key), v(value);
        HX_SetSavedSetting(Callback(), &c, &k, &v);
    }
    // The host's answer and the text it left in a value preset to "unchanged".
    std::pair<bool, std::string> Get(const char* category, const char* key, HostCallbackPtr cb) {
        const TXString c(category), k(key);
        TXString value("unchanged");
        const bool found = HX_GetSavedSetting(cb, &c, &k, &value) != 0;
        return {found, value.GetCharPtr()};
    }
    std::pair<bool, std::string> Get(const char* category, const char* key) { return Get(category, key, Callback()); }
};

TEST_F(HXTraversalTest, EveryRow) { hxcheck::CheckRows(hx::rows::TraversalRows{}); }

// Walks end at once, and the fixed defaults of the rows without a caller, among them the one
// true of the module. The same with no callback and with a host that lacks the selector.
TEST_F(HXTraversalTest, MissingHostAnswersTheListedDefaults) {
    WithdrawAllSelectors();
    Host().Remove(hx::rows::SendHostRequest::kSelector);
    const QNObjectHandle object = reinterpret_cast<QNObjectHandle>(uintptr_t(0x1000));
    for (HostCallbackPtr cb : {static_cast<HostCallbackPtr>(nullptr), Callback()}) {
        SCOPED_TRACE(cb ? "selector not served" : "null callback");
        EXPECT_EQ(HX_GetDrawingHeader(cb), nullptr);
        EXPECT_EQ(HX_FirstMemberObject(cb, object), nullptr);
        EXPECT_EQ(HX_NextObject(cb, object), nullptr);
        EXPECT_EQ(HX_GetParentObject(cb, object), nullptr);
        EXPECT_EQ(HX_GetOwnerObject(cb, object), nullptr);

        // A double read by request 1000 keeps the caller's initial value.
        double value = 7.5;
        EXPECT_EQ(HX_SendHostRequest(cb, 1000, reinterpret_cast<uint64_t>(object), reinterpret_cast<uint64_t>(&value)),
                  0);
        EXPECT_EQ(value, 7.5);

        EXPECT_EQ(HX_Selector175(cb), 1);
        for (int32_t result : {HX_Selector177(cb, 0), HX_Selector178(cb, 0, 0, 0), HX_Selector502(cb, 0),
                               HX_Selector653(cb, 0, 0), HX_Selector842(cb)})
            EXPECT_EQ(result, -1);
        EXPECT_EQ(HX_Selector199(cb, 0, 0), -99);
        EXPECT_EQ(HX_Selector1261(cb, 0), 2);
    }
}

// ---- saved settings ----------------------------------------------------------------------------

TEST_F(HXTraversalTest, SavedSettingsReadBack) {
    KorvaneSim::InstallSavedSettings(Host());
    Set("MyDialog", "x", "120");
    Set("MyDialog", "width", "640");
    Set("Serializer", "x", "other");
    EXPECT_EQ(Get("MyDialog", "x"), std::make_pair(true, std::string("120")));
    EXPECT_EQ(Get("MyDialog", "width"), std::make_pair(true, std::string("640")));
    EXPECT_EQ(Get("Serializer", "x"), std::make_pair(true, std::string("other"))) << "categories keep keys apart";

    Set("MyDialog", "x", "-7");
    EXPECT_EQ(Get("MyDialog", "x"), std::make_pair(true, std::string("-7"))) << "a later write replaces the value";
    Set("MyDialog", "x", "");
    EXPECT_EQ(Get("MyDialog", "x"), std::make_pair(true, std::string())) << "an empty value is still a value";

    // A value longer than a TXString keeps inside itself.
    const std::string longValue(300, 'v');
    Set("MyDialog", "long", longValue.c_str());
    EXPECT_EQ(Get("MyDialog", "long"), std::make_pair(true, longValue));
}

TEST_F(HXTraversalTest, MissingSavedSettingAnswersFalseAndLeavesTheValue) {
    KorvaneSim::InstallSavedSettings(Host());
    Set("MyDialog", "x", "120");
    for (auto [category, key] : {std::pair{"MyDialog", "y"}, std::pair{"Other", "x"}, std::pair{"MyDialog", "X"}}) {
        SCOPED_TRACE(std::string(category) + "/" + key);
        EXPECT_EQ(Get(category, key), std::make_pair(false, std::string("unchanged")));
    }
    // Without a host nothing is read either.
    EXPECT_EQ(Get("MyDialog", "x", nullptr), std::make_pair(false, std::string("unchanged")));
    Host().Remove(hx::rows::GetSavedSetting::kSelector);
    EXPECT_EQ(Get("MyDialog", "x"), std::make_pair(false, std::string("unchanged")));
}

// One store for every route to the host's saved settings.
TEST_F(HXTraversalTest, SavedSettingsStoreIsSharedWithTheHostsOtherRoutes) {
    KorvaneSim::InstallSavedSettings(Host());
    Set("MyDialog", "height", "480");
    const std::string* stored = KorvaneSim::GetSavedSettings().Find("MyDialog", "height");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, "480");

    KorvaneSim::GetSavedSettings().Set("Serializer", "count", "3");
    EXPECT_EQ(Get("Serializer", "count"), std::make_pair(true, std::string("3")));
}

TEST_F(HXTraversalTest, InstallingSavedSettingsStartsFromAnEmptyStore) {
    KorvaneSim::InstallSavedSettings(Host());
    Set("MyDialog", "x", "120");
    KorvaneSim::InstallSavedSettings(Host());
    EXPECT_EQ(KorvaneSim::GetSavedSettings().Count(), 0u);
    EXPECT_EQ(Get("MyDialog", "x"), std::make_pair(false, std::string("unchanged")));
}

}  // namespace
