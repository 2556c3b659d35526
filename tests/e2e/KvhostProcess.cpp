/*
 * Builds kvhost's command line as a chain of wrappers, each running the next: faketime, then env
 * -C into the folder, then a shell sending stdout to the dump file, then kvhost. RunKvhostStreams
 * runs one command twice to separate stdout from the merged streams.
 */
#include "KvhostProcess.h"

#include "E2EProgram.h"

ChildProcessResult RunKvhost(const std::vector<std::string>& arguments, const KvhostOptions& options) {
    std::vector<std::string> command;
    // faketime comes first so every later program, kvhost included, runs under the stopped clock.
    if (!options.clock.empty()) command.insert(command.end(), {"faketime", "-f", options.clock});
    // env -C comes before the shell, so a relative dump file resolves inside the folder.
    if (!options.folder.empty()) command.insert(command.end(), {"env", "-C", options.folder});
    // The dump file goes over as the shell's positional parameter, never as shell text.
    if (!options.dumpFile.empty())
        command.insert(command.end(), {"sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\"", "sh", options.dumpFile});
    command.push_back(BuiltKvhostPath());
    if (options.module) command.insert(command.end(), {"--module", BuiltModulePath()});
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::pair<std::string, std::string>> environment{{"TZ", "UTC"}};
    // The sanitizer settings are relaxed only when faketime preloads its library.
    if (!options.clock.empty()) environment.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    return RunChildProcess(command, environment, options.withStderr);
}

KvhostStreams RunKvhostStreams(const std::vector<std::string>& arguments, const KvhostOptions& options) {
    KvhostOptions alone = options;
    alone.withStderr = false;
    const ChildProcessResult out = RunKvhost(arguments, alone);
    KvhostOptions both = options;
    both.withStderr = true;
    const ChildProcessResult all = RunKvhost(arguments, both);
    // The exit code is the stdout-only run's.
    return {out.exitCode, out.output, all.output};
}
