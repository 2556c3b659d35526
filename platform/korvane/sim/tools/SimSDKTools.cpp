// The simulated host's mode-bar and tool slots of Korvane::ISDK and its text handles (slot 677),
// in slot order. Each call reaches the tool host (SimTools), which records it.

#include <cstring>

#include "SimExtensions.h"
#include "SimHost.h"
#include "SimSDK.h"
#include "SimTools.h"
#include "sdk/HXMemory.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KorvaneSim {

using Korvane::Extension::ModeGroupValueRecord;

namespace {

// Converts the module's string array into plain strings; each call makes a fresh vector, so the
// two slots that use it both record and store their own copy.
std::vector<std::string> Texts(const TXStringArray& array) { return ModuleStringArrayTexts(array); }

// What the host answers for a group's value: the group and the value asked for.
ModeGroupValueRecord* FillGroupValue(int32_t slot, ModeGroupValueRecord* out, int16_t group, int64_t value,
                                     int64_t zero) {
    // The record lists the group, then the value, then the `zero` argument, so a test sees the
    // arguments as the module passed them.
    GetToolHost().Record(slot, {group, value, zero});
    // The record is filled with the value before the group. For example, group 2 with value 5
    // gives {5, 2}. A null `out` is left alone and returned as null.
    if (out) *out = ModeGroupValueRecord{value, group};
    return out;
}

}  // namespace

// Answers a zeroed handle one byte longer than asked, so a terminating zero always fits. For
// example, length 10 gives 11 zero bytes.
HXHandle SimSDK::NewTextHandle(int64_t length) {
    Count(677);
    // A negative length is refused before it can wrap into a huge unsigned size.
    if (length < 0) return nullptr;
    auto newHandle = HostFunctionOf<hx::rows::NewHandle>();
    // Without the host's NewHandle function installed, no handle can be made.
    if (!newHandle) return nullptr;
    HXHandle handle = newHandle(static_cast<uint64_t>(length) + 1);
    // Zeroing happens only when both the handle and the block it points to exist; otherwise the
    // handle is returned as the allocator gave it.
    if (handle && *handle) std::memset(*handle, 0, static_cast<size_t>(length) + 1);
    return handle;
}

void SimSDK::SetToolCursorImage(const TXString& imageName) {
    Count(700);
    GetToolHost().cursorImages.push_back(ModuleStringText(imageName));
}

// Slots 887 and 927 only record their two values and always answer 0.
int64_t SimSDK::SendToolValues(int64_t value, int64_t data) {
    Count(887);
    GetToolHost().Record(887, {value, data});
    return 0;
}

int64_t SimSDK::QueryToolValues(int64_t value, int64_t data) {
    Count(927);
    GetToolHost().Record(927, {value, data});
    return 0;
}

int64_t SimSDK::QueryToolPoint3D(uint8_t* flag, WorldPt3* point, int64_t value) {
    Count(936);
    SimToolHost& tools = GetToolHost();
    tools.Record(936, {value});
    // The flag is set to 1 on every call; the point is the last one slot 1443 stored.
    if (flag) *flag = 1;
    if (point) *point = tools.queriedPoint;
    // Slot 936 answers the same tool-host value as slot 1443.
    return tools.pointQueryAnswer;
}

void SimSDK::SetModeBarValues(int64_t value, int64_t data, int64_t extra) {
    Count(1244);
    GetToolHost().Record(1244, {value, data, extra});
}

// The default tool is left entirely to the tool host, which gives the answer.
int32_t SimSDK::RunDefaultTool(int32_t kind, uint8_t firstUse, Korvane::Extension::ToolMessage* message,
                               int64_t* state) {
    Count(1259);
    return GetToolHost().RunDefaultTool(kind, firstUse, message, state);
}

void SimSDK::SetModeBarItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) {
    Count(1260);
    GetToolHost().Record(1260, {value, data}, Texts(texts));
    // The help texts replace whatever an earlier call left, besides being logged with the record.
    GetToolHost().modeBarHelpTexts = Texts(texts);
}

