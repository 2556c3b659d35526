#include "TestFiles.h"

#include "ChildProcess.h"
#include "SimSourceTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

int RunTool(const std::vector<std::string>& arguments) {
    const ChildProcessResult result = RunChildProcess(arguments, {}, true);
    return result.started ? result.exitCode : -1;
}

std::string SourcePath(const std::string& relative) { return std::string(KorvaneSim::SourceTreeRoot()) + "/" + relative; }

std::string MakeTemporaryFolder(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("qb-" + label + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}
