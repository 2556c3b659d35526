// The simulated host's document colours: the colour table that selectors 322 (index to RGB) and
// 323 (RGB to index) read, and program variable 16 (swap black and white), read through
// selector 290 and written through selector 291. The table starts as 256 entries: a colour cube
// of six levels per channel (0, 51, ..., 255; index = 36 red + 6 green + blue level, so black is
// 0 and white 215), then 40 greys between black and white. An index outside the table leaves
// the caller's colour untouched; an RGB colour answers the index of the nearest entry (squared
// distance over the 16-bit components, the lowest index on a tie).
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;

class DocumentColors {
public:
    // Back to the starting table, variable 16 off.
    void Reset();
    int16_t NearestIndex(const RGBColor& color) const;

    std::vector<RGBColor> table;
    bool swapBlackAndWhite = false;  // program variable 16
};

// The host's one store.
DocumentColors& GetDocumentColors();

// Resets the store and serves selectors 322, 323, 290 and 291 (variable 16 only) from it.
void InstallColors(SimHost& host);

}  // namespace KorvaneSim
