// The reference browser run on a reference made in memory: the enabling rules, the previews,
// renames, type changes, the position text and locale edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CellRowsRecorder.h"
#include "../data/ReferenceTestSupport.h"
#include "SimDialogs.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CLocalesManager.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/ui/CDVFRDlg.h"
#include "sdk/HXListBrowser.h"
#include "win/WallClock.h"

namespace {

using namespace DVFR;
using namespace ReferenceTesting;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using UI::CDVFRDlg;

class BrowserDialogTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        // 2014-05-21 13:45 local time.
        Win::UseFixedWallClock(1400679900, 0);
    }
    // The real clock comes back before the base fixture tears down, so no later test inherits the
    // fixed time.
    void TearDown() override {
        Win::UseSystemWallClock();
        ReferenceFixture::TearDown();
    }
    // Alpha and Gamma in "Text"; Beta, a function in "Objects" obsolete since 1500, with two
    // parameters: the entry the cases select.
    void MakeReference(Data::CItemsProvider& provider) {
        // The order of creation fixes the indexes the cases use: Alpha is 0, Beta 1 and Gamma 2,
        // and every script selects Beta as row 1 of the unfiltered entry list.
        for (const char* name : {"Alpha", "Beta", "Gamma"}) provider.NewItem(name);
        provider.GetItem(0).SetCategory("Text");
        provider.GetItem(2).SetCategory("Text");
        Data::CItemData& beta = provider.GetItem(1);
        beta.SetCategory("Objects");
        beta.SetNameAndType("Beta", Data::kFunction);
        beta.SetReturnType("HANDLE");
        beta.SetOldVersion("1500");
        // Three parameters of an any, an int and a point mode; the prototype preview writes no
        // engine type for the any one, which is why it reads "(short, const WorldPt&)" with a
        // single separator.
        beta.AddParam({"anything", Data::kAnyMode, "any value"});
        beta.AddParam({"count", Data::kIntMode, "how many"});
        beta.AddParam({"where", Data::kPointMode, ""});
        // Month is given as 0 and formats as "2010:01:02T03:04:00"; the tests compare against that
        // text to tell whether an edit re-dated Beta.
        beta.SetChangedDate(Data::SChangeDate(2010, 0, 2, 3, 4));
    }
    void SetGate(bool on) {
        // The marker is written and the gate's decision reset, so the next dialog is built under
        // the gate just chosen and not one decided by an earlier case.
        fGate->WriteMarker(on ? InternalToolsGate::kEnableToken : InternalToolsGate::kDisableToken);
        InternalToolsGateTesting::ResetDecision();
    }
    // Cancel, confirmed.
    static SimDialogScript& Close(SimDialogScript& script) {
        // The answer is queued before the script runs so it is waiting when Cancel asks to
        // discard; 1 confirms, and RunLayoutDialog then returns 2.
        GetDialogs().QueueAnswer(1);
        return script.Cancel();
    }
};

