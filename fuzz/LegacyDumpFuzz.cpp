// The legacy dump readers: any bytes as the library dump and as the notes dump end the import
// without a crash, a leak or a host object left alive, whatever rows, cells and nested tables
// they hold.
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFolders.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CLegacyImport.h"

using namespace DVFR::Data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    KorvaneSim::SetBaseFolder(9, true, FuzzFolder());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteFuzzFile(kLegacyLibraryDump, bytes);
    WriteFuzzFile(kLegacyNotesDump, bytes);
    {
        CItemsProvider provider;
        const size_t index = provider.NewItem("CreatePolygon");
        provider.GetItem(index).AddParam({"p", 26, "first"});
        provider.GetItem(index).AddParam({"q", 35, ""});
        CLegacyImport import;
        import.ImportLibraryDump(provider);
        import.ImportNotesDump(provider);
    }
    CheckFuzzHost();
    return 0;
}
