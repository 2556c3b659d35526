// CNodeDataDlg: the data of one host node as a three-column list (Field, Value, Type) whose rows
// are edited by a double click. What it lists depends on the node: the fields of a record format
// or a record, the names, parameters and matrix of a plug-in object, the contents of a user data
// node (a data serializer stream as hierarchical rows, or short text), or the vertices of a 2D or
// 3D polygon. Edits go straight into the document through the object wrappers and the row then
// shows what the host holds; "Reset Object" has the host reset the node and closes the dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "foundation/tools/KVDataSerializer.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "foundation/ui/KVPushButtonCtrl.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace DebugListView::UI {

class CNodeDataDlg : public KVFC::KVUI::KVDialog {
public:
    struct FieldTextLess {
        bool operator()(const TXString& a, const TXString& b) const { return a.Compare(b) < 0; }
    };
    using ValueMap = std::map<TXString, std::pair<const KVFC::Tools::KVDataSerializer::CGroup*, int32_t>, FieldTextLess>;

    static constexpr int32_t kList = 3;
    static constexpr int32_t kResetButton = 12605;
    // Row values: what a row stands for.
    static constexpr int32_t kNotEditable = -1;
    static constexpr int32_t kFormatVisibility = -2;
    static constexpr int32_t kMatrixFirst = -10;  // u.x; -21 is pos.z
    static constexpr int32_t kMatrixLast = -21;
    static constexpr int32_t kVertexRowUnit = 0x10000;
    // The host's bytes at the head of a user data node.
    static constexpr uint64_t kUserDataHeader = 76;

    explicit CNodeDataDlg(QNObjectHandle node);
    ~CNodeDataDlg() override;

    // The row value of a vertex row: kind (1 x, 2 y, 3 visible or z, 4 radius, 5 max radius, 6
    // type) x 0x10000 + vertex; a vertex past 65535 is not editable (its value would name another).
    static int32_t GetVertexRowValue(int32_t kind, size_t vertex);
    // The "Value" row's text of a user data node's bytes past the host's header: at most
    // `dataSize` bytes, up to a zero. False when the data do not read as text (none, a first byte
    // below 20 or above 127, 1024 bytes and more).
    static bool GetUserDataValueText(const char* data, uint64_t dataSize, TXString& text);
    // The name of a host record field type; "Unknown" for a number without one.
    static TXString GetFieldTypeName(int32_t type);

    void AddFieldRow(const TXString& field, const TXString& value, const TXString& type, int32_t rowValue);
    void AddRow(const TXString& field, const TXString& value, int32_t rowValue);
    // The host resets the node (selector 153).
    void ResetObject();

    KVFC::KVUI::KVListBrowserCtrl& GetList() { return fList; }
    // The user data rows' field texts with the serializer group and value index each shows.
    const ValueMap& GetValueMap() const { return fValueMap; }

protected:
    bool CreateDialogLayout() override;
    void OnSetUpEvent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    void FillRows();
    // The list's AddRow, counting each row the host's list has no room for.
    int32_t AddListRow(const TXString& field, int32_t rowValue);
    void AddRecordFormatRows();
    void AddRecordRows();
    void AddParametricRows();
    void AddUserDataRows();
    void AddGroupRows(const KVFC::Tools::KVDataSerializer::CGroup& group, const TXString& prefix, int32_t duplicate);
    void AddPolygon2DRows();
    void AddPolygon3DRows();
    void EditRow(KVFC::KVUI::KVDialogEventArgs& eventArgs);
    // Writes the text into what the row stands for; false when the row cannot be edited or takes
    // a number and the text is no finite one.
    bool WriteRow(int32_t rowValue, const TXString& field, const TXString& text);
    // The text the row shows of what the host holds now; false (the text unchanged) when the row
    // stands for nothing that can be read.
    bool ReadRow(int32_t rowValue, bool userData, TXString& text);
    bool WriteUserDataText(const TXString& text);

    QNObjectHandle fNode;
    KVFC::KVUI::KVListBrowserCtrl fList{kList};
    KVFC::KVUI::KVPushButtonCtrl fResetButton{kResetButton};
    KVFC::Tools::KVDataSerializer fSerializer{""};
    ValueMap fValueMap;
    int64_t fRowsNotShown = 0;
};

}  // namespace DebugListView::UI