// One table over the gate, the reference's own texts or a locale's, the two selections and an
// external entry: which controls are enabled and which are shown.
TEST_F(BrowserDialogTest, EnablingRules) {
    // The order of these ids is the order of the digits in each case's `enabled` string, so a
    // control added here needs a digit in every case.
    const std::vector<int32_t> controls = {10, 12, 94, 19, 26, 36, 43, 48, 49, 50, 58, 28, 93, 96, 5, 9, 13, 14, 97, 99};
    struct Case {
        bool gate, master, entrySelected, paramSelected, external;
        const char* enabled;  // one digit per control above
        bool localeButtonsShown;
    };
    const Case cases[] = {
        {true, true, true, true, false, "11111111011011111111", true},
        // The parameter list of an entry that cannot be edited takes no click.
        {true, true, true, false, true, "11100000000000111111", true},
        {true, false, true, true, true, "11000010001000111111", true},
        {true, true, false, false, false, "00100000000011111111", true},
        {true, true, true, false, false, "11111110000011111111", true},
        {false, true, true, false, false, "11000000000000111111", false},
        {false, false, true, true, false, "11100010001000111111", false},
        {false, false, true, true, true, "11100010001000111111", false},
    };
    // Each case builds its own provider and dialog; only the gate outlasts a case, and SetGate
    // rewrites it first.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gate " << c.gate << " master " << c.master << " entry "
                                        << c.entrySelected << " param " << c.paramSelected << " external " << c.external);
        SetGate(c.gate);
        Data::CItemsProvider provider;
        MakeReference(provider);
        // External is set on Beta, the entry the script selects.
        provider.GetItem(1).SetExternal(c.external);
        CDVFRDlg dialog(&provider);
        SimDialogScript script;
        // Choosing locale 1 before the entry is selected makes the case edit a locale's texts
        // instead of the reference's own.
        if (!c.master) script.Select(CDVFRDlg::kLocaleMenu, 1);
        script.Lb(CDVFRDlg::kEntryList, 1, 0);
        if (c.paramSelected) script.Lb(CDVFRDlg::kParamList, 0, 0);
        // The category is chosen after Beta is selected, so Beta stays current but leaves the
        // list, which is how "no entry selected" is reached.
        if (!c.entrySelected) script.Select(CDVFRDlg::kCategoryMenu, 2);
        std::string enabled;
        bool shown = false;
        // Inspect runs at this point of the script, after the selections and before Close's
        // Cancel.
        script.Inspect([&](SimDialog& d) {
            for (int32_t id : controls) enabled += d.Find(id)->enabled ? '1' : '0';
            // True only when all three controls are visible at once.
            shown = d.Find(CDVFRDlg::kLoadLocale)->visible && d.Find(CDVFRDlg::kSaveLocale)->visible &&
                    d.Find(CDVFRDlg::kExportInterface)->visible;
        });
        GetDialogs().QueueScript(Close(script));
        ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(shown, c.localeButtonsShown);
    }
}

// The previews of a function: the declaration lines up its parameter names; the prototype writes
// a separator only between the engine types it writes.
TEST_F(BrowserDialogTest, PreviewsOfTheCurrentEntry) {
    EnableInternalTools();
    Data::CItemsProvider provider;
    MakeReference(provider);
    CDVFRDlg dialog(&provider);
    // The declaration pads each parameter name to 14 columns before the colon: "anything" takes 6
    // spaces, "count" and "where" 9 each.
    GetDialogs().QueueScript(Close(SimDialogScript()
                                       .Lb(CDVFRDlg::kEntryList, 1, 0)
                                       .Expect(CDVFRDlg::kDeclaration, "text",
                                               "FUNCTION Beta(\r\n"
                                               "            anything      : ANY;\r\n"
                                               "            count         : INTEGER;\r\n"
                                               "            where         : POINT;) : HANDLE;")
                                       .Expect(CDVFRDlg::kPrototype, "text",
                                               "BlankHandle Beta(short, const WorldPt&);")));
    ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
}

TEST_F(BrowserDialogTest, ATypeChangeRenamesTheIDNamePrefix) {
    EnableInternalTools();
    Data::CItemsProvider provider;
    MakeReference(provider);
    // An ID name that is not the type's prefix plus the entry name, so the type change must leave
    // it as it is.
    provider.GetItem(2).SetIDName("GammaID");
    CDVFRDlg dialog(&provider);
    GetDialogs().QueueScript(Close(SimDialogScript()
                                       .Lb(CDVFRDlg::kEntryList, 1, 0)
                                       .Expect(CDVFRDlg::kIDName, "text", "funcBeta")
                                       .Select(CDVFRDlg::kTypeMenu, 2)
                                       .Expect(CDVFRDlg::kIDName, "text", "kBeta")
                                       .Lb(CDVFRDlg::kEntryList, 2, 0)
                                       .Select(CDVFRDlg::kTypeMenu, 1)
                                       .Expect(CDVFRDlg::kIDName, "text", "GammaID")));
    ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
    // The provider still holds the new type after the confirmed Cancel, so the dialog writes its
    // edits into the provider as they are made.
    EXPECT_EQ(provider.GetItem(1).GetType(), Data::kConstant);
    EXPECT_EQ(UTF8(provider.GetItem(1).GetIDName()), "kBeta");
}

