// CHTMLFilesListener: the folder listener with which the HTML export lists what the help folder's
// Pages held before it is rebuilt: the full path of every file, and how many folders it saw. The
// host calls it inside its walk, so a failure stops the walk and is kept for the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/IFolderContentListener.h"
#include "sdk/HostBoundary.h"
#include "sdk/TXString.h"

namespace DVFR::Data {

class CHTMLFilesListener : public Korvane::Filing::IFolderContentListener {
public:
    ~CHTMLFilesListener() override;
    int32_t OnFolder(Korvane::IFolderLocation* folder) override;
    int32_t OnFile(Korvane::IFileIdentifier* file) override;

    const std::vector<TXString>& GetFiles() const { return fFiles; }
    size_t GetFolderCount() const { return fFolders; }
    // Throws what a callback of the last walk threw (after the walk has returned).
    void RethrowIfFailed() { fWalk.RethrowIfFailed(); }

private:
    static constexpr int32_t kStopWalk = 1;
    HostCallTunnel fWalk;
    std::vector<TXString> fFiles;
    size_t fFolders = 0;
};

}  // namespace DVFR::Data
