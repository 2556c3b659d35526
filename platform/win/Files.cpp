#include "win/Files.h"

#include <cstdlib>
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
    if (!buffer || bufferLength < static_cast<uint32_t>(needed)) return static_cast<uint32_t>(needed);
    const int32_t written =
        MultiByteToWideChar(kCodePageUTF8, 0, folder.c_str(), -1, buffer, static_cast<int32_t>(bufferLength));
    return written > 0 ? static_cast<uint32_t>(written - 1) : 0;
}

}  // namespace Win
