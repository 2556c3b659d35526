/*
 * Implements the tool providers as thin forwards to host calls made through gCurrentHostCallback
 * or gSDK. On the way out, ToHost shifts every group index, and some values, from the sink's
 * 0-based numbering to the host's 1-based one; GetModeValue shifts the answer back. The shared
 * mode-bar operations are a template whose two instantiations are made here, matching the extern
 * declarations in ToolProviders.h. The only state any provider holds is the tool event id of the
 * properties provider.
 */
#include "foundation/plugin_support/ToolProviders.h"

#include "korvane/ISDK.h"
#include "sdk/HXModeBarTools.h"
#include "sdk/KCOM.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::ModeGroupValueRecord;

namespace {
// Mode groups and values go to the host 1-based.
int16_t ToHost(int16_t zeroBased) { return static_cast<int16_t>(zeroBased + 1); }
}  // namespace

template <class I>
void TModeBarProvider<I>::EnableGroup(int16_t group, bool enable) {
    // Example: group 0 goes out as host group 1; enable is sent as 1 or 0.
    HX_EnableModeGroup(gCurrentHostCallback, ToHost(group), enable ? 1 : 0);
}

template <class I>
void TModeBarProvider<I>::SetModeBarText(const TXString& text) {
    // The host gets the TXString's address as an integer, so it reads the text object itself for
    // the length of this call.
    HX_SendModeBarRequest(gCurrentHostCallback, reinterpret_cast<uint64_t>(&text));
}

template <class I>
void TModeBarProvider<I>::ModeBarCall1244(int64_t value, int64_t data, int64_t extra) {
    gSDK->SetModeBarValues(value, data, extra);
}

template <class I>
int32_t TModeBarProvider<I>::GetModeValue(int16_t group) {
    // The host value is widened before subtracting, so host 3 gives 2 and host 0 gives -1.
    return static_cast<int32_t>(HX_GetModeValue(gCurrentHostCallback, ToHost(group))) - 1;
}

template <class I>
void TModeBarProvider<I>::SetModeValue(int16_t group, int16_t value) {
    // Both group and value are shifted: group 0 and value 2 go out as 1 and 3.
    HX_SetModeValue(gCurrentHostCallback, ToHost(group), ToHost(value));
}

template <class I>
void TModeBarProvider<I>::SetModeGroupData(int16_t group, uint64_t value) {
    // Only the group is shifted; the data value passes unchanged.
    HX_SetModeGroupData(gCurrentHostCallback, ToHost(group), value);
}

template <class I>
void TModeBarProvider<I>::SetModeGroupState(int16_t group, int16_t value) {
    // The state value is sent as given; only the group is shifted.
    HX_SetModeGroupState(gCurrentHostCallback, ToHost(group), value);
}

template <class I>
void TModeBarProvider<I>::ModeBarCall1773(int16_t group, int64_t value, int64_t data) {
    gSDK->UpdateModeGroupValues(ToHost(group), value, data);
}

template <class I>
void TModeBarProvider<I>::ModeBarCall1774(int16_t group, int64_t value, int64_t data, const TXString& text,
                                          const TXStringArray& items, void* itemData, int16_t itemValue) {
    gSDK->SetModeGroupItems(ToHost(group), value, data, text, items, itemData, itemValue);
}

template <class I>
int32_t TModeBarProvider<I>::ModeBarCall1774Short(int16_t group, int64_t value, int64_t data, int16_t itemValue) {
    // Sends an empty text, an empty item array and null item data, and unlike the full form
    // returns the host's answer.
    const TXString noText;
    const TXStringArray noItems(0, 10);
    return gSDK->SetModeGroupItems(ToHost(group), value, data, noText, noItems, nullptr, itemValue);
}

template <class I>
void TModeBarProvider<I>::SetItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) {
    gSDK->SetModeBarItemHelpTexts(texts, value, data);
}

template <class I>
void TModeBarProvider<I>::ModeBarCall1720(int16_t group, int64_t value, int64_t data) {
    gSDK->SetModeGroupItemValues(ToHost(group), value, data);
}

template <class I>
void TModeBarProvider<I>::ModeBarCall1281(int16_t group, int64_t value, int64_t data) {
    gSDK->SetModeGroupValues(ToHost(group), value, data);
}

