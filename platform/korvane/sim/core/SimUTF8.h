// The host's one check of UTF-8 text it reads from its own files (saved settings, typed-item
// files): well-formed means shortest forms only, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace KorvaneSim {

bool IsWellFormedUTF8(std::string_view text);
// The bytes of the well-formed character the text starts with; 0 for an empty text or one that
// does not start with a well-formed character.
size_t WellFormedUTF8Length(std::string_view text);

}  // namespace KorvaneSim
