#include "KvhostProcess.h"

#include "E2EProgram.h"

ChildProcessResult RunKvhost(const std::vector<std::string>& arguments, const KvhostOptions& options) {
    std::vector<std::string> command;
    if (!options.clock.empty()) command.insert(command.end(), {"faketime", "-f", options.clock});
    if (!options.folder.empty()) command.insert(command.end(), {"env", "-C", options.folder});
    command.push_back(BuiltKvhostPath());
    if (options.module) command.insert(command.end(), {"--module", BuiltModulePath()});
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::pair<std::string, std::string>> environment{{"TZ", "UTC"}};
    if (!options.clock.empty()) environment.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
    return RunChildProcess(command, environment);
}
