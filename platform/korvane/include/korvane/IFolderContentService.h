// IFolderContentService: the host walks one of its base folders, named by kind, for a listener the
// caller implements (Filing::IFolderContentListener): a call per folder and a call per file, each
// with the host's identifier. Kind 2 is the folder of the script plug-in files. Every operation
// answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IFolderContentListener.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane {

class IFolderLocation;

inline constexpr KVIID IID_FolderContentService = "{5A0C7E13-2B8D-4F96-A1E4-7C3D9B62F815}"_kviid;

class IFolderContentService : public IKVUnknown {
public:
    // The entries of base folder `kind` (flag 0) in byte order of their names, not descending; the
    // walk stops when a call answers other than 0. Fails for a kind the host has no folder for.
    virtual int32_t WalkBaseFolder(int32_t kind, Filing::IFolderContentListener* listener) = 0;  // slot 3
};

// The host's service {AE4F54DD-...} over a folder of script plug-in files; the module inspector's
// exports query it and let it go.
inline constexpr KVIID IID_PluginFolderService = "{AE4F54DD-C8E7-47A2-9F7B-BAF541D72950}"_kviid;

class IPluginFolderService : public IKVUnknown {
public:
    virtual int32_t SetFolder(IFolderLocation* folder) = 0;                              // slot 3
};

}  // namespace Korvane
