/*
 * Keeps one record of the slot-1005 requests for the whole process, along with a queue of catalog
 * results. Each serve function turns its request's input into texts and records the request. The
 * catalog request then also hands back the next queued result. Reset empties the record and the
 * queue together.
 */
#include "SimHostRequests.h"

#include <cstring>

#include "SimTextBytes.h"
#include "korvane/ResourceCatalog.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

SimHostRequests& GetHostRequests() {
    // A function-local static is built on the first call and lives until the program ends, so
    // ResetHostRequests empties it instead of replacing it.
    static SimHostRequests requests;
    return requests;
}

void ResetHostRequests() { GetHostRequests().Reset(); }

int32_t SimHostRequests::TakeCatalogResult() {
    // When nothing is queued the answer is 0, so a test that queues no result sees 0.
    if (fCatalogResults.empty()) return 0;
    const int32_t result = fCatalogResults.front();
    fCatalogResults.pop_front();
    return result;
}

void SimHostRequests::Reset() {
    fRequests.clear();
    fCatalogResults.clear();
}

void ServeHelpIDListRequest(const void* input) {
    const char* path = static_cast<const char*>(input);
    // A null path is still recorded, as an empty text.
    GetHostRequests().Record({522, {path ? std::string(path) : std::string()}});
}

void ServeResourceCatalogRequest(const void* input, void* output) {
    SimHostRequest request{5621, {}};
    // A null label record still records 5621 with no texts, and it still uses up one queued
    // result.
    if (const auto* labels = static_cast<const ResCatalogBuilderLabels*>(input)) {
        for (const TXString* text : {&labels->dialogTitle, &labels->okLabel, &labels->cancelLabel,
                                     &labels->rootFolderLabel, &labels->chooseButton, &labels->libTypeLabel,
                                     &labels->rootChooserLabel, &labels->menuItems.defaultContent,
                                     &labels->menuItems.kss, &labels->menuItems.packLib})
            request.texts.push_back(TextOf(*text));
    }
    GetHostRequests().Record(std::move(request));
    const int32_t result = GetHostRequests().TakeCatalogResult();
    // The result is copied byte by byte, so the output need not be aligned for int32_t. Even when
    // there is no output, a result has already been taken from the queue.
    if (output) std::memcpy(output, &result, sizeof result);
}

}  // namespace KorvaneSim
