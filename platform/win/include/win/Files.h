// Files and folders as the module expects of the Windows file services. Only the temporary
// folder so far: the platform's (TMPDIR when it is set and not empty, else /tmp), answered in
// UTF-16 with a trailing separator, in the two-call form of the Windows call.
#pragma once

#include <cstdint>

namespace Win {

// Writes the temporary folder, ending in "/", with its terminator into `buffer` and answers the
// units written without the terminator. When `bufferLength` is too small for the folder and its
// terminator, writes nothing and answers the units needed including the terminator. 0 when the
// folder cannot be converted to UTF-16.
uint32_t GetTempPathW(uint32_t bufferLength, char16_t* buffer);

}  // namespace Win
