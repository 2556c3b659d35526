// The list browser of a dialog: a multi-column list whose rows carry texts, images, check marks
// and colours. KVListBrowserColumn names one column and KVListBrowserItem one cell; both are
// plain values that make one host call per operation. KVListBrowserCtrl adds and removes
// columns and rows, walks the selection, drives the host's hierarchical rows and keeps one
// optional 32-bit value per row, so that a tool can attach an id to a row.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVControl.h"
#include "foundation/ui/KVDialog.h"
#include "sdk/HXListBrowser.h"
#include "sdk/TXString.h"

namespace KVFC::Tools {
class CRGBColor;
}

namespace KVFC::KVUI {

class KVListBrowserColumn {
public:
    KVListBrowserColumn(int32_t dialogID, int32_t controlID, int16_t columnIndex);

    int16_t GetColumnIndex() const { return fColumn; }
    int16_t GetWidth() const;                                  // 916, 0 when the host fails
    // A type of 1 sends nothing.
    void SetColumnType(int16_t type);                          // 931
    int16_t GetColumnType() const;                             // 932
    void SetColumnDisplayType(int16_t type);                   // 943
    int16_t GetColumnDisplayType() const;                      // 944
    void SetOwnerDrawnType(uint8_t value);                     // 997
    int32_t GetOwnerDrawnType() const;                         // 996
    void SetHeaderJust(int32_t value);                         // 1038
    int32_t GetHeaderJust() const;                             // 1039, 0 when the host writes nothing
    void SetHeaderToolTip(const TXString& text, const TXString& secondText);  // 1036
    // Both texts emptied when the host fails.
    bool GetHeaderToolTip(TXString& text, TXString& secondText) const;       // 1037
    void SetColumnAttribute(int16_t value);                    // 945
    int16_t GetColumnAttribute() const;                        // 946
    void SetColumnFlagA(bool value);                           // 942
    bool GetColumnFlagA() const;                               // 936
    void SetColumnFlagB(bool on);                              // 937
    bool GetColumnFlagB() const;                               // 941
    void SetColumnIntValue(int32_t value);                     // 1346
    int32_t GetControlValue() const;                           // 998
    bool SendColumnCommand();                                  // 1116
    int32_t SendColumnRequest();                               // slot 1492
    // Code 0 sends nothing and answers false; code 1 sorts ascending, any other descending.
    bool SetSortCode(int16_t code);                            // slot 586
    // A data item: its text and up to three image values (-1 for each not given); the host's
    // index of the new item.
    int16_t AddDataItem(const TXString& text, int32_t first = -1, int32_t second = -1, int32_t third = -1);  // 923
    int16_t FindDataItem(const TXString& text) const;          // 929, -1 when not found
    int16_t FindDataItemB(const TXString& text) const;         // 930, -1 when not found
    int16_t GetNumDataItems() const;                           // 926
    bool RemoveDataItem(int16_t index);                        // 927
    void RemoveAllDataItems();                                 // 928
    // The column's kind and the way the host shows it: SetColumnType, then SetColumnDisplayType
    // (kind 3 with display 1 is a column of choices shown by their images).
    void ApplyColumnKind(int16_t type, int16_t displayType);
    // A choice of a choice column: its text and the image it shows; the host's index of it.
    int16_t AddChoice(const TXString& text, int16_t image) { return AddDataItem(text, image); }  // 923

private:
    int16_t fColumn;
    int32_t fDialogID;
    int32_t fControlID;
};

class KVListBrowserItem {
public:
    KVListBrowserItem(int32_t dialogID, int32_t controlID, int16_t column, int16_t row)
        : fRow(static_cast<uint16_t>(row)), fColumn(column), fControlID(controlID), fDialogID(dialogID) {}

    int32_t GetRow() const { return static_cast<int16_t>(fRow); }
    int16_t GetColumn() const { return fColumn; }

