#include "TestFiles.h"

#include "ChildProcess.h"
#include "SimSourceTree.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

// The folders this process made for its tests, removed when it ends: thousands of test runs
// would otherwise fill the temporary directory. A forked child that ends normally leaves them to
// the process that made them.
class CMadeFolders {
public:
    void Add(const std::string& path) {
        std::lock_guard<std::mutex> hold(fLock);
        fPaths.push_back(path);
    }
    ~CMadeFolders() {
        if (::getpid() != fOwner) return;
        std::error_code ignored;
        for (const std::string& path : fPaths) std::filesystem::remove_all(path, ignored);
    }

private:
    std::mutex fLock;
    std::vector<std::string> fPaths;
    const pid_t fOwner = ::getpid();
};

CMadeFolders& MadeFolders() {
    static CMadeFolders folders;
    return folders;
}

}  // namespace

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
    if (!mkdtemp(pattern.data())) return std::string();
    MadeFolders().Add(pattern);
    return pattern;
}
