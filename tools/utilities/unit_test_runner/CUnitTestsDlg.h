// CUnitTestsDlg: the unit-test runner's dialog (layout 21000) and run loop. It lists every unit
// test class the host's component model knows (list browser 5: a run switch, name, e-mail and
// test functions), keeps each test's on or off state in the saved settings, runs the switched-on
// tests with the host's progress window and shows what they report in control 10. While a test
// runs, the dialog is the test's environment: failures and messages are appended to the report.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "korvane/IUnitTest.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace UnitTestManager {

// One listed test.
struct SUnitTestEntry {
    KCOMPtr<Korvane::IUnitTest> test;  // one reference held
    bool on = true;
    bool named = false;  // the test gave its name
    TXString name;       // also the key of the test's saved setting
    TXString email;
    std::vector<TXString> functionNames;  // only non-empty names
    TXString functionsText;               // the names joined by "; ", as the list shows them
};

namespace UI {

class CUnitTestsDlg : public KVFC::KVUI::KVDialog, public Korvane::Debug::IUnitTestEnvironment {
public:
    static constexpr short kLayoutID = 21000;
    static constexpr int32_t kTestList = 5;
    static constexpr int32_t kRunButton = 6;
    static constexpr int32_t kAllOnButton = 7;
    static constexpr int32_t kAllOffButton = 8;
    static constexpr int32_t kReport = 10;
    static constexpr const char* kSettingsCategory = "UnitTestSavedSettingsCategory";
    static constexpr const char* kRunName = "UnitTestMenu";

    // Enumerates the tests. Throws std::bad_alloc when a test's texts cannot be had whole.
    CUnitTestsDlg();
    ~CUnitTestsDlg() override;

    // The dialog and run loop: runs the switched-on tests each time Run closes the dialog and
    // shows it again with the report; saves every test's state when it closes otherwise.
    void RunTests();

    // Korvane::Debug::IUnitTestEnvironment: what the running test reports.
    void ReportFailure(const TXString& message, const TXString& file, int32_t line) override;
    void ReportMessage(const TXString& message, const TXString& file, int32_t line) override;

    const std::vector<SUnitTestEntry>& GetEntries() const { return fTests; }
    // The progress window's range for a number of tests: the host reads it as a signed 16-bit
    // value, so it stops at 32767.
    static uint16_t ProgressRangeFor(size_t tests);
    const TXString& GetReport() const { return fReport; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    void EnumerateTests();
    // Runs every switched-on test once, the report emptied first.
    void RunSwitchedOnTests();
    void SaveTestStates();
    // Appends one report of a running test: its kind line and, with a file, the place line.
    void AppendReport(const char* kind, const TXString& message, const TXString& file, int32_t line);
    void OnListEvent(KVFC::KVUI::KVDialogEventArgs& eventArgs);
    void OnAllOn() { SetAllStates(true); }
    void OnAllOff() { SetAllStates(false); }
    void SetAllStates(bool on);

    TXString fReport;
    std::vector<SUnitTestEntry> fTests;
    int16_t fOffImage = -1;
    int16_t fOnImage = -1;
    bool fRunRequested = false;
    bool fReportBound = false;
    // A report of the running test could not be appended whole: the run ends after the test.
    bool fReportLost = false;
};

}  // namespace UI
}  // namespace UnitTestManager
