/*
 * Serves IScriptRunner for the simulated host and records every run in the state GetScripts
 * answers. Dravel text goes to the host's own interpreter. Python text is written into a fresh
 * temporary folder and RunPython spawns run_script.py on it; afterwards the values file the
 * process left is merged into the stored values, its combined output is kept with the run, and the
 * folder is removed. GetStoredValue answers from those values until InstallScriptRunner empties
 * the state.
 */
#include "SimScriptRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "SimFiles.h"
#include "SimDravel.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "SimSourceTree.h"
#include "korvane/IScriptRunner.h"
#include "sdk/KVVariant.h"
#include "sdk/TXString.h"
#include "win/Files.h"
#include "win/TextCodec.h"

extern char** environ;

namespace KorvaneSim {
namespace {

// Reads the flat JSON object of texts run_script.py writes: {"name": "value", ...}.
bool ParseValues(const std::string& json, std::map<std::string, std::string>& values);

// Answers the temp path as UTF-8, or "/tmp" when the call fails or the path needs 4096 units or
// more. Three output bytes per UTF-16 unit is the most UTF-8 can need.
std::string TemporaryFolder() {
    char16_t buffer[4096];
    const uint32_t units = Win::GetTempPathW(4096, buffer);
    if (units == 0 || units >= 4096) return "/tmp";
    std::string out(units * 3 + 1, '\0');
    const int32_t bytes =
        Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, buffer, static_cast<int32_t>(units), out.data(), units * 3 + 1);
    out.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    return out.empty() ? "/tmp" : out;
}

// Runs the script file and answers the process's exit code (-1 when it did not run or exit).
int RunPython(const std::string& script, const std::string& valuesFile, const std::string& logFile) {
    const std::string runner = std::string(SourceTreeRoot()) + "/platform/korvane/sim/script/python/run_script.py";
    // -E makes Python ignore PYTHON* variables and -s leaves out user site-packages; posix_spawn,
    // unlike posix_spawnp, takes argv[0] as a path and never searches PATH.
    std::vector<std::string> arguments = {HostPythonInterpreter(), "-E", "-s", runner, script, valuesFile};
    // The child gets only these variables, not this process's environment.
    std::vector<std::string> environment = {"PATH=" + GetScripts().searchPath, "LC_ALL=C.UTF-8",
                                            "PYTHONIOENCODING=utf-8", "PYTHONDONTWRITEBYTECODE=1"};
    std::vector<char*> argv, envp;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty, so a script that reads input sees end of file instead of waiting.
    // Standard output goes to the log file, created owner-only and truncated, and standard error
    // is duplicated onto it.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The interpreter starts with no signal blocked, whatever this thread blocks (kvhost blocks the
    // ending signals in all its threads but the one that takes them).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    // Retries waitpid when a signal interrupts it; a child ended by a signal answers -1.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SimScriptRunner final : public SimRefCounted<Korvane::IScriptRunner> {
public:
    SimScriptRunner() : SimRefCounted(&GetScripts().liveObjects) {}

    // Every call is recorded, whatever the language. In record-only mode the empty branch leaves
    // answer at 0, so the caller sees success though nothing ran. Python answers 0 or 1; a
    // language other than Python or Dravel answers kScriptNotSupported.
    int32_t RunScript(const TXString& text, int32_t language) override {
        SimScriptState& state = GetScripts();
        SimScriptRun run{language, ToUTF8(text), 0, {}};
        if (state.recordOnly) {
        } else if (language == Korvane::kScriptPython) {
            run.answer = RunPythonText(run.text, run.output);
        } else if (language == Korvane::kScriptDravel) {
            run.answer = GetDravel().RunScript(run.text, "script");
        } else {
            run.answer = kScriptNotSupported;
        }
        state.runs.push_back(run);
        return run.answer;
    }
    // Answers 1, leaving value untouched, when no run stored the name or when its UTF-8 text does
    // not convert.
    int32_t GetStoredValue(const TXString& name, KVVariant& value) override {
        const auto& values = GetScripts().values;
        auto it = values.find(ToUTF8(name));
        if (it == values.end()) return 1;
        TXString text;
        if (!AssignUTF8(text, it->second)) return 1;
        value.SetText(text);
        return 0;
    }

private:
    static int32_t RunPythonText(const std::string& text, std::string& output) {
        // mkdtemp replaces XXXXXX with a unique name and creates the folder, so runs never share
        // files; if it fails, the run answers 1.
        std::string pattern = TemporaryFolder() + "/quillbox-script-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) return 1;
        const std::string folder = name.data();
        const std::string script = folder + "/script.py", values = folder + "/values.json",
                          log = folder + "/output.txt";
        int32_t answer = 1;
        // The script's own folder is the host's, whatever folders a test confines writes to.
        const bool written = [&] {
            SimFileHandle file;
            return ::access(folder.c_str(), W_OK) == 0 && file.OpenWriteUnconfined(script) &&
                   file.Write(0, text.size(), text.data()) && file.Close();
        }();
        if (written) {
            const int code = RunPython(script, values, log);
            std::string json;
            // The values file is read even after a failed run, so names stored before the failure
            // still reach GetStoredValue. ParseValues writes straight into the shared map,
            // overwriting values of the same name.
            if (ReadWholeFile(values, json)) ParseValues(json, GetScripts().values);
            ReadWholeFile(log, output);
            // -1 from RunPython, like any non-zero exit, becomes 1.
            answer = code == 0 ? 0 : 1;
        }
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        return answer;
    }
};

// Minimal reader of the JSON run_script.py writes (json.dump of a dict of str, ensure_ascii off).
bool ParseValues(const std::string& json, std::map<std::string, std::string>& values) {
    // Accepts only a flat object of string values and answers false otherwise; pairs stored before
    // the point of failure stay in the map.
    size_t i = 0;
    auto skip = [&] {
        while (i < json.size() && (json[i] == ' ' || json[i] == '\n' || json[i] == '\r' || json[i] == '\t')) ++i;
    };
    auto string = [&](std::string& out) -> bool {
        skip();
        if (i >= json.size() || json[i] != '"') return false;
        ++i;
        out.clear();
        while (i < json.size() && json[i] != '"') {
            char c = json[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= json.size()) return false;
            c = json[i++];
            switch (c) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i + 4 > json.size()) return false;
                    char16_t unit = static_cast<char16_t>(std::stoul(json.substr(i, 4), nullptr, 16));
                    i += 4;
                    std::u16string units(1, unit);
                    if (unit >= 0xD800 && unit <= 0xDBFF && i + 6 <= json.size() && json[i] == '\\' &&
                        json[i + 1] == 'u') {
                        units += static_cast<char16_t>(std::stoul(json.substr(i + 2, 4), nullptr, 16));
                        i += 6;
                    }
                    char utf8[16];
                    const int n = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, units.data(),
                                                           static_cast<int32_t>(units.size()), utf8, sizeof utf8);
                    if (n > 0) out.append(utf8, static_cast<size_t>(n));
                    break;
                }
                default: out += c;
            }
        }
        if (i >= json.size()) return false;
        ++i;
        return true;
    };
    skip();
    if (i >= json.size() || json[i++] != '{') return false;
    skip();
    if (i < json.size() && json[i] == '}') return true;
    while (i < json.size()) {
        std::string key, value;
        if (!string(key)) return false;
        skip();
        if (i >= json.size() || json[i++] != ':') return false;
        if (!string(value)) return false;
        values[key] = value;
        skip();
        if (i < json.size() && json[i] == ',') {
            ++i;
            continue;
        }
        // After a value only a comma or the closing brace may follow: {"a": "1", "b": "2"} stores
        // a, passes the comma, stores b and answers true at the brace.
        return i < json.size() && json[i] == '}';
    }
    return false;
}

}  // namespace

SimScriptState& GetScripts() {
    static SimScriptState state;
    return state;
}

void InstallScriptRunner(SimHost& host) {
    // Everything is reset except the count of live objects, which each runner was handed on
    // construction, so runners made earlier still count.
    const int64_t live = GetScripts().liveObjects;
    GetScripts() = SimScriptState{};
    GetScripts().liveObjects = live;
    // Each request makes a new runner and answers 0.
    host.ProvideInterface(Korvane::IID_ScriptRunner, [](void** out) {
        *out = static_cast<Korvane::IScriptRunner*>(new SimScriptRunner());
        return 0;
    });
}

}  // namespace KorvaneSim