// Renaming to the entry's own name, or to that name in other letters, keeps the name asked for;
// another entry's name gets a number.
TEST_F(BrowserDialogTest, RenamingSkipsTheEntryItselfInTheUniquenessTest) {
    EnableInternalTools();
    struct Case {
        const char* typed;
        const char* name;
    };
    // "Beta" and "BETA" are Beta's own name in any letters and are kept as typed; "gamma" meets
    // Gamma in other letters and becomes "Gamma1".
    for (const Case& c : {Case{"Beta", "Beta"}, Case{"BETA", "BETA"}, Case{"gamma", "Gamma1"}}) {
        SCOPED_TRACE(c.typed);
        Data::CItemsProvider provider;
        MakeReference(provider);
        CDVFRDlg dialog(&provider);
        GetDialogs().QueueScript(Close(SimDialogScript().Lb(CDVFRDlg::kEntryList, 1, 0).Click(CDVFRDlg::kRename)));
        // Queued second because the name dialog opens from the browser's Rename click, while the
        // browser's script is still running.
        GetDialogs().QueueScript(SimDialogScript().Context("DVFRNameSet").Type(5, c.typed).Ok());
        ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
        EXPECT_EQ(UTF8(provider.GetItem(1).GetName()), c.name);
    }
}

// A change of letter case alone is an edit: it is kept and dates the entry; an untouched field
// leaves the entry alone.
TEST_F(BrowserDialogTest, ACaseOnlyEditIsKeptAndDatesTheEntry) {
    EnableInternalTools();
    Data::CItemsProvider provider;
    MakeReference(provider);
    provider.GetItem(1).SetShortDesc("makes a thing");
    CDVFRDlg dialog(&provider);
    // Leaving Beta and coming back without a change is checked first: the Inspect proves that
    // selecting alone does not re-date the entry.
    GetDialogs().QueueScript(Close(SimDialogScript()
                                       .Lb(CDVFRDlg::kEntryList, 1, 0)
                                       .Lb(CDVFRDlg::kEntryList, 0, 0)
                                       .Lb(CDVFRDlg::kEntryList, 1, 0)
                                       .Inspect([&](SimDialog&) {
                                           EXPECT_EQ(UTF8(provider.GetItem(1).GetChangedDate().Format()),
                                                     "2010:01:02T03:04:00");
                                       })
                                       .Type(CDVFRDlg::kShortDesc, "Makes a thing")
                                       .LbEdit(CDVFRDlg::kParamList, 1, 0, "COUNT")
                                       .Lb(CDVFRDlg::kEntryList, 0, 0)));
    ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
    const Data::CItemData& beta = provider.GetItem(1);
    EXPECT_EQ(UTF8(beta.GetShortDesc()), "Makes a thing");
    EXPECT_EQ(UTF8(beta.GetParamAt(1).Name), "COUNT");
    EXPECT_EQ(UTF8(beta.GetChangedDate().Format()), "2014:05:21T13:45:00");
}

