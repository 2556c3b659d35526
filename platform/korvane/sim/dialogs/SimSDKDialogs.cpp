// The dialog slots of the simulated Korvane::ISDK, served by the dialog engine (SimDialogs) and,
// for saved settings, by the store of selectors 1009 and 1010; and the coded host requests of
// slot 1005, most of which serve the dialogs.
#include "SimControlModels.h"
#include "SimDialogLayouts.h"
#include "SimDialogs.h"
#include "SimFolderContentService.h"
#include "SimHostRequests.h"
#include "SimResources.h"
#include "SimSDK.h"
#include "SimSavedSettings.h"
#include "SimText.h"
#include "SimTextBytes.h"
#include "SimTextures.h"
#include "sdk/HostTextCompare.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

// The host's meaning of slots 415 and 547 lies beyond what the module relies on: they check
// their ids and answer 0.
int32_t SimSDK::QueryEditItem(int32_t dialog, int32_t item) {
    // Count runs before the lookup, so a call naming an unknown dialog or item reaches it as well.
    Count(415);
    // The item pointer is dropped: the call is made only for the lookup under this slot's label,
    // and the answer is 0 whether or not the item exists.
    GetDialogs().ItemFor(dialog, item, "slot 415");
    return 0;
}

int32_t SimSDK::QueryItem(int32_t dialog, int32_t item) {
    Count(547);
    GetDialogs().ItemFor(dialog, item, "slot 547");
    return 0;
}

void SimSDK::GetItemText(int32_t dialog, int32_t item, TXString& out) {
    Count(456);
    // The caller's string goes by address, so GetText alone decides what it holds when the dialog
    // or item cannot be found.
    GetDialogs().GetText(dialog, item, "slot 456", &out);
}

// An item that exists and is shown is active, enabled or not: a control disabled by a style
// button can be enabled again.
bool SimSDK::IsItemActive(int32_t dialog, int32_t item) {
    Count(508);
    SimDialog* found = GetDialogs().DialogFor(dialog, "slot 508");
    // A dialog that is not found gives no item, and a missing item answers false like a hidden
    // one; only the visible flag is read.
    const SimDialogItem* entry = found ? found->Find(item) : nullptr;
    return entry && entry->visible;
}

void SimSDK::SetItemMixedState(int32_t dialog, int32_t item, bool mixed) {
    Count(539);
    // The flag is written only when ItemFor finds the item; otherwise nothing is changed.
    if (SimDialogItem* entry = GetDialogs().ItemFor(dialog, item, "slot 539")) entry->mixed = mixed;
}

int32_t SimSDK::RunLayoutDialog(int32_t dialog, Korvane::DialogEventCallback callback, void* userData,
                                const TXString& helpContext) {
    Count(530);
    // Run's answer is passed back unchanged; the help context travels as plain text.
    return GetDialogs().Run(dialog, callback, userData, TextOf(helpContext));
}

bool SimSDK::GetSavedSetting(const TXString& category, const TXString& key, TXString& value) {
    Count(1001);
    const std::string* found = GetSavedSettings().Find(TextOf(category), TextOf(key));
    // A missing setting answers false and leaves the caller's value as it was.
    if (!found) return false;
    // Built from the data and its size, so the length comes from the stored string and not from a
    // zero byte.
    value = TXString(found->data(), found->size());
    return true;
}

void SimSDK::SetSavedSetting(const TXString& category, const TXString& key, const TXString& value) {
    Count(1016);
    GetSavedSettings().Set(TextOf(category), TextOf(key), TextOf(value));
}

int32_t SimSDK::AlignControlD(int32_t dialog, int32_t item, int16_t group, int16_t mode) {
    Count(1263);
    SimDialogItem* entry = GetDialogs().ItemFor(dialog, item, "slot 1263");
    if (!entry) return 0;
    // The record starts with the slot number, then group and mode widened to 32 bits; the answer
    // is 1 only when the item exists.
    entry->alignment = std::array<int32_t, 3>{1263, group, mode};
    return 1;
}

