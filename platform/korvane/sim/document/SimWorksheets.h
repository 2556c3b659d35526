// The simulated host's worksheets (type 18): named tables of cell texts, kept as objects of its
// document (on the drawing header's auxiliary list, named in the one name index), read by the
// module with 717 (row and column counts), 722 (a cell's text) and 723 (a cell's number) on 1-based
// cells. A cell that is not a number reads 0; a cell outside the table reads empty.
#pragma once

#include <string>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;
struct SimDrawObject;

class SimWorksheets {
public:
    // A new worksheet of those rows (each made as wide as the widest); null when the name is empty,
    // longer than an object name may be, or held by any named object of the document.
    QNObjectHandle Create(const std::string& name, const std::vector<std::vector<std::string>>& rows);
    // The live worksheet of a handle; null for anything else (a tombstone counts as a use).
    SimDrawObject* Find(QNObjectHandle handle);
    // The worksheet of that name (ignoring case); null when the name is another kind's or nobody's.
    QNObjectHandle FindByName(const std::string& name);
};

SimWorksheets& GetWorksheets();
void InstallWorksheets(SimHost& host);

}  // namespace KorvaneSim
