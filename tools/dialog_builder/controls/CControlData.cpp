#include "tools/dialog_builder/controls/CControlData.h"

#include <cmath>
#include <new>
#include <climits>
#include <cstring>
#include <string>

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

constexpr short kDefaultNameIndex = 35;

// A text parameter with every character it holds, as WriteExactText wrote it: the byte route
// gives the code page's characters only.
TXString ReadText(const KVParametricObj& object, const char* name) {
    const TXString field(name);
    return object.GetParamType(field) == kFieldText ? object.GetParamFormatted(field) : object.GetParamString(field);
}
bool ReadBool(const KVParametricObj& object, const char* name) { return object.GetParamBool(TXString(name)); }
double ReadReal(const KVParametricObj& object, const char* name) { return object.GetParamReal(TXString(name)); }

KVPoint2D ReadPoint(const KVParametricObj& object, const char* xName, const char* yName) {
    return KVPoint2D(ReadReal(object, xName), ReadReal(object, yName));
}

// The real parameter truncated toward zero; values beyond the 32-bit range are held at its ends.
int32_t TruncatedToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    if (t >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(t);
}

// The insertion point on whole units; the object loses any rotation.
KVPoint2D Straighten(KVParametricObj& object) {
    const KVFC::Math::KVPoint3D offset = object.GetTransformMatrix().GetOffset();
    const KVPoint2D position(std::trunc(offset.x), std::trunc(offset.y));
    KVFC::Math::KVTransformMatrix straight;
    straight.SetOffset(position.x, position.y, 0);
    object.SetTransformMatrix(straight);
    return position;
}

uint64_t ReadID(const KVParametricObj& object) {
    return static_cast<uint64_t>(static_cast<int64_t>(object.GetParamLong(TXString("id"))));
}

bool SameText(const TXString& a, const TXString& b) { return SameCharacters(a, b); }
bool SameTextNoCase(const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) == 0; }

// The record's writes, each made only when its test says the value changed (or always, for a
// record that was never loaded).
class Writer {
public:
    Writer(QNObjectHandle object, bool all) : fObject(object), fAll(all) {}

    void Text(const char* name, const TXString& now, const TXString& was) {
        if (fAll || !SameText(now, was)) WriteExactText(fObject, TXString(name), now);
    }
    // Identifiers and names of choices: a change of letter case alone is no change.
    void TextNoCase(const char* name, const TXString& now, const TXString& was) {
        if (fAll || !SameTextNoCase(now, was)) WriteExactText(fObject, TXString(name), now);
    }
    void Bool(const char* name, bool now, bool was) {
        if (fAll || now != was) fObject.SetParamBool(TXString(name), now);
    }
    void Real(const char* name, double now, double was) {
        if (fAll || now != was) fObject.SetParamReal(TXString(name), now);
    }
    // Each coordinate compares exactly.
    void Point(const char* xName, const char* yName, const KVPoint2D& now, const KVPoint2D& was) {
        Real(xName, now.x, was.x);
        Real(yName, now.y, was.y);
    }
    template <class ToText>
    void Named(const char* name, int32_t now, int32_t was, ToText toText) {
        if (fAll || now != was) fObject.SetParamString(TXString(name), toText(now));
    }
    bool All() const { return fAll; }
    KVParametricObj& Object() { return fObject; }

private:
    KVParametricObj fObject;
    bool fAll;
};

}  // namespace

std::u16string CharactersOf(const TXString& text) {
    if (const char16_t* wide = text.PeekWideString()) return wide;
    const size_t length = std::strlen(text.GetCharPtr());
    if (length == 0 || length > INT32_MAX) return std::u16string();
    const uint32_t codePage = GetCodePageForEncoding(text.GetEncoding());
    const auto count = static_cast<int32_t>(length);
    const int32_t units = Win::MultiByteToWideChar(codePage, 0, text.GetCharPtr(), count, nullptr, 0);
    if (units <= 0) return std::u16string();
    std::u16string out(static_cast<size_t>(units), u'\0');
    if (Win::MultiByteToWideChar(codePage, 0, text.GetCharPtr(), count, out.data(), units) != units) return {};
    return out;
}

bool SameNameNoCase(const TXString& a, const TXString& b) { return CompareNamesNoCase(a, b) == 0; }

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
    for (const char c : std::to_string(number)) name.push_back(static_cast<char16_t>(c));
    return TXString(name.c_str());
}

bool SameCharacters(const TXString& a, const TXString& b) {
    if (a.Compare(b) != 0) return false;
    // Only a text holding characters its code page lacks can differ with the same bytes.
    if (!a.PeekWideString() && !b.PeekWideString() && a.GetEncoding() == b.GetEncoding()) return true;
    return CharactersOf(a) == CharactersOf(b);
}

