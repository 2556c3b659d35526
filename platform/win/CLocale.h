// The "C" locale as a locale_t, made once per process, for the conversions that must not follow a
// setlocale of the process (white space, the decimal point).
#pragma once

#include <locale.h>

namespace Win {

inline locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace Win
