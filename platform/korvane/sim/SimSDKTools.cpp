// The simulated host's mode-bar and tool slots of Korvane::ISDK and its text handles (slot 677),
// in slot order. Each call reaches the tool host (SimTools), which records it.

#include <cstring>

#include "SimExtensions.h"
#include "SimHost.h"
#include "SimSDK.h"
#include "SimTools.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KorvaneSim {

using Korvane::Extension::ModeGroupValueRecord;

namespace {

// Copies the array's texts into std::strings, as ModuleStringArrayTexts gives them, so a recorded
// call keeps them after the caller's array is gone.
std::vector<std::string> Texts(const TXStringArray& array) { return ModuleStringArrayTexts(array); }

// What the host answers for a group's value: the group and the value asked for.
ModeGroupValueRecord* FillGroupValue(int32_t slot, ModeGroupValueRecord* out, int16_t group, int64_t value,
                                     int64_t zero) {
    // Records group, value and zero under the caller's slot, then writes value and group into out.
    // A null out is skipped and handed back as null, so both group-value slots answer exactly what
    // they were asked.
    GetToolHost().Record(slot, {group, value, zero});
    if (out) *out = ModeGroupValueRecord{value, group};
    return out;
}

}  // namespace

HXHandle SimSDK::NewTextHandle(int64_t length) {
    Count(677);
    if (length < 0) return nullptr;
    // The block comes from whatever function now serves the host's NewHandle selector, so a test
    // that replaces or removes it changes this result. Lookup counts no dispatch, so the
    // allocation shows only as a call of slot 677.
    auto newHandle = reinterpret_cast<hx::HostFn<hx::rows::NewHandle>>(SimHost::Get().Lookup(hx::rows::NewHandle::kSelector));
    if (!newHandle) return nullptr;
    // One byte more than asked, all zeroed, leaves room for a terminating zero: a length of 5
    // gives a 6-byte block of zeros. The memset is skipped when the answer is a null handle or a
    // handle with no block.
    HXHandle handle = newHandle(static_cast<uint64_t>(length) + 1);
    if (handle && *handle) std::memset(*handle, 0, static_cast<size_t>(length) + 1);
    return handle;
}

void SimSDK::SetToolCursorImage(const TXString& imageName) {
    Count(700);
    // Cursor images go to their own list, not to the call record, so CallsOf(700) stays empty.
    GetToolHost().cursorImages.push_back(ModuleStringText(imageName));
}

int64_t SimSDK::ToolCallA(int64_t first, int64_t second) {
    Count(887);
    GetToolHost().Record(887, {first, second});
    return 0;
}

int64_t SimSDK::ToolCallB(int64_t first, int64_t second) {
    Count(927);
    GetToolHost().Record(927, {first, second});
    return 0;
}

int64_t SimSDK::QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) {
    Count(936);
    SimToolHost& tools = GetToolHost();
    // Only the value is recorded. The flag gets 1 and the point gets the one the last
    // SendToolPoint3D stored, each skipped for a null pointer, and the answer is the host's
    // pointQueryAnswer.
    tools.Record(936, {value});
    if (flag) *flag = 1;
    if (point) *point = tools.queriedPoint;
    return tools.pointQueryAnswer;
}

void SimSDK::ModeBarCall1244(int64_t first, int64_t second, int64_t third) {
    Count(1244);
    GetToolHost().Record(1244, {first, second, third});
}

int32_t SimSDK::RunDefaultTool(int32_t kind, uint8_t firstUse, Korvane::Extension::ToolMessage* message,
                               int64_t* state) {
    Count(1259);
    // Unlike the other slots here, the tool host decides the answer and may update *state and the
    // message.
    return GetToolHost().RunDefaultTool(kind, firstUse, message, state);
}

void SimSDK::SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t first, int64_t second) {
    Count(1260);
    GetToolHost().Record(1260, {first, second}, Texts(texts));
}

void SimSDK::ModeBarInit1280(const TXString& text, int64_t value) {
    Count(1280);
    GetToolHost().Record(1280, {value}, {ModuleStringText(text)});
}

void SimSDK::ModeBarCall1281(int16_t group, int64_t first, int64_t second) {
    Count(1281);
    GetToolHost().Record(1281, {group, first, second});
}

ModeGroupValueRecord* SimSDK::GetModeGroupValue1282(ModeGroupValueRecord* out, int16_t group, int64_t value,
                                                    int64_t zero) {
    Count(1282);
    return FillGroupValue(1282, out, group, value, zero);
}

int64_t SimSDK::SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                                int64_t zero) {
    Count(1443);
    SimToolHost& tools = GetToolHost();
    // Storing the point first means a later QueryToolPoint3D hands this point back; both slots
    // answer the same pointQueryAnswer.
    tools.queriedPoint = point;
    tools.Record(1443, {code, value, zero}, {ModuleStringText(text)});
    return tools.pointQueryAnswer;
}

void SimSDK::AddModeBarImageButton(const TXString& imageSpec, int64_t first, int64_t second) {
    Count(1449);
    GetToolHost().Record(1449, {first, second}, {ModuleStringText(imageSpec)});
}

void SimSDK::ModeBarInit1450(uint8_t flag, int64_t value) {
    Count(1450);
    GetToolHost().Record(1450, {flag, value});
}

void SimSDK::AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs, int64_t value) {
    Count(1451);
    GetToolHost().Record(1451, {initialValue, value}, Texts(imageSpecs));
}

void SimSDK::RequestModeBar() {
    Count(1719);
    GetToolHost().Record(1719, {});
}

void SimSDK::ModeBarCall1720(int16_t group, int64_t first, int64_t second) {
    Count(1720);
    GetToolHost().Record(1720, {group, first, second});
}

void SimSDK::ModeBarInit1772(int64_t first, int64_t second, int64_t third) {
    Count(1772);
    GetToolHost().Record(1772, {first, second, third});
}

void SimSDK::ModeBarCall1773(int16_t group, int64_t first, int64_t second) {
    Count(1773);
    GetToolHost().Record(1773, {group, first, second});
}

int32_t SimSDK::ModeBarCall1774(int16_t group, int64_t first, int64_t second, const TXString& text,
                                const TXStringArray& items, void* data, int16_t value) {
    Count(1774);
    // The single text comes first, then the items in order: text A with items B and C records A,
    // B, C.
    std::vector<std::string> texts{ModuleStringText(text)};
    for (std::string& item : Texts(items)) texts.push_back(std::move(item));
    // The data pointer is recorded as its address, so a test can compare it.
    GetToolHost().Record(1774, {group, first, second, reinterpret_cast<int64_t>(data), value}, std::move(texts));
    return 0;
}

void SimSDK::ModeBarInit1980(int16_t group, int64_t first, int64_t second) {
    Count(1980);
    GetToolHost().Record(1980, {group, first, second});
}

ModeGroupValueRecord* SimSDK::GetModeGroupValue1981(ModeGroupValueRecord* out, int16_t group, int64_t value,
                                                    int64_t zero) {
    Count(1981);
    // Shares FillGroupValue with slot 1282; only the slot recorded differs.
    return FillGroupValue(1981, out, group, value, zero);
}

void SimSDK::ModeBarCall1982(int16_t group, int64_t first, int64_t second) {
    Count(1982);
    GetToolHost().Record(1982, {group, first, second});
}

}  // namespace KorvaneSim
