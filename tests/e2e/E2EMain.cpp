// The end-to-end program's entry: the whole suite, or with kGatedChildFlag only the gated child's
// case, registered just for that run.

#include <gtest/gtest.h>

#include <string_view>

#include "E2EProgram.h"

namespace {
bool gGatedChild = false;
}  // namespace

bool RunsAsGatedChild() { return gGatedChild; }

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == kGatedChildFlag)
            gGatedChild = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    ::testing::InitGoogleTest(&argc, argv);
    if (gGatedChild) {
        GTEST_FLAG_SET(filter, "GatedModuleE2EChild.*");
        RegisterGatedChildCase();
    }
    return RUN_ALL_TESTS();
}
