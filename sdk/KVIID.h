// KVIID for module code: the identifier is declared with the host's declarations, since both
// sides of the binary boundary share it.
#pragma once

#include "korvane/KVIID.h"
