// IBinaryFile: the host's byte file. Opened on a file identifier, it reads and writes byte
// counts at offsets and is closed when done. Every operation answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IFileIdentifier.h"

namespace Korvane {

inline constexpr KVIID IID_BinaryFile = "{4F7F77DD-3796-11DB-9C35-00508D5E9851}"_kviid;

class IBinaryFile : public IKVUnknown {
public:
    // The fourth flag makes the file anew instead of keeping its bytes.
    virtual int32_t Open(IFileIdentifier* file, bool read, bool write, bool third, bool createAnew) = 0;  // slot 3
    virtual int32_t Close() = 0;                                                           // slot 4
    // The size in bytes; all ones unless the file is open to read.
    virtual int32_t GetFileSize(uint64_t* size) = 0;                                       // slot 5
    // Reads up to *count bytes at the offset; *count becomes the bytes read.
    virtual int32_t Read(uint64_t offset, uint64_t* count, void* buffer) = 0;              // slot 6
    virtual int32_t Write(uint64_t offset, uint64_t count, const void* buffer) = 0;        // slot 7
};

}  // namespace Korvane
