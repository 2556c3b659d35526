#include "GoldenFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifndef QB_SOURCE_DIR
#error "QB_SOURCE_DIR must name the source tree"
#endif

void ExpectMatchesGolden(const std::string& relativePath, const std::string& bytes) {
    const std::string path = std::string(QB_SOURCE_DIR) + "/tests/golden/" + relativePath;
    const char* update = std::getenv("QB_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
        return;
    }
    bool ok = false;
    const std::string golden = ReadFileBytes(path, &ok);
    ASSERT_TRUE(ok) << "missing golden file " << path << " (QB_UPDATE_GOLDEN=1 writes it)";
    EXPECT_EQ(golden.size(), bytes.size()) << path;
    EXPECT_TRUE(golden == bytes) << path << " differs from the output";
}
