// The browser's small dialogs in scripted runs: the version choice, the category choice, the
// entry filter and the notes editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/ReferenceTestSupport.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "tools/function_reference/data/CFunctionFilter.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/ui/CFilterEditDlg.h"
#include "tools/function_reference/ui/CNotesEditDlg.h"
#include "tools/function_reference/ui/CSelClassDlg.h"
#include "tools/function_reference/ui/CVersionDlg.h"

namespace {

using namespace DVFR;
using namespace ReferenceTesting;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

// Gives every editing dialog a running host of major version 19.
class EditingDialogsTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        // The version dialog's major menu is sized from this: one item for each major from 1 to 19
        // plus the empty item, 20 entries.
        KorvaneSim::GetDocument().version[0] = 19;
    }
    // The choice texts of one item of a running dialog.
    static std::vector<std::string> Choices(SimDialog& dialog, int32_t item) { return dialog.Find(item)->choices; }
};

TEST_F(EditingDialogsTest, VersionDialogReadsAndAnswersVersionTexts) {
    // A version text, whether the empty item is offered, what the dialog reads from the text, and
    // the text it answers.
    struct Case {
        const char* text;
        bool allowEmpty;
        int16_t majorIndex;
        int32_t minor;
        const char* answer;  // after OK without a change
    };
    // Without the empty item the menu index is the major minus one, so "1900" gives 18 and "1510"
    // gives 14 with minor 1. With the empty item the index equals the major, so "1900" gives 19. A
    // text that is not a version gives index -1 and answers "000".
    const Case cases[] = {
        {"1900", false, 18, 0, "1900"},
        {"1510", false, 14, 1, "1510"},
        {"1900", true, 19, 0, "1900"},
        // The empty item names no version: the empty text, never "000".
        {"", true, 0, 0, ""},
        {"abc", false, -1, 0, "000"},
    };
    for (const Case& c : cases) {
        // Labels each failure with the case's text.
        SCOPED_TRACE(c.text);
        UI::CVersionDlg dialog(c.text, c.allowEmpty);
        EXPECT_EQ(dialog.GetMajorIndex(), c.majorIndex);
        EXPECT_EQ(dialog.GetMinor(), c.minor);
        // OK with no change, so the answer must rebuild the text that was read.
        GetDialogs().QueueScript(SimDialogScript().Context("Version").Ok());
        ASSERT_EQ(dialog.RunLayoutDialog("Version"), 1);
        EXPECT_EQ(UTF8(dialog.GetVersionText()), c.answer);
    }
    // One item per major version up to the running host's, named with its year from 8 on.
    UI::CVersionDlg dialog("1900", true);
    std::vector<std::string> items;
    // The choices are captured before the selection changes. Row 0 is the empty item, so the
    // answer is the empty text.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Inspect([&](SimDialog& d) { items = Choices(d, UI::CVersionDlg::kMajorMenuID); })
                                 .Expect(UI::CVersionDlg::kMajorMenuID, "selected", "19")
                                 .Select(UI::CVersionDlg::kMajorMenuID, 0)
                                 .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("Version"), 1);
    // The empty item plus majors 1 to 19.
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], "");
    EXPECT_EQ(items[1], "Version 1.0");
    EXPECT_EQ(items[7], "Version 7");
    EXPECT_EQ(items[8], "Release 2003");
    EXPECT_EQ(items[19], "Release 2014");
    EXPECT_EQ(UTF8(dialog.GetVersionText()), "");
}

TEST_F(EditingDialogsTest, VersionDialogRefusesANegativeMinor) {
    UI::CVersionDlg dialog("1900", false);
    // Typing -1 disables OK; typing 2 enables it.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Type(UI::CVersionDlg::kMinorID, "-1")
                                 .Expect(1, "enabled", "false")
                                 .Type(UI::CVersionDlg::kMinorID, "2")
                                 .Expect(1, "enabled", "true")
                                 .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("Version"), 1);
    // Major 19 and minor 2 answer "1920".
    EXPECT_EQ(UTF8(dialog.GetVersionText()), "1920");
}

