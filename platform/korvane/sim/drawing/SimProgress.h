// The simulated host's progress window: every query answers a fresh window, and the host keeps
// a record of each one (title, construction value, can-cancel, range, texts, advances, refreshes,
// whether it is shown and whether it was closed). A window shows from its query until it is
// closed or its last reference goes, which closes it. Test switches make the window report a
// cancel once it has been advanced a given number of times, or from the N-th question of its
// cancel state on. The light progress indicator records its starts, steps and ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneSim {

class SimHost;

struct SimProgressRecord {
    std::string title;
    int32_t constructionValue = 0;
    bool constructionValueSet = false;
    bool canCancel = false;
    std::vector<uint16_t> ranges;      // each range set, in order
    std::string textLine1, textLine2, message;
    std::vector<uint16_t> advances;    // each advance, in order
    int32_t refreshes = 0;
    bool shown = false;
    bool closed = false;
    bool released = false;
    uint32_t TotalUnits() const {
        uint32_t total = 0;
        for (uint16_t a : advances) total += a;
        return total;
    }
};

struct SimProgressState {
    std::vector<std::shared_ptr<SimProgressRecord>> windows;  // in the order they were made
    int64_t liveObjects = 0;
    int32_t cancelAfterAdvances = -1;                         // -1: never cancelled
    int32_t cancelFromQuery = -1;                             // the first query (from 1) that answers cancel; -1 never
    int32_t cancelQueries = 0;                                // cancel-state questions since the install
    // The progress indicator's calls in order: "start TITLE RANGE", "step N", "end".
    std::vector<std::string> indicatorCalls;
};
SimProgressState& GetProgress();

// Provides IProgressDialog and IProgressIndicator on `host` and forgets earlier windows and calls.
void InstallProgress(SimHost& host);

}  // namespace KorvaneSim
