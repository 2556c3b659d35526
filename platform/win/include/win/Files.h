// Files and folders as the module expects of the Windows file services: the temporary folder,
// the platform's (TMPDIR when it is set and not empty, else /tmp), answered in UTF-16 with a
// trailing separator, in the two-call form of the Windows call; and the user's profile folder of
// the shell's folder call (HOME when it is set and not empty, else the home folder of the user's
// account), in the ANSI code page.
#pragma once

#include <cstdint>

namespace Win {

// Writes the temporary folder, ending in "/", with its terminator into `buffer` and answers the
// units written without the terminator. When `bufferLength` is too small for the folder and its
// terminator, writes nothing and answers the units needed including the terminator. 0 when the
// folder cannot be converted to UTF-16.
uint32_t GetTempPathW(uint32_t bufferLength, char16_t* buffer);

constexpr int32_t CSIDL_PROFILE = 0x0028;
constexpr int32_t MAX_PATH = 260;
constexpr int32_t S_OK = 0;
constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057u);

// Writes the folder of `csidl` with its terminator, without a trailing separator, into `path`
// (MAX_PATH bytes) and answers S_OK. Only CSIDL_PROFILE is known: any other folder answers
// E_INVALIDARG; a folder that cannot be found, or that does not fit or cannot be written in the
// ANSI code page, answers E_FAIL. Window, token and flags are the caller's and not read.
int32_t SHGetFolderPathA(void* window, int32_t csidl, void* token, uint32_t flags, char* path);

}  // namespace Win
