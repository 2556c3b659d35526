// What the serializer tests share: a tree saved to a string of bytes, checked to fill it exactly,
// and a serializer whose block limit stands in for the 4 GiB one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/tools/KVDataSerializer.h"

inline std::string SaveToBytes(const KVFC::Tools::KVDataSerializer& tree) {
    std::string bytes(tree.GetDataSize(), '\0');
    EXPECT_EQ(tree.SaveToMemory(bytes.data()), bytes.size());
    return bytes;
}

class LimitedSerializer : public KVFC::Tools::KVDataSerializer {
public:
    explicit LimitedSerializer(uint64_t limit) { SetBlockLimit(limit); }
};
