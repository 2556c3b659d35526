// The internal-tools gate: decides once per process whether the developer tools that are meant
// only for machines inside the maker's network are offered. The module entry asks it on every
// call and registers, creates and takes back the gated extension classes only while it is on.
#pragma once

// True while the internal tools are on; the first call in a process decides, later calls answer
// the cached decision.
bool IsInternalToolsEnabled();
