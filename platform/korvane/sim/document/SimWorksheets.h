// The simulated host's worksheets (type 18): named tables of cell texts, read by the module with
// 717 (row and column counts), 722 (a cell's text) and 723 (a cell's number) on 1-based cells. A
// cell that is not a number reads 0; a cell outside the table reads empty.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;

struct SimWorksheet {
    std::string name;
    std::vector<std::vector<std::string>> rows;  // every row as wide as the widest
};

class SimWorksheets {
public:
    // A new worksheet of those rows; null when the name is empty or taken by a worksheet or format.
    QNObjectHandle Create(const std::string& name, const std::vector<std::vector<std::string>>& rows);
    SimWorksheet* Find(QNObjectHandle handle);
    QNObjectHandle FindByName(const std::string& name) const;  // ignoring case
    void Clear() { fSheets.clear(); }

private:
    std::map<QNObjectHandle, SimWorksheet> fSheets;
};

SimWorksheets& GetWorksheets();
void InstallWorksheets(SimHost& host);

}  // namespace KorvaneSim
