/*
 * Shows one node's data as a three-column list (field, value, type) and writes edits back to the
 * node through the host. FillRows picks one row builder by the node's type, or by its definition
 * type for user data. Each row carries an integer row value that encodes what it edits: a field or
 * parameter index, a matrix element counted down from kMatrixFirst, a vertex kind and index packed
 * by GetVertexRowValue, or kNotEditable. On an edit, EditRow asks for a new text, WriteRow decodes
 * the row value the way the builder encoded it and calls the matching setter, and ReadRow reads
 * the stored value back into the row. User data nodes are parsed into fSerializer, with fValueMap
 * tying each value row's field text to its group and slot; rows past what the list accepts are
 * only counted and reported when the fill ends.
 */
#include "tools/node_viewer/CNodeDataDlg.h"

#include <cmath>
#include <cstring>
#include <new>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "foundation/ui/CStandardEditTextBoxDlg.h"
#include "foundation/ui/KVAlerts.h"
#include "sdk/HXMemory.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HostCallback.h"
#include "tools/node_viewer/CUtils.h"
#include "tools/node_viewer/NodeHost.h"
#include "win/RuntimeText.h"

namespace DebugListView::UI {
namespace {

namespace Host = Data::NodeHost;
using KVFC::Tools::KVDataSerializer;

constexpr int16_t kPolygon3DNode = 25;
constexpr const char* kSeparator = "===================";
constexpr size_t kMaxVertexInRowValue = 0xFFFF;
// User data of this many bytes or more never show as a Value row (see GetUserDataValueText).
constexpr uint64_t kMaxTextValueBytes = 1024;

// The 2D polygon builder, reader and writer take these three types; only 21 shows Is Polyline as
// True.
bool IsPolygon2DType(int16_t type) { return type == 3 || type == 5 || type == 21; }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
const char* YesNo(bool value) { return value ? "Yes" : "No"; }

// Reads as true only for "true" in any letter case or exactly "1"; "yes", " true" and an empty
// text are false.
bool BoolOfText(const TXString& text) { return text.CompareNoCase("true") == 0 || text.CompareCString("1") == 0; }

TXString Number(const char* format, double value) {
    TXString text;
    text.Format(format, value);
    return text;
}

TXString Integer(int32_t value) {
    TXString text;
    text.Format("%d", value);
    return text;
}

// A byte of a tag as a row shows it; a control byte (a zero would end the text) as ".".
char TagChar(uint32_t tag, int shift) {
    const auto c = static_cast<unsigned char>((tag >> shift) & 0xFF);
    // Only bytes below 0x20 are replaced; every other byte, 0x80 and up too, goes into the text
    // unchanged.
    return c < 0x20 ? '.' : static_cast<char>(c);
}

// The number a text stands for: the whole text (blanks around it aside) read as ToReal reads it,
// and a finite number; "nan", "inf", a number out of range and a text that is no number are none.
bool NumberOfText(const TXString& text, double& number) {
    const char* chars = text.GetCharPtr();
    const char* end = nullptr;
    number = Win::StringToDouble(chars, &end);
    // No character read, as with an empty text or one starting with a non-number, means no number.
    if (!end || end == chars) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Trailing blanks are skipped above, so "2.5\t" passes, while "2.5x" stops short of the end
    // and fails.
    return end == chars + text.GetLength() && std::isfinite(number);
}

// kDeclined is the user refusing the warning, which EditRow ends without the failure alert.
enum class EditResult { kDone, kFailed, kDeclined };

// The text a number field (integer 1; real 3; coordinates 7, 10, 11; angle, area, volume 20 to 22)
// is given: what the user typed without the blanks around it, which mean nothing in a number; the
// host then reads the number and refuses the rest. Every other field gets the text as it is.
TXString FieldText(int32_t fieldType, const TXString& text) {
    // Example: type 1 with "  42\t" gives "42"; type 4 keeps the blanks as typed.
    const bool number = fieldType == 1 || fieldType == 3 || fieldType == 7 || fieldType == 10 || fieldType == 11 ||
                        (fieldType >= 20 && fieldType <= 22);
    if (!number) return text;
    const char* chars = text.GetCharPtr();
    size_t begin = 0, end = text.GetLength();
    while (begin < end && (chars[begin] == ' ' || chars[begin] == '\t')) ++begin;
    while (end > begin && (chars[end - 1] == ' ' || chars[end - 1] == '\t')) --end;
    return TXString(chars + begin, end - begin);
}

}  // namespace

CNodeDataDlg::CNodeDataDlg(QNObjectHandle node) : fNode(node) { SetSavedSettingsTag("Quillbox::CNodeDataDlg"); }

CNodeDataDlg::~CNodeDataDlg() = default;

int32_t CNodeDataDlg::GetVertexRowValue(int32_t kind, size_t vertex) {
    // ReadRow and WriteRow take the vertex from the low 16 bits (& 0xFFFF), so a larger index gets
    // kNotEditable instead of a row value.
    if (vertex > kMaxVertexInRowValue) return kNotEditable;
    return kind * kVertexRowUnit + static_cast<int32_t>(vertex);
}

TXString CNodeDataDlg::GetFieldTypeName(int32_t type) {
    // Type numbers with no case here, such as 12 and 13, give "Unknown".
    switch (type) {
    case 1: return "kFieldLongInt";
    case 2: return "kFieldBoolean";
    case 3: return "kFieldReal";
    case 4: return "kFieldText";
    case 5: return "kFieldCalculation";
    case 6: return "kFieldHandle";
    case 7: return "kFieldCoordDisp";
    case 8: return "kFieldPopUp";
    case 9: return "kFieldRadio";
    case 10: return "kFieldCoordLocX";
    case 11: return "kFieldCoordLocY";
    case 14: return "kFieldStaticText";
    case 15: return "kFieldControlPoint";
    case 16: return "kFieldDimStdPopUp";
    case 17: return "kFieldPrecisionPopUp";
    case 18: return "kFieldClassesPopup";
    case 19: return "kFieldLayersPopup";
    case 20: return "kFieldAngle";
    case 21: return "kFieldArea";
    case 22: return "kFieldVolume";
    default: return "Unknown";
    }
}

bool CNodeDataDlg::CreateDialogLayout() {
    const int16_t type = Host::GetType(fNode);
    TXString title;
    title.Format("h = 0x%IX : %s(%d)", reinterpret_cast<uintptr_t>(fNode),
                 Data::CUtils::Instance().GetTypeName(type).GetCharPtr(), type);
    // A failed layout ends creation before either control is made.
    if (!CreateDialogLayoutFromTexts(title, "Close", "", true, true, true)) return false;
    const bool list = fList.CreateControl(this, 70, 50);
    const bool button = fResetButton.CreateControl(this, "Reset Object");
    // Both controls are registered even when creating one failed; the answer below still reports
    // that failure.
    RegisterControl(&fList, false);
    RegisterControl(&fResetButton, false);
    SetFirstControl(&fList);
    return list && button;
}

void CNodeDataDlg::OnSetUpEvent() {
    // The base set-up runs first; FillRows then adds columns and rows to the list made in
    // CreateDialogLayout.
    KVDialog::OnSetUpEvent();
    FillRows();
}

void CNodeDataDlg::OnDDXInitialize() {}

void CNodeDataDlg::OnUpdateUI() {}

void CNodeDataDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    // Every list event goes to EditRow, which sorts it by its event kind.
    if (controlID == kList) {
        EditRow(eventArgs);
    } else if (controlID == kResetButton) {
        // The dialog closes right after the reset, so its rows, read before the reset, are not
        // shown again.
        ResetObject();
        CloseDialog(true);
    }
}

