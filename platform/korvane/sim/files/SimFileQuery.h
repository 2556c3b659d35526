// The simulated host's script plug-in files (IFileQuery). A ".dvo", ".dvm" or ".dvt" file is one
// XML container of string lists, described by PluginFile.rng beside this file: a root
// "PluginFile" holding "StringList" elements (attributes "id", a signed 16-bit number, and
// "name") whose "String" children are the strings in order. Open reads and checks the whole file
// against the schema (no DTD, no entities, no network) and fails for a missing or malformed one;
// Close writes it back through the file layer, whole or not at all, when anything changed.
#pragma once

#include <memory>
#include <string>

namespace KorvaneSim {

class SimHost;
class DravelPluginStrings;

// Provides IFileQuery on `host`.
void InstallFileQuery(SimHost& host);

// The string lists of the plug-in file at `path`, as the script interpreter reads them for a
// script that belongs to that file; read anew at each question, none for a missing or malformed
// file.
std::shared_ptr<DravelPluginStrings> PluginFileStrings(const std::string& path);

}  // namespace KorvaneSim
