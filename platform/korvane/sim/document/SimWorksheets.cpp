#include "SimWorksheets.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "SimDocument.h"
#include "SimHost.h"
#include "SimRecordTextForms.h"
#include "SimRecords.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

QNObjectHandle SimWorksheets::Create(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
    if (name.empty() || FindByName(name) || GetRecords().FindFormat(name)) return nullptr;
    SimDrawObject object;
    object.type = 18;
    const QNObjectHandle handle = GetDocument().Add(object);
    SimWorksheet& sheet = fSheets[handle];
    sheet.name = name;
    sheet.rows = rows;
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    for (auto& row : sheet.rows) row.resize(width);
    return handle;
}

SimWorksheet* SimWorksheets::Find(QNObjectHandle handle) {
    auto it = fSheets.find(handle);
    return it == fSheets.end() ? nullptr : &it->second;
}

QNObjectHandle SimWorksheets::FindByName(const std::string& name) const {
    for (const auto& [handle, sheet] : fSheets)
        if (strcasecmp(sheet.name.c_str(), name.c_str()) == 0) return handle;
    return nullptr;
}

SimWorksheets& GetWorksheets() {
    static SimWorksheets sheets;
    return sheets;
}

namespace {

const std::string* CellOf(QNObjectHandle handle, const HXWorksheetCell* cell) {
    SimWorksheet* sheet = GetWorksheets().Find(handle);
    if (!sheet || !cell || cell->row < 1 || cell->column < 1) return nullptr;
    const size_t row = static_cast<size_t>(cell->row) - 1, column = static_cast<size_t>(cell->column) - 1;
    if (row >= sheet->rows.size() || column >= sheet->rows[row].size()) return nullptr;
    return &sheet->rows[row][column];
}

}  // namespace

void InstallWorksheets(SimHost& host) {
    host.Install<hx::rows::GetWorksheetRowColumnCount>([](QNObjectHandle handle, auto* rows, auto* columns) {
        SimWorksheet* sheet = GetWorksheets().Find(handle);
        if (!sheet) return;
        if (rows) *rows = static_cast<std::remove_pointer_t<decltype(rows)>>(sheet->rows.size());
        if (columns) *columns = static_cast<std::remove_pointer_t<decltype(columns)>>(sheet->rows.empty() ? 0 : sheet->rows[0].size());
    });
    host.Install<hx::rows::GetWorksheetCellString>([](QNObjectHandle handle, const HXWorksheetCell* cell, TXString* out) {
        const std::string* text = CellOf(handle, cell);
        if (out) out->AssignChars(text ? text->data() : "", text ? text->size() : 0);
    });
    host.Install<hx::rows::GetWorksheetCellValue>([](QNObjectHandle handle, const HXWorksheetCell* cell, double* out) {
        const std::string* text = CellOf(handle, cell);
        if (!out || !text) return;
        auto value = TextForms::ParseReal(*text);
        *out = value ? *value : 0.0;
    });
}

}  // namespace KorvaneSim
