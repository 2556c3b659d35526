// IKVUnknown for module code: the root interface is declared with the host's declarations,
// since both sides of the binary boundary share it.
#pragma once

#include "korvane/IKVUnknown.h"