int32_t SimSDK::CreateLayoutFromResourcePath(const char* path) {
    Count(1659);
    // The qualified name calls the namespace's free function, not this member.
    return KorvaneSim::CreateLayoutFromResourcePath(path); }

int32_t SimSDK::SendHostRequest(int32_t code, const void* input, void* output) {
    Count(1005);
    // The codes are tested one after another, and only the help-text codes give an answer of their
    // own; every other code, served or not, answers 0.
    if (code == Korvane::kRequestAnnounceFolder) GetResources().Announce(static_cast<const char*>(input));
    // Needs input, read as an int32_t id; the output pointer is passed on as text just as it came,
    // null or not.
    if (code == Korvane::kRequestDialogText && input)
        GetDialogs().RecordTextRequest(*static_cast<const int32_t*>(input), static_cast<const char*>(output));
    if (code == Korvane::kRequestTreeControlCallbacks && input)
        RegisterTreeCallbacks(*static_cast<const Korvane::TreeControlCallbackRecord*>(input));
    // The host's collation function is handed out only when there is somewhere to write it.
    if (code == kRequestHostCollation && output) *static_cast<HostCollationFunction*>(output) = &HostCollate;
    if (code == Korvane::kRequestHelpIDList) ServeHelpIDListRequest(input);
    if (code == Korvane::kRequestTexturesChanging || code == Korvane::kRequestTextureMade) RecordTextureRequest(code, input);
    if (code == Korvane::kRequestResourceCatalog) ServeResourceCatalogRequest(input, output);
    if (code == Korvane::kRequestMenuHelpText || code == Korvane::kRequestToolHelpText)
        return AnswerHelpTextRequest(code, input, output);
    return 0;
}


}  // namespace KorvaneSim

namespace KorvaneSim {

// The alerts of Korvane::ISDK go to the same log and answer queue as selectors 995, 991 and 993.
void SimSDK::AlertCritical(const TXString& text, const TXString& advice) {
    // Alerts have no slot number of their own; SlotOf maps each to the number it is counted under.
    Count(SlotOf(UnnumberedSlot::AlertCritical));
    // A critical alert carries no button texts, default button 0, minor false and no optional
    // texts.
    GetDialogs().LogAlert({SimAlert::Kind::Critical, TextOf(text), TextOf(advice), {}, 0, 0, false, {}});
}

void SimSDK::AlertInform(const TXString& text, const TXString& advice, bool minor, const TXString& firstOptional,
                         const TXString& secondOptional, const TXString& thirdOptional) {
    Count(SlotOf(UnnumberedSlot::AlertInform));
    GetDialogs().LogAlert({SimAlert::Kind::Inform, TextOf(text), TextOf(advice), {}, 0, 0, minor,
                           {TextOf(firstOptional), TextOf(secondOptional), TextOf(thirdOptional)}});
}

int16_t SimSDK::AlertQuestion(const TXString& text, const TXString& advice, int16_t defaultButton,
                              const TXString& okText, const TXString& cancelText, const TXString& firstCustomText,
                              const TXString& secondCustomText, const TXString& firstOptional,
                              const TXString& secondOptional, const TXString& thirdOptional) {
    Count(SlotOf(UnnumberedSlot::AlertQuestion));
    // The button texts go in the order OK, cancel, first custom, second custom, and the answer is
    // whatever AnswerQuestion gives.
    return GetDialogs().AnswerQuestion({SimAlert::Kind::Question,
                                        TextOf(text),
                                        TextOf(advice),
                                        {TextOf(okText), TextOf(cancelText), TextOf(firstCustomText),
                                         TextOf(secondCustomText)},
                                        defaultButton,
                                        0,
                                        false,
                                        {TextOf(firstOptional), TextOf(secondOptional), TextOf(thirdOptional)}});
}

}  // namespace KorvaneSim