TEST_F(EditingDialogsTest, CategoryDialogListsEachCategoryOnceAndThePlaceholderAsEmpty) {
    Data::CItemsProvider provider;
    // "Objects" and "objects" differ only in case, and "" is the empty category.
    for (const char* category : {"Objects", "", "objects", "Text"}) {
        // NewItem returns the index of the new item, which GetItem then takes.
        const size_t i = provider.NewItem("Entry");
        provider.GetItem(i).SetCategory(category);
    }
    UI::CSelClassDlg dialog(provider, "OBJECTS", "<No Category>");
    // The case duplicate collapses to its first spelling, and the empty category is listed as the
    // placeholder at index 0.
    ASSERT_EQ(UTF8(dialog.GetCategories()), (std::vector<std::string>{"<No Category>", "Objects", "Text"}));
    // "OBJECTS" selects "Objects" regardless of case.
    EXPECT_EQ(dialog.GetChosenIndex(), 1);
    GetDialogs().QueueScript(SimDialogScript().Expect(UI::CSelClassDlg::kCategoryMenuID, "selected", "1").Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFRCategorySet"), 1);
    // The answer takes the list's spelling, not the one passed in.
    EXPECT_EQ(UTF8(dialog.GetCategory()), "Objects");
    // The placeholder stands for the empty category, never for its own text.
    GetDialogs().QueueScript(SimDialogScript().Select(UI::CSelClassDlg::kCategoryMenuID, 0).Ok());
    UI::CSelClassDlg again(provider, "Text", "<No Category>");
    ASSERT_EQ(again.RunLayoutDialog("DVFRCategorySet"), 1);
    EXPECT_EQ(UTF8(again.GetCategory()), "");
}

TEST_F(EditingDialogsTest, FilterDialogKeepsItsVersionBoundsInOrderAndAppliesItsFields) {
    Data::CFunctionFilter filter;
    // The dialog starts from a 1500 to 1600 range and a from-date of 21 April 2014.
    filter.SetVersionRange(1500, 1600);
    filter.SetDateFrom(Data::SChangeDate(2014, 4, 21, 9, 30));
    UI::CFilterEditDlg dialog(filter);
    // The lower bound chosen above the upper one moves the upper one with it.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(6, "enabled", "false")
                                 .Click(4)
                                 .Expect(6, "enabled", "true")
                                 .Expect(21, "text", "2014")
                                 .Expect(23, "text", "5")
                                 .Raw(6)
                                 .Expect(8, "text", "1700")
                                 .Click(18)
                                 .Type(25, "22")
                                 .Ok());
    // Queued second because the dialog opened by Raw(6) runs while the first script is still
    // going.
    GetDialogs().QueueScript(SimDialogScript().Context("FilterEditFromVersion").Select(5, 16).Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFRFilterApplyCheck"), 1);
    EXPECT_EQ(UTF8(dialog.GetVersionFrom()), "1700");
    EXPECT_EQ(UTF8(dialog.GetVersionTo()), "1700");
    Data::CFunctionFilter applied;
    dialog.ApplyTo(applied);
    int32_t min = 0, max = 0;
    applied.GetVersionRange(min, max);
    EXPECT_TRUE(applied.GetVersionOn());
    EXPECT_EQ(min, 1700);
    EXPECT_EQ(max, 1700);
    // The from-date keeps its year and month and takes only the typed day; the to-date stays off.
    EXPECT_TRUE(applied.GetDateFromOn());
    EXPECT_EQ(applied.GetDateFrom().year, 2014);
    EXPECT_EQ(applied.GetDateFrom().month, 4);
    EXPECT_EQ(applied.GetDateFrom().day, 22);
    EXPECT_FALSE(applied.GetDateToOn());
}

// ---- notes ----------------------------------------------------------------------------------

class NotesEditorTest : public EditingDialogsTest {
protected:
    // Two notes, tagged "alpha" and "Beta". Their text holds [[BR]] markup and their comment ends
    // with a bare newline.
    Data::NotesMap Notes() {
        Data::NotesMap notes;
        for (const char* tag : {"alpha", "Beta"}) {
            Data::SNote note;
            note.Tag = tag;
            note.Text = FromUTF8(std::string(tag) + " text[[BR]]line two");
            note.Comment = "ends\n";
            notes.emplace(note.Tag, note);
        }
        return notes;
    }
};

TEST_F(NotesEditorTest, LineBreaksShowAsBreaksAndComeBackAsMarkup) {
    // With the internal tools on, the ZRT layout leaves the tag and the add and delete buttons
    // editable.
    EnableInternalTools();
    UI::CNotesEditDlg dialog(Notes());
    // Item 4 is the note list, 6 the tag, 8 the reference text, 10 the text and 12 the comment.
    // The stored [[BR]] is shown as CRLF.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Select(4, 0)
                                 .Expect(6, "text", "alpha")
                                 .Expect(8, "text", "[[note:alpha]]")
                                 .Expect(10, "text", "alpha text\r\nline two")
                                 .Type(12, "first\r\nsecond\nthird\rfourth\n\r")
                                 .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFRNotesEditZRT"), 1);
    Data::NotesMap written;
    dialog.WriteNotesTo(written);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(UTF8(written.at("alpha").Text), "alpha text[[BR]]line two");
    // CRLF, LF and CR each become one [[BR]], and the closing "\n\r" becomes one as well.
    EXPECT_EQ(UTF8(written.at("alpha").Comment), "first[[BR]]second[[BR]]third[[BR]]fourth[[BR]]");
    // The untouched comment is also converted on writing. The lookup with "beta" reaches the note
    // tagged "Beta".
    EXPECT_EQ(UTF8(written.at("beta").Comment), "ends[[BR]]");
}

TEST_F(NotesEditorTest, AddingRefusesEmptyAndTakenTagsAndAsksAgain) {
    EnableInternalTools();
    UI::CNotesEditDlg dialog(Notes());
    // Clicking item 13 opens the add dialog; the next two scripts are its first attempt and the
    // retry.
    GetDialogs().QueueScript(SimDialogScript().Click(13).Ok());
    // An empty tag cannot be confirmed; a case variant of a tag in use is refused with message 33.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("NotesEditAdd")
                                 .Type(5, "")
                                 .Expect(1, "enabled", "false")
                                 .Type(5, "ALPHA")
                                 .Ok());
    GetDialogs().QueueScript(SimDialogScript().Context("NotesEditAdd").Type(5, "gamma").Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFRNotesEditZRT"), 1);
    const auto& alerts = GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    // Only the "ALPHA" attempt raised an alert; "gamma" was then added.
    EXPECT_EQ(alerts[0].text, "A note with this tag exists already.");
    ASSERT_EQ(dialog.GetNotes().size(), 3u);
    EXPECT_EQ(dialog.GetNotes().count("gamma"), 1u);
}

TEST_F(NotesEditorTest, ATagEditReKeysOnlyToAFreeNonEmptyTag) {
    EnableInternalTools();
    UI::CNotesEditDlg dialog(Notes());
    GetDialogs().QueueScript(SimDialogScript()
                                 .Select(4, 0)
                                 .Type(6, "beta")      // held by the other note: kept as "alpha"
                                 .Expect(6, "text", "alpha")
                                 .Type(6, "")          // empty: kept
                                 .Expect(6, "text", "alpha")
                                 .Type(6, "ALPHA")     // its own key in other letters: still its own
                                 .Type(6, "delta")
                                 .Expect(8, "text", "[[note:alpha]]")
                                 .Click(8)
                                 .Expect(8, "text", "[[note:delta]]")
                                 .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFRNotesEditZRT"), 1);
    Data::NotesMap written;
    dialog.WriteNotesTo(written);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(UTF8(written.at("delta").Tag), "delta");
    // The note keeps its text under its new key.
    EXPECT_EQ(UTF8(written.at("delta").Text), "alpha text[[BR]]line two");
    EXPECT_EQ(UTF8(written.at("Beta").Text), "Beta text[[BR]]line two");
}

TEST_F(NotesEditorTest, DeleteAndTheGateDecideWhatCanBeEdited) {
    EnableInternalTools();
    UI::CNotesEditDlg dialog(Notes());
    // Confirms the delete question raised by item 14.
    GetDialogs().QueueAnswer(1);
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(10, "enabled", "false")
                                 .Select(4, 1)
                                 .Expect(14, "enabled", "true")
                                 .Expect(10, "enabled", "true")
                                 .Click(14)
                                 .Expect(4, "selected", "-1")
                                 .Expect(4, "count", "1")
                                 .Expect(10, "enabled", "false")
                                 .Expect(12, "enabled", "false")
                                 .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFRNotesEditZRT"), 1);
    EXPECT_EQ(dialog.GetNotes().count("beta"), 0u);

    // Without the internal tools only the text and comment of a note can change.
    fGate->WriteMarker(InternalToolsGate::kDisableToken);
    InternalToolsGateTesting::ResetDecision();
    UI::CNotesEditDlg locale(Notes());
    GetDialogs().QueueScript(SimDialogScript()
                                 .Select(4, 0)
                                 .Expect(6, "enabled", "false")
                                 .Expect(13, "enabled", "false")
                                 .Expect(14, "enabled", "false")
                                 .Expect(10, "enabled", "true")
                                 .Type(10, "translated")
                                 .Ok());
    ASSERT_EQ(locale.RunLayoutDialog("DVFRNotesEditLocale"), 1);
    EXPECT_EQ(UTF8(locale.GetNotes().at("alpha").Text), "translated");
}

}  // namespace
