// Whether the running test program carries the sanitizer runtime, and the address checker's view
// of memory. Test code is compiled alike in the plain and the sanitizer build (the module and the
// simulated host are what the sanitizers check), so tests that size their work by the build, or
// look at what the checker marks, ask at run time.
#pragma once

#include <cstddef>

// True when AddressSanitizer's runtime is in the process.
bool RunsUnderSanitizers();

// The one way a test leaves work to the plain run: true under the sanitizers, where the test then
// skips what `why` names (one line, recorded on the test). Only two kinds of work qualify: the
// larger sizes of a test whose smaller ones run the same module code, and re-checks of what the
// module wrote by an outside program (a compiler, an interpreter, a linter, kvhost re-run in a
// child process). Neither result depends on the sanitizers, the plain run still checks both, and
// the sanitizer run still executes the module code that made the output.
bool LeftToThePlainRun(const char* why);

// Only where RunsUnderSanitizers(): whether the checker holds `address` out of bounds, and the
// first byte of a region it holds out of bounds (nullptr when none is).
bool AddressIsPoisoned(const void* address);
const void* FirstPoisonedByte(const void* begin, size_t size);
