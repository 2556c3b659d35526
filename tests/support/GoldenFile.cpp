/*
 * Compares a text with the golden file of that name under the source tree's tests/golden, or
 * writes it there when QB_UPDATE_GOLDEN is exactly "1". A mismatch is reported in one of three
 * ways: as a size difference when either side holds a NUL byte, as the first differing line for
 * text, or as a line-end difference when every line agrees.
 */
#include "GoldenFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimSourceTree.h"

::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(KorvaneSim::SourceTreeRoot()) / "tests" / "golden" / name;
    const char* update = std::getenv("QB_UPDATE_GOLDEN");
    // Any other value, such as "true" or "0", compares instead of writing.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << file << " is missing (QB_UPDATE_GOLDEN=1 writes it)";
    std::ostringstream golden;
    golden << in.rdbuf();
    if (golden.str() == text) return ::testing::AssertionSuccess();
    // Bytes that are no text (a picture) are reported by their size, not line by line.
    if (text.find('\0') != std::string::npos || golden.str().find('\0') != std::string::npos)
        return ::testing::AssertionFailure() << file << " differs: " << golden.str().size() << " bytes golden, " << text.size()
                                             << " now";
    std::istringstream a(golden.str()), b(text);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb) break;
        if (la != lb || ga != gb)
            return ::testing::AssertionFailure() << file << " differs at line " << line << ":\n  golden: " << (ga ? la : "(end)")
                                                 << "\n  actual: " << (gb ? lb : "(end)");
    }
    // Reached when every line agrees but the bytes do not, as with "a\n" against "a", since
    // getline drops the final newline.
    return ::testing::AssertionFailure() << file << " differs in its line ends";
}
