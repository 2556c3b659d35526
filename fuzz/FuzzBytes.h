// The bytes of one fuzz input, read front to back; past the end every byte reads 0, so a target
// never has to check what is left before it reads.
#pragma once

#include <cstddef>
#include <cstdint>

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
    bool More() const { return fAt < fSize; }
    uint8_t Byte() { return fAt < fSize ? fData[fAt++] : 0; }
    // The next byte as a signed value, -128 to 127.
    int64_t Signed() { return static_cast<int8_t>(Byte()); }
    double Number() { return static_cast<double>(Signed()); }

private:
    const uint8_t* fData;
    size_t fSize;
    size_t fAt = 0;
};
