/*
 * Runs the host's registered unit tests from a dialog. The constructor gathers every unit-test
 * class into fTests with its name, e-mail, function list and saved on/off state. The dialog shows
 * them with a check-mark column and enables Run while at least one test is on. RunTests shows the
 * dialog; each Run click closes it, runs the tests that are on into fReport, and shows the dialog
 * again with the report bound to the edit field. Closing without Run saves the states. Tests
 * report back through ReportFailure and ReportMessage, which append to fReport without letting an
 * exception escape.
 */
#include "tools/utilities/unit_test_runner/CUnitTestsDlg.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/tools/SerializerText.h"
#include "foundation/ui/KVDialogEventArgs.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "korvane/IProgressDialog.h"
#include "korvane/ISDK.h"

namespace UnitTestManager::UI {

namespace {

using KVFC::Tools::SerializerText::Copy;
using KVFC::Tools::SerializerText::FromCString;

constexpr int16_t kBlankImage = 1;      // the host's standard images: blank and check mark
constexpr int16_t kCheckmarkImage = 6;
constexpr int16_t kChoiceColumnType = 3;
constexpr int16_t kImageDisplayType = 1;
// The list's event code for a click in a choice column; all other list events are ignored.
constexpr int32_t kChoiceClickEvent = -2;
constexpr int32_t kProgressOption = 1;
// The progress window's range is a 16-bit value the host reads as signed.
constexpr size_t kMaxProgressRange = 32767;

// Appends the text whole, or throws std::bad_alloc and leaves the report as it was before it.
// The report grows with all the tests say, and the string's own room grows only a little at a
// time: its room is doubled here, so that a long report is not copied at every line.
void AppendWhole(TXString& text, const char* piece, size_t count) {
    // Reserve is called only when before+count+2 exceeds the capacity; it first tries the larger
    // of the needed length and twice the current length, then the exact need. E.g. 1000 characters
    // plus a 10-character piece asks for 2000, then 1010.
    const size_t before = text.GetLength();
    if (before + count + 2 > text.GetCapacity() && !text.Reserve(std::max(before + count, 2 * before)) &&
        !text.Reserve(before + count))
        throw std::bad_alloc();
    text.AppendCString(piece);
    // A short append is detected by length, cut back to before, and reported as bad_alloc, so each
    // piece goes in whole or not at all.
    if (text.GetLength() != before + count) {
        text.Truncate(before);
        throw std::bad_alloc();
    }
}

// count comes from strlen, so piece must be null-terminated.
void AppendWhole(TXString& text, const char* piece) { AppendWhole(text, piece, std::strlen(piece)); }
void AppendWhole(TXString& text, const TXString& piece) { AppendWhole(text, piece.GetCharPtr()); }

// "<title> <name>\r\n", appended whole.
void AppendNamedLine(TXString& report, const char* title, const TXString& name) {
    // Each piece may throw on its own; a throw after the first leaves the earlier pieces in the
    // report.
    AppendWhole(report, title);
    AppendWhole(report, " ");
    AppendWhole(report, name);
    AppendWhole(report, "\r\n");
}

}  // namespace

// Tests are listed once, at construction, so a class registered later appears only in a new
// dialog.
CUnitTestsDlg::CUnitTestsDlg() { EnumerateTests(); }

CUnitTestsDlg::~CUnitTestsDlg() = default;

void CUnitTestsDlg::EnumerateTests() {
    const int32_t count = KCOMCountClasses(Korvane::kKindUnitTest);
    for (int32_t index = 0; index < count; ++index) {
        KVIID classID{};
        KCOMGetClassID(classID, Korvane::kKindUnitTest, index);
        SUnitTestEntry entry;
        // A class that cannot be queried, or that yields a null test, is left out of fTests
        // entirely.
        if (entry.test.Query(classID) != kKCOMOk || !entry.test) continue;
        Korvane::IUnitTest* test = entry.test.Get();
        TXString name;
        // A test whose GetName fails is still listed, but unnamed, with no e-mail, functions or
        // saved state.
        if (test->GetName(name) == 0) {
            entry.named = true;
            entry.name = Copy(name);
            TXString email;
            test->GetEmail(email);
            entry.email = Copy(email);
            int32_t functions = 0;
            test->GetFunctionCount(&functions);
            for (int32_t i = 0; i < functions; ++i) {
                TXString function;
                test->GetFunctionName(i, function);
                // Empty names are dropped, and "; " goes only between kept names: e.g. A, "", B
                // give "A; B".
                if (function.GetLength() == 0) continue;
                if (!entry.functionNames.empty()) AppendWhole(entry.functionsText, "; ");
                AppendWhole(entry.functionsText, function);
                entry.functionNames.push_back(Copy(function));
            }
            TXString state;
            // Only a saved "Off", in any case, switches a test off; a missing setting or any other
            // text keeps the entry's default.
            if (gSDK && gSDK->GetSavedSetting(FromCString(kSettingsCategory), entry.name, state) &&
                state.CompareNoCase("Off") == 0)
                entry.on = false;
        }
        fTests.push_back(std::move(entry));
    }
}

// ---- the dialog ---------------------------------------------------------------------------------

bool CUnitTestsDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CUnitTestsDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kTestList);
    if (!list) return;
    // The returned image indices are kept because a Run cell's state is later read back by
    // comparing it with fOffImage.
    fOffImage = static_cast<int16_t>(list->AddStandardImage(kBlankImage, 0));
    fOnImage = static_cast<int16_t>(list->AddStandardImage(kCheckmarkImage, 0));
    // Run is column 0; OnListEvent and SetAllStates rely on that index.
    KVFC::KVUI::KVListBrowserColumn run = list->AddColumn("Run", 40);
    list->AddColumn("UnitTestName", 150);
    list->AddColumn("e-mail", 150);
    list->AddColumn("UnitTestFunctions", 200);
    run.ApplyColumnKind(kChoiceColumnType, kImageDisplayType);
    run.AddChoice("no", fOffImage);
    run.AddChoice("yes", fOnImage);
    for (size_t i = 0; i < fTests.size(); ++i) {
        const SUnitTestEntry& entry = fTests[i];
        // OnListEvent and SetAllStates use the row number as the index into fTests, so rows are
        // added in fTests order.
        const int32_t row = list->AddRow("", static_cast<int32_t>(i));
        // A row the list refuses (negative) gets no items; later rows use their own returned
        // numbers.
        if (row < 0) continue;
        list->GetItem(row, 0).SetItemImage(entry.on ? fOnImage : fOffImage);
        list->GetItem(row, 1).SetItemText(entry.name);
        list->GetItem(row, 2).SetItemText(entry.email);
        list->GetItem(row, 3).SetItemText(entry.functionsText);
    }
}

