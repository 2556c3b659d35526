// Files for fuzz targets that read through the simulated host's file layer: one folder of the
// process's own under the temporary folder, made once, and whole files written into it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The folder and what it holds go when the process ends, so runs leave nothing behind.
struct SFuzzFolder {
    std::string path;
    ~SFuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

inline const std::string& FuzzFolder() {
    static const SFuzzFolder folder{[] {
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qb-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(path);
        return path;
    }()};
    return folder.path;
}

inline std::string WriteFuzzFile(const std::string& name, const std::string& bytes) {
    const std::string path = FuzzFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}
