// What a simulated script plug-in file defines besides its string lists: the optional
// "Definition" element of the container (PluginFile.rng) with the names and texts, help id, needs
// flags, sub type, reset and wall-insert flags, the tool record of a tool file and the image in a
// standard and a double-resolution form (hexadecimal PNG bytes). IFileQuery answers from it and
// writes it back unchanged when the string lists change.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

namespace Korvane { class IFileQueryImage; }

namespace KorvaneSim {

struct SimPluginDefinition {
    bool present = false;
    std::string universalName, title, category, helpText, helpID;  // UTF-8
    int16_t needs = 0, needsNot = 0;
    int32_t subType = 0;
    bool resetOnMove = false, resetOnRotate = false;
    bool insertOnEdge = false, noBreak = false, halfBreak = false, hideCaps = false;
    bool hasToolRecord = false;
    bool toolFlags[7] = {};
    std::string message;
    int16_t waitMoveDistance = 0;
    int32_t constraintFlags = 0;
    int16_t barDisplay = 0;
    int16_t minCompatibleVersion = 0;
    bool hasImage = false;
    std::string standardImage, doubleImage;  // bytes
};

// Reads a "Definition" element the schema has accepted; false when a value is out of its range.
bool ReadPluginDefinition(xmlNodePtr element, SimPluginDefinition& definition);
// Appends the "Definition" element under the root, when the definition is present.
bool WritePluginDefinition(xmlNodePtr root, const SimPluginDefinition& definition);
// A new image object over the two forms (one reference, the caller's); null without memory.
Korvane::IFileQueryImage* NewFileQueryImage(const std::string& standard, const std::string& doubleResolution);

}  // namespace KorvaneSim
