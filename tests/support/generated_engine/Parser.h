// Stand-in for the engine header of this name: the engine's stubs.
#pragma once

#include "EngineStubs.h"
