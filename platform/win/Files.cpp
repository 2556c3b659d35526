/*
 * Stands in for two Windows path calls on a POSIX system. One gives the temporary folder from
 * TMPDIR or /tmp. The other gives the user's profile folder from HOME or the password database.
 * Each converts the UTF-8 name into the text form its call answers in.
 */
#include "win/Files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "win/TextCodec.h"

namespace Win {

uint32_t GetTempPathW(uint32_t bufferLength, char16_t* buffer) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/') folder.push_back('/');
    // File names are UTF-8 here, as the wide names of the Windows calls are Unicode.
    const int32_t needed = MultiByteToWideChar(kCodePageUTF8, 0, folder.c_str(), -1, nullptr, 0);
    if (needed <= 0) return 0;
    // The size query counts the terminator, and a missing or too small buffer gets that size back.
    // On success the terminator is left out, so "/tmp/" needs 6 units and returns 5.
    if (!buffer || bufferLength < static_cast<uint32_t>(needed)) return static_cast<uint32_t>(needed);
    const int32_t written =
        MultiByteToWideChar(kCodePageUTF8, 0, folder.c_str(), -1, buffer, static_cast<int32_t>(bufferLength));
    return written > 0 ? static_cast<uint32_t>(written - 1) : 0;
}

int32_t SHGetFolderPathA(void*, int32_t csidl, void*, uint32_t, char* path) {
    // The path is emptied first, so every failure after the null check leaves an empty string
    // behind.
    if (!path) return E_INVALIDARG;
    path[0] = '\0';
    if (csidl != CSIDL_PROFILE) return E_INVALIDARG;
    std::string folder;
    if (const char* home = std::getenv("HOME"); home && *home) {
        folder = home;
    } else {
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
            folder = found->pw_dir;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The loop above drops trailing slashes but keeps a lone "/"; an empty name means neither HOME
    // nor the password entry gave one.
    if (folder.empty()) return E_FAIL;
    // UTF-8 on disk; the A call answers the ANSI code page, and refuses a name it cannot hold.
    const int32_t units = MultiByteToWideChar(kCodePageUTF8, kMultiByteErrorInvalidChars, folder.c_str(),
                                              static_cast<int32_t>(folder.size()), nullptr, 0);
    if (units <= 0) return E_FAIL;
    std::u16string wide(static_cast<size_t>(units), u'\0');
    MultiByteToWideChar(kCodePageUTF8, 0, folder.c_str(), static_cast<int32_t>(folder.size()), wide.data(), units);
    const int32_t bytes = WideCharToMultiByte(kCodePageAnsi, 0, wide.data(), units, nullptr, 0);
    // The ANSI name plus its terminator must stay under MAX_PATH bytes, since that many are
    // written into the path.
    if (bytes <= 0 || bytes >= MAX_PATH) return E_FAIL;
    std::string ansi(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(kCodePageAnsi, 0, wide.data(), units, ansi.data(), bytes);
    // Characters the code page lacks came out as "?": the folder cannot be named in it.
    const int32_t back = MultiByteToWideChar(kCodePageAnsi, 0, ansi.data(), bytes, nullptr, 0);
    std::u16string again(static_cast<size_t>(back > 0 ? back : 0), u'\0');
    if (back > 0) MultiByteToWideChar(kCodePageAnsi, 0, ansi.data(), bytes, again.data(), back);
    if (again != wide) return E_FAIL;
    std::memcpy(path, ansi.data(), ansi.size());
    path[bytes] = '\0';
    return S_OK;
}

}  // namespace Win
