// The control data record: the builder's typed copy of one control object's parameters. It loads
// every value from the object by parameter name (straightening the object onto whole units on the
// way), keeps a second copy as loaded, and on save writes back only the parameters whose value
// differs from that copy. Every part of the builder reads and edits controls through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/KVPoint2D.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

namespace KVFC::KVObjects {
class KVParametricObj;
}

namespace RavidiDorodur::Controls {

struct SControlData {
    bool __locked = false;
    TXString __UUID;
    TXString type;
    uint64_t id = 0;  // the 32-bit parameter, sign-extended
    TXString constName;
    TXString label;
    TXString value;
    bool bValue = false;
    TXString helpText;
    TXString horzOffset;
    TXString vertOffset;
    std::vector<SControlAlignment> alignments;
    bool visible = false;
    bool enabled = false;
    int32_t bindLeft = 0;
    int32_t bindRight = 0;
    int32_t bindTop = 0;
    int32_t bindBottom = 0;
    TXString ctrlWidth;
    TXString ctrlHeight;
    TXString ctrlLinesCnt;
    int32_t realEditType = 0;
    bool imagePICT = false;
    bool multiSelect = false;
    bool sizeToText = false;
    TXString margin;
    int32_t renderMode = 0;
    int32_t viewMode = 0;
    bool hasFrame = false;
    bool isLeftCtrl = false;
    TXString createCondition;
    int32_t staticStyleType = 0;
    TXString staticTextStyle;
    TXString staticTextColor;
    int32_t popupResourceType = 0;
    KVFC::Math::KVPoint2D position;
    int32_t __fVisControlWidth = 0;
    int32_t __fVisControlHeight = 0;
    KVFC::Math::KVPoint2D controlPoint0;  // the right handle, relative to position
    KVFC::Math::KVPoint2D controlPoint1;  // the bottom handle
    KVFC::Math::KVPoint2D controlPoint2;  // the size handle of groups
    TXString __RightUUID;
    TXString __BottomUUID;
    KVFC::Math::KVPoint2D savedHandleRight;
    KVFC::Math::KVPoint2D savedHandleBottom;
    // Working texts of the relations export: never loaded or saved.
    TXString inheritedCondition;
    TXString inheritedConditionOwner;
};

// What a control's siblings need of it to keep names, UUIDs and ids unique on their layer.
struct SControlIdentity {
    TXString __UUID;
    uint64_t id = 0;  // the 32-bit parameter, sign-extended
    TXString constName;

    // Reads these three as CControlData::Load does, and straightens the object as it does; the
    // other parameters stay unread, so a recalculation that scans every sibling reads little of each.
    void Load(QNObjectHandle object);
};

// The text's characters: its UTF-16 copy when it has a current one, else its bytes read in its own
// code page. Makes no copy inside the text (nothing from the host's partition).
std::u16string CharactersOf(const TXString& text);
// Equal bytes and equal characters: texts the code page spells alike may differ outside it.
bool SameCharacters(const TXString& a, const TXString& b);
// Control names compare by their characters, ignoring the case of ASCII letters only: two names
// the code page spells alike ("??") are still two names.
int32_t CompareNamesNoCase(const TXString& a, const TXString& b);
bool SameNameNoCase(const TXString& a, const TXString& b);
// The name with the number after it, every character kept.
TXString NumberedName(const TXString& base, int32_t number);

// The text's characters as UTF-8 bytes, tagged UTF-8, with its UTF-16 kept: nothing outside the
// code page is lost, and ASCII stays as it was.
TXString UTF8Form(const TXString& text);
// Every text of the record in that form: what the exports build their UTF-8 lines from.
void UseUTF8Texts(SControlData& data);

// Writes a text parameter with every character it holds (through the record item's string
// route, not the code page's bytes); a parameter of another type takes the text as before.
void WriteExactText(KVFC::KVObjects::KVParametricObj& object, const TXString& name, const TXString& text);

// Equal counts and, entry by entry, the same group text (exactly), edge and mode.
bool AlignmentsEqual(const std::vector<SControlAlignment>& a, const std::vector<SControlAlignment>& b);

class CControlData : public SControlData {
public:
    CControlData();
    CControlData(const CControlData&) = default;
    CControlData& operator=(const CControlData&) = default;
    virtual ~CControlData();
    // Trims and fills in the name, raises an id below 4 to 4, gives an empty UUID a new one.
    virtual void Normalize();

    // Reads every parameter of the object and straightens it onto whole units without rotation.
    void Load(QNObjectHandle object);
    // Writes the parameters that differ from the values as loaded; a record never loaded writes
    // every parameter it holds. Throws std::bad_alloc, having written nothing, when a text it
    // makes cannot get its memory.
    void Save(QNObjectHandle object) const;

    // The middle of the preview's right edge and of its bottom edge, relative to the position.
    KVFC::Math::KVPoint2D GetRightHandleDefault() const;
    KVFC::Math::KVPoint2D GetBottomHandleDefault() const;

    bool IsLoaded() const { return fLoaded; }
    const SControlData& GetLoaded() const { return fLoadedCopy; }

private:
    SControlData fLoadedCopy;
    bool fLoaded = false;
};

}  // namespace RavidiDorodur::Controls
