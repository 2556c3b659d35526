// IFolderChooser: the host's modal folder dialog: title, prompt and preset folder, a run that
// answers 0 when the user confirmed, and the chosen folder as a new location. Every operation
// answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IFolderLocation.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_FolderChooser = "{A162E405-E859-4E0C-B5C8-959C9BEC0565}"_kviid;

class IFolderChooser : public IKVUnknown {
public:
    virtual int32_t SetTitle(const TXString& title) = 0;                     // slot 3
    virtual int32_t SetPrompt(const TXString& prompt) = 0;                   // slot 4
    virtual int32_t SetPresetFolder(IFolderLocation* folder) = 0;            // slot 5
    virtual int32_t Run() = 0;                                               // slot 6
    // The chosen folder, as a new location the caller releases.
    virtual int32_t GetSelectedFolder(IFolderLocation** folder) = 0;         // slot 7
};

}  // namespace Korvane
