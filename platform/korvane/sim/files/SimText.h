// The simulated host's text comparison: selectors 969 (equality) and 970 (order) of two
// terminated narrow texts, and the collation function it hands out for ISDK::SendHostRequest
// code 5590. The host reads the narrow texts in the ANSI code page and compares them with the
// user default locale's collation, width ignored; mode 2 ignores case, any other mode respects it.
// The collation function orders two UTF-16 texts the same way, ignoring case.
#pragma once

#include <cstdint>

namespace KorvaneSim {

class SimHost;

// Serves selectors 969 and 970.
void InstallText(SimHost& host);

// The collation function of code 5590: negative, zero or positive as `a` sorts before, with or
// after `b`; a null text counts as empty.
int32_t HostCollate(const char16_t* a, const char16_t* b);

}  // namespace KorvaneSim
