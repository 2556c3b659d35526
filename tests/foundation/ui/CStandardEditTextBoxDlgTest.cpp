// The ready-made text-entry dialog in scripted runs on the dialog engine: its layout, the OK
// button that follows the field, read-only reverts and what the caller reads after each answer.
#include "foundation/ui/CStandardEditTextBoxDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimSavedSettings.h"

namespace {

using KVFC::KVUI::CStandardEditTextBoxDlg;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogItem;
using KorvaneSim::SimDialogScript;

std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

class CStandardEditTextBoxDlgTest : public HostFixture {
protected:
    // Built fresh for each test, so the runs within one test share its text. From the first test's
    // checks, the arguments become the title, the label (item 4), the field's starting text (item
    // 5), the OK button (item 1) and the cancel button (item 2).
    CStandardEditTextBoxDlg fDialog{"New entry", "Name of the entry:", "first", "Add", "Skip"};
};

TEST_F(CStandardEditTextBoxDlgTest, TheLayoutPutsTheFieldUnderTheLabelAndWidensOnly) {
    // The Expect step reads item 5 before Inspect looks at the layout, and Ok ends the run. Item 4
    // is the label and item 5 the field.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(5, "text", "first")
                                 .Inspect([](SimDialog& dialog) {
                                     EXPECT_EQ(dialog.title, "New entry");
                                     EXPECT_TRUE(dialog.resizableWidth);
                                     EXPECT_FALSE(dialog.resizableHeight);
                                     EXPECT_FALSE(dialog.hasHelp);
                                     const SimDialogItem* label = dialog.Find(4);
                                     const SimDialogItem* field = dialog.Find(5);
                                     ASSERT_NE(label, nullptr);
                                     ASSERT_NE(field, nullptr);
                                     EXPECT_EQ(label->text, "Name of the entry:");
                                     EXPECT_EQ(label->relation, SimDialogItem::Relation::FirstLayoutItem);
                                     EXPECT_EQ(field->relation, SimDialogItem::Relation::Below);
                                     EXPECT_EQ(field->anchor, 4);
                                     EXPECT_TRUE(field->edgeSet);
                                     EXPECT_EQ(field->edges, (std::array<bool, 4>{true, true, false, false}));
                                     EXPECT_EQ(field->width, 35);
                                     EXPECT_EQ(field->height, 1);
                                     ASSERT_TRUE(field->alignment.has_value());
                                     EXPECT_EQ((*field->alignment)[1], static_cast<int16_t>(dialog.id));
                                     EXPECT_EQ((*field->alignment)[2], 0);
                                     EXPECT_EQ(dialog.Find(1)->text, "Add");
                                     EXPECT_EQ(dialog.Find(2)->text, "Skip");
                                 })
                                 .Ok());
    // A run answers 1 on OK. Nothing was typed, so GetText still holds the constructor's "first".
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 1);
    EXPECT_EQ(Str(fDialog.GetText()), "first");
    // Last() is the dialog of the most recent run, and its help context is the name given to
    // RunLayoutDialog.
    EXPECT_EQ(GetDialogs().Last()->helpContext, "TextEntry");
    // The name passed to the run is the help context, not a saved-settings tag: nothing is saved.
    EXPECT_EQ(Str(fDialog.GetSavedSettingsCategory()), "");
    EXPECT_EQ(KorvaneSim::GetSavedSettings().Count(), 0u);
}

TEST_F(CStandardEditTextBoxDlgTest, AnEmptyFieldDisablesOKAndTypingEnablesIt) {
    // A click on the disabled OK fails the script step, which ends the run as cancelled.
    GetDialogs().QueueScript(
        SimDialogScript().Expect(1, "enabled", "true").Type(5, "").Expect(1, "enabled", "false").Ok());
    // Answer 2 is the cancel answer, produced here by the failed Ok step. TakeFailures also
    // empties the list, so the second script starts with no failures.
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 2);
    const auto failures = GetDialogs().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].step, "ok");
    EXPECT_NE(failures[0].reason.find("disabled"), std::string::npos) << failures[0].reason;

    // The first run emptied the field, and the dialog keeps that text, so the second run opens
    // with OK already disabled. Typing one character enables it.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(1, "enabled", "false")
                                 .Type(5, "x")
                                 .Expect(1, "enabled", "true")
                                 .Ok());
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 1);
    EXPECT_EQ(Str(fDialog.GetText()), "x");
}

TEST_F(CStandardEditTextBoxDlgTest, WithEmptyAllowedOKStaysEnabled) {
    // This must be set before the run; OK then stays enabled on an empty field, and the empty text
    // is what GetText returns.
    fDialog.SetAllowEmpty(true);
    GetDialogs().QueueScript(SimDialogScript().Type(5, "").Expect(1, "enabled", "true").Ok());
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 1);
    EXPECT_EQ(Str(fDialog.GetText()), "");
}

TEST_F(CStandardEditTextBoxDlgTest, ReadOnlyRevertsEveryKeystroke) {
    fDialog.SetReadOnly(true);
    // Both the appended character and the clearing are undone. The field never goes empty, so OK
    // stays enabled.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Type(5, "firstX")
                                 .Expect(5, "text", "first")
                                 .Type(5, "")
                                 .Expect(5, "text", "first")
                                 .Expect(1, "enabled", "true")
                                 .Ok());
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 1);
    EXPECT_EQ(Str(fDialog.GetText()), "first");
}

TEST_F(CStandardEditTextBoxDlgTest, CancelAnswersTwoAndTheTextFollowsTheEdits) {
    GetDialogs().QueueScript(SimDialogScript().Type(5, "edited").Cancel());
    // Even on cancel (answer 2), GetText returns the typed "edited" rather than the starting
    // "first".
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 2);
    EXPECT_EQ(Str(fDialog.GetText()), "edited");
    // The last dialog still lists its items after the run, at least the OK and cancel buttons.
    EXPECT_TRUE(GetDialogs().Last()->items.size() >= 2u);
    // A second run starts from the text the first one left.
    GetDialogs().QueueScript(SimDialogScript().Expect(5, "text", "edited").Ok());
    EXPECT_EQ(fDialog.RunLayoutDialog("TextEntry"), 1);
}

}  // namespace
