// The internal-tools gate: decides once per process whether the developer tools that are meant
// only for machines inside the maker's network are offered. It reads a marker file that an
// earlier process left in a folder of the user's own inside the temporary folder; when there is
// none it asks the maker's internal web server once and records the answer there, so the network
// is asked at most once per machine. The module entry asks it on every call and registers,
// creates and takes back the gated extension classes only while it is on.
#pragma once

#include <cstddef>
#include <cstdint>

// True while the internal tools are on; the first call in a process decides, later calls answer
// the cached decision without touching a file or the network.
bool IsInternalToolsEnabled();

// One HEAD request to the probe endpoint: true exactly when it completed and the server answered
// 200. HTTPS with certificate and host checks, no redirects.
bool ProbeInternalNetwork();

namespace InternalToolsGate {

// The marker file's whole content is one of these, without terminator or line end.
constexpr size_t kTokenLength = 19;
inline constexpr char kEnableToken[kTokenLength + 1] = "QBXTOOLS:ENABLED:01";
inline constexpr char kDisableToken[kTokenLength + 1] = "QBXTOOLS:DISABLED:0";

inline constexpr char kMarkerFileName[] = "Quillbox_1.txt";
// The user's own folder inside the temporary folder; the user id follows the prefix.
inline constexpr char kMarkerFolderPrefix[] = "Quillbox-";

inline constexpr char kProbeEndpoint[] = "https://quillbox-tools.internal/probe";
constexpr int32_t kProbeTimeoutMs = 15000;

}  // namespace InternalToolsGate
