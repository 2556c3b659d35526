// How the host's file services answer the module: the body's own answer, or the failure code 1
// when the host runs out of memory or the file system fails. Nothing the host does throws into
// the module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <new>

namespace KorvaneSim {

template <class Body>
int32_t Answer(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return 1;
    } catch (const std::filesystem::filesystem_error&) {
        return 1;
    }
}

}  // namespace KorvaneSim
