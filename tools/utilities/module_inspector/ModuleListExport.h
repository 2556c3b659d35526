// The module inspector's exports: the list of one extension kind as a tab-delimited text file (a
// header line, a line per registered class, a line per script plug-in file of the host's folder
// of kind 2), and the icon images of every tool and script plug-in file as PNG files in a chosen
// folder, or a short text file where no image can be had. Both end with the alert "Done".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "korvane/IBinaryFile.h"
#include "korvane/IFileQuery.h"
#include "korvane/IFolderContentListener.h"
#include "korvane/IFolderContentService.h"
#include "korvane/IFolderLocation.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/utilities/sdk_reference/CHostTextWriter.h"

namespace ShowModules {

// The list export of kind 0 to 3 (menu commands, plug-in objects, tools, script function libraries).
void ExportModuleLists(int32_t kind);
// The icon export.
void ExportToolIcons();

// One cell and its tab: an empty text as one blank, tabs and line breaks inside as blanks.
void WriteListCell(SDKFR::CHostTextWriter& file, std::string_view text);
// The help id itself when it begins with "http:" or "./", else the name's identifier characters.
TXString MakeContextualHelpID(const TXString& name, const TXString& helpID);
// Only letters, digits and underscores.
TXString KeepIdentifierChars(const TXString& text);
// The icon file's name: category "-" title, or "_" name "(" title ")", without slashes.
TXString MakeIconBaseName(const TXString& category, const TXString& title, const TXString& universalName);

// The "Script" lines of one kind's list, one per script plug-in file the host reads.
class CDVPluginEnumerator : public Korvane::Filing::IFolderContentListener {
public:
    CDVPluginEnumerator(SDKFR::CHostTextWriter& file, int32_t kind);
    ~CDVPluginEnumerator() override;
    int32_t OnFolder(Korvane::IFolderLocation*) override { return 0; }
    int32_t OnFile(Korvane::IFileIdentifier* file) override;
    // Throws what a callback of the last walk threw (after the walk has returned).
    void RethrowIfFailed() { fWalk.RethrowIfFailed(); }

private:
    static constexpr int32_t kStopWalk = 1;
    int32_t TakeFile(Korvane::IFileIdentifier* file);
    HostCallTunnel fWalk;
    SDKFR::CHostTextWriter& fFile;
    int32_t fKind;
    KCOMPtr<Korvane::IFileQuery> fQuery;
    KCOMPtr<Korvane::IPluginFolderService> fFolderService;
};

// The images of the script plug-in objects and tools of the host's folder.
class CDVImageEnumerator : public Korvane::Filing::IFolderContentListener {
public:
    explicit CDVImageEnumerator(Korvane::IFolderLocation* folder);
    ~CDVImageEnumerator() override;
    int32_t OnFolder(Korvane::IFolderLocation*) override { return 0; }
    int32_t OnFile(Korvane::IFileIdentifier* file) override;
    // Throws what a callback of the last walk threw (after the walk has returned).
    void RethrowIfFailed() { fWalk.RethrowIfFailed(); }

    // The name of the first file that could not be written; empty while all went well.
    const TXString& GetFailedFile() const { return fFailedFile; }

private:
    static constexpr int32_t kStopWalk = 1;
    int32_t TakeFile(Korvane::IFileIdentifier* file);
    HostCallTunnel fWalk;
    KCOMPtr<Korvane::IFolderLocation> fFolder;
    KCOMPtr<Korvane::IFileQuery> fQuery;
    KCOMPtr<Korvane::IPluginFolderService> fFolderService;
    KCOMPtr<Korvane::IFileIdentifier> fOutput;
    KCOMPtr<Korvane::IBinaryFile> fBinary;
    TXString fFailedFile;
};

}  // namespace ShowModules
