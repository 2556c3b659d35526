// What the document asks of the host's later parts, declared here so that the document includes
// none of their headers: each is defined by the part that serves it, named beside it.
#pragma once

#include <string>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

// Text blocks of the document: the width of their text at `size` drawing units, in drawing units,
// measured in the host's font without rounding glyph positions to pixels, so a block's picture is
// its measure times the picture's scale at any scale. The bytes are the block's own, read in the
// ANSI code page. Defined with the host's font (drawing, SimDrawing.cpp).
double TextBlockWidth(const std::string& bytes, double size);

// Queues the recalculation of a plug-in object, as resetting it does (tools, SimPluginObjects.cpp).
void QueuePluginRecalculation(QNObjectHandle object);

}  // namespace KorvaneSim