template <class I>
ModeGroupValueRecord* TModeBarProvider<I>::GetGroupValue1282(ModeGroupValueRecord* out, int16_t group, int64_t value) {
    // The host fills the caller's record, which is then returned so the call can sit inside an
    // expression.
    gSDK->GetModeGroupValue(out, ToHost(group), value, 0);
    return out;
}

template <class I>
ModeGroupValueRecord* TModeBarProvider<I>::GetGroupValue1981(ModeGroupValueRecord* out, int16_t group, int64_t value) {
    gSDK->GetModeGroupInitialValue(out, ToHost(group), value, 0);
    return out;
}

template <class I>
void TModeBarProvider<I>::ModeBarCall1982(int16_t group, int64_t value, int64_t data) {
    gSDK->RefreshModeGroupValues(ToHost(group), value, data);
}

// The only place the template's member definitions are compiled, one instantiation for each
// interface.
template class TModeBarProvider<IToolModeBarProvider>;
template class TModeBarProvider<IToolModeBarInitProvider>;

// ---- CModeBarInitProvider -----------------------------------------------------------------------

void CModeBarInitProvider::AddImageButton(const TXString& imageSpec, int64_t value, int64_t data) {
    gSDK->AddModeBarImageButton(imageSpec, value, data);
}

// The flag goes first in the host call and the value second, the reverse of this method's
// parameters.
void CModeBarInitProvider::ModeBarInit1450(int64_t value, bool flag) { gSDK->SetModeBarFlag(flag ? 1 : 0, value); }

void CModeBarInitProvider::AddGroupText(const TXString& text, int64_t, int64_t) {
    // Only the text, as a Pascal string, reaches the host.
    HX_AddModeGroupText(gCurrentHostCallback, text.GetPascalString());
}

void CModeBarInitProvider::ModeBarInit1772(int64_t value, int64_t data, int64_t extra) {
    gSDK->InitModeBarValues(value, data, extra);
}

void CModeBarInitProvider::AddImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs, int64_t value) {
    // The initial value is shifted to 1-based, so 0 goes out as 1; the image specs and value pass
    // unchanged.
    gSDK->AddModeBarImageRadioGroup(ToHost(initialValue), imageSpecs, value);
}

void CModeBarInitProvider::AddGroupTextTwo(const TXString& text, int64_t, int64_t) {
    // As in AddGroupText, both values are dropped.
    HX_AddModeGroupTextTwo(gCurrentHostCallback, text.GetPascalString());
}

void CModeBarInitProvider::ModeBarInit1280(const TXString& text, int64_t value) {
    // The host receives a local copy, not the caller's string.
    const TXString copy(text);
    gSDK->AddModeBarLabel(copy, value);
}

void CModeBarInitProvider::ModeBarInit1980(int16_t group, int64_t value, int64_t data) {
    gSDK->InitModeGroupValues(ToHost(group), value, data);
}

// ---- CStatusProvider, CToolPropertiesProvider ---------------------------------------------------

int32_t CStatusProvider::GetStatusOne() { return HX_GetToolStatusOne(gCurrentHostCallback); }
// Each status getter asks the host anew; nothing is cached.
int32_t CStatusProvider::GetStatusTwo() { return HX_GetToolStatusTwo(gCurrentHostCallback); }
int32_t CStatusProvider::GetStatusThree() { return HX_GetToolStatusThree(gCurrentHostCallback); }
int32_t CStatusProvider::GetStatusFour() { return HX_GetToolStatusFour(gCurrentHostCallback); }
int32_t CStatusProvider::GetStatusFive() { return HX_GetToolStatusFive(gCurrentHostCallback); }

bool CToolPropertiesProvider::SetProperty(int32_t propertyCode, bool value) {
    // Every property call carries the tool event id given at construction; the host's nonzero
    // answer becomes true.
    return HX_SetToolProperty(gCurrentHostCallback, fToolEventId, propertyCode, value ? 1 : 0) != 0;
}

bool CToolPropertiesProvider::SetPropertyFlag(int32_t propertyCode, bool value) {
    return HX_SetToolPropertyFlag(gCurrentHostCallback, fToolEventId, propertyCode, value ? 1 : 0) != 0;
}

}  // namespace KVFC::PluginSupport