TXString UTF8Form(const TXString& text) {
    bool ascii = true;
    for (size_t i = 0; i < text.GetLength() && ascii; ++i) ascii = static_cast<unsigned char>(text.GetCharPtr()[i]) < 0x80;
    // ASCII reads alike in every code page this host has: nothing to convert, nothing to allocate.
    if ((ascii && !text.PeekWideString()) || text.GetEncoding() == kEncodingUTF8) return text;
    return TXString(CharactersOf(text).c_str(), kEncodingUTF8);
}

void UseUTF8Texts(SControlData& data) {
    for (TXString* text :
         {&data.__UUID, &data.type, &data.constName, &data.label, &data.value, &data.helpText, &data.horzOffset,
          &data.vertOffset, &data.ctrlWidth, &data.ctrlHeight, &data.ctrlLinesCnt, &data.margin,
          &data.createCondition, &data.staticTextStyle, &data.staticTextColor, &data.__RightUUID,
          &data.__BottomUUID, &data.inheritedCondition, &data.inheritedConditionOwner})
        *text = UTF8Form(*text);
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
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameText(a[i].group, b[i].group) || a[i].edge != b[i].edge || a[i].mode != b[i].mode) return false;
    }
    return true;
}

void SControlIdentity::Load(QNObjectHandle handle) {
    KVParametricObj object(handle);
    __UUID = ReadText(object, "__UUID");
    id = ReadID(object);
    constName = ReadText(object, "constName");
    Straighten(object);
}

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
    __locked = ReadBool(object, "__locked");
    __UUID = ReadText(object, "__UUID");
    type = ReadText(object, "type");
    id = ReadID(object);
    constName = ReadText(object, "constName");
    label = ReadText(object, "label");
    value = ReadText(object, "value");
    bValue = ReadBool(object, "bValue");
    helpText = ReadText(object, "helpText");
    horzOffset = ReadText(object, "horzOffset");
    vertOffset = ReadText(object, "vertOffset");
    visible = ReadBool(object, "visible");
    enabled = ReadBool(object, "enabled");

    bindLeft = BindingFromText(ReadText(object, "bindLeft"));
    bindRight = BindingFromText(ReadText(object, "bindRight"));
    bindTop = BindingFromText(ReadText(object, "bindTop"));
    bindBottom = BindingFromText(ReadText(object, "bindBottom"));

    ctrlWidth = ReadText(object, "ctrlWidth");
    ctrlHeight = ReadText(object, "ctrlHeight");
    ctrlLinesCnt = ReadText(object, "ctrlLinesCnt");
    __RightUUID = ReadText(object, "__RightUUID");
    __BottomUUID = ReadText(object, "__BottomUUID");
    realEditType = RealEditTypeFromText(ReadText(object, "realEditType"));
    imagePICT = ReadBool(object, "imagePICT");
    multiSelect = ReadBool(object, "multiSelect");
    sizeToText = ReadBool(object, "sizeToText");

    __fVisControlWidth = TruncatedToInt32(ReadReal(object, "__fVisControlWidth"));
    __fVisControlHeight = TruncatedToInt32(ReadReal(object, "__fVisControlHeight"));

    margin = ReadText(object, "margin");
    renderMode = RenderModeFromText(ReadText(object, "renderMode"));
    viewMode = ViewModeFromText(ReadText(object, "viewMode"));
    hasFrame = ReadBool(object, "hasFrame");
    isLeftCtrl = ReadBool(object, "isLeftCtrl");
    createCondition = ReadText(object, "createCondition");
    staticStyleType = ReadText(object, "staticStyleType").ToInt();
    staticTextStyle = ReadText(object, "staticTextStyle");
    staticTextColor = ReadText(object, "staticTextColor");
    popupResourceType = PopupResourceTypeFromText(ReadText(object, "popupResourceType"));

    ParseAlignments(ReadText(object, "__arrAlignments"), alignments);
    TXString group = ReadText(object, "alignGroup");
    if (group.Compare(TXString("0")) == 0) group.Clear();
    if (group.GetLength() != 0) {
        SControlAlignment first;
        first.group = group;
        first.edge = AlignEdgeFromText(ReadText(object, "alignEdge"));
        first.mode = AlignModeFromText(ReadText(object, "alignMode"));
        if (alignments.empty())
            alignments.push_back(first);
        else
            alignments.front() = first;
    } else {
        alignments.clear();
    }

    position = Straighten(object);

    controlPoint0 = ReadPoint(object, "ControlPoint00X", "ControlPoint00Y");
    controlPoint1 = ReadPoint(object, "ControlPoint01X", "ControlPoint01Y");
    controlPoint2 = ReadPoint(object, "ControlPoint02X", "ControlPoint02Y");
    savedHandleRight = ReadPoint(object, "__savedHandleRightX", "__savedHandleRightY");
    savedHandleBottom = ReadPoint(object, "__savedHandleBottomX", "__savedHandleBottomY");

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
    if (TXString::FailedBlockRequests() != failures) throw std::bad_alloc();
    const SControlData& was = fLoadedCopy;
    Writer w(handle, !fLoaded);

    w.TextNoCase("__UUID", __UUID, was.__UUID);
    if (w.All() || id != was.id) w.Object().SetParamLong(TXString("id"), static_cast<int32_t>(id));
    w.Text("constName", constName, was.constName);
    w.Text("label", label, was.label);
    w.Text("value", value, was.value);
    w.Bool("bValue", bValue, was.bValue);
    w.Text("helpText", helpText, was.helpText);
    w.Text("horzOffset", horzOffset, was.horzOffset);
    w.Text("vertOffset", vertOffset, was.vertOffset);
    w.Bool("visible", visible, was.visible);
    w.Bool("enabled", enabled, was.enabled);

    w.Named("bindLeft", bindLeft, was.bindLeft, BindingToText);
    w.Named("bindRight", bindRight, was.bindRight, BindingToText);
    w.Named("bindTop", bindTop, was.bindTop, BindingToText);
    w.Named("bindBottom", bindBottom, was.bindBottom, BindingToText);

    w.Text("ctrlWidth", ctrlWidth, was.ctrlWidth);
    w.Text("ctrlHeight", ctrlHeight, was.ctrlHeight);
    w.Text("ctrlLinesCnt", ctrlLinesCnt, was.ctrlLinesCnt);
    w.TextNoCase("__RightUUID", __RightUUID, was.__RightUUID);
    w.TextNoCase("__BottomUUID", __BottomUUID, was.__BottomUUID);

    if (w.All() || !AlignmentsEqual(alignments, was.alignments)) {
        KVParametricObj& object = w.Object();
        WriteExactText(object, TXString("__arrAlignments"), alignmentText);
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

    w.Point("ControlPoint00X", "ControlPoint00Y", controlPoint0, was.controlPoint0);
    w.Point("ControlPoint01X", "ControlPoint01Y", controlPoint1, was.controlPoint1);
    w.Point("ControlPoint02X", "ControlPoint02Y", controlPoint2, was.controlPoint2);
    w.Point("__savedHandleRightX", "__savedHandleRightY", savedHandleRight, was.savedHandleRight);
    w.Point("__savedHandleBottomX", "__savedHandleBottomY", savedHandleBottom, was.savedHandleBottom);

    w.Named("realEditType", realEditType, was.realEditType, RealEditTypeToText);
    w.Bool("imagePICT", imagePICT, was.imagePICT);
    w.Bool("multiSelect", multiSelect, was.multiSelect);
    w.Bool("sizeToText", sizeToText, was.sizeToText);
    w.Real("__fVisControlWidth", __fVisControlWidth, was.__fVisControlWidth);
    w.Real("__fVisControlHeight", __fVisControlHeight, was.__fVisControlHeight);
    w.Text("margin", margin, was.margin);
    w.Named("renderMode", renderMode, was.renderMode, RenderModeToText);
    w.Named("viewMode", viewMode, was.viewMode, ViewModeToText);
    w.Bool("hasFrame", hasFrame, was.hasFrame);
    w.Bool("isLeftCtrl", isLeftCtrl, was.isLeftCtrl);
    w.Text("createCondition", createCondition, was.createCondition);

    if (w.All() || staticStyleType != was.staticStyleType) {
        TXString text;
        text.Format("%d", staticStyleType);
        w.Object().SetParamString(TXString("staticStyleType"), text);
    }
    w.Text("staticTextColor", staticTextColor, was.staticTextColor);
    w.TextNoCase("staticTextStyle", staticTextStyle, was.staticTextStyle);
    w.Named("popupResourceType", popupResourceType, was.popupResourceType, PopupResourceTypeToText);
}

void CControlData::Normalize() {
    // On the characters: an edit of the bytes would rebuild the name from its code page and lose
    // whatever the code page lacks.
    const std::u16string was = CharactersOf(constName);
    std::u16string name = was;
    const size_t first = name.find_first_not_of(u" \t");
    name = first == std::u16string::npos ? std::u16string() : name.substr(first, name.find_last_not_of(u" \t") - first + 1);
    for (char16_t& c : name)
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') c = u'_';
    if (name != was) constName = TXString(name.c_str());
    // The id is a signed 32-bit parameter: a negative one is below 4 too.
    if (static_cast<int64_t>(id) < 4) id = 4;
    if (constName.GetLength() == 0) LoadResourceStringInto(constName, kBuilderStrings, kDefaultNameIndex, 2);
    if (__UUID.GetLength() == 0) __UUID = KVFC::Tools::CUUID().ToString();
}

KVPoint2D CControlData::GetRightHandleDefault() const {
    return KVPoint2D(__fVisControlWidth, __fVisControlHeight / -2);
}

KVPoint2D CControlData::GetBottomHandleDefault() const {
    return KVPoint2D(__fVisControlWidth / 2, -__fVisControlHeight);
}

}  // namespace RavidiDorodur::Controls