void CNodeDataDlg::ResetObject() { HX_ResetObject(gCurrentHostCallback, fNode); }  // selector 153

void CNodeDataDlg::AddFieldRow(const TXString& field, const TXString& value, const TXString& type, int32_t rowValue) {
    // A negative row means the list took no more rows; the value and type cells are then skipped.
    const int32_t row = AddListRow(field, rowValue);
    if (row < 0) return;
    fList.GetItem(row, 1).SetItemText(value);
    fList.GetItem(row, 2).SetItemText(type);
}

void CNodeDataDlg::AddRow(const TXString& field, const TXString& value, int32_t rowValue) {
    const int32_t row = AddListRow(field, rowValue);
    if (row >= 0) fList.GetItem(row, 1).SetItemText(value);
}

int32_t CNodeDataDlg::AddListRow(const TXString& field, int32_t rowValue) {
    // Once the host's list is full the rows left are only counted.
    const int32_t row = fRowsNotShown == 0 ? fList.AddRow(field, rowValue) : -1;
    // A failed AddRow also counts, so after the first failure fRowsNotShown is above zero and
    // AddRow is not called again until FillRows resets it.
    if (row < 0) ++fRowsNotShown;
    return row;
}

// ---- rows by kind ---------------------------------------------------------------------------

void CNodeDataDlg::FillRows() {
    fList.SetStateFlag(false);
    fList.SetFlagTwo(true);
    fList.AddColumn("Field", 150);
    fList.AddColumn("Value", 300);
    fList.AddColumn("Type", 200);
    // Format, record and parametric types are chosen by type before the definition type is checked
    // for user data; EditRow tests the same order to know what a row edits. A node matching none
    // gets the columns only.
    const int16_t type = Host::GetType(fNode);
    if (type == Host::kFormatNode) AddRecordFormatRows();
    else if (type == Host::kRecordNode) AddRecordRows();
    else if (type == Host::kParametricNode) AddParametricRows();
    else if (Host::GetDefinitionType(fNode) == Host::kUserDataNode) AddUserDataRows();
    else if (IsPolygon2DType(type)) AddPolygon2DRows();
    else if (type == kPolygon3DNode) AddPolygon3DRows();
    // Reports the rows counted by AddListRow and the polygon loops; the reset lets a later fill
    // count from zero.
    KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(fRowsNotShown);
    fRowsNotShown = 0;
}

