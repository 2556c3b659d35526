// kvhost's table of another module's script functions: any bytes either fail to read with a line
// number or give a table that, served by the fake module, the reference joins as external
// entries, at most one per function, and the host gets every object back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzHost.h"
#include "SimModuleFunctions.h"
#include "tools/function_reference/data/CItemsProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    KorvaneSim::ForgetFunctionListModules();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KorvaneSim::SimFunctionLibrary library;
    std::string error;
    if (!KorvaneSim::ParseModuleFunctions(text, library, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    if (library.functions.size() > KorvaneSim::kMaxModuleFunctions) std::abort();
    const size_t functions = library.functions.size();
    host.RegisterModule(KorvaneSim::AttachFunctionListModule(host, std::move(library), "(fuzz)"));
    {
        DVFR::Data::CItemsProvider provider;
        provider.MergeModuleFunctions();
        if (provider.GetCount() > functions) std::abort();
        for (size_t i = 0; i < provider.GetCount(); ++i)
            if (!provider.GetItem(i).IsExternal()) std::abort();
    }
    if (host.LiveObjects() != 0) std::abort();
    CheckFuzzHost();
    return 0;
}
