/*
 * Creates worksheet objects in the active document and answers the module's three worksheet reads
 * on them. Create pads the rows to one width, adds the object and then names it, while Find and
 * FindByName narrow the document's own lookups to worksheets. The three installed reads share
 * CellOf, which turns a 1-based cell into an index into the sheet's cells and answers null outside
 * the table.
 */
#include "SimWorksheets.h"

#include <algorithm>
#include <type_traits>

#include "SimDocument.h"
#include "SimHost.h"
#include "SimRecordTextForms.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

QNObjectHandle SimWorksheets::Create(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
    SimDocument& document = GetDocument();
    // 63 is the longest name accepted; the name check refuses a name held by any named object of
    // the document, not only by worksheets.
    if (name.empty() || name.size() > 63 || document.FindByName(name)) return nullptr;
    SimDrawObject sheet;
    sheet.type = SimType::kWorksheet;
    sheet.cells = rows;
    size_t width = 0;
    // Every row is padded with empty strings to the widest row: rows of 2 and 3 cells both end
    // with 3.
    for (const auto& row : rows) width = std::max(width, row.size());
    for (auto& row : sheet.cells) row.resize(width);
    const QNObjectHandle handle = document.Add(sheet);
    // The name is set on the object the document now holds, not on the local copy.
    document.SetName(document.Peek(handle), name);
    return handle;
}

SimDrawObject* SimWorksheets::Find(QNObjectHandle handle) {
    SimDrawObject* object = GetDocument().Find(handle);
    return object && object->type == SimType::kWorksheet ? object : nullptr;
}

QNObjectHandle SimWorksheets::FindByName(const std::string& name) {
    SimDrawObject* object = GetDocument().FindByName(name);
    return object && object->type == SimType::kWorksheet ? object->Handle() : nullptr;
}

SimWorksheets& GetWorksheets() {
    // One instance for the whole run; it keeps no data of its own, so every answer comes from the
    // current document.
    static SimWorksheets sheets;
    return sheets;
}

namespace {

const std::string* CellOf(QNObjectHandle handle, const HXWorksheetCell* cell) {
    SimDrawObject* sheet = GetWorksheets().Find(handle);
    if (!sheet || !cell || cell->row < 1 || cell->column < 1) return nullptr;
    // Converts the 1-based cell to 0-based indexes: row 1, column 1 reads cells[0][0].
    const size_t row = static_cast<size_t>(cell->row) - 1, column = static_cast<size_t>(cell->column) - 1;
    // The column is checked against that row's own size.
    if (row >= sheet->cells.size() || column >= sheet->cells[row].size()) return nullptr;
    return &sheet->cells[row][column];
}

// Counts the host cannot hold in 16 bits read as the largest it can.
int16_t ClampedCount(size_t count) { return static_cast<int16_t>(std::min<size_t>(count, INT16_MAX)); }

}  // namespace

void InstallWorksheets(SimHost& host) {
    host.Install<hx::rows::GetWorksheetRowColumnCount>([](QNObjectHandle handle, int16_t* rows, int16_t* columns) {
        SimDrawObject* sheet = GetWorksheets().Find(handle);
        if (!sheet) return;
        if (rows) *rows = ClampedCount(sheet->cells.size());
        // The column count comes from the first row alone, which Create made as wide as every
        // other row; an empty sheet reads 0 columns.
        if (columns) *columns = ClampedCount(sheet->cells.empty() ? 0 : sheet->cells[0].size());
    });
    host.Install<hx::rows::GetWorksheetCellString>([](QNObjectHandle handle, const HXWorksheetCell* cell, TXString* out) {
        const std::string* text = CellOf(handle, cell);
        // A missing cell assigns empty text rather than leaving the output as it was.
        if (out) out->AssignChars(text ? text->data() : "", text ? text->size() : 0);
    });
    host.Install<hx::rows::GetWorksheetCellValue>([](QNObjectHandle handle, const HXWorksheetCell* cell, double* out) {
        const std::string* text = CellOf(handle, cell);
        // A cell outside the table leaves *out unchanged; only text that does not parse reads 0.
        if (!out || !text) return;
        auto value = TextForms::ParseReal(*text);
        *out = value ? *value : 0.0;
    });
}

}  // namespace KorvaneSim
