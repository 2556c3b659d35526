// The SDK header analyser on any bytes, read line by line through the simulated host's text
// file: it never crashes and always ends, an answer of false comes with at most one alert, and
// whatever it keeps formats as C# methods and parameter cells.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzHost.h"
#include "SimDialogs.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/utilities/sdk_reference/CExporter.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"
#include "tools/utilities/sdk_reference/CSDKFileAnalyser.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    const std::string path = FuzzInputPath("sdkheader-fuzz", ".h");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        KCOMPtr<Korvane::IFileIdentifier> file;
        file.Adopt(KorvaneSim::NewFileIdentifier(path));
        SDKFR::Data::CSDKDefinition definition;
        SDKFR::Data::CSDKFileAnalyser analyser(file.Get(), &definition);
        const bool parsed = analyser.Analyse();
        const size_t alerts = KorvaneSim::GetDialogs().Alerts().size();
        if ((parsed && alerts != 0) || alerts > 1) std::abort();
        if (definition.GetTypeCount() == 0 || definition.GetType(0).name.CompareCString("void") != 0) std::abort();
        for (size_t c = 0; c < definition.GetClassCount(); ++c) {
            const SDKFR::Data::SSDKClass& record = definition.GetClass(c);
            SDKFR::DotNetExporter::CExporter exporter(&definition, &record);
            for (size_t f = 0; f < record.functions.size(); ++f) {
                if (record.functions[f].returnTypeIndex < 0 ||
                    static_cast<size_t>(record.functions[f].returnTypeIndex) >= definition.GetTypeCount())
                    std::abort();
                if (exporter.FormatMethod(f).size() < 4) std::abort();
            }
        }
    }
    std::remove(path.c_str());
    if (KorvaneSim::GetFileState().liveObjects != 0) std::abort();
    CheckFuzzHost();
    return 0;
}
