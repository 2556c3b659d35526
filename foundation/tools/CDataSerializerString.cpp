/*
 * Adapts TXStrings to a byte-stream interface: the read side sizes and copies from fSource, and
 * the append side grows fOwn. Each append runs as a guarded host call that answers 1 on failure
 * and trims fOwn back to its earlier length, so a failed append leaves no partial text.
 */
#include "foundation/tools/CDataSerializerString.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "sdk/HostBoundary.h"

namespace KVFC::Tools {

int32_t CDataSerializerString::GetDataSize(uint64_t* size) {
    if (size) *size = fSource->GetLength();
    return 0;
}

int32_t CDataSerializerString::GetData(void* buffer, uint64_t count) {
    // Copies at most the string's length and adds no terminator.
    const uint64_t n = std::min<uint64_t>(count, fSource->GetLength());
    if (buffer && n) std::memcpy(buffer, fSource->GetCharPtr(), n);
    return 0;
}

int32_t CDataSerializerString::AppendData(const void* bytes, uint64_t count) {
    const size_t before = fOwn.GetLength();
    return CallFromHost(
        HostEntry::kXMLBuffer, int32_t{1},
        [&]() -> int32_t {
            if (!bytes || count == 0) return 0;
            const char* chars = static_cast<const char*>(bytes);
            // Bytes stop at the first zero. With count 5 and a zero at index 3, three characters
            // are appended; a leading zero appends nothing.
            const void* zero = std::memchr(chars, 0, count);
            const size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - chars) : count;
            if (n == 0) return 0;
            TXString piece;
            piece.AssignChars(chars, n);
            // A short copy throws so that the rollback runs.
            if (piece.GetLength() != n) throw std::bad_alloc();
            fOwn += piece.GetCharPtr();
            if (fOwn.GetLength() != before + n) throw std::bad_alloc();
            return 0;
        },
        // A part of the bytes is no text: the own text goes back to what it held.
        [&](HostCallFailure) { fOwn.Truncate(before); });
}

}  // namespace KVFC::Tools
