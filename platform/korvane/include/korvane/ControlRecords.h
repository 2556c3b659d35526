// The host's records of dialog control values and requests: the control-data records that
// slots 446 and 541 read and write in place (a table pointer, eight bytes the module leaves
// alone, the kind byte at 16 and the payload from 24), and the record of host request -32002
// that announces a tree control's two callbacks.
#pragma once

#include <cstdint>

namespace Korvane {

// Kinds of control-data records.
inline constexpr uint8_t kControlDataStaticText = 0;
inline constexpr uint8_t kControlDataSlider = 1;

// Host request code of slot 1005 that registers a tree control's callbacks.
inline constexpr int32_t kRequestTreeControlCallbacks = -32002;

// The callbacks a tree control hands the host: (dialog id, control id, item id).
using TreeQueryCallback = bool (*)(int32_t dialog, int32_t control, int32_t item);
using TreeNotifyCallback = void (*)(int32_t dialog, int32_t control, int32_t item);

// The input of request -32002; the host copies the name before the request returns.
struct TreeControlCallbackRecord {
    int32_t dialog;
    int32_t control;
    const char* name;
    TreeQueryCallback query;
    TreeNotifyCallback notify;
};
static_assert(sizeof(TreeControlCallbackRecord) == 32);

}  // namespace Korvane

// The base of every control-data record. The padding after the kind keeps the payload of the
// derived records at offset 24 (a derived member would otherwise move into the tail).
struct SControlDataBase {
    explicit SControlDataBase(uint8_t kindValue) : kind(kindValue) {}
    virtual ~SControlDataBase() = default;

    uint64_t hostReserved = 0;
    uint8_t kind;
    uint8_t padding[7] = {};
};
static_assert(sizeof(SControlDataBase) == 24);

// Kind 0: a static text's colour as bytes at 24, 25 and 26.
struct SControlData_StaticText : SControlDataBase {
    SControlData_StaticText(uint8_t r, uint8_t g, uint8_t b)
        : SControlDataBase(Korvane::kControlDataStaticText), red(r), green(g), blue(b) {}
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
static_assert(sizeof(SControlData_StaticText) == 32);

// Kind 1: a slider's value at 24.
struct SControlData_Slider : SControlDataBase {
    explicit SControlData_Slider(int32_t v) : SControlDataBase(Korvane::kControlDataSlider), value(v) {}
    int32_t value;
};
static_assert(sizeof(SControlData_Slider) == 32);
