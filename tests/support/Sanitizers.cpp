#include "Sanitizers.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One of the runtime's own entry points; a test that asks for it outside the runtime is wrong.
template <class Function>
Function RuntimeFunction(const char* name) {
    void* found = dlsym(RTLD_DEFAULT, name);
    if (!found) std::abort();
    return reinterpret_cast<Function>(found);
}

}  // namespace

bool RunsUnderSanitizers() {
    static const bool sanitized = dlsym(RTLD_DEFAULT, "__asan_init") != nullptr;
    return sanitized;
}

bool LeftToThePlainRun(const char* why) {
    if (!RunsUnderSanitizers()) return false;
    // Outside a test (a registration at start-up) there is no test to record it on.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ::testing::Test::RecordProperty("left_to_the_plain_run", why);
    return true;
}

bool AddressIsPoisoned(const void* address) {
    static const auto isPoisoned = RuntimeFunction<int (*)(const volatile void*)>("__asan_address_is_poisoned");
    return isPoisoned(address) != 0;
}

const void* FirstPoisonedByte(const void* begin, size_t size) {
    static const auto firstPoisoned = RuntimeFunction<void* (*)(void*, size_t)>("__asan_region_is_poisoned");
    return firstPoisoned(const_cast<void*>(begin), size);
}
