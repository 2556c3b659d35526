// The display factor of owner-drawn drawing: the screen's vertical DPI over 96, asked of the
// platform once per process and cached (1.0 when no device context could be had the first time),
// and the scaling of logical sizes by it.
#pragma once

#include <cstdint>

#include "win/WinTypes.h"

namespace KVFC::KVUI {

float GetDisplayFactor(Win::HWND window);
// value x factor in single precision, widened, plus 0.5, truncated.
uint16_t ScaleToDisplay(Win::HWND window, uint16_t value);
uint32_t ScaleToDisplay(Win::HWND window, uint32_t value);
// value / factor in single precision, truncated toward zero.
int32_t ScaleFromDisplay(Win::HWND window, int32_t value);

}  // namespace KVFC::KVUI
