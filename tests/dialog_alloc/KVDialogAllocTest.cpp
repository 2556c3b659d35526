// A dialog whose registries cannot be allocated dispatches nothing and registers nothing. A
// program of its own, because it replaces the nothrow operator new for the whole process.
#include <gtest/gtest.h>

#include <new>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVEditTextCtrl.h"

namespace {
bool gFailNothrowNew = false;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gFailNothrowNew) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using namespace KVFC::KVUI;

class Starved : public KVDialog {
public:
    std::vector<std::string> log;

protected:
    bool CreateDialogLayout() override { return CreateDialogLayoutFromTexts("Starved", "OK", "Cancel", false); }
    void OnDDXInitialize() override { log.push_back("OnDDXInitialize"); }
    void OnSetUpEvent() override {
        log.push_back("OnSetUpEvent");
        KVDialog::OnSetUpEvent();
    }
    void OnDefaultButtonEvent() override {
        log.push_back("OnDefaultButtonEvent");
        KVDialog::OnDefaultButtonEvent();
    }
    void DispatchEvent(int32_t id, KVDialogEventArgs&) override { log.push_back("DispatchEvent " + std::to_string(id)); }
};

class KVDialogAllocTest : public HostFixture {};

TEST_F(KVDialogAllocTest, RegistriesThatCannotBeAllocatedMeanNothingIsDispatched) {
    gFailNothrowNew = true;
    auto dialog = std::make_unique<Starved>();
    gFailNothrowNew = false;
    KVEditTextCtrl edit(3);
    dialog->RegisterControl(&edit, false);
    EXPECT_EQ(dialog->FindControlByID(3), nullptr);
    EXPECT_EQ(dialog->GetEditTextCtrlByID(3), nullptr);
    // The host still runs the dialog: OK closes it, but no event reaches the dialog's operations.
    KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Raw(3).Ok());
    EXPECT_EQ(dialog->RunLayoutDialog("Starved"), 1);
    EXPECT_TRUE(dialog->log.empty());
}

TEST_F(KVDialogAllocTest, WithItsRegistriesTheSameDialogDispatches) {
    auto dialog = std::make_unique<Starved>();
    KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Raw(3).Ok());
    EXPECT_EQ(dialog->RunLayoutDialog("Starved"), 1);
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"OnSetUpEvent", "OnDDXInitialize", "DispatchEvent 3",
                                                     "OnDefaultButtonEvent"}));
}

}  // namespace
