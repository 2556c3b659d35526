// Filing::IFolderContentListener: implemented by the module, called by the host for each entry
// of a folder walk (IFolderLocation::WalkContent). Not a component object: the host borrows it
// for the walk. Each call answers 0 for the walk to go on. The identifiers it receives are the
// host's, valid during the call; a listener that keeps one adds a reference.
#pragma once

#include <cstdint>

namespace Korvane {

class IFileIdentifier;
class IFolderLocation;

namespace Filing {

class IFolderContentListener {
public:
    virtual ~IFolderContentListener() = default;                 // slot 0
    virtual int32_t OnFolder(IFolderLocation* folder) = 0;       // slot 1
    virtual int32_t OnFile(IFileIdentifier* file) = 0;           // slot 2
};

}  // namespace Filing
}  // namespace Korvane
