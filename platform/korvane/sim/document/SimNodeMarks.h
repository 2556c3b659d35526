// What the host shows of its node marks in the drawing: the nodes marked since the marks were
// last cleared, the box it shows (none when its top lies below its bottom), and every clear, mark
// and box call in order. Also the node the host names as its reference node, which tests set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "korvane/HostHandle.h"
#include "korvane/HostRecords.h"

struct QNObject;

namespace KorvaneSim {

struct SimNodeMarks {
    std::vector<QNObject*> marked;
    std::optional<WorldRect> shownBox;
    // "clear", "mark <handle>", "box <top> <left> <bottom> <right>" or "box none", in call order.
    std::vector<std::string> calls;
    QNObject* referenceNode = nullptr;
};

SimNodeMarks& GetNodeMarks();
void ResetNodeMarks();

}  // namespace KorvaneSim