void CUnitTestsDlg::OnDDXInitialize() {
    // The dialog is shown again after every run; one binding serves every showing.
    if (fReportBound) return;
    AddDDX_EditText(kReport, &fReport, true);
    // The flag persists across showings because one dialog object serves the whole RunTests loop.
    fReportBound = true;
}

void CUnitTestsDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    const bool anyOn = std::any_of(fTests.begin(), fTests.end(), [](const SUnitTestEntry& e) { return e.on; });
    // With no test on, or no tests at all, Run is disabled, so it cannot be pressed.
    EnableControl(kRunButton, anyOn);
}

void CUnitTestsDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    switch (controlID) {
        case kTestList: OnListEvent(eventArgs); break;
        case kRunButton:
            // The flag is set before closing, so RunTests can tell this close asks for a run.
            fRunRequested = true;
            CloseDialog(true);
            break;
        case kAllOnButton: OnAllOn(); break;
        case kAllOffButton: OnAllOff(); break;
        default: break;
    }
}

void CUnitTestsDlg::OnListEvent(KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    int32_t row = 0;
    int32_t column = 0;
    // Only choice clicks in column 0 change a state.
    if (eventArgs.GetListBrowserEventInfo(row, column) != kChoiceClickEvent || column != 0) return;
    if (row < 0 || static_cast<size_t>(row) >= fTests.size()) return;
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kTestList);
    if (!list || row >= list->GetNumRows()) return;
    // The state is read from the image the list now shows: anything but the blank image counts as
    // on.
    fTests[static_cast<size_t>(row)].on = list->GetItem(row, 0).GetItemImage() != fOffImage;
}

void CUnitTestsDlg::SetAllStates(bool on) {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kTestList);
    for (size_t i = 0; i < fTests.size(); ++i) {
        fTests[i].on = on;
        if (list) list->GetItem(static_cast<int32_t>(i), 0).SetItemImage(on ? fOnImage : fOffImage);
    }
    if (list) list->Refresh();
}

// ---- the run loop ---------------------------------------------------------------------------------

