// The standard document of the freezer tests: one document in the simulated host holding every
// kind of object the freezer writes, built through the host's own stores. Tests freeze it, assert
// it, and change one value of it at a time.
#pragma once

#include <cstddef>

#include "korvane/HostRecords.h"

struct StandardDocument {
    // Layers: "Layer-1" (type 1) with the objects, "Sheet-2" (type 2) with a rectangle.
    QNObjectHandle layer = nullptr;
    QNObjectHandle sheet = nullptr;
    // Members of the first layer, in order.
    QNObjectHandle outerGroup = nullptr;   // holds innerGroup and a line
    QNObjectHandle innerGroup = nullptr;   // holds a 2D locus
    QNObjectHandle locus = nullptr;        // a 2D locus with a record on its auxiliary list
    QNObjectHandle line = nullptr;         // of class "Walls", with colours of its own
    QNObjectHandle polygon = nullptr;      // closed, one hidden edge, pen by class
    QNObjectHandle polyline = nullptr;     // one vertex of every kind, fill by class
    QNObjectHandle polygon3D = nullptr;    // closed, textured on parts 3 and 5
    QNObjectHandle mesh = nullptr;         // UVs, normals, smoothing, three parts, a textured face
    QNObjectHandle symbol = nullptr;       // of "Chair", rotated and scaled
    QNObjectHandle plugin = nullptr;       // "FreezerObject" with its parameter record
    QNObjectHandle unclassed = nullptr;    // a locus whose class the host does not know
    QNObjectHandle rectangle = nullptr;    // on the second layer
    // The record of the locus and its format "Tags" (on the document's list of resources).
    QNObjectHandle record = nullptr;
    QNObjectHandle recordFormat = nullptr;
    // The document's auxiliary list: the symbol folder list (54) holding "Chair" and the folder
    // "Furniture" (92) with "Table"; the auxiliary-data container (57) holding the format "Setup",
    // whose fields "Width" and "width" differ only in case.
    QNObjectHandle folderList = nullptr;
    QNObjectHandle chair = nullptr;
    QNObjectHandle furniture = nullptr;
    QNObjectHandle table = nullptr;
    QNObjectHandle auxData = nullptr;
    QNObjectHandle setupFormat = nullptr;
    // Texture resources.
    QNObjectHandle oak = nullptr;
    QNObjectHandle steel = nullptr;
};

// Builds the standard document into the simulated host's fresh document.
StandardDocument BuildStandardDocument();

// Adds `count` loci and lines (alternately) to the active layer, for documents of a given size.
void AddPlainObjects(size_t count);
