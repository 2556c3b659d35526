// The simulated host's interpreter of its script language: runs a script's text (parse, resolve
// every name, then run), makes the dialog built-ins' calls on the host's dialog engine through
// the same selectors and slots the module uses, and keeps what tests and kvhost look at: one
// JSON line per dialog call ({"call":"Name","args":[...]}, texts as JSON strings, NIL as null,
// a handler by its name), each run's text and result, and its errors as "source:line: message".
//
// A run answers 0, or kDravelParseError, kDravelNameError, kDravelRunError, or the code a test
// forced on a named call (FailCall). GetResourceString reads the host's resources (SimResources),
// GetKVRString a strings file by its resource path, GetPluginString the string lists of the
// plug-in file the script belongs to (DravelPluginStrings: entry n - id + 1 of the list with the
// largest id not above n). Slot 1659 builds a dialog from a script with CreateLayoutFromScript:
// the last dialog the run made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DravelInterpreter.h"
#include "DravelPluginStrings.h"

namespace KorvaneSim {

inline constexpr int32_t kDravelParseError = 1;
inline constexpr int32_t kDravelNameError = 2;
inline constexpr int32_t kDravelRunError = 3;

// The host's version as GetVersion answers it; platform 2 is Windows (1 would be the Mac).
inline constexpr int32_t kDravelHostMajor = 30, kDravelHostMinor = 0, kDravelHostMaintenance = 0,
                         kDravelHostPlatform = 2;

class SimDravel {
public:
    struct RunRecord {
        std::string source;
        std::string text;
        int32_t result = 0;
    };

    // Runs a script (IScriptRunner::RunScript with flag 1); `source` names it in errors.
    int32_t RunScript(std::string_view text, const std::string& source);
    // Slot 1659: runs a layout script from the resource folder `resourceFolder` (the top folder
    // its strings are searched in first; empty: every top folder); the last dialog it made, or 0
    // when the run failed or made none.
    int32_t CreateLayoutFromScript(std::string_view text, const std::string& source, const std::string& resourceFolder);
    // The same for a script file on disk.
    int32_t CreateLayoutFromScriptFile(const std::filesystem::path& file, const std::string& resourceFolder);

    // The dialog calls of every run since reset, one JSON line each.
    const std::vector<std::string>& CallLog() const { return fCallLog; }
    std::string CallLogText() const;
    const std::vector<std::string>& Errors() const { return fErrors; }
    const std::vector<RunRecord>& Runs() const { return fRuns; }
    // The last dialog a script made since reset (0: none).
    int32_t LastDialogMade() const { return fLastDialog; }

    // Tests: from now on a call of the built-in `name` (any letter case) is logged, then stops the
    // run, which answers `code` (not 0).
    void FailCall(const std::string& name, int32_t code);
    void SetPluginStrings(std::shared_ptr<DravelPluginStrings> strings) { fPluginStrings = std::move(strings); }
    void SetLimits(const DravelLimits& limits) { fLimits = limits; }

    void Reset();

    // Used by the calls while a run goes on.
    void LogCall(std::string line) { fCallLog.push_back(std::move(line)); }
    void NoteDialogMade(int32_t dialog) { fLastDialog = dialog; }
    const int32_t* ForcedFailure(const std::string& name) const;
    DravelPluginStrings* PluginStrings() const { return fPluginStrings.get(); }

private:
    int32_t Run(std::string_view text, const std::string& source, const std::string& resourceFolder);
    void LogError(const std::string& source, size_t line, const std::string& message);

    std::vector<std::string> fCallLog;
    std::vector<std::string> fErrors;
    std::vector<RunRecord> fRuns;
    int32_t fLastDialog = 0;
    std::map<std::string, int32_t> fForced;
    std::shared_ptr<DravelPluginStrings> fPluginStrings;
    DravelLimits fLimits;
};

// The host's one interpreter.
SimDravel& GetDravel();
// Empties its logs, switches and plug-in strings; runs with every host reset.
void ResetDravel();

}  // namespace KorvaneSim
