// IFileIdentifier: the host's name for one file. It is set from a full path, from a folder and a
// name, or from a path relative to one of the host's base or standard folders; it answers the
// file's names, its folder, whether it exists and whether it may be written. The byte, text and
// XML files take it to know which file they work on. Every operation answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

class IFolderLocation;

inline constexpr KVIID IID_FileIdentifier = "{B4B088B1-3793-11DB-9C35-00508D5E9851}"_kviid;

class IFileIdentifier : public IKVUnknown {
public:
    // Points the identifier at the file of a full path.
    virtual int32_t SetFromFullPath(const TXString& path) = 0;                                   // slot 3
    // The file `name` (which may hold folders of its own) inside `folder`.
    virtual int32_t SetInFolder(IFolderLocation* folder, const TXString& name) = 0;              // slot 4
    // A path relative to one of the host's base folders, named by a kind and a flag; fails for
    // a base folder the host does not have.
    virtual int32_t SetInBaseFolder(int32_t kind, bool flag, const TXString& relativePath) = 0;  // slot 5
    // A file in one of the host's standard folders, named by a kind and a flag.
    virtual int32_t SetInStandardFolder(int32_t kind, bool flag, const TXString& name) = 0;      // slot 6
    virtual int32_t ExistsOnDisk(bool* exists) = 0;                                              // slot 7
    // Fails for a file that does not exist.
    virtual int32_t IsReadOnly(bool* readOnly) = 0;                                              // slot 8
    virtual int32_t GetFullPath(TXString& path) = 0;                                             // slot 9
    // The name with its extension, and a new name in the same folder.
    virtual int32_t GetFileName(TXString& name) = 0;                                             // slot 10
    virtual int32_t SetFileName(const TXString& name) = 0;                                       // slot 11
    // The name without its extension.
    virtual int32_t GetFileBaseName(TXString& name) = 0;                                         // slot 12
    // The text after the name's last dot, without the dot; empty when there is none.
    virtual int32_t GetFileExtension(TXString& extension) = 0;                                   // slot 13
    // Replaces the extension, or adds one; an empty one removes it.
    virtual int32_t SetExtension(const TXString& extension) = 0;                                 // slot 14
    // A new folder location of the folder that holds the file.
    virtual int32_t GetParentFolder(IFolderLocation** folder) = 0;                               // slot 15
    // Makes the file ready to be written anew: its folder must exist and the file, when it
    // exists, must be writable.
    virtual int32_t Prepare() = 0;                                                               // slot 16
};

}  // namespace Korvane
