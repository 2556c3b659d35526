// The simulated host's file and folder choosers. Both answer from one queue a test fills (a path,
// or a cancel), in the order the choosers run; a run with the queue empty answers cancel and is
// recorded as unexpected. Each run is recorded with what the module set before it: title, prompt,
// initial or preset folder, default name and extension, filters, set-up calls, flag and the kind
// of run. A confirmed file chooser gives a new file identifier on each GetSelectedFile of index 0.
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
    std::optional<std::string> answer;  // the path given; none when cancelled
    bool unexpected = false;            // the queue was empty
};

struct SimChooserState {
    std::deque<std::optional<std::string>> queue;  // a path, or none for a cancel
    std::vector<SimChooserRun> runs;
    int64_t liveObjects = 0;
};
SimChooserState& GetChoosers();

void QueueChooserPath(const std::string& path);
void QueueChooserCancel();

// Provides IFileChooser and IFolderChooser on `host` and empties the queue and the record.
void InstallChoosers(SimHost& host);

}  // namespace KorvaneSim
