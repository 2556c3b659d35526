/*
 * Records and answers the host's folder requests so tests can inspect them afterwards. Each query
 * for IFolderContentService or IPluginFolderService builds a fresh object, counted in the file
 * state's live objects while it lives. A base-folder walk goes through a folder location made for
 * that folder. Help-text requests are answered and logged in the shared folder-service state,
 * which InstallFolderContentService clears.
 */
#include "SimFolderContentService.h"

#include <cstdlib>
#include <new>

#include "SimFiles.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "korvane/IFolderContentService.h"
#include "korvane/IFolderLocation.h"
#include "korvane/ISDK.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

class SimFolderContentService final : public SimRefCounted<Korvane::IFolderContentService> {
public:
    SimFolderContentService() : SimRefCounted(&GetFileState().liveObjects) {}
    int32_t WalkBaseFolder(int32_t kind, Korvane::Filing::IFolderContentListener* listener) override {
        // The kind is logged before any check, so a failed walk is recorded too.
        GetFolderServices().walkedKinds.push_back(kind);
        const std::string folder = BaseFolder(kind, false);
        if (folder.empty() || !listener) return 1;
        Korvane::IFolderLocation* location = NewFolderLocation(folder);
        if (!location) return 1;
        // The listener's result is passed back after the location is released.
        const int32_t result = location->WalkContent(listener, 0);
        location->Release();
        return result;
    }
};

class SimPluginFolderService final : public SimRefCounted<Korvane::IPluginFolderService> {
public:
    SimPluginFolderService() : SimRefCounted(&GetFileState().liveObjects) {}
    int32_t SetFolder(Korvane::IFolderLocation* folder) override {
        GetFolderServices().pluginFolders.push_back(FolderPathOf(folder));
        return 0;
    }
};

}  // namespace

SimFolderServiceState& GetFolderServices() {
    static SimFolderServiceState state;
    return state;
}

std::string HostHelpText(int32_t code, const std::string& helpID) {
    // A non-number gives atoi 0, so such an id comes back as it stands; "-12" under the menu code
    // gives "Menu help 12".
    const int value = std::atoi(helpID.c_str());
    if (value >= 0) return helpID;
    return std::string(code == Korvane::kRequestToolHelpText ? "Tool help " : "Menu help ") + std::to_string(-value);
}

int32_t AnswerHelpTextRequest(int32_t code, const void* input, void* output) {
    SimHelpTextRequest request;
    request.code = code;
    if (input) request.input = ToUTF8(*static_cast<const TXString*>(input));
    request.output = HostHelpText(code, request.input);
    // With no output string, the answer counts as written; the request is logged whether or not
    // the assignment succeeded.
    const bool written = !output || AssignUTF8(*static_cast<TXString*>(output), request.output);
    GetFolderServices().helpTextRequests.push_back(std::move(request));
    return written ? 0 : 1;
}

void InstallFolderContentService(SimHost& host) {
    // Earlier runs' records are dropped before the interfaces are provided.
    GetFolderServices() = SimFolderServiceState();
    host.ProvideInterface(Korvane::IID_FolderContentService, [](void** out) {
        *out = static_cast<Korvane::IFolderContentService*>(new SimFolderContentService());
        return 0;
    });
    host.ProvideInterface(Korvane::IID_PluginFolderService, [](void** out) {
        ++GetFolderServices().pluginFolderServicesMade;
        *out = static_cast<Korvane::IPluginFolderService*>(new SimPluginFolderService());
        return 0;
    });
}

}  // namespace KorvaneSim
