/*
 * Builds the simulated host's colour table and answers its index-to-RGB and RGB-to-index rows from
 * it. InstallColors resets the one shared table, then installs two callbacks that hold it by
 * reference, so later changes to the table show in their answers. Reset lays down the six-level
 * cube first and the greys after it.
 */
#include "SimColors.h"

#include "SimHost.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"

namespace KorvaneSim {
namespace {

constexpr int kCubeLevels = 6;
constexpr int kGreys = 40;

// An 8-bit colour component as the host's 16-bit one.
uint16_t ColorComponent(int byte) { return static_cast<uint16_t>(byte * 257); }

}  // namespace

void DocumentColors::Reset() {
    table.clear();
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b)
                table.push_back(RGBColor{ColorComponent(r * 51), ColorComponent(g * 51), ColorComponent(b * 51)});
    for (int i = 1; i <= kGreys; ++i) {
        // Each grey is i/41 of full scale, rounded to the nearest byte: i = 1 gives (255 + 20) /
        // 41 = 6 and i = 40 gives 10220 / 41 = 249, so neither black nor white is repeated.
        const uint16_t grey = ColorComponent((i * 255 + (kGreys + 1) / 2) / (kGreys + 1));
        table.push_back(RGBColor{grey, grey, grey});
    }
}

int16_t DocumentColors::NearestIndex(const RGBColor& color) const {
    int16_t best = -1;
    int64_t bestDistance = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const int64_t dr = int64_t{table[i].red} - color.red;
        const int64_t dg = int64_t{table[i].green} - color.green;
        const int64_t db = int64_t{table[i].blue} - color.blue;
        const int64_t distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int16_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

DocumentColors& GetDocumentColors() {
    static DocumentColors* colors = new DocumentColors();
    return *colors;
}

void InstallColors(SimHost& host) {
    DocumentColors& colors = GetDocumentColors();
    colors.Reset();
    host.Install<hx::rows::ColorIndexToRGB>([&colors](uint16_t index, RGBColor* out) {
        // The index travels as 16 bits; the table is indexed from 0.
        const auto signedIndex = static_cast<int16_t>(index);
        if (out && signedIndex >= 0 && static_cast<size_t>(signedIndex) < colors.table.size())
            *out = colors.table[signedIndex];
    });
    host.Install<hx::rows::RGBToColorIndex>([&colors](const RGBColor* color, int16_t* out) {
        // An empty table, or a null pointer, leaves the caller's index untouched.
        if (color && out && !colors.table.empty()) *out = colors.NearestIndex(*color);
    });
}

}  // namespace KorvaneSim
