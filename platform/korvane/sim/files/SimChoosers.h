// The simulated host's file and folder choosers. Both answer from one queue a test fills (a path,
// several paths chosen at once, or a cancel), in the order the choosers run; a run with the queue
// empty answers cancel and is recorded as unexpected, and so is a run given several paths while
// it allows one. Each run is recorded with what the module set before it: title, prompt, initial
// or preset folder, default name and extension, filters, set-up calls, flag, multiple selection
// and the kind of run. A confirmed file chooser gives a new file identifier on each
// GetSelectedFile of an index below its count of chosen files.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneSim {

class SimHost;

struct SimChooserFilter {
    std::string extensions;
    std::string description;
    bool asText = false;  // AddFilterText rather than AddFilter
};

struct SimChooserRun {
    std::string kind;  // "open", "save" or "folder"
    std::string title, prompt, folder, defaultName, defaultExtension;
    std::vector<SimChooserFilter> filters;
    int32_t setUpCalls = 0;
    std::optional<bool> flag;
    bool multiple = false;              // several files may be chosen
    std::optional<std::string> answer;  // the path given (several: joined by kChosenPathSeparator); none when cancelled
    std::vector<std::string> chosen;    // the paths given, each resolved
    bool unexpected = false;            // the queue was empty
};

// Separates the paths of one answer that chooses several files (no path holds it).
constexpr char kChosenPathSeparator = '\0';

struct SimChooserState {
    std::deque<std::optional<std::string>> queue;  // a path, or none for a cancel
    std::vector<SimChooserRun> runs;
    int64_t liveObjects = 0;
};
SimChooserState& GetChoosers();

void QueueChooserPath(const std::string& path);
// One answer choosing several files, for a chooser that allows it.
void QueueChooserPaths(const std::vector<std::string>& paths);
void QueueChooserCancel();

// Provides IFileChooser and IFolderChooser on `host` and empties the queue and the record.
void InstallChoosers(SimHost& host);

}  // namespace KorvaneSim
