// The simulated host's walk of its base folders for a listener (IFolderContentService: kind 2 is
// the folder of the script plug-in files), its service {AE4F54DD-...} over a plug-in folder, which
// only records the folders it is given, and its answer to the requests 4136 and 4137: a help id
// that reads as a negative number becomes a text of the host's. Requests and folders are recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneSim {

class SimHost;

struct SimHelpTextRequest {
    int32_t code = 0;
    std::string input, output;
};

struct SimFolderServiceState {
    int32_t pluginFolderServicesMade = 0;
    std::vector<std::string> pluginFolders;  // folders given to the plug-in folder service
    std::vector<int32_t> walkedKinds;
    std::vector<SimHelpTextRequest> helpTextRequests;
};
SimFolderServiceState& GetFolderServices();

// The host's text for a help id that reads as a negative number; the text itself otherwise.
std::string HostHelpText(int32_t code, const std::string& helpID);
// Requests 4136 and 4137 (ISDK slot 1005): one TXString in and out; non-zero when the output
// could not be written.
int32_t AnswerHelpTextRequest(int32_t code, const void* input, void* output);

// Provides IFolderContentService and the plug-in folder service on `host`; empties the records.
void InstallFolderContentService(SimHost& host);

}  // namespace KorvaneSim