void CNodeDataDlg::AddRecordFormatRows() {
    KVFC::KVObjects::KVRecordFormatObj format(fNode, false);
    AddFieldRow("Format Record Name", format.GetFormatName(), "", kNotEditable);
    AddFieldRow("Localized Name", format.GetLocalizedName(), "", kNotEditable);
    AddFieldRow("Is Parametric", TrueFalse(format.IsParametric()), "", kNotEditable);
    // Among the header rows only this visibility row is editable.
    AddFieldRow("Is Visible", TrueFalse(format.IsVisible()), "", kFormatVisibility);
    AddFieldRow(kSeparator, "", "", kNotEditable);
    const int64_t count = format.GetFieldCount();
    // Each field row's value is its field index, which ReadRow and WriteRow bound-check against
    // GetFieldCount before use.
    for (int64_t i = 0; i < count; ++i)
        AddFieldRow(format.GetFieldName(static_cast<size_t>(i)), format.GetFieldValue(static_cast<size_t>(i)),
                    GetFieldTypeName(format.GetFieldType(static_cast<size_t>(i))), static_cast<int32_t>(i));
}

void CNodeDataDlg::AddRecordRows() {
    KVFC::KVObjects::KVRecordObj record(fNode, false);
    AddFieldRow("Record Name", record.GetRecordName(), "", kNotEditable);
    AddFieldRow("Localized Name", record.GetLocalizedName(), "", kNotEditable);
    AddFieldRow("Is Parametric", TrueFalse(record.IsParametric()), "", kNotEditable);
    AddFieldRow(kSeparator, "", "", kNotEditable);
    const int64_t count = record.GetFieldCount();
    for (int64_t i = 0; i < count; ++i)
        AddFieldRow(record.GetFieldName(static_cast<size_t>(i)), record.GetFieldValue(static_cast<size_t>(i)),
                    GetFieldTypeName(record.GetFieldType(static_cast<size_t>(i))), static_cast<int32_t>(i));
}

void CNodeDataDlg::AddParametricRows() {
    KVFC::KVObjects::KVParametricObj object(fNode);
    AddFieldRow("Universal Name", object.GetUniversalName(), "", kNotEditable);
    AddFieldRow("Has Path Group", YesNo(object.GetPathGroup() != nullptr), "", kNotEditable);
    AddFieldRow("Has Profile Group", YesNo(object.GetProfileGroup() != nullptr), "", kNotEditable);
    AddFieldRow("TInternalID", Integer(object.GetInternalID()), "", kNotEditable);
    AddFieldRow("Style Ref ID", Integer(object.GetStyleRefID()), "", kNotEditable);
    AddFieldRow("Transform Matrix:", "", "", kNotEditable);
    const KVFC::Math::KVTransformMatrix matrix = object.GetLocalMatrix();
    const KVFC::Math::KVPoint3D rows[4] = {matrix.GetXAxis(), matrix.GetYAxis(), matrix.GetZAxis(), matrix.GetOffset()};
    const char* names[4] = {"u", "v", "w", "pos"};
    // The 12 matrix rows take kMatrixFirst, kMatrixFirst - 1, down to kMatrixFirst - 11, in the
    // order u.x, u.y, u.z, v.x and so on to pos.z; ReadRow and WriteRow recover the element as
    // kMatrixFirst - rowValue.
    int32_t rowValue = kMatrixFirst;
    for (int i = 0; i < 4; ++i) {
        const double values[3] = {rows[i].x, rows[i].y, rows[i].z};
        const char axes[3] = {'x', 'y', 'z'};
        for (int j = 0; j < 3; ++j) {
            TXString field;
            field.Format("    %s.%c", names[i], axes[j]);
            AddFieldRow(field, Number("%f", values[j]), "", rowValue--);
        }
    }
    AddFieldRow(kSeparator, "", "", kNotEditable);
    const int16_t count = object.GetParamCount();
    // Parameter rows take their index, 0 to count - 1; ReadRow and WriteRow test this range before
    // the matrix range.
    for (int16_t i = 0; i < count; ++i)
        AddFieldRow(object.GetParamName(i), object.GetParamValue(i), GetFieldTypeName(object.GetParamType(i)), i);
}

