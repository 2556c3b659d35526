// The end-to-end program's entry: the whole suite, or with kGatedChildFlag only the gated child's
// cases, registered just for that run (the module's own unless a filter names another).

#include <gtest/gtest.h>

#include <string_view>

#include "E2EProgram.h"

namespace {
bool gGatedChild = false;
}  // namespace

bool RunsAsGatedChild() { return gGatedChild; }

int main(int argc, char** argv) {
    int kept = 1;
    bool filtered = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == kGatedChildFlag)
            gGatedChild = true;
        else
            argv[kept++] = argv[i];
        filtered = filtered || std::string_view(argv[i]).starts_with("--gtest_filter=");
    }
    argc = kept;
    argv[argc] = nullptr;
    ::testing::InitGoogleTest(&argc, argv);
    if (gGatedChild) {
        // A child started for one case names it; otherwise it runs the module's gated case.
        if (!filtered) GTEST_FLAG_SET(filter, "GatedModuleE2EChild.*");
        RegisterGatedChildCase();
        RegisterReferenceChildCases();
        RegisterBuilderSessionChildCase();
    }
    return RUN_ALL_TESTS();
}
