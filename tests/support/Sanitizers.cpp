#include "Sanitizers.h"

#include <dlfcn.h>

bool RunsUnderSanitizers() {
    static const bool sanitized = dlsym(RTLD_DEFAULT, "__asan_init") != nullptr;
    return sanitized;
}
