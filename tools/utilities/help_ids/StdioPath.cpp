#include "tools/utilities/help_ids/StdioPath.h"

#include <new>

#include "sdk/TXString.h"
#include "win/TextCodec.h"

std::string StdioPath(const TXString& path) {
    if (path.GetLength() == 0) return std::string();
    const char16_t* wide = path.GetWideString();
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, -1, nullptr, 0);
    // A text that has characters but no wide copy: the copy could not be made.
    if (bytes <= 1) throw std::bad_alloc();
    std::string out(static_cast<size_t>(bytes), '\0');
    Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, -1, out.data(), bytes);
    out.resize(static_cast<size_t>(bytes) - 1);
    return out;
}
