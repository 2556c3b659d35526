// The locale file reader: any bytes either are not taken or give a locale that, written and read
// again, holds the same items, parameter descriptions, notes and classes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFiles.h"
#include "korvane/IFileIdentifier.h"
#include "tools/function_reference/data/CLocalesManager.h"

using namespace DVFR::Data;

namespace {

KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    TXString text;
    KorvaneSim::AssignUTF8(text, path);
    file->SetFromFullPath(text);
    return file;
}

std::string Shape(const SLocaleData& locale) {
    std::string shape = std::to_string(locale.Classes.size()) + "|" + std::to_string(locale.Notes.size());
    for (const auto& [name, item] : locale.Items)
        shape += "|" + KorvaneSim::ToUTF8(item.Name) + ":" + KorvaneSim::ToUTF8(item.Description) + ":" +
                 std::to_string(item.ParamDescs.size());
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    const std::string path = WriteFuzzFile("Dravel Reference.de-de.xml", std::string(reinterpret_cast<const char*>(data), size));
    {
        CLocalesManager manager;
        const int32_t id = manager.LoadFile(FileAt(path).Get());
        if (id == 0) return 0;
        const std::string first = Shape(manager.GetLocaleData(id));
        if (!manager.WriteLocaleFile(id, FileAt(path).Get())) return 0;  // texts XML cannot hold
        CLocalesManager again;
        if (again.LoadFile(FileAt(path).Get()) != id) {
            // A locale whose items all lack names is written without them and not taken again.
            bool anyNamed = false;
            for (const auto& [name, item] : manager.GetLocaleData(id).Items) anyNamed = anyNamed || item.Name.GetLength();
            if (anyNamed) std::abort();
            return 0;
        }
        if (Shape(again.GetLocaleData(id)) != first) std::abort();
    }
    CheckFuzzHost();
    return 0;
}
