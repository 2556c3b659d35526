// Replays a fuzz target's seed corpus without libFuzzer: the first argument names the target, and
// every file of the folders (or the files) named after it goes through the target's entry point
// once. A target that finds a fault aborts, which fails the run.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ReplayTargets.h"

int main(int argc, char** argv) {
    const ReplayTarget* target = nullptr;
    for (size_t t = 0; argc > 1 && t < kReplayTargetCount; ++t)
        if (std::strcmp(kReplayTargets[t].name, argv[1]) == 0) target = &kReplayTargets[t];
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET CORPUS...: no fuzz target named \"%s\"\n", argv[0], argc > 1 ? argv[1] : "");
        return 2;
    }
    size_t replayed = 0;
    for (int i = 2; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(argv[i]);
        }
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target->testOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
