// A picture of a layer of the simulated host's document, drawn with cairo and written as PNG: what a
// person sees of the drawing. Lines, polygons and polylines, boxes, circles and text blocks are
// drawn in their pen colours (closed shapes filled with their fill's back colour when they have a
// fill); groups, plug-in objects and other containers draw their members through their matrices.
// Two pixels a drawing unit, the layer's bounds and a margin of 20 units, at most 4000 pixels a
// side (the scale shrinks to fit).
#pragma once

#include <string>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

// False, with a reason in `error`, when the layer is no live layer or the PNG cannot be written.
bool WriteLayerPicture(QNObjectHandle layer, const std::string& path, std::string* error);

}  // namespace KorvaneSim
