// libxml2 takes its names and texts as xmlChar strings (UTF-8 bytes): the host's views of its own
// strings as those.
#pragma once

#include <libxml/xmlstring.h>

#include <string>

namespace KorvaneSim {

inline const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* X(const std::string& text) { return X(text.c_str()); }

}  // namespace KorvaneSim
