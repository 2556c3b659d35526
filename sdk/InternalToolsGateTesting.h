// Test-only controls of the internal-tools gate: forget the process's decision, and point the
// probe at a server of the test's own on the loopback address (plain HTTP, a short time-out).
// The module never calls these; no test reaches beyond the machine through them.
#pragma once

#include <cstdint>

namespace InternalToolsGateTesting {

// The next IsInternalToolsEnabled decides anew.
void ResetDecision();

// The probe asks http://127.0.0.1:<port><path> with the given time-out from now on.
void UseLoopbackEndpoint(uint16_t port, const char* path, int32_t timeoutMs);

// The probe asks the module's own endpoint again.
void UseModuleEndpoint();

// Probe requests started since the process began (whatever their outcome).
uint64_t ProbeCount();

}  // namespace InternalToolsGateTesting