TEST_F(BrowserDialogTest, ALocaleEditChangesOnlyTheLocalesText) {
    EnableInternalTools();
    Data::CItemsProvider provider;
    MakeReference(provider);
    provider.GetItem(1).SetDescription("Own text");
    CDVFRDlg dialog(&provider);
    GetDialogs().QueueScript(Close(SimDialogScript()
                                       .Select(CDVFRDlg::kLocaleMenu, 1)
                                       .Lb(CDVFRDlg::kEntryList, 1, 0)
                                       .Expect(CDVFRDlg::kDescription, "text", "Own text")
                                       .Type(CDVFRDlg::kDescription, "Translated\r\ntext")
                                       .LbEdit(CDVFRDlg::kParamList, 0, 2, "translated param")
                                       // Back to the reference's own texts: the locale's edits
                                       // are committed as the locale's.
                                       .Select(CDVFRDlg::kLocaleMenu, 0)
                                       .Expect(CDVFRDlg::kDescription, "text", "Own text")));
    ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
    ASSERT_EQ(provider.GetLocale(), 0);
    // Menu index 1 is turned into the locale's id, which is how the locale manager stores its
    // items.
    const int32_t locale = Data::CLocalesManager::GetLanguage(1).id;
    const Data::CItemData& beta = provider.GetItem(1);
    EXPECT_EQ(UTF8(beta.GetDescription()), "Own text");
    EXPECT_EQ(UTF8(beta.GetParamAt(0).Desc), "any value");
    // The reference's own date is unchanged: a locale edit does not date the entry.
    EXPECT_EQ(UTF8(beta.GetChangedDate().Format()), "2010:01:02T03:04:00");
    const Data::SLocaleItem& item = provider.GetLocalesManager().GetLocaleItem(locale, "Beta");
    EXPECT_EQ(UTF8(item.Description), "Translated[[BR]]text");
    ASSERT_FALSE(item.ParamDescs.empty());
    EXPECT_EQ(UTF8(item.ParamDescs[0]), "translated param");
}

// The position text and an entry the list does not show: the fields keep it, the position says "-".
TEST_F(BrowserDialogTest, PositionTextAndACurrentEntryOutsideTheList) {
    EnableInternalTools();
    Data::CItemsProvider provider;
    MakeReference(provider);
    CDVFRDlg dialog(&provider);
    GetDialogs().QueueScript(Close(SimDialogScript()
                                       .Expect(CDVFRDlg::kPosition, "text", "0 of 3")
                                       .Click(CDVFRDlg::kNext)
                                       .Expect(CDVFRDlg::kPosition, "text", "1 of 3")
                                       .Expect(CDVFRDlg::kName, "text", "Beta")
                                       .Select(CDVFRDlg::kCategoryMenu, 2)
                                       .Expect(CDVFRDlg::kPosition, "text", "- of 2")
                                       .Expect(CDVFRDlg::kName, "text", "Beta")
                                       .Click(CDVFRDlg::kNewEntry)
                                       .Expect(CDVFRDlg::kPosition, "text", "3 of 4")
                                       .Expect(CDVFRDlg::kName, "text", "Delta")));
    // The name is typed as "delta" and the entry shows "Delta"; it is appended as index 3, so the
    // position reads "3 of 4".
    GetDialogs().QueueScript(SimDialogScript().Context("DVFRNewItem").Type(5, "delta").Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
    EXPECT_EQ(provider.GetCount(), 4u);
}

// An entry of more parameters than the host's list holds: its parameter list shows the first
// 32,767 and one alert says how many it could not show; adding one to the full list says that it
// could not be shown. No cell is ever written on a row the host did not give, and the entry keeps
// every parameter.
TEST_F(BrowserDialogTest, TheParameterListStopsAtTheHostsLimit) {
    struct Case {
        size_t params;
        std::vector<std::string> alerts;
    } cases[] = {{32767, {"The list holds at most 32,767 rows: 1 could not be shown."}},
                 {40000, {"The list holds at most 32,767 rows: 7,233 could not be shown.",
                          "The list holds at most 32,767 rows: 1 could not be shown."}}};
    SetGate(true);  // parameters are added only where entries can be edited
    // A reference to a counter the host keeps across both cases; it must stay 0, so no cell lands
    // on a row the list never gave.
    int32_t& badRows = CountCellWritesOnRowsTheHostNeverGives(Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        Data::CItemsProvider provider;
        MakeReference(provider);
        Data::CItemData& beta = provider.GetItem(1);
        // The loop starts at Beta's 3 parameters, so the parameter at index i is named "p" + i and
        // the last shown row, 32766, reads "p32766".
        for (size_t i = beta.GetParamCount(); i < c.params; ++i)
            beta.AddParam({TXString(("p" + std::to_string(i)).c_str()), Data::kIntMode, "value"});
        ASSERT_EQ(beta.GetParamCount(), c.params);
        // Alerts pile up across cases, so only the Inform alerts raised after this count belong to
        // the case.
        const size_t alertsBefore = GetDialogs().Alerts().size();
        int32_t rows = -1, rowsAfterAdd = -1;
        std::string last;
        CDVFRDlg dialog(&provider);
        SimDialogScript script;
        script.Lb(CDVFRDlg::kEntryList, 1, 0).Inspect([&](SimDialog& d) {
            auto& list = *d.Find(CDVFRDlg::kParamList)->listBrowser;
            rows = list.RowCount();
            last = rows > 0 ? list.Cell(rows - 1, 0)->text : "";
        });
        script.Click(CDVFRDlg::kAddParam).Inspect([&](SimDialog& d) {
            rowsAfterAdd = d.Find(CDVFRDlg::kParamList)->listBrowser->RowCount();
        });
        GetDialogs().QueueScript(Close(script));
        dialog.RunLayoutDialog("DVFunctionReference");
        EXPECT_EQ(rows, 32767);
        EXPECT_EQ(rowsAfterAdd, 32767);
        EXPECT_EQ(last, "p32766");
        EXPECT_EQ(badRows, 0);
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i)
            if (GetDialogs().Alerts()[i].kind == KorvaneSim::SimAlert::Kind::Inform) alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_EQ(provider.GetItem(1).GetParamCount(), c.params);
    }
}

