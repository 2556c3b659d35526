// Whether the running test program carries the sanitizer runtime. Test code is compiled alike in
// the plain and the sanitizer build (the module and the simulated host are what the sanitizers
// check), so the few tests that size their work by the build ask at run time.
#pragma once

// True when AddressSanitizer's runtime is in the process.
bool RunsUnderSanitizers();
