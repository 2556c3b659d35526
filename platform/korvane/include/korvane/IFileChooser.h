// IFileChooser: the host's modal file dialog. The caller sets the title, the folder it starts in,
// the default name and extension and the filters, ends the filters with the set-up call, runs the
// dialog to open or to save, and takes the chosen file as a new identifier. Every operation
// answers 0 on success; a run answers 0 when the user confirmed.
#pragma once

#include <cstdint>

#include "korvane/IFileIdentifier.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

class IFolderLocation;

inline constexpr KVIID IID_FileChooser = "{885F311B-3795-11DB-9C35-00508D5E9851}"_kviid;

class IFileChooser : public IKVUnknown {
public:
    virtual int32_t SetTitle(const TXString& title) = 0;                                         // slot 3
    virtual int32_t SetInitialFolder(IFolderLocation* folder) = 0;                               // slot 4
    virtual int32_t SetDefaultFileName(const TXString& name) = 0;                                // slot 5
    virtual int32_t SetDefaultExtension(const TXString& extension) = 0;                          // slot 6
    // One filter: extensions without dots, separated by ";", and the text shown for them.
    virtual int32_t AddFilter(const TXString& extensions, const TXString& description) = 0;      // slot 7
    // One filter given as the text of its extensions ("dvo;dvm;dvt") and the text shown for it.
    virtual int32_t AddFilterText(const TXString& extensions, const TXString& description) = 0;  // slot 8
    // The set-up call that follows the filters.
    virtual int32_t EndFilters() = 0;                                                            // slot 9
    virtual int32_t SetFlag(bool flag) = 0;                                                      // slot 10
    virtual int32_t RunOpenDialog() = 0;                                                         // slot 11
    virtual int32_t RunSaveDialog() = 0;                                                         // slot 12
    // The index-th chosen file, as a new identifier the caller releases.
    virtual int32_t GetSelectedFile(int32_t index, IFileIdentifier** file) = 0;                  // slot 13
    // Whether an open dialog lets the user choose several files (one by default), and how many
    // were chosen in the last run (0 after a cancel).
    virtual int32_t SetMultipleSelection(bool multiple) = 0;
    virtual int32_t GetSelectedFileCount(int32_t* count) = 0;
};

}  // namespace Korvane
