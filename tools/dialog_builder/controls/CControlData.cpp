/*
 * Maps a control object's parameters to the SControlData record through one table, kControlFields,
 * which Load and Save both walk in the same order; each entry names the parameter, its FieldForm
 * and the record member it fills. Load reads every entry, straightens the object onto whole units
 * and keeps a copy of the record as loaded. Save then compares each writable entry against that
 * copy and writes only what changed, or everything when nothing was loaded. The text helpers
 * compare, rename and convert by UTF-16 characters, so text the code page lacks survives each
 * step.
 */
#include "tools/dialog_builder/controls/CControlData.h"

#include <cmath>
#include <new>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/math/KVPoint3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/tools/CUUID.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/DBControlTables.h"
#include "win/TextCodec.h"

namespace RavidiDorodur::Controls {

namespace {

using KVFC::KVObjects::KVParametricObj;
using KVFC::Math::KVPoint2D;

// Index of the default control name among the builder strings; Normalize loads it into an empty
// name.
constexpr short kDefaultNameIndex = 35;

// A text parameter with every character it holds, as WriteExactText wrote it: the byte route
// gives the code page's characters only.
TXString ReadText(const KVParametricObj& object, const char* name) {
    const TXString field(name);
    // A parameter of any other type, such as a number or a choice, falls back to GetParamString
    // and is still read as text.
    return object.GetParamType(field) == kFieldText ? object.GetParamFormatted(field) : object.GetParamString(field);
}
bool ReadBool(const KVParametricObj& object, const char* name) { return object.GetParamBool(TXString(name)); }
double ReadReal(const KVParametricObj& object, const char* name) { return object.GetParamReal(TXString(name)); }

KVPoint2D ReadPoint(const KVParametricObj& object, const char* xName, const char* yName) {
    // The two coordinates are separate real parameters, read by their own names.
    return KVPoint2D(ReadReal(object, xName), ReadReal(object, yName));
}

// The real parameter truncated toward zero; values beyond the 32-bit range are held at its ends.
int32_t TruncatedToInt32(double value) {
    // NaN gives 0, because both range tests below are false for it and the cast would then be
    // undefined. Worked: 3.9 gives 3, -3.9 gives -3, and 3e10 gives INT32_MAX.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    if (t >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(t);
}

// The insertion point on whole units; the object loses any rotation.
KVPoint2D Straighten(KVParametricObj& object) {
    // Only the offset of the old matrix is used. straight starts as a fresh matrix with the
    // truncated offset and z of 0, so no rotation carries over. Worked: an offset of (12.7, -3.2)
    // becomes (12, -3), because truncation moves toward zero.
    const KVFC::Math::KVPoint3D offset = object.GetTransformMatrix().GetOffset();
    const KVPoint2D position(std::trunc(offset.x), std::trunc(offset.y));
    KVFC::Math::KVTransformMatrix straight;
    straight.SetOffset(position.x, position.y, 0);
    object.SetTransformMatrix(straight);
    return position;
}

uint64_t ReadID(const KVParametricObj& object) {
    // Widening through int64_t sign-extends, so -1 is stored as all ones; casting back to int64_t
    // or int32_t recovers -1.
    return static_cast<uint64_t>(static_cast<int64_t>(object.GetParamLong(TXString("id"))));
}

// Exact comparison by characters, used for free text.
bool SameText(const TXString& a, const TXString& b) { return SameCharacters(a, b); }
// Compares the bytes without regard to case, so a change of letter case alone counts as no change
// to an identifier.
bool SameTextNoCase(const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) == 0; }

// How a parameter is held in the record and on the object.
enum class FieldForm {
    kText,        // text, compared exactly
    kIdentifier,  // text naming an identifier or a choice: a change of letter case alone is no change
    kBool,
    kID,          // the 32-bit integer parameter "id", sign-extended in the record
    kWhole,       // a real parameter held as an integer, truncated toward zero on reading
    kNumber,      // an integer written as its decimal text
    kChoice,      // an integer written as the name of its choice
    kPoint,       // two real parameters, each compared exactly
    kAlignments,  // the list text and its first entry's group, edge and mode
};

// One parameter of the control object (two for a point, four for the alignments) and the field
// of the record that holds it: the one table both Load and Save go through.
struct SControlField {
    const char* name;
    FieldForm form;
    TXString SControlData::* text = nullptr;
    bool SControlData::* flag = nullptr;
    int32_t SControlData::* whole = nullptr;
    KVPoint2D SControlData::* point = nullptr;
    const char* yName = nullptr;
    int32_t (*fromText)(const TXString&) = nullptr;
    TXString (*toText)(int32_t) = nullptr;
    bool readOnly = false;  // loaded, never saved
};

// These helpers fill the aggregate by position, so they depend on the member order of
// SControlField.
constexpr SControlField Text(const char* name, TXString SControlData::* text) { return {name, FieldForm::kText, text}; }
constexpr SControlField Identifier(const char* name, TXString SControlData::* text) {
    return {name, FieldForm::kIdentifier, text};
}
constexpr SControlField Flag(const char* name, bool SControlData::* flag) { return {name, FieldForm::kBool, nullptr, flag}; }
constexpr SControlField Whole(const char* name, int32_t SControlData::* whole) {
    return {name, FieldForm::kWhole, nullptr, nullptr, whole};
}
constexpr SControlField Number(const char* name, int32_t SControlData::* whole) {
    return {name, FieldForm::kNumber, nullptr, nullptr, whole};
}
constexpr SControlField Choice(const char* name, int32_t SControlData::* whole, int32_t (*fromText)(const TXString&),
                               TXString (*toText)(int32_t)) {
    return {name, FieldForm::kChoice, nullptr, nullptr, whole, nullptr, nullptr, fromText, toText};
}
// Takes the entry by value and returns a marked copy; WriteField is never called for a readOnly
// entry.
constexpr SControlField ReadOnly(SControlField field) {
    field.readOnly = true;
    return field;
}
constexpr SControlField Point(const char* xName, const char* yName, KVPoint2D SControlData::* point) {
    return {xName, FieldForm::kPoint, nullptr, nullptr, nullptr, point, yName};
}

// Every parameter the record holds, in the order Save writes them; Load reads them in the same order.
constexpr SControlField kControlFields[] = {
    ReadOnly(Flag("__locked", &SControlData::__locked)),  // the builder never locks or unlocks
    Identifier("__UUID", &SControlData::__UUID),
    ReadOnly(Text("type", &SControlData::type)),  // a control keeps its type
    {"id", FieldForm::kID},
    Text("constName", &SControlData::constName),
    Text("label", &SControlData::label),
    Text("value", &SControlData::value),
    Flag("bValue", &SControlData::bValue),
    Text("helpText", &SControlData::helpText),
    Text("horzOffset", &SControlData::horzOffset),
    Text("vertOffset", &SControlData::vertOffset),
    Flag("visible", &SControlData::visible),
    Flag("enabled", &SControlData::enabled),
    Choice("bindLeft", &SControlData::bindLeft, BindingFromText, BindingToText),
    Choice("bindRight", &SControlData::bindRight, BindingFromText, BindingToText),
    Choice("bindTop", &SControlData::bindTop, BindingFromText, BindingToText),
    Choice("bindBottom", &SControlData::bindBottom, BindingFromText, BindingToText),
    Text("ctrlWidth", &SControlData::ctrlWidth),
    Text("ctrlHeight", &SControlData::ctrlHeight),
    Text("ctrlLinesCnt", &SControlData::ctrlLinesCnt),
    Identifier("__RightUUID", &SControlData::__RightUUID),
    Identifier("__BottomUUID", &SControlData::__BottomUUID),
    {"__arrAlignments", FieldForm::kAlignments},
    Point("ControlPoint00X", "ControlPoint00Y", &SControlData::controlPoint0),
    Point("ControlPoint01X", "ControlPoint01Y", &SControlData::controlPoint1),
    Point("ControlPoint02X", "ControlPoint02Y", &SControlData::controlPoint2),
    Point("__savedHandleRightX", "__savedHandleRightY", &SControlData::savedHandleRight),
    Point("__savedHandleBottomX", "__savedHandleBottomY", &SControlData::savedHandleBottom),
    Choice("realEditType", &SControlData::realEditType, RealEditTypeFromText, RealEditTypeToText),
    Flag("imagePICT", &SControlData::imagePICT),
    Flag("multiSelect", &SControlData::multiSelect),
    Flag("sizeToText", &SControlData::sizeToText),
    Whole("__fVisControlWidth", &SControlData::__fVisControlWidth),
    Whole("__fVisControlHeight", &SControlData::__fVisControlHeight),
    Text("margin", &SControlData::margin),
    Choice("renderMode", &SControlData::renderMode, RenderModeFromText, RenderModeToText),
    Choice("viewMode", &SControlData::viewMode, ViewModeFromText, ViewModeToText),
    Flag("hasFrame", &SControlData::hasFrame),
    Flag("isLeftCtrl", &SControlData::isLeftCtrl),
    Text("createCondition", &SControlData::createCondition),
    Number("staticStyleType", &SControlData::staticStyleType),
    Text("staticTextColor", &SControlData::staticTextColor),
    Identifier("staticTextStyle", &SControlData::staticTextStyle),
    Choice("popupResourceType", &SControlData::popupResourceType, PopupResourceTypeFromText, PopupResourceTypeToText),
};

// The list text gives every entry, and then the separate alignGroup, alignEdge and alignMode
// parameters override the first. An empty group, or "0", clears the whole vector, even entries the
// list parsed. Worked: a two-entry list with alignGroup "0" loads as no alignments.
void ReadAlignments(const KVParametricObj& object, std::vector<SControlAlignment>& alignments) {
    ParseAlignments(ReadText(object, "__arrAlignments"), alignments);
    TXString group = ReadText(object, "alignGroup");
    // "0" is the group WriteAlignments writes for no alignment, so it reads back as empty.
    if (group.Compare(TXString("0")) == 0) group.Clear();
    if (group.GetLength() == 0) {
        alignments.clear();
        return;
    }
    SControlAlignment first;
    first.group = group;
    first.edge = AlignEdgeFromText(ReadText(object, "alignEdge"));
    first.mode = AlignModeFromText(ReadText(object, "alignMode"));
    // When the list gave nothing but a group is set, the only entry comes from the three separate
    // parameters.
    if (alignments.empty())
        alignments.push_back(first);
    else
        alignments.front() = first;
}

// This mirrors ReadAlignments. For an empty vector it writes group "0" with edge kRight and mode
// kResize, which reads back as an empty vector. listText is formatted by Save before any write.
void WriteAlignments(KVParametricObj& object, const std::vector<SControlAlignment>& alignments, const TXString& listText) {
    WriteExactText(object, TXString("__arrAlignments"), listText);
    if (alignments.empty()) {
        object.SetParamString(TXString("alignGroup"), TXString("0"));
        object.SetParamString(TXString("alignEdge"), TXString("kRight"));
        object.SetParamString(TXString("alignMode"), TXString("kResize"));
    } else {
        WriteExactText(object, TXString("alignGroup"), alignments.front().group);
        object.SetParamString(TXString("alignEdge"), AlignEdgeToText(alignments.front().edge));
        object.SetParamString(TXString("alignMode"), AlignModeToText(alignments.front().mode));
    }
}

void ReadField(const KVParametricObj& object, const SControlField& field, SControlData& data) {
    // The dispatch writes the member that the entry's form selects. kID always fills data.id, and
    // kAlignments reads four parameters.
    switch (field.form) {
        case FieldForm::kText:
        case FieldForm::kIdentifier: data.*field.text = ReadText(object, field.name); break;
        case FieldForm::kBool: data.*field.flag = ReadBool(object, field.name); break;
        case FieldForm::kID: data.id = ReadID(object); break;
        case FieldForm::kWhole: data.*field.whole = TruncatedToInt32(ReadReal(object, field.name)); break;
        // The decimal text is parsed back with ToInt, the counterpart of Format("%d") in
        // WriteField.
        case FieldForm::kNumber: data.*field.whole = ReadText(object, field.name).ToInt(); break;
        case FieldForm::kChoice: data.*field.whole = field.fromText(ReadText(object, field.name)); break;
        case FieldForm::kPoint: data.*field.point = ReadPoint(object, field.name, field.yName); break;
        case FieldForm::kAlignments: ReadAlignments(object, data.alignments); break;
    }
}

// Writes the field when its value differs from the one loaded (`was`), or always with `all`.
void WriteField(KVParametricObj& object, const SControlField& field, const SControlData& now, const SControlData& was,
                bool all, const TXString& alignmentText) {
    const TXString name(field.name);
    // Each form's change test matches how its value compares, so an identifier that only changed
    // case, or a point coordinate that did not move, is not written.
    switch (field.form) {
        case FieldForm::kText:
            if (all || !SameText(now.*field.text, was.*field.text)) WriteExactText(object, name, now.*field.text);
            break;
        case FieldForm::kIdentifier:
            if (all || !SameTextNoCase(now.*field.text, was.*field.text)) WriteExactText(object, name, now.*field.text);
            break;
        case FieldForm::kBool:
            if (all || now.*field.flag != was.*field.flag) object.SetParamBool(name, now.*field.flag);
            break;
        case FieldForm::kID:
            // Casting to int32_t keeps the low 32 bits of the sign-extended record, which undoes
            // ReadID.
            if (all || now.id != was.id) object.SetParamLong(name, static_cast<int32_t>(now.id));
            break;
        case FieldForm::kWhole:
            // The integer is written as a real, so a value read by TruncatedToInt32 goes back as a
            // whole number.
            if (all || now.*field.whole != was.*field.whole) object.SetParamReal(name, now.*field.whole);
            break;
        case FieldForm::kNumber:
            if (all || now.*field.whole != was.*field.whole) {
                TXString text;
                text.Format("%d", now.*field.whole);
                object.SetParamString(name, text);
            }
            break;
        case FieldForm::kChoice:
            if (all || now.*field.whole != was.*field.whole) object.SetParamString(name, field.toText(now.*field.whole));
            break;
        case FieldForm::kPoint: {
            const KVPoint2D& p = now.*field.point;
            const KVPoint2D& q = was.*field.point;
            // Each coordinate is compared exactly and written on its own, so moving x alone leaves
            // the y parameter untouched.
            if (all || p.x != q.x) object.SetParamReal(name, p.x);
            if (all || p.y != q.y) object.SetParamReal(TXString(field.yName), p.y);
            break;
        }
        case FieldForm::kAlignments:
            // The text is passed in rather than formatted here, so Save can check for failed
            // allocation before writing any parameter.
            if (all || !AlignmentsEqual(now.alignments, was.alignments)) WriteAlignments(object, now.alignments, alignmentText);
            break;
    }
}

}  // namespace

