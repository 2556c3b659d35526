// The simulated host's document colours: the colour table that selectors 322 (index to RGB) and
// 323 (RGB to index) read; program variable 16 (swap black and white) lives with the document's
// program variables. The table starts as 256 entries: a colour cube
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
    // Back to the starting table.
    void Reset();
    int16_t NearestIndex(const RGBColor& color) const;

    std::vector<RGBColor> table;
};

// The host's one store.
DocumentColors& GetDocumentColors();

// Resets the store and serves selectors 322 and 323 from it.
void InstallColors(SimHost& host);

}  // namespace KorvaneSim
