// The checks of the export hub that turn bad reference data into message lines.
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/LongNameExemptions.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/ReferenceCheckTexts.h"

namespace DVFR::Data {

// Adds one line for each implemented procedure or function that has no category, skipping
// constants and unimplemented entries; answers false when any line was added.
bool CDVExport::CheckCategories(CItemsProvider& provider, Korvane::IProgressDialog* progress) {
    if (progress) progress->SetMessage(TXIndexedResStr(kReferenceStrings, 24, 2));
    bool passed = true;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!entry.GetImplemented() || (entry.GetType() != kProcedure && entry.GetType() != kFunction)) continue;
        if (entry.GetCategory().GetLength() > 0) continue;
        TXString line;
        line.Format(kMsgEmptyCategory, entry.GetType() == kFunction ? "FUNCTION" : "PROCEDURE",
                    entry.GetName().GetCharPtr());
        // A plain line: no severity, and the error flag stays as it is.
        fMessages.push_back(line);
        passed = false;
    }
    // The dialog is released here whatever the outcome, so the caller hands over a reference it
    // does not release itself.
    if (progress) progress->Release();
    return passed;
}

// Each Checked helper answers the mapped type and adds an error when that type is empty; the empty
// type is still returned. For example, an unrecognised return text gives "Illegal return value "
// followed by that text.
TXString CDVExport::CheckedProcCallsReturnType(const CItemData& entry, const TXString& returnType) {
    TXString type = GetProcCallsReturnType(returnType);
    if (type.GetLength() == 0) AddMessage(true, entry, kMsgIllegalReturnValueOf + returnType);
    return type;
}

TXString CDVExport::CheckedInterfaceReturnType(const CItemData& entry, const TXString& returnType) {
    TXString type = GetInterfaceReturnType(returnType);
    if (type.GetLength() == 0) AddMessage(true, entry, kMsgIllegalReturnValueOf + returnType);
    return type;
}

// For a code with no type, the message carries the number, so code 99 would read "Illegal modeType
// Parameter = 99".
TXString CDVExport::CheckedProcCallsParamType(const CItemData& entry, int32_t code) {
    TXString type = GetProcCallsParamType(code);
    if (type.GetLength() == 0) {
        TXString text;
        text.Format(kMsgIllegalModeType, code);
        AddMessage(true, entry, text);
    }
    return type;
}

TXString CDVExport::CheckedInterfaceParamType(const CItemData& entry, int32_t code) {
    TXString type = GetInterfaceParamType(code);
    if (type.GetLength() == 0) {
        TXString text;
        text.Format(kMsgIllegalModeType, code);
        AddMessage(true, entry, text);
    }
    return type;
}

// Unlike the two return-type checks above, this message does not name the return text.
TXString CDVExport::CheckedReturnModeName(const CItemData& entry, bool forFunction, const TXString& returnType) {
    TXString mode = GetReturnModeName(returnType, forFunction);
    if (mode.GetLength() == 0) AddMessage(true, entry, kMsgIllegalReturnValue);
    return mode;
}

// Only procedures and functions are limited. A registered name of 21 or more characters passes
// only when it is exempt; otherwise it adds the too-long error and answers false.
bool CDVExport::CheckNameLength(const CItemData& entry, const TXString& registeredName) {
    if (entry.GetType() != kProcedure && entry.GetType() != kFunction) return true;
    if (registeredName.GetLength() <= kMaxScriptNameLength || IsLongNameExempt(registeredName)) return true;
    AddMessage(true, entry, kMsgNameTooLong);
    return false;
}

}  // namespace DVFR::Data
