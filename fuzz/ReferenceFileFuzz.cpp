// The reference file reader: any bytes either fail to read or give entries that, written and read
// again, come back with the same names and the same number of parameters and notes (entries whose
// names filter to nothing are not written); the file of a failed read keeps its bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFiles.h"
#include "korvane/IFileIdentifier.h"
#include "tools/function_reference/data/CItemsProvider.h"

using DVFR::Data::CItemsProvider;

namespace {

Korvane::IFileIdentifier* FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    TXString text;
    KorvaneSim::AssignUTF8(text, path);
    file->SetFromFullPath(text);
    return file.Detach();
}

std::vector<std::string> Shape(CItemsProvider& provider) {
    std::vector<std::string> shape;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const auto& entry = provider.GetItem(i);
        // An entry whose name filters to nothing is written without one and not read again.
        if (entry.GetName().GetLength() == 0) continue;
        shape.push_back(KorvaneSim::ToUTF8(entry.GetName()) + "/" + std::to_string(entry.GetParamCount()));
    }
    shape.push_back(std::to_string(provider.GetNotes().size()));
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = WriteFuzzFile("reference.xml", bytes);
    {
        CItemsProvider provider;
        provider.SetFileIdentifier(FileAt(path));
        if (!provider.Read(nullptr)) {
            std::string after;
            if (!bytes.empty() && (!KorvaneSim::ReadWholeFile(path, after) || after != bytes)) std::abort();
            return 0;
        }
        const std::vector<std::string> first = Shape(provider);
        if (!provider.Write(nullptr)) return 0;  // texts XML cannot hold
        CItemsProvider again;
        again.SetFileIdentifier(FileAt(path));
        if (!again.Read(nullptr) || Shape(again) != first) std::abort();
    }
    CheckFuzzHost();
    return 0;
}
