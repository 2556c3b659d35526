// The script functions other modules register (IModuleFunctionList), added to the reference as
// external entries on every read.
#include "korvane/IModuleFunctionList.h"
#include "sdk/KCOM.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"

namespace DVFR::Data {
namespace {

// Counts a module's list may give; beyond them the list is not read further.
constexpr int32_t kMaxModuleFunctions = 65535;
constexpr int32_t kMaxFunctionParams = 255;

bool IsPlaceholderName(const TXString& name) {
    return name.CompareNoCase("KVFunc7") == 0 || name.CompareNoCase("KVFunc8") == 0;
}

// The entry for function `j` of a list; false when the function is not taken.
bool BuildModuleEntry(Korvane::IModuleFunctionList& list, int32_t j, TXString& name, CItemData& data) {
    TXString category, description;
    list.GetFunctionName(j, name);
    list.GetFunctionCategory(j, category);
    list.GetFunctionDescription(j, description);
    const int32_t versionNumber = list.GetFunctionVersion(j);
    const bool isFunction = list.HasReturnValue(j);
    if (category.GetLength() == 0) return false;
    TXString version;
    if (versionNumber >= 1600) {
        version.Format("%.4d", versionNumber);
    } else {
        if (IsPlaceholderName(name)) return false;
        version = "_Unknown_";
    }
    data.SetNameAndType(name, isFunction ? kFunction : kProcedure);
    data.SetVersion(version);
    data.SetCategory(category);
    data.SetDescription(description);
    data.SetShortDesc(description);

    const int32_t count = list.GetParameterCount(j);
    if (count < 0 || count > kMaxFunctionParams) return false;
    // A function's result is its last parameter.
    const int32_t params = isFunction && count > 0 ? count - 1 : count;
    for (int32_t k = 0; k < params; ++k) {
        TXString paramName;
        list.GetParameterName(j, k, paramName);
        const int32_t hostType = list.GetParameterType(j, k);
        if (hostType == kHostPointParam) {
            data.AddParam({paramName + "X", kRealMode, ""});
            data.AddParam({paramName + "Y", kRealMode, ""});
            continue;
        }
        int32_t code = kAnyMode;
        if (!MapHostParamType(hostType, code)) return false;
        data.AddParam({paramName, code, ""});
    }
    if (isFunction && count > 0) {
        int32_t code = kAnyMode;
        if (!MapHostParamType(list.GetParameterType(j, count - 1), code)) return false;
        data.SetReturnType(GetScriptTypeName(code, true));
    }
    data.SetImplemented(true);
    data.SetExternal(true);
    return true;
}

}  // namespace

void CItemsProvider::MergeModuleFunctions() {
    // The count may change while the classes are walked, so it is asked again each time.
    for (int32_t index = 0; index < KCOMCountClasses(Korvane::kModuleFunctionsCategory); ++index) {
        KVIID classID{};
        KCOMGetClassID(classID, Korvane::kModuleFunctionsCategory, index);
        if (classID == kReferenceCommandClassID) continue;
        void* object = nullptr;
        if (KCOMQueryInterface(classID, &object) != kKCOMOk || !object) continue;
        KCOMPtr<Korvane::IModuleFunctionList> list;
        list.Adopt(static_cast<Korvane::IModuleFunctionList*>(object));
        const int32_t functions = list->GetFunctionCount();
        for (int32_t j = 0; j < functions && j < kMaxModuleFunctions; ++j) {
            CItemData data(&fLocales);
            TXString name;
            // Named as the module names it: AddItem does not capitalise.
            if (BuildModuleEntry(*list.Get(), j, name, data)) AddItem(name, data);
        }
    }
}

}  // namespace DVFR::Data
