// Where the project's source tree lies, for the simulated host's resource folders and for test
// data. Kept in one generated source of its own, so that no other compile depends on the folder
// the tree was checked out into.
#pragma once

namespace KorvaneSim {

// The absolute path of the source tree's root, without a trailing slash.
const char* SourceTreeRoot();

}  // namespace KorvaneSim
