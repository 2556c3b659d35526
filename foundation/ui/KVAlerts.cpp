/*
 * Wraps the host alerts. It translates between the module's answer codes (kAlertOK to
 * kAlertSecondExtra) and the host's button numbers, and formats counts for alert text.
 */
#include "foundation/ui/KVAlerts.h"

#include "sdk/HXDialogs.h"

#include <string>

namespace KVFC::KVUI {

// OK, first extra and second extra map to host 1, 2 and 3; Cancel and any unknown code become 0.
int16_t AlertButtonToHost(int16_t button) {
    switch (button) {
        case kAlertOK: return 1;
        case kAlertFirstExtra: return 2;
        case kAlertSecondExtra: return 3;
        default: return 0;  // the cancel button
    }
}

// An unknown host answer becomes 0, which is none of the module codes.
int16_t AlertButtonFromHost(int16_t button) {
    switch (button) {
        case 1: return kAlertOK;
        case 0: return kAlertCancel;
        case 2: return kAlertFirstExtra;
        case 3: return kAlertSecondExtra;
        default: return 0;
    }
}

void AlertCritical(const TXString& text, const TXString& advice) {
    HX_AlertCritical(gCurrentHostCallback, &text, &advice);
}

void AlertInform(const TXString& text, const TXString& advice, bool minor) {
    const TXString empty;
    // The three trailing arguments are passed as empty texts.
    HX_AlertInform(gCurrentHostCallback, &text, &advice, minor, &empty, &empty, &empty);
}

int16_t AlertQuestion(const TXString& text, const TXString& advice, int16_t defaultButton, const TXString& okText,
                      const TXString& cancelText, const TXString& firstExtraText, const TXString& secondExtraText) {
    // The row's default of 0 would read as Cancel: a host without the alert answers 0 here.
    HostCallbackPtr cb = gCurrentHostCallback;
    HostDispatcher dispatcher = GetHostDispatcher(cb);
    if (!dispatcher || !dispatcher(hx::rows::AlertQuestion::kSelector)) return 0;
    const TXString empty;
    const int16_t answer = HX_AlertQuestion(cb, &text, &advice, AlertButtonToHost(defaultButton), &okText, &cancelText,
                                            &firstExtraText, &secondExtraText, &empty, &empty, &empty);
    return AlertButtonFromHost(answer);
}

std::string AlertCountText(int64_t count) {
    const bool negative = count < 0;
    // Through the unsigned magnitude: the most negative count has no positive of its own.
    std::string text = std::to_string(negative ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count));
    // Commas are inserted from right to left, so earlier positions do not shift. For example,
    // 1234567 gives "1234,567", then "1,234,567"; with the sign added back, -1234567 reads
    // "-1,234,567".
    for (size_t at = text.size(); at > 3; at -= 3) text.insert(at - 3, ",");
    return negative ? "-" + text : text;
}

}  // namespace KVFC::KVUI