void CNodeDataDlg::AddUserDataRows() {
    // fValueMap holds pointers into fSerializer's groups, so it is emptied before the serializer
    // is loaded again.
    fValueMap.clear();
    const uint64_t size = Host::GetHandleSize(fNode);
    // A block no bigger than the header leaves no data: dataSize 0, data null, no parse and no
    // Value row.
    const uint64_t dataSize = size > kUserDataHeader ? size - kUserDataHeader : 0;
    // The node handle is read as a pointer to its block; the user data start kUserDataHeader bytes
    // in.
    const char* block = *reinterpret_cast<char* const*>(fNode);
    const char* data = block && dataSize > 0 ? block + kUserDataHeader : nullptr;
    bool parsed = false;
    try {
        // If LoadFromMemory throws, parsed stays false and the handler below clears whatever was
        // partly built.
        parsed = data && fSerializer.LoadFromMemory(data, dataSize);
    } catch (const std::bad_alloc&) {
        // No memory for the tree: the data show as if they were no stream.
        fSerializer.Clear();
    }
    const uint32_t tag = Host::GetUserDataTag(fNode);
    TXString tagText;
    // The tag's lowest byte prints first and its highest byte last.
    tagText.Format("'%c%c%c%c'", TagChar(tag, 0), TagChar(tag, 8), TagChar(tag, 16), TagChar(tag, 24));
    AddFieldRow("Data Tag", tagText, "", kNotEditable);
    if (parsed) {
        KVFC::KVUI::KVListBrowserColumn field = fList.GetColumn(0);
        field.SetColumnType(8);
        field.SetColumnDisplayType(3);
        fList.SetHostRowMode(true);
        AddFieldRow(kSeparator, "", "", kNotEditable);
        for (size_t i = 0; i < fSerializer.GetGroupCount(); ++i)
            if (const KVDataSerializer::CGroup* group = fSerializer.GetGroupAt(i)) AddGroupRows(*group, "", 0);
        fList.SetHostRowMode(true);
        return;
    }
    TXString value;
    // Data that did not parse show as one Value row only when GetUserDataValueText finds them
    // text-like.
    if (GetUserDataValueText(data, dataSize, value)) AddFieldRow("Value", value, "", kNotEditable);
}

bool CNodeDataDlg::GetUserDataValueText(const char* data, uint64_t dataSize, TXString& text) {
    const auto first = data && dataSize > 0 ? static_cast<signed char>(data[0]) : 0;
    // Text-like means the first byte, as a signed char, is from 20 to 127 and the data are under
    // kMaxTextValueBytes; a first byte of 0x80 or more reads as negative and fails.
    if (!data || first < 20 || first > 127 || dataSize >= kMaxTextValueBytes) return false;
    // At most the data the node holds, up to a zero byte.
    const size_t length = strnlen(data, static_cast<size_t>(dataSize));
    text = TXString(data, length);
    return true;
}

