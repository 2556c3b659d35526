/*
 * Backs the find dialog. The constructor turns a search setting into exactly one of four radio
 * flags plus edit texts, DDX binds them to the controls, and OnUpdateUI enables only the field of
 * the radio that is on. GetSearchSettings turns the flags and texts back into a setting, and
 * ParseSearchNumber reads the index and handle texts.
 */
#include "tools/node_viewer/CFindObjDlg.h"

#include <cstdlib>

#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "tools/node_viewer/CUtils.h"
#include "tools/node_viewer/NodeHost.h"

namespace DebugListView::UI {
namespace {

// Returns -1 for any non-hex character, the terminating zero included, which is what ends the hex
// loop below.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr int16_t kLastTypeListed = 255;

}  // namespace

uint64_t ParseSearchNumber(const TXString& text) {
    const char* chars = text.GetCharPtr();
    if (text.GetLength() >= 3 && chars[0] == '0' && (chars[1] == 'x' || chars[1] == 'X')) {
        uint64_t value = 0;
        // Reading stops at the first non-hex character, so "0x1Fg" gives 31, and "0xg" gives 0.
        for (const char* p = chars + 2; HexDigit(*p) >= 0; ++p) {
            // Past this value, shifting by 4 would drop high bits, so the result pins at the
            // maximum instead.
            if (value > (UINT64_MAX >> 4)) return UINT64_MAX;
            value = (value << 4) | static_cast<uint64_t>(HexDigit(*p));
        }
        return value;
    }
    // "0x" alone has length 2 and lands here, reading 0. strtoull stops at the first non-digit, so
    // "12ab" gives 12.
    return std::strtoull(chars, nullptr, 10);
}

CFindObjDlg::CFindObjDlg(const SNodeSearchSettings& settings) {
    switch (settings.kind) {
    case SNodeSearchSettings::kByType:
        fByType = true;
        break;
    case SNodeSearchSettings::kByName:
        fByName = true;
        break;
    case SNodeSearchSettings::kByIndex:
        fByIndex = true;
        break;
    // Any kind other than the first three, including a reference-node search, opens with the
    // handle radio on.
    default:
        fByHandle = true;
        break;
    }
    fTypeIndex = settings.type;
    fName = settings.name;
    fIndexText.Format("%d", settings.index);
    // The handle is written with a "0x" prefix so that ParseSearchNumber reads it back as hex.
    fHandleText.Format("0x%IX", reinterpret_cast<uintptr_t>(settings.handle));
}

CFindObjDlg::~CFindObjDlg() = default;

bool CFindObjDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CFindObjDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    KVFC::KVUI::KVPullDownMenuCtrl* types = GetPullDownMenuCtrlByID(kTypeList);
    if (!types) return;
    const Data::CUtils& utils = Data::CUtils::Instance();
    // One item per type number from 0, so an item's index is its type number.
    for (int16_t type = 0; type <= kLastTypeListed; ++type) {
        const TXString name = utils.GetTypeName(type);
        // Listing stops at the first type without a name, so no type after that gap appears, and
        // item indexes stay equal to type numbers.
        if (name.GetLength() == 0) break;
        TXString item;
        item.Format("(%d) %s", type, name.GetCharPtr());
        types->AddItem(item, -1, 0);
    }
}

void CFindObjDlg::OnDDXInitialize() {
    AddDDX_RadioButton(kByTypeRadio, &fByType);
    AddDDX_RadioButton(kByNameRadio, &fByName);
    AddDDX_RadioButton(kByIndexRadio, &fByIndex);
    AddDDX_RadioButton(kByHandleRadio, &fByHandle);
    AddDDX_PulldownMenu(kTypeList, &fTypeIndex);
    AddDDX_EditText(kNameText, &fName, false);
    AddDDX_EditText(kIndexText, &fIndexText, false);
    AddDDX_EditText(kHandleText, &fHandleText, false);
}

void CFindObjDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    // Only the field of the chosen criterion can be edited; the others keep their text for a later
    // switch.
    EnableControl(kTypeList, fByType);
    EnableControl(kNameText, fByName);
    EnableControl(kIndexText, fByIndex);
    EnableControl(kHandleText, fByHandle);
}

void CFindObjDlg::GetSearchSettings(SNodeSearchSettings& settings) const {
    // The reference node is refreshed whatever the criterion is.
    settings.referenceNode = Data::NodeHost::GetReferenceNode();
    if (fByType) {
        settings.kind = SNodeSearchSettings::kByType;
        settings.type = fTypeIndex;
    } else if (fByName) {
        settings.kind = SNodeSearchSettings::kByName;
        settings.name = fName;
    } else if (fByIndex) {
        settings.kind = SNodeSearchSettings::kByIndex;
        // Only the low 32 bits are kept, so "0x100000005" searches for index 5 and "0xFFFFFFFF"
        // for -1.
        settings.index = static_cast<int32_t>(static_cast<uint32_t>(ParseSearchNumber(fIndexText)));
    } else {
        settings.kind = SNodeSearchSettings::kByHandle;
        settings.handle = reinterpret_cast<QNObjectHandle>(static_cast<uintptr_t>(ParseSearchNumber(fHandleText)));
    }
}

}  // namespace DebugListView::UI
