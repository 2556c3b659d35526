// IFolderLocation: the host's name for one folder. It is set from a path relative to one of the
// host's base folders, inside another folder, to one of the host's standard folders, or from a
// full path; it tells whether the folder exists, makes it with every missing parent, deletes it
// with everything in it, and walks its content for a listener the caller implements
// (Filing::IFolderContentListener). Every operation answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IFolderContentListener.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_FolderLocation = "{C06DFE83-3791-11DB-9C35-00508D5E9851}"_kviid;

class IFolderLocation : public IKVUnknown {
public:
    // A path relative to one of the host's base folders, named by a kind and a flag; fails for
    // a base folder the host does not have.
    virtual int32_t SetInBaseFolder(int32_t kind, bool flag, const TXString& relativePath) = 0;  // slot 3
    // The folder `name` (which may hold folders of its own) inside `parent`.
    virtual int32_t SetInFolder(IFolderLocation* parent, const TXString& name) = 0;              // slot 4
    // One of the host's standard folders, named by a kind and a flag.
    virtual int32_t SetInStandardFolder(int32_t kind, bool flag) = 0;                            // slot 5
    virtual int32_t SetFromFullPath(const TXString& path) = 0;                                   // slot 6
    virtual int32_t ExistsOnDisk(bool* exists) = 0;                                              // slot 7
    // Makes the folder and every missing folder above it; 0 as well when it exists.
    virtual int32_t CreateOnDisk() = 0;                                                          // slot 8
    // Deletes the folder and everything in it.
    virtual int32_t DeleteOnDisk() = 0;                                                          // slot 9
    // The folder's own name, the last part of its path.
    virtual int32_t GetName(TXString& name) = 0;                                                 // slot 10
    virtual int32_t GetFullPath(TXString& path) = 0;                                             // slot 11
    // Calls the listener for the folder's entries in byte order of their names: OnFolder for a
    // subfolder, OnFile for a file. With `recursive` 0 subfolders are only reported; with 1 each
    // is walked right after its own call, depth first. The walk stops when a call answers other
    // than 0; the answer is 0 when the folder could be walked.
    virtual int32_t WalkContent(Filing::IFolderContentListener* listener, int32_t recursive) = 0;  // slot 12
};

}  // namespace Korvane
