/*
 * Whole-file binary read and write helpers, plus a byte-for-byte golden check under
 * QB_SOURCE_DIR/tests/golden that writes instead when QB_UPDATE_GOLDEN is "1". A shell-command
 * runner reports the command's exit status.
 */
#include "GoldenFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef QB_SOURCE_DIR
#define QB_SOURCE_DIR "."
#endif

std::string ReadFileBytes(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    // ok tells only whether the file opened.
    if (ok) *ok = static_cast<bool>(in);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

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
    // Sizes are compared on their own so a mismatch prints both numbers, while the content check
    // below prints no bytes.
    EXPECT_EQ(golden.size(), bytes.size()) << path;
    EXPECT_TRUE(golden == bytes) << path << " differs from the output";
}

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    // A command ended by a signal also answers -1, since only a normal exit carries a status; exit
    // 3 answers 3.
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