void SimSDK::AddModeBarLabel(const TXString& text, int64_t value) {
    Count(1280);
    GetToolHost().Record(1280, {value}, {ModuleStringText(text)});
}

void SimSDK::SetModeGroupValues(int16_t group, int64_t value, int64_t data) {
    Count(1281);
    GetToolHost().Record(1281, {group, value, data});
}

ModeGroupValueRecord* SimSDK::GetModeGroupValue(ModeGroupValueRecord* out, int16_t group, int64_t value,
                                                int64_t zero) {
    Count(1282);
    return FillGroupValue(1282, out, group, value, zero);
}

int64_t SimSDK::SendToolPoint3D(int16_t code, const WorldPt3& point, int64_t value, const TXString& text,
                                int64_t zero) {
    Count(1443);
    SimToolHost& tools = GetToolHost();
    // The point is stored for later 936 queries before the call is recorded.
    tools.queriedPoint = point;
    tools.Record(1443, {code, value, zero}, {ModuleStringText(text)});
    return tools.pointQueryAnswer;
}

void SimSDK::AddModeBarImageButton(const TXString& imageSpec, int64_t value, int64_t data) {
    Count(1449);
    GetToolHost().Record(1449, {value, data}, {ModuleStringText(imageSpec)});
    // Appends a mode-bar entry with this one image, value 1 and its last flag set. The radio group
    // at 1451 differs in its first flag and in taking the module's initial value.
    GetToolHost().modeBar.push_back(SimToolHost::ModeGroup{false, {ModuleStringText(imageSpec)}, 1, true});
}

void SimSDK::SetModeBarFlag(uint8_t flag, int64_t value) {
    Count(1450);
    GetToolHost().Record(1450, {flag, value}); }

void SimSDK::AddModeBarImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs, int64_t value) {
    Count(1451);
    GetToolHost().Record(1451, {initialValue, value}, Texts(imageSpecs));
    GetToolHost().modeBar.push_back(SimToolHost::ModeGroup{true, Texts(imageSpecs), initialValue, true});
}

void SimSDK::RequestModeBar() {
    Count(1719);
    GetToolHost().Record(1719, {}); }

void SimSDK::SetModeGroupItemValues(int16_t group, int64_t value, int64_t data) {
    Count(1720);
    GetToolHost().Record(1720, {group, value, data});
}

void SimSDK::InitModeBarValues(int64_t value, int64_t data, int64_t extra) {
    Count(1772);
    GetToolHost().Record(1772, {value, data, extra});
}

void SimSDK::UpdateModeGroupValues(int16_t group, int64_t value, int64_t data) {
    Count(1773);
    GetToolHost().Record(1773, {group, value, data});
}

int32_t SimSDK::SetModeGroupItems(int16_t group, int64_t value, int64_t data, const TXString& text,
                                  const TXStringArray& items, void* itemData, int16_t itemValue) {
    Count(1774);
    // The label text comes first in the recorded texts, and the items follow in their order.
    std::vector<std::string> texts{ModuleStringText(text)};
    for (std::string& item : Texts(items)) texts.push_back(std::move(item));
    // The item data pointer is kept only as a number to compare against; its contents are never
    // read. The slot always answers 0.
    GetToolHost().Record(1774, {group, value, data, reinterpret_cast<int64_t>(itemData), itemValue}, std::move(texts));
    return 0;
}

void SimSDK::InitModeGroupValues(int16_t group, int64_t value, int64_t data) {
    Count(1980);
    GetToolHost().Record(1980, {group, value, data});
}

ModeGroupValueRecord* SimSDK::GetModeGroupInitialValue(ModeGroupValueRecord* out, int16_t group,
                                                       int64_t value, int64_t zero) {
    Count(1981);
    // Fills the record exactly as slot 1282 does, but logs it under 1981.
    return FillGroupValue(1981, out, group, value, zero);
}

void SimSDK::RefreshModeGroupValues(int16_t group, int64_t value, int64_t data) {
    Count(1982);
    GetToolHost().Record(1982, {group, value, data});
}

}  // namespace KorvaneSim