void CNodeDataDlg::AddGroupRows(const KVDataSerializer::CGroup& group, const TXString& prefix, int32_t duplicate) {
    TXString name = prefix;
    // Nested names join with "-": a parent "0x1 (A)" with a child of ID 2 named B gives "0x1
    // (A)-0x2 (B)".
    if (prefix.GetLength() > 0) name.AppendCString("-");
    TXString part;
    part.Format("0x%X (%s)", static_cast<uint32_t>(group.GetID()), group.Name().GetCharPtr());
    name.AppendCString(part.GetCharPtr());
    // A duplicate number of 0 adds nothing, so the first of a run of same-ID siblings has no
    // suffix.
    if (duplicate != 0) {
        part.Format(" [%d]", duplicate);
        name.AppendCString(part.GetCharPtr());
    }
    for (size_t i = 0; i < group.GetSlotCount(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const KVDataSerializer::CValue value = group.GetValue(index);
        TXString field = name;
        field.AppendCString("-Values-");
        // Slots without a key are named by their index, as in "...-Values-3".
        if (value.GetKey().GetLength() > 0) field.AppendCString(value.GetKey().GetCharPtr());
        else field.AppendInt(index);
        TXString text;
        // The value's byte size chooses the form: 1, 2 or 4 bytes print as a signed integer, 8
        // bytes as a real with six decimals, any other size as text.
        switch (value.GetSize()) {
        case 1:
        case 2:
        case 4:
            text.Format("%d", value.GetSignedValue());
            break;
        case 8:
            text.Format("%f", value.GetDouble());
            break;
        default:
            text = value.GetText();
            break;
        }
        AddFieldRow(field, text, "", kNotEditable);
        // Rows with the same field text share one entry and the last one added wins; the group
        // pointer stays valid while fSerializer keeps this tree.
        fValueMap[field] = {&group, index};
    }
    int32_t running = 0;
    const KVDataSerializer::CGroup* previous = nullptr;
    for (size_t i = 0; i < group.GetGroupCount(); ++i) {
        const KVDataSerializer::CGroup* child = group.GetGroupAt(i);
        if (!child) continue;
        // Only consecutive siblings with the same ID are numbered: IDs 2, 2, 2, 3, 2 give no
        // suffix, [1], [2], no suffix, no suffix.
        running = previous && previous->GetID() == child->GetID() ? running + 1 : 0;
        AddGroupRows(*child, name, running);
        previous = child;
    }
}

void CNodeDataDlg::AddPolygon2DRows() {
    KVFC::KVObjects::KVPolygon2DObj polygon(fNode);
    const size_t count = polygon.GetVertexCount();
    // Only type 21 reports True; types 3 and 5 report False.
    AddFieldRow("Is Polyline", TrueFalse(Host::GetType(fNode) == 21), "", kNotEditable);
    AddFieldRow("Vertex Count", Integer(static_cast<int32_t>(count)), "", kNotEditable);
    // Is Closed uses row value 0, which ReadRow and WriteRow test before they decode a vertex.
    AddFieldRow("Is Closed", TrueFalse(polygon.IsClosed()), "", 0);
    AddFieldRow(kSeparator, "", "", kNotEditable);
    for (size_t v = 0; v < count; ++v) {
        if (fRowsNotShown > 0) {  // the list is full: the vertices left are seven rows each
            // Example: 10 vertices with the list full at vertex 4 add 7 * 6 = 42 to the count.
            fRowsNotShown += static_cast<int64_t>(7 * (count - v));
            break;
        }
        TXString title;
        title.Format("Vertex: %d", static_cast<int32_t>(v));
        AddFieldRow(title, "", "", kNotEditable);
        const KVFC::Math::KVPoint2D point = polygon.GetVertexPoint(v);
        // Kinds 1 to 6 number the six value rows of a vertex; WriteRow writes only kinds 1 to 3
        // and answers false for an edit of kinds 4 to 6.
        AddFieldRow("   x", Number("%f", point.x), "", GetVertexRowValue(1, v));
        AddFieldRow("   y", Number("%f", point.y), "", GetVertexRowValue(2, v));
        AddFieldRow("   Visible", TrueFalse(polygon.IsVertexVisible(v)), "", GetVertexRowValue(3, v));
        AddFieldRow("   Radius", Number("%f", polygon.GetVertexRadius(v)), "", GetVertexRowValue(4, v));
        AddFieldRow("   Max Radius", Number("%f", polygon.GetVertexMaxRadius(v)), "", GetVertexRowValue(5, v));
        // The first test that matches names the vertex, in the order Bezier, Cubic, Arc, Radius;
        // none of them means Corner.
        const char* kind = polygon.IsBezierVertex(v)   ? "Bezier"
                           : polygon.IsCubicVertex(v)  ? "Cubic"
                           : polygon.IsArcVertex(v)    ? "Arc"
                           : polygon.IsRadiusVertex(v) ? "Radius"
                                                       : "Corner";
        AddFieldRow("   Type", kind, "", GetVertexRowValue(6, v));
    }
}

void CNodeDataDlg::AddPolygon3DRows() {
    KVFC::KVObjects::KVPolygon3DObj polygon(fNode);
    const int16_t count = polygon.GetVertexCount();
    AddFieldRow("Is Polyline", TrueFalse(false), "", kNotEditable);
    AddFieldRow("Vertex Count", Integer(count), "", kNotEditable);
    AddFieldRow(kSeparator, "", "", kNotEditable);
    // Each vertex gives a title and x, y, z rows of kinds 1 to 3; ReadRow and WriteRow handle only
    // kind 1, the x row.
    for (int16_t v = 0; v < count; ++v) {
        if (fRowsNotShown > 0) {  // the list is full: the vertices left are four rows each
            // Four rows per vertex left: a title and x, y, z.
            fRowsNotShown += 4 * static_cast<int64_t>(count - v);
            break;
        }
        TXString title;
        title.Format("Vertex: %d", v);
        AddFieldRow(title, "", "", kNotEditable);
        const KVFC::Math::KVPoint3D point = polygon.GetVertexPoint(static_cast<size_t>(v));
        AddFieldRow("   x", Number("%f", point.x), "", GetVertexRowValue(1, static_cast<size_t>(v)));
        AddFieldRow("   y", Number("%f", point.y), "", GetVertexRowValue(2, static_cast<size_t>(v)));
        AddFieldRow("   z", Number("%f", point.z), "", GetVertexRowValue(3, static_cast<size_t>(v)));
    }
}

// ---- editing --------------------------------------------------------------------------------

void CNodeDataDlg::EditRow(KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    int32_t row = 0, column = 0;
    // The event kind comes back with the row and column; only kinds -2 and -5 are handled and any
    // other is ignored.
    const int32_t kind = eventArgs.GetListBrowserEventInfo(row, column);
    if (kind == -2) {
        int32_t count = 0;
        if (fList.TestRowA(row)) fList.ApplyRowCommandA(row, false, count);
        else fList.ApplyRowCommandB(row, false, count);
        return;
    }
    if (kind != -5) return;
    const int32_t rowValue = fList.GetRowValue(row);
    const TXString field = fList.GetItem(row, 0).GetItemText();
    const TXString value = fList.GetItem(row, 1).GetItemText();
    TXString text;
    {
        // The edit box lives in its own scope, so it is gone before the node is written.
        KVFC::KVUI::CStandardEditTextBoxDlg edit("Edit Value", field, value, "OK", "Cancel");
        edit.SetAllowEmpty(true);
        // Any answer other than 1 ends without writing.
        if (edit.RunLayoutDialog("NodeDataList") != 1) return;
        text = edit.GetText();
    }
    const int16_t type = Host::GetType(fNode);
    EditResult result = EditResult::kFailed;
    // Same order as FillRows: a format, record or parametric node is never treated as user data,
    // even with the user data definition type.
    const bool userData = type != Host::kFormatNode && type != Host::kRecordNode && type != Host::kParametricNode &&
                          Host::GetDefinitionType(fNode) == Host::kUserDataNode;
    if (userData) {
        // In user data only the row named Value, in any letter case, can be written; any other row
        // leaves kFailed and brings the alert.
        if (field.CompareNoCase("Value") == 0) {
            const int16_t answer = KVFC::KVUI::AlertQuestion(
                "Setting data into User Data Node that appears to be text might corrupt the data", "",
                KVFC::KVUI::kAlertOK, "", "", "", "");
            // Cancelling the warning gives kDeclined: nothing is written and no alert shows.
            if (answer != KVFC::KVUI::kAlertOK) result = EditResult::kDeclined;
            else result = WriteUserDataText(text) ? EditResult::kDone : EditResult::kFailed;
        }
    } else {
        result = WriteRow(rowValue, field, text) ? EditResult::kDone : EditResult::kFailed;
    }
    if (result == EditResult::kDone) {
        // What the host holds now: it may have refused the text or kept it in a form of its own.
        TXString shown = text;
        // If ReadRow cannot read the row, shown keeps the typed text.
        ReadRow(rowValue, userData, shown);
        fList.GetItem(row, 1).SetItemText(shown);
    } else if (result == EditResult::kFailed) KVFC::KVUI::AlertCritical("Cannot edit the value.", "");
}

bool CNodeDataDlg::WriteUserDataText(const TXString& text) {
    const uint64_t length = text.GetLength();
    auto handle = reinterpret_cast<HXHandle>(fNode);
    // selector 379; the text goes in only when the host made the room for it.
    if (!HX_SetHandleSize(gCurrentHostCallback, handle, kUserDataHeader + length + 1)) return false;
    // The size is checked again and the block must exist before copying; example: "abc" needs
    // kUserDataHeader + 4 bytes, three characters and the closing zero.
    if (Host::GetHandleSize(fNode) < kUserDataHeader + length + 1 || !*handle) return false;
    std::memcpy(*handle + kUserDataHeader, text.GetCharPtr(), length);
    (*handle)[kUserDataHeader + length] = '\0';
    return true;
}

bool CNodeDataDlg::ReadRow(int32_t rowValue, bool userData, TXString& text) {
    const int16_t type = Host::GetType(fNode);
    if (userData) {
        // Reads up to the first zero byte within the data, or to the end of the block.
        const uint64_t size = Host::GetHandleSize(fNode);
        const char* block = *reinterpret_cast<char* const*>(fNode);
        if (!block || size <= kUserDataHeader) return false;
        const char* data = block + kUserDataHeader;
        text = TXString(data, strnlen(data, static_cast<size_t>(size - kUserDataHeader)));
        return true;
    }
    if (type == Host::kFormatNode) {
        KVFC::KVObjects::KVRecordFormatObj format(fNode, false);
        if (rowValue == kFormatVisibility) {
            text = TrueFalse(format.IsVisible());
            return true;
        }
        // Field rows are read back only for 0 to field count - 1; kFormatVisibility is tested
        // first.
        if (rowValue < 0 || rowValue >= format.GetFieldCount()) return false;
        text = format.GetFieldValue(static_cast<size_t>(rowValue));
        return true;
    }
    if (type == Host::kRecordNode) {
        KVFC::KVObjects::KVRecordObj record(fNode, false);
        if (rowValue < 0 || rowValue >= record.GetFieldCount()) return false;
        text = record.GetFieldValue(static_cast<size_t>(rowValue));
        return true;
    }
    if (type == Host::kParametricNode) {
        KVFC::KVObjects::KVParametricObj object(fNode);
        // Parameter indices are tested before the matrix range.
        if (rowValue >= 0 && rowValue < object.GetParamCount()) {
            text = object.GetParamValue(static_cast<int16_t>(rowValue));
            return true;
        }
        if (rowValue > kMatrixFirst || rowValue < kMatrixLast) return false;
        const KVFC::Math::KVTransformMatrix matrix = object.GetLocalMatrix();
        const KVFC::Math::KVPoint3D rows[4] = {matrix.GetXAxis(), matrix.GetYAxis(), matrix.GetZAxis(), matrix.GetOffset()};
        // Example: rowValue kMatrixFirst - 7 gives element 7, so rows[2] (w), and 7 % 3 == 1 picks
        // y: w.y.
        const int32_t element = kMatrixFirst - rowValue;
        const KVFC::Math::KVPoint3D& point = rows[element / 3];
        text = Number("%f", element % 3 == 0 ? point.x : element % 3 == 1 ? point.y : point.z);
        return true;
    }
    if (IsPolygon2DType(type)) {
        KVFC::KVObjects::KVPolygon2DObj polygon(fNode);
        if (rowValue == 0) {
            text = TrueFalse(polygon.IsClosed());
            return true;
        }
        // The kind sits from bit 16 up and the vertex in the low 16 bits; a negative value is
        // refused below, and kinds other than 1 to 3 answer false.
        const int32_t kind = rowValue >> 16;
        const auto vertex = static_cast<size_t>(rowValue & 0xFFFF);
        if (rowValue < 0 || vertex >= polygon.GetVertexCount()) return false;
        if (kind == 1 || kind == 2) {
            const KVFC::Math::KVPoint2D point = polygon.GetVertexPoint(vertex);
            text = Number("%f", kind == 1 ? point.x : point.y);
            return true;
        }
        if (kind != 3) return false;
        text = TrueFalse(polygon.IsVertexVisible(vertex));
        return true;
    }
    if (type == kPolygon3DNode) {
        KVFC::KVObjects::KVPolygon3DObj polygon(fNode);
        const int32_t vertex = rowValue & 0xFFFF;
        // Only kind 1, the x row, is read back.
        if (rowValue < 0 || vertex >= polygon.GetVertexCount() || (rowValue >> 16) != 1) return false;
        text = Number("%f", polygon.GetVertexPoint(static_cast<size_t>(vertex)).x);
        return true;
    }
    return false;
}

bool CNodeDataDlg::WriteRow(int32_t rowValue, const TXString& field, const TXString& text) {
    (void)field;
    const int16_t type = Host::GetType(fNode);
    // Both readings of the text are made up front; each branch uses the one its row needs.
    const bool flag = BoolOfText(text);
    // Rows of numbers take only a finite number: NaN or infinity in a matrix or vertex would
    // make a document that cannot be written and read back.
    double number = 0;
    const bool isNumber = NumberOfText(text, number);
    if (type == Host::kFormatNode) {
        KVFC::KVObjects::KVRecordFormatObj format(fNode, false);
        if (rowValue == kFormatVisibility) {
            // Any text BoolOfText does not read as true makes the format not visible.
            format.SetVisible(flag);
            return true;
        }
        // A field's text the host refuses is an edit the row did not take.
        if (rowValue < 0 || rowValue >= format.GetFieldCount()) return false;
        const auto field = static_cast<size_t>(rowValue);
        // Number fields get the trimmed text from FieldText; the host's answer is the result, so a
        // text it refuses brings the alert.
        return format.SetFieldValue(field, FieldText(format.GetFieldType(field), text));
    }
    if (type == Host::kRecordNode) {
        KVFC::KVObjects::KVRecordObj record(fNode, false);
        if (rowValue < 0 || rowValue >= record.GetFieldCount()) return false;
        const auto field = static_cast<size_t>(rowValue);
        return record.SetFieldValue(field, FieldText(record.GetFieldType(field), text));
    }
    if (type == Host::kParametricNode) {
        KVFC::KVObjects::KVParametricObj object(fNode);
        if (rowValue >= 0 && rowValue < object.GetParamCount()) {
            const auto parameter = static_cast<int16_t>(rowValue);
            return object.SetParamValue(parameter, FieldText(object.GetParamType(parameter), text));
        }
        // Matrix rows need a finite number; a parameter index never reaches here.
        if (rowValue > kMatrixFirst || rowValue < kMatrixLast || !isNumber) return false;
        KVFC::Math::KVTransformMatrix matrix = object.GetLocalMatrix();
        KVFC::Math::KVPoint3D rows[4] = {matrix.GetXAxis(), matrix.GetYAxis(), matrix.GetZAxis(), matrix.GetOffset()};
        const int32_t element = kMatrixFirst - rowValue;  // 0 u.x ... 11 pos.z
        // Only the chosen element changes; the other eleven are written back with the values they
        // had.
        double* values[3] = {&rows[element / 3].x, &rows[element / 3].y, &rows[element / 3].z};
        *values[element % 3] = number;
        // All four rows go back into the matrix before the single SetTransformMatrix call.
        matrix.SetXAxis(rows[0]);
        matrix.SetYAxis(rows[1]);
        matrix.SetZAxis(rows[2]);
        matrix.SetOffset(rows[3]);
        object.SetTransformMatrix(matrix);
        return true;
    }
    if (IsPolygon2DType(type)) {
        KVFC::KVObjects::KVPolygon2DObj polygon(fNode);
        if (rowValue == 0) {
            // Any text not read as true sets the polygon open.
            polygon.SetClosed(flag);
            return true;
        }
        if (rowValue < 0) return false;
        const int32_t kind = rowValue >> 16;
        const auto vertex = static_cast<size_t>(rowValue & 0xFFFF);
        if (vertex >= polygon.GetVertexCount()) return false;
        if (kind == 1 || kind == 2) {
            if (!isNumber) return false;
            KVFC::Math::KVPoint2D point = polygon.GetVertexPoint(vertex);
            (kind == 1 ? point.x : point.y) = number;
            // The vertex is rewritten with the setter of its current kind, tested in the builder's
            // order, so it keeps its kind; an arc also keeps its radius.
            if (polygon.IsBezierVertex(vertex)) polygon.SetBezierVertex(vertex, point, true);
            else if (polygon.IsCubicVertex(vertex)) polygon.SetCubicVertex(vertex, point, true);
            else if (polygon.IsArcVertex(vertex)) polygon.SetArcVertex(vertex, point, polygon.GetVertexRadius(vertex), true);
            else if (polygon.IsRadiusVertex(vertex)) polygon.SetRadiusVertex(vertex, point, true);
            else polygon.SetCornerVertex(vertex, point, true);
            return true;
        }
        if (kind == 3) {
            // Any text not read as true hides the vertex.
            polygon.SetVertexVisible(vertex, flag);
            return true;
        }
        return false;
    }
    if (type == kPolygon3DNode) {
        KVFC::KVObjects::KVPolygon3DObj polygon(fNode);
        if (rowValue < 0) return false;
        const int32_t kind = rowValue >> 16;
        const int32_t vertex = rowValue & 0xFFFF;
        // Only x, kind 1, is written; the y and z rows answer false.
        if (vertex >= polygon.GetVertexCount() || kind != 1 || !isNumber) return false;
        KVFC::Math::KVPoint3D point = polygon.GetVertexPoint(static_cast<size_t>(vertex));
        // y and z keep the values read from the vertex.
        point.x = number;
        polygon.SetVertexPoint(static_cast<size_t>(vertex), point, true);
        return true;
    }
    return false;
}

}  // namespace DebugListView::UI