    // 921, image -1. Inline: filling a list is mostly this call.
    void SetItemText(const TXString& text) {
        HX_SetListBrowserItemInfo(gCurrentHostCallback, fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, &text, -1);
    }
    void SetItemImage(int16_t image);                          // 921, empty text
    void SetItemInfo(const TXString& text, int16_t image);     // 921
    TXString GetItemText() const;                              // 922, empty when the host fails
    int32_t GetItemImage() const;                              // 922, -1 when the host fails
    // On failure the text is emptied and the image is -1.
    bool GetItemInfo(TXString& text, int32_t& image) const;    // 922
    bool SetUsingColumnDataItem(int32_t index);                // 1385
    bool GetColumnDataItem(int32_t& index) const;              // 1386
    void SetItemState(int32_t value);                          // 925
    bool GetRowFlag() const;                                   // 1051
    void SetFormatValue(int32_t value);                        // 999
    int32_t GetFormatValue() const;                            // 1002, -1 when the host fails
    void SetFormatByte(uint8_t value);                         // 1000
    int32_t GetFormatByte() const;                             // 1003, -1 when the host fails
    void SetFormatColor(const Tools::CRGBColor& color);        // 1001
    void SetFormatColor(int32_t red, int32_t green, int32_t blue);
    bool GetFormatColor(Tools::CRGBColor& color) const;        // 1004, untouched on failure
    // Four parallel cell colours; which is which is the host's.
    void SetColorOne(const Tools::CRGBColor& color);           // 1013
    void SetColorOne(int32_t red, int32_t green, int32_t blue);
    void SetColorTwo(const Tools::CRGBColor& color);           // 1015
    void SetColorTwo(int32_t red, int32_t green, int32_t blue);
    void SetColorThree(const Tools::CRGBColor& color);         // 1017
    void SetColorThree(int32_t red, int32_t green, int32_t blue);
    void SetColorFour(const Tools::CRGBColor& color);          // 1019
    void SetColorFour(int32_t red, int32_t green, int32_t blue);
    bool GetColorOne(Tools::CRGBColor& color) const;           // 1014
    bool GetColorTwo(Tools::CRGBColor& color) const;           // 1016
    bool GetColorThree(Tools::CRGBColor& color) const;         // 1018
    bool GetColorFour(Tools::CRGBColor& color) const;          // 1020
    void ResetColorOne();                                      // 1013 with -1, -1, -1
    // The raw host values, each preset to -1.
    bool GetColorOne(int32_t& red, int32_t& green, int32_t& blue) const;  // 1014
    void SetPatternIndex(int32_t value);                       // 1021
    int32_t GetPatternIndex() const;                           // 1022, -1 when the host fails
    void SetGradientOrImageRefNumber(int32_t first, int32_t second);  // 1023
    bool HasGradientOrImageRefNumber() const;                  // 1024
    void SetMultImageIndexes(int32_t first, int32_t second, int32_t third);  // 1052
    // All three -1 when the host fails.
    bool GetMultImageIndexes(int32_t& first, int32_t& second, int32_t& third) const;  // 1053
    void SetIntAttribute(int32_t value);                       // 1011
    int32_t GetIntAttribute() const;                           // 1012, 0 when the host fails
    // The module speaks of these resources with negative numbers; the host with positive ones.
    void SetImageResource(int32_t value, int32_t second);      // slot 1536
    bool GetImageResource(int32_t& value, int32_t& second) const;  // slot 1535
    void SetCellValueA(int32_t value);                         // slot 1279
    int32_t GetCellValueA() const;                             // slot 1278, -1 when the host fails
    void SetCellValueB(int16_t value);                         // slot 1251
    int16_t GetCellValueB() const;                             // slot 1250, 0 when the host writes nothing
    void SetItemTextKey(int64_t value);                        // slot 557, empty text
    void SetItemTextKey(int64_t value, const TXString& text);  // slot 557
    // Whether the cell's column has a data item numbered like the cell's row.
    bool HasDataItemAtRow() const;                             // 924

private:
    void SetColor(int32_t selector, int32_t red, int32_t green, int32_t blue);
    bool GetColor(int32_t selector, Tools::CRGBColor& color) const;

    uint16_t fRow;
    int16_t fColumn;
    int32_t fControlID;
    int32_t fDialogID;
};

class KVListBrowserCtrl : public KVControl {
public:
    // The host's row numbers are 16-bit: its list holds at most this many rows.
    static constexpr int32_t kMaxRows = 32767;

    explicit KVListBrowserCtrl(int32_t controlID);
    ~KVListBrowserCtrl() override;
    virtual bool CreateControl(KVDialog* dialog, int16_t width, int16_t height);  // 912

    // ---- settings ------------------------------------------------------------------------
    bool Refresh();                                            // 1050
    void SetStateFlag(bool on);                                // 934
    bool GetStateFlag() const;                                 // 935
    void SetFlagTwo(bool on);                                  // 1075
    bool SetFlagThree(bool on);                                // 1093
    bool SetFlagFour(bool on);                                 // 1266
    void SetFlagFive(bool on);                                 // 1094
    void SetFlagSix(bool on);                                  // 1091
    void SetFlagSeven(bool on);                                // 939
    bool GetFlagSeven() const;                                 // 938
    bool EnableDropOnIndices(int32_t first, int32_t last, bool on);  // 1203
    // Non-zero while a row is selected.
    int32_t QueryState() const;                                // 1054
    int32_t GetIntState() const;                               // 1092
    int32_t Query(int16_t first, int16_t second) const;        // 933 with the constant 1 first
    bool SendRequestValues(int16_t first, int16_t second, int32_t third);  // 915
    int32_t SendRequest();                                     // slot 1314
    void SetHostRowMode(bool on);                              // slot 1491
    bool GetHostRowMode() const;                               // slot 1498
    int32_t QueryRowMode() const;                              // slot 1509
    int32_t SendRowModeRequest();                              // slot 1508

