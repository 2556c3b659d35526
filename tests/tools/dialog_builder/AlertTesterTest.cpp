// The alert tester (menu item 9) run by scripts of user events: each button shows its alert with
// every argument as the fields hold it; an optional-texts flag off disables its third text and
// sends three empty optional texts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "LayoutCommandFixture.h"
#include "SimDialogs.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimAlert;

// Reuses the layout-command fixture, whose Queue stores a script of user events and whose Menu
// runs a menu item against it.
class AlertTesterTest : public LayoutCommandTest {};

TEST_F(AlertTesterTest, EachButtonShowsItsAlertWithEveryArgument) {
    Queue(R"(
dialog context "MenuDBShowAlert"
expect 7 text "Critical Text"
expect 22 text "Quesiton Text"
expect 36 count "4"
expect 18 enabled "true"
click 10
type 13 "Info"
click 16
type 18 "third"
click 19
type 22 "Q?"
type 24 "why"
type 26 "last"
type 28 "Yes"
type 30 "No"
type 32 "Maybe"
select 36 3
answer 2
click 37
ok
)");
    // The script must be queued before Menu runs, since the tester consumes it while its dialog is
    // open.
    Menu(9);
    const auto& alerts = GetDialogs().Alerts();
    // The simulator keeps every alert shown, so the three asserts below check them in display
    // order.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].kind, SimAlert::Kind::Critical);
    EXPECT_EQ(alerts[0].text, "Critical Text");
    EXPECT_EQ(alerts[0].advice, "<advice>");
    EXPECT_EQ(alerts[1].kind, SimAlert::Kind::Inform);
    EXPECT_EQ(alerts[1].text, "Info");
    EXPECT_EQ(alerts[1].advice, "<advice>");
    EXPECT_TRUE(alerts[1].minor);
    EXPECT_EQ(alerts[1].optionalTexts, (std::array<std::string, 3>{"XXX", "YYY", "third"}));
    EXPECT_EQ(alerts[2].kind, SimAlert::Kind::Question);
    EXPECT_EQ(alerts[2].text, "Q?");
    EXPECT_EQ(alerts[2].advice, "why");
    EXPECT_EQ(alerts[2].defaultButton, 3);  // the chosen index, unchanged
    // Four button slots are sent; only three were typed, so the last stays an empty string.
    EXPECT_EQ(alerts[2].buttons, (std::vector<std::string>{"Yes", "No", "Maybe", ""}));
    EXPECT_EQ(alerts[2].optionalTexts, (std::array<std::string, 3>{"XXX", "YYY", "last"}));
}

// Text is typed into fields 18 and 26 before their flags are cleared, to show that flag state, not
// field content, decides what is sent.
TEST_F(AlertTesterTest, FlagsOffDisableTheThirdTextsAndSendEmptyOptionalTexts) {
    Queue(R"(
dialog context "MenuDBShowAlert"
type 18 "kept in the field"
type 26 "kept too"
click 17
expect 18 enabled "false"
expect 26 enabled "true"
click 25
expect 26 enabled "false"
click 19
select 36 0
click 37
click 17
expect 18 enabled "true"
ok
)");
    Menu(9);
    const auto& alerts = GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_FALSE(alerts[0].minor);
    // Empty optional texts are sent even though fields 18 and 26 still hold their typed text.
    EXPECT_EQ(alerts[0].optionalTexts, (std::array<std::string, 3>{}));
    EXPECT_EQ(alerts[1].optionalTexts, (std::array<std::string, 3>{}));
    EXPECT_EQ(alerts[1].defaultButton, 0);
    // With no button text typed, the buttons come out as OK and Cancel followed by two empty
    // slots.
    EXPECT_EQ(alerts[1].buttons, (std::vector<std::string>{"OK", "Cancel", "", ""}));
}

}  // namespace