// A held UTF-16 copy is returned directly. Otherwise the bytes are converted with the code page of
// the text's encoding: one MultiByteToWideChar call sizes the result and a second fills it. Empty
// text, a length that does not fit int32_t, and a failed conversion all give an empty string.
std::u16string CharactersOf(const TXString& text) {
    if (const char16_t* wide = text.PeekWideString()) return wide;
    const size_t length = std::strlen(text.GetCharPtr());
    if (length == 0 || length > INT32_MAX) return std::u16string();
    const uint32_t codePage = GetCodePageForEncoding(text.GetEncoding());
    const auto count = static_cast<int32_t>(length);
    const int32_t units = Win::MultiByteToWideChar(codePage, 0, text.GetCharPtr(), count, nullptr, 0);
    if (units <= 0) return std::u16string();
    std::u16string out(static_cast<size_t>(units), u'\0');
    // The fill must produce exactly the number of units the sizing call reported; any other count
    // yields an empty result.
    if (Win::MultiByteToWideChar(codePage, 0, text.GetCharPtr(), count, out.data(), units) != units) return {};
    return out;
}

bool SameNameNoCase(const TXString& a, const TXString& b) { return CompareNamesNoCase(a, b) == 0; }

// Only A to Z are folded, so other letters compare by their UTF-16 code units. The common prefix
// decides first, then the length. Worked: "Edit" against "edit1" matches over four characters and
// returns -1, because the first name is shorter.
int32_t CompareNamesNoCase(const TXString& a, const TXString& b) {
    const std::u16string x = CharactersOf(a);
    const std::u16string y = CharactersOf(b);
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const char16_t p = fold(x[i]);
        const char16_t q = fold(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

TXString NumberedName(const TXString& base, int32_t number) {
    std::u16string name = CharactersOf(base);
    // The decimal digits are appended as UTF-16 units to the base's characters. Worked: "Name" and
    // 2 give "Name2"; a negative number keeps its '-'.
    for (const char c : std::to_string(number)) name.push_back(static_cast<char16_t>(c));
    return TXString(name.c_str());
}

bool SameCharacters(const TXString& a, const TXString& b) {
    // Different bytes always mean different texts, so the UTF-16 comparison runs only when the
    // bytes already match.
    if (a.Compare(b) != 0) return false;
    // Only a text holding characters its code page lacks can differ with the same bytes.
    if (!a.PeekWideString() && !b.PeekWideString() && a.GetEncoding() == b.GetEncoding()) return true;
    return CharactersOf(a) == CharactersOf(b);
}

TXString UTF8Form(const TXString& text) {
    bool ascii = true;
    // The scan stops at the first byte of 0x80 or above.
    for (size_t i = 0; i < text.GetLength() && ascii; ++i) ascii = static_cast<unsigned char>(text.GetCharPtr()[i]) < 0x80;
    // ASCII reads alike in every code page this host has: nothing to convert, nothing to allocate.
    if ((ascii && !text.PeekWideString()) || text.GetEncoding() == kEncodingUTF8) return text;
    // Any other text is rebuilt from its characters, so nothing outside its code page is lost.
    return TXString(CharactersOf(text).c_str(), kEncodingUTF8);
}

void UseUTF8Texts(SControlData& data) {
    // The list also covers the working texts inheritedCondition and inheritedConditionOwner, which
    // kControlFields never loads or saves.
    for (TXString* text :
         {&data.__UUID, &data.type, &data.constName, &data.label, &data.value, &data.helpText, &data.horzOffset,
          &data.vertOffset, &data.ctrlWidth, &data.ctrlHeight, &data.ctrlLinesCnt, &data.margin,
          &data.createCondition, &data.staticTextStyle, &data.staticTextColor, &data.__RightUUID,
          &data.__BottomUUID, &data.inheritedCondition, &data.inheritedConditionOwner})
        *text = UTF8Form(*text);
    // Alignment groups are texts too, and the exports read them alongside the record's other
    // texts.
    for (SControlAlignment& alignment : data.alignments) alignment.group = UTF8Form(alignment.group);
}

void WriteExactText(KVParametricObj& object, const TXString& name, const TXString& text) {
    // The item's string route takes the text's UTF-16; its byte route only the code page's.
    if (object.GetParamType(name) == kFieldText)
        object.SetParamFormatted(name, text);
    else
        object.SetParamString(name, text);
}

bool AlignmentsEqual(const std::vector<SControlAlignment>& a, const std::vector<SControlAlignment>& b) {
    // Order matters: the same entries in another order count as different.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameText(a[i].group, b[i].group) || a[i].edge != b[i].edge || a[i].mode != b[i].mode) return false;
    }
    return true;
}

// This straightens the object as CControlData::Load does, but drops the position, because the
// identity record has no field for it.
void SControlIdentity::Load(QNObjectHandle handle) {
    KVParametricObj object(handle);
    __UUID = ReadText(object, "__UUID");
    id = ReadID(object);
    constName = ReadText(object, "constName");
    Straighten(object);
}

// These defaults stand for a record never loaded, so Save writes them all. An id of 4 matches the
// lowest id that Normalize allows.
CControlData::CControlData() {
    id = 4;
    label = "None";
    horzOffset = "0";
    vertOffset = "0";
    ctrlWidth = "16";
    ctrlHeight = "16";
    ctrlLinesCnt = "1";
    margin = "1";
    visible = true;
    sizeToText = true;
    hasFrame = true;
}

CControlData::~CControlData() = default;

void CControlData::Load(QNObjectHandle handle) {
    KVParametricObj object(handle);
    // Every entry is read, the read-only ones included, so the loaded copy matches the object
    // exactly.
    for (const SControlField& field : kControlFields) ReadField(object, field, *this);
    // The object is straightened after the fields are read, and the whole-unit position becomes
    // the record's position.
    position = Straighten(object);

    // Assigning *this copies only the SControlData part, so the copy holds no nested copy. It is
    // taken before the self-links are dropped below.
    fLoadedCopy = *this;
    fLoaded = true;

    // A link to the control itself is dropped; the loaded copy keeps it, so the next save clears it.
    if (SameTextNoCase(__RightUUID, __UUID)) __RightUUID.Clear();
    if (SameTextNoCase(__BottomUUID, __UUID)) __BottomUUID.Clear();
}

void CControlData::Save(QNObjectHandle handle) const {
    // A text made here that did not get its memory is never written.
    const uint64_t failures = TXString::FailedBlockRequests();
    const TXString alignmentText = FormatAlignments(alignments);
    // If the counter moved, the alignment text may be incomplete. Save then throws before the
    // object is opened, so no parameter has changed.
    if (TXString::FailedBlockRequests() != failures) throw std::bad_alloc();
    KVParametricObj object(handle);
    for (const SControlField& field : kControlFields)
        if (!field.readOnly) WriteField(object, field, *this, fLoadedCopy, !fLoaded, alignmentText);
}

void CControlData::Normalize() {
    // On the characters: an edit of the bytes would rebuild the name from its code page and lose
    // whatever the code page lacks.
    const std::u16string was = CharactersOf(constName);
    // Only the ends are trimmed of spaces and tabs. Then every space, tab, newline or carriage
    // return left becomes '_'. Worked: "  my field\tx " becomes "my_field_x", and "\nA" becomes
    // "_A", because a newline is not trimmed.
    std::u16string name = was;
    const size_t first = name.find_first_not_of(u" \t");
    // The substring runs from the first to the last character that is not blank, both included.
    name = first == std::u16string::npos ? std::u16string() : name.substr(first, name.find_last_not_of(u" \t") - first + 1);
    for (char16_t& c : name)
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') c = u'_';
    // The name is rebuilt only when its characters changed, so an untouched name keeps its own
    // bytes and encoding.
    if (name != was) constName = TXString(name.c_str());
    // The id is a signed 32-bit parameter: a negative one is below 4 too.
    if (static_cast<int64_t>(id) < 4) id = 4;
    // This runs after trimming, so a name of blanks alone also gets the default.
    if (constName.GetLength() == 0) LoadResourceStringInto(constName, kBuilderStrings, kDefaultNameIndex, 2);
    if (__UUID.GetLength() == 0) __UUID = KVFC::Tools::CUUID().ToString();
}

KVPoint2D CControlData::GetRightHandleDefault() const {
    // The halving is integer division, which truncates toward zero. Worked: width 100 and height
    // 21 give (100, -10).
    return KVPoint2D(__fVisControlWidth, __fVisControlHeight / -2);
}

KVPoint2D CControlData::GetBottomHandleDefault() const {
    // Worked: width 101 and height 20 give (50, -20); y runs downward as a negative value from the
    // position.
    return KVPoint2D(__fVisControlWidth / 2, -__fVisControlHeight);
}

}  // namespace RavidiDorodur::Controls