    // ---- images --------------------------------------------------------------------------
    // The host's image index; an empty second path registers the path twice.
    int32_t AddImage(const TXString& path, const TXString& secondPath);  // slot 1452
    int32_t AddStandardImage(int16_t code, int16_t secondCode);
    // The path of a standard image code 1 to 7; empty for any other code.
    static TXString GetStandardImagePath(int16_t code);

    // ---- columns -------------------------------------------------------------------------
    KVListBrowserColumn AddColumn(const TXString& header, int16_t width);                  // 917, 913
    KVListBrowserColumn AddColumn(const TXString& header, const TXString& savedWidthKey, int16_t width);
    KVListBrowserColumn InsertColumn(int16_t index, const TXString& header, int16_t width);  // 913
    KVListBrowserColumn InsertColumn(int16_t index, const TXString& header, const TXString& savedWidthKey,
                                     int16_t width);
    int32_t GetNumColumns() const;                             // 917
    KVListBrowserColumn GetColumn(int16_t index) const;
    bool GetColumnWidth(int16_t index, int16_t& width) const;  // 916
    bool SendColumnIndex(int16_t value);                       // 914

    // ---- rows and row values -------------------------------------------------------------
    // -1, with nothing stored or sent, when the list already holds kMaxRows rows.
    int32_t AddRow(const TXString& text, int32_t value);       // 920, 918
    int32_t InsertRow(int16_t index, const TXString& text, int32_t value);  // 918
    bool DeleteRow(int16_t index);                             // 919
    void DeleteAllRows();                                      // 1090
    int32_t GetNumRows() const;                                // 920, 0 for -1
    int32_t GetRowValue(int32_t row) const;
    // A row the host does not have (negative, at or past its row count, or no dialog) stores
    // nothing.
    void SetRowValue(int32_t row, int32_t value);  // 920
    int32_t FindRowByValue(int32_t value) const;
    // The cell, after appending empty rows until the row exists. Built where it is used: a cell
    // handed back in registers would be packed through memory.
    KVListBrowserItem GetItem(int32_t row, int16_t column) {
        return KVListBrowserItem(AppendRowsThrough(row), fControlID, column, static_cast<int16_t>(row));
    }

    // ---- selection -----------------------------------------------------------------------
    bool IsRowSelected(int32_t row) const;                     // 940
    void SelectRow(int32_t row, bool select);                  // 958
    void SelectRows(int32_t first, int32_t last, bool select); // 958
    void SelectRows(const std::vector<int32_t>& rows, bool select);
    void DeselectAllRows();
    int32_t GetFirstSelectedRow() const;
    int32_t GetLastSelectedRow() const;
    bool GetNextSelectedRow(int32_t& row) const;
    bool FindSelectedRowForward(int32_t& row) const;
    bool FindSelectedRowBackward(int32_t& row) const;
    bool GetSelectedRows(std::vector<int32_t>& rows) const;

    // ---- hierarchical rows ---------------------------------------------------------------
    bool TestRowA(int32_t row) const;                          // slot 1501
    bool TestRowB(int32_t row) const;                          // slot 1502
    int32_t ApplyRowCommandA(int32_t row, bool flag, int32_t& count);  // slot 1499
    int32_t ApplyRowCommandB(int32_t row, bool flag, int32_t& count);  // slots 1503, 1500
    TXString GetRowLabel(int32_t row, bool fallback) const;    // slot 1504 (1723, 477)

    // Tells the user that `count` rows of a list did not fit in it, which holds `shownAtMost`;
    // nothing for none. A tool that fills a list from data of any size calls it once, after the
    // filling.
    static void AlertRowsNotShown(int64_t count, int64_t shownAtMost = kMaxRows);

private:
    int16_t SavedWidth(int16_t column, const TXString& key, int16_t width);
    int32_t RowCount(int32_t dialog) const {
        return HX_GetListBrowserItemCount(gCurrentHostCallback, dialog, fControlID);
    }
    // Appends empty rows until `row` exists; answers the dialog's host id (0 without a dialog).
    // Inline, with GetItem: a cell is reached through its own call at each use.
    int32_t AppendRowsThrough(int32_t row) {
        int32_t d = 0;
        if (!HostDialogID(d)) return 0;
        const int32_t count = RowCount(d);
        if (count >= 0 && row >= count && row < kMaxRows) AppendEmptyRows(d, count, row);
        return d;
    }
    // Out of line: the cell of an existing row, the common case, needs no empty text.
    [[gnu::noinline]] void AppendEmptyRows(int32_t dialog, int32_t from, int32_t through);
    bool IsSelected(int32_t dialog, int32_t row) const;
    // Walks upward from `row` to the next selected row; false past the last row.
    bool NextSelected(int32_t dialog, int32_t& row) const;

    bool fHostRowMode = false;
    std::vector<int32_t> fRowValues;
};

}  // namespace KVFC::KVUI
