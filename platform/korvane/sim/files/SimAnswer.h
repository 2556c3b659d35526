// How the host's file services answer the module: the body's own answer, or the failure code 1
// when anything the body does throws (the host runs out of memory, the file system fails, a fault
// of the host's own). Nothing the host does throws into the module.
#pragma once

#include <cstdint>

namespace KorvaneSim {

template <class Body>
int32_t Answer(Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return 1;
    }
}

}  // namespace KorvaneSim
