/*
 * Replaces every global operator new and delete form with one pair of helpers that count calls and
 * live blocks in gNew and, once failAt is set, throw std::bad_alloc on that numbered call. The
 * nothrow forms go through the same counter and turn the throw into nullptr, so a failure test
 * sees the same numbering whichever form the code under test uses.
 */
#include "CountedNew.h"

#include <cstdlib>
#include <new>

NewCounter gNew;

namespace {

void* CountedNew(std::size_t size) {
    // When armed, calls is bumped and compared in one step: failAt 3 lets calls 1 and 2 through
    // and throws on call 3 before any memory is taken, so outstanding is unchanged; calls 4 and
    // later no longer match and succeed.
    if (gNew.failAt && ++gNew.calls == gNew.failAt) throw std::bad_alloc();
    if (!gNew.failAt) ++gNew.calls;
    // malloc(0) may return null, so a zero-size request asks for one byte and keeps operator new's
    // non-null result.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++gNew.outstanding;
    return p;
}

void CountedDelete(void* p) noexcept {
    if (!p) return;
    --gNew.outstanding;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
// The nothrow forms are counted too (a sanitizer's own would not pair with the deletes below).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }
void operator delete[](void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedDelete(p); }
