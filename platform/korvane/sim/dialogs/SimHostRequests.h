// The coded requests of Korvane::ISDK slot 1005 the host keeps a record of: the help-id list
// written (522, with its path) and the resource catalog (5621, with the ten texts of its label
// record). The catalog's dialog and building are the host's own; its result comes from a queue a
// test or kvhost fills, 0 when the queue is empty.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace KorvaneSim {

struct SimHostRequest {
    int32_t code = 0;
    std::vector<std::string> texts;  // 522: the path; 5621: the ten label texts in record order
};

class SimHostRequests {
public:
    const std::vector<SimHostRequest>& Requests() const { return fRequests; }
    void Record(SimHostRequest request) { fRequests.push_back(std::move(request)); }
    void QueueCatalogResult(int32_t result) { fCatalogResults.push_back(result); }
    size_t QueuedCatalogResults() const { return fCatalogResults.size(); }
    // The next queued result; 0 when none is queued.
    int32_t TakeCatalogResult();
    void Reset();

private:
    std::vector<SimHostRequest> fRequests;
    std::deque<int32_t> fCatalogResults;
};

SimHostRequests& GetHostRequests();
void ResetHostRequests();

// Serves request 522 (input: a C text) and 5621 (input: the label record, output: a 32-bit result).
void ServeHelpIDListRequest(const void* input);
void ServeResourceCatalogRequest(const void* input, void* output);

}  // namespace KorvaneSim
