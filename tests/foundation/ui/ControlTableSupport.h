// Support of the control wrapper tests: a dialog built from texts for controls made in code, and
// the table runner that checks each operation's host call, the count of host calls, its answer
// against the simulated host's models, and its fallback once the call is withdrawn (a selector
// removed, a Korvane::ISDK slot silenced).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimControlModels.h"
#include "SimDialogs.h"
#include "SimSDK.h"
#include "foundation/ui/KVDialog.h"

namespace control_tests {

class TableDialog : public KVFC::KVUI::KVDialog {
public:
    TableDialog() { CreateDialogLayoutFromTexts("Controls", "OK", "Cancel", false); }
    bool CreateDialogLayout() override { return true; }
    void OnDDXInitialize() override {}
};

// A selector by its number; a Korvane::ISDK slot by its number negated.
inline int32_t SlotCall(int32_t slot) { return -slot; }

template <class Env>
struct Case {
    const char* name;
    int32_t call;   // the host call the operation makes
    int calls;      // host calls in all (0: the operation calls nothing)
    std::function<std::string(Env&)> run;
    std::string answer;
    std::string fallback;
};

class ControlTableTest : public HostFixture {
protected:
    uint64_t CountOf(int32_t call) {
        return call > 0 ? Host().DispatchCount(call)
                        : static_cast<KorvaneSim::SimSDK*>(Host().SDK())->CallCount(-call);
    }
    void Withdraw(int32_t call) {
        if (call > 0) Host().Remove(call);
        else KorvaneSim::GetControlModels().Silence(-call);
    }
    template <class Env>
    void RunCases(const std::vector<Case<Env>>& cases) {
        for (const Case<Env>& c : cases) {
            for (bool withdrawn : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (withdrawn ? " (withdrawn)" : ""));
                SetUp();
                auto env = std::make_unique<Env>();
                const uint64_t before = CountOf(c.call), total = HostCalls();
                if (withdrawn) Withdraw(c.call);
                EXPECT_EQ(c.run(*env), withdrawn ? c.fallback : c.answer);
                if (!withdrawn && c.calls > 0) {
                    EXPECT_GE(CountOf(c.call), before + 1) << "the operation did not make its call";
                }
                if (!withdrawn) {
                    EXPECT_EQ(HostCalls() - total, static_cast<uint64_t>(c.calls));
                }
                env.reset();
                for (const std::string& entry : KorvaneSim::GetDialogs().TakeMisuse()) ADD_FAILURE() << entry;
            }
        }
    }
};

// The host item of a control in the last dialog.
inline KorvaneSim::SimDialogItem& HostItem(const KVFC::KVUI::KVDialog& dialog, int32_t id) {
    return *KorvaneSim::GetDialogs().Find(dialog.GetDialogID())->Find(id);
}

inline std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

}  // namespace control_tests
