// The host's one check of UTF-8 text it reads from its own files (saved settings, typed-item
// files): well-formed means shortest forms only, no surrogates, nothing above U+10FFFF.
#pragma once

#include <string_view>

namespace KorvaneSim {

bool IsWellFormedUTF8(std::string_view text);

}  // namespace KorvaneSim
