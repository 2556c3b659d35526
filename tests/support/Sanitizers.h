// Whether the running test program carries the sanitizer runtime, and the address checker's view
// of memory. Test code is compiled alike in the plain and the sanitizer build (the module and the
// simulated host are what the sanitizers check), so tests that size their work by the build, or
// look at what the checker marks, ask at run time.
#pragma once

#include <cstddef>

// True when AddressSanitizer's runtime is in the process.
bool RunsUnderSanitizers();

// Only where RunsUnderSanitizers(): whether the checker holds `address` out of bounds, and the
// first byte of a region it holds out of bounds (nullptr when none is).
bool AddressIsPoisoned(const void* address);
const void* FirstPoisonedByte(const void* begin, size_t size);