// A reference of more entries than the host's list holds: the list shows the first 32,767 and one
// alert says how many it could not show; the reference keeps every entry.
TEST_F(BrowserDialogTest, TheEntryListStopsAtTheHostsLimit) {
    struct Case {
        size_t entries;
        std::vector<std::string> alerts;
    } cases[] = {{32767, {}},
                 {32768, {"The list holds at most 32,767 rows: 1 could not be shown."}},
                 {100000, {"The list holds at most 32,767 rows: 67,233 could not be shown."}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        std::string items;
        for (size_t i = 0; i < c.entries; ++i)
            items += "<Item><Name>E" + std::to_string(i) + "</Name><Type>Procedure</Type><ID>" + std::to_string(i + 1) +
                     "</ID></Item>\n";
        const std::string path = InFolder("long.xml");
        WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" + items + "</DravelReference>\n");
        Data::CItemsProvider provider;
        // The provider is pointed at the file before Read; the reference is loaded only by that
        // Read.
        provider.SetFileIdentifier(FileAt(path).Detach());
        ASSERT_TRUE(provider.Read(nullptr));
        ASSERT_EQ(provider.GetCount(), c.entries);
        const size_t alertsBefore = GetDialogs().Alerts().size();
        int32_t rows = -1;
        std::string last;
        CDVFRDlg dialog(&provider);
        SimDialogScript script;
        script.Inspect([&](SimDialog& d) {
            auto& list = *d.Find(CDVFRDlg::kEntryList)->listBrowser;
            rows = list.RowCount();
            last = rows > 0 ? list.Cell(rows - 1, 0)->text : "";
        });
        GetDialogs().QueueScript(Close(script));
        ASSERT_EQ(dialog.RunLayoutDialog("DVFunctionReference"), 2);
        // The list shows min(entries, 32767) rows: 32767 for the first case, 32767 again for the
        // others.
        EXPECT_EQ(rows, static_cast<int32_t>(std::min<size_t>(c.entries, 32767)));
        EXPECT_EQ(last, "E" + std::to_string(std::min<size_t>(c.entries, 32767) - 1));
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i)
            if (GetDialogs().Alerts()[i].kind == KorvaneSim::SimAlert::Kind::Inform) alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
        // The provider keeps every entry read, including those the list could not show.
        EXPECT_EQ(provider.GetCount(), c.entries);
    }
}

}  // namespace