void CUnitTestsDlg::RunTests() {
    // If the first showing closes without Run, no test runs and the states are saved at once.
    RunLayoutDialog(kRunName);
    while (fRunRequested) {
        RunSwitchedOnTests();
        // The flag is cleared after the run, so only a new Run click continues the loop.
        fRunRequested = false;
        RunLayoutDialog(kRunName);
    }
    // States are saved once, after the last showing, so changes from every showing are kept.
    SaveTestStates();
}

void CUnitTestsDlg::RunSwitchedOnTests() {
    // Each run starts a fresh report, discarding the previous run's text.
    fReport.Clear();
    KCOMPtr<Korvane::IProgressDialog> progress;
    // Progress is optional: without a progress dialog, the tests run with no bar and no cancel.
    if (!fTests.empty() && progress.Query(Korvane::IID_ProgressDialog) == kKCOMOk && progress) {
        progress->SetTitle("Running UnitTests...");
        progress->SetConstructionValue(kProgressOption);
        // The range counts all tests, capped by ProgressRangeFor, while Advance is called only for
        // tests that are on.
        progress->SetRange(ProgressRangeFor(fTests.size()));
    }
    for (SUnitTestEntry& entry : fTests) {
        if (!entry.on) continue;
        bool cancelled = false;
        if (progress) {
            TXString text = FromCString("Running UnitTest:");
            AppendWhole(text, " ");
            AppendWhole(text, entry.name);
            progress->SetTextLine1(text);
            progress->Advance(1);
            progress->GetCancelState(&cancelled);
        }
        AppendNamedLine(fReport, "UnitTest Started:", entry.name);
        // A cancel stops before the current test runs, so its Started line is the last line of the
        // report.
        if (cancelled) break;
        // The flag is reset for each test, so it reflects only that test's reports.
        fReportLost = false;
        // While it runs, the test calls ReportFailure and ReportMessage on this dialog.
        entry.test->Run(this);
        // The test reported into a report that could not grow: what it said is lost.
        if (fReportLost) throw std::bad_alloc();
        AppendNamedLine(fReport, "UnitTest Finished:", entry.name);
    }
    if (progress) progress->Close();
}

uint16_t CUnitTestsDlg::ProgressRangeFor(size_t tests) {
    // E.g. 40000 tests give 32767 and 5 tests give 5; the cap keeps the range positive when the
    // host reads it as signed.
    return static_cast<uint16_t>(std::min(tests, kMaxProgressRange));
}

void CUnitTestsDlg::SaveTestStates() {
    if (!gSDK) return;
    const TXString category = FromCString(kSettingsCategory);
    const TXString on = FromCString("On");
    const TXString off = FromCString("Off");
    // A test whose name could not be read has no key of its own.
    for (const SUnitTestEntry& entry : fTests)
        if (entry.named) gSDK->SetSavedSetting(category, entry.name, entry.on ? on : off);
}

// ---- reports of the running test ------------------------------------------------------------------

void CUnitTestsDlg::ReportFailure(const TXString& message, const TXString& file, int32_t line) {
    AppendReport("Failure:", message, file, line);
}

void CUnitTestsDlg::ReportMessage(const TXString& message, const TXString& file, int32_t line) {
    AppendReport("Message:", message, file, line);
}

// Called from the test's code: no exception may leave; a report that cannot be appended whole
// ends the run once the test returns.
void CUnitTestsDlg::AppendReport(const char* kind, const TXString& message, const TXString& file, int32_t line) {
    // before marks where this report starts, so a failure removes every line of this report, not
    // just the last piece.
    const size_t before = fReport.GetLength();
    try {
        AppendWhole(fReport, "   ");
        AppendWhole(fReport, kind);
        AppendWhole(fReport, " ");
        AppendWhole(fReport, message);
        AppendWhole(fReport, "\r\n");
        if (file.GetLength() > 0) {
            TXString number;
            // A negative Format result is treated like a failed allocation.
            if (number.Format("%d", line) < 0) throw std::bad_alloc();
            AppendWhole(fReport, "        ");
            AppendWhole(fReport, file);
            AppendWhole(fReport, "(");
            AppendWhole(fReport, number);
            AppendWhole(fReport, ")\r\n");
        }
    } catch (const std::bad_alloc&) {
        fReport.Truncate(before);
        // RunSwitchedOnTests checks this flag after the test returns and throws bad_alloc there,
        // outside the test's code.
        fReportLost = true;
    }
}

}  // namespace UnitTestManager::UI
