// StdioPath: the bytes of a host path for the run-time library's file calls: the path's UTF-16
// text in UTF-8, as the file system here names files.
#pragma once

#include <string>

class TXString;

// Empty for an empty path; throws std::bad_alloc when the path's text could not be had.
std::string StdioPath(const TXString& path);
