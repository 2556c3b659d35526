#include "sdk/PascalString.h"

#include <cstring>

void CopyPascalString(ConstStr255Param source, StringPtr destination, size_t size) {
    if (!source || !destination || size == 0) return;
    size_t n = source[0];
    if (n > size - 1) n = size - 1;
    std::memmove(destination + 1, source + 1, n);
    destination[0] = static_cast<unsigned char>(n);
}
