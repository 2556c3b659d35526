#include "GoldenFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ChildProcess.h"
#include "TestPaths.h"

std::string ReadFileBytes(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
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
    const std::string path = (TestSourceRoot() / "tests" / "golden" / relativePath).string();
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

int RunCommand(const std::vector<std::string>& arguments) {
    const ChildProcessResult run = RunChildProcess(arguments);
    if (run.exitCode != 0) std::cout << run.output;
    return run.exitCode;
}
