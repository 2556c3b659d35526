// The host alerts: critical and information alerts, and questions with up to four buttons. Free
// functions over the current host callback; they need no dialog.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/TXString.h"

namespace KVFC::KVUI {

// Answer codes of AlertQuestion.
inline constexpr int16_t kAlertOK = 1;
inline constexpr int16_t kAlertCancel = 2;
inline constexpr int16_t kAlertFirstExtra = 3;
inline constexpr int16_t kAlertSecondExtra = 4;

void AlertCritical(const TXString& text, const TXString& advice);       // 995
void AlertInform(const TXString& text, const TXString& advice, bool minor = false);  // 991
// Asks a question; `defaultButton` and the answer in the codes above (0 for anything else). An
// empty button text leaves that button to the host. 0 when the host has no question alert.
int16_t AlertQuestion(const TXString& text, const TXString& advice, int16_t defaultButton, const TXString& okText,
                      const TXString& cancelText, const TXString& firstExtraText, const TXString& secondExtraText);

// A count as every alert writes it: decimal digits with the thousands grouped ("32,767"), so that
// the numbers of one text read alike.
std::string AlertCountText(int64_t count);

// The host's button code for a module code, and back.
int16_t AlertButtonToHost(int16_t button);
int16_t AlertButtonFromHost(int16_t button);

}  // namespace KVFC::KVUI
