// The process-wide display factor.
#include "foundation/ui/DisplayFactor.h"

#include "win/Gdi.h"

namespace KVFC::KVUI {
namespace {

float sDisplayFactor = 0.0f;

int64_t Scale(Win::HWND window, double value) {
    float scaled = static_cast<float>(value) * GetDisplayFactor(window);
    return static_cast<int64_t>(static_cast<double>(scaled) + 0.5);
}

}  // namespace

float GetDisplayFactor(Win::HWND window) {
    if (sDisplayFactor != 0.0f) return sDisplayFactor;
    sDisplayFactor = 1.0f;
    if (Win::HDC dc = Win::GetDC(window)) {
        // A context that answers no DPI keeps 1.0 rather than a factor of 0 to divide by.
        const int32_t dpi = Win::GetDeviceCaps(dc, Win::LOGPIXELSY);
        if (dpi > 0) sDisplayFactor = static_cast<float>(dpi / 96.0);
        Win::ReleaseDC(window, dc);
    }
    return sDisplayFactor;
}

uint16_t ScaleToDisplay(Win::HWND window, uint16_t value) { return static_cast<uint16_t>(Scale(window, value)); }

uint32_t ScaleToDisplay(Win::HWND window, uint32_t value) { return static_cast<uint32_t>(Scale(window, value)); }

int32_t ScaleFromDisplay(Win::HWND window, int32_t value) {
    return static_cast<int32_t>(static_cast<float>(value) / GetDisplayFactor(window));
}

}  // namespace KVFC::KVUI
