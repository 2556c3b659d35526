// Documentation link mark-up: any text with any links ends, and gives a text, for every choice of
// resolving figures and notes, with figures looked up in a folder that holds a GIF and a PNG.
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFiles.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"

using namespace DVFR::Data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    static const bool prepared = [] {
        std::filesystem::create_directories(FuzzFolder() + "/Graphics");
        WriteFuzzFile("Graphics/figure.gif", std::string("GIF89a\x78\x00\x28\x00\x80\x00\x00", 13));
        WriteFuzzFile("Graphics/figure.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        WriteFuzzFile("outside.gif", std::string("GIF87a\x01\x00\x01\x00", 10));
        return true;
    }();
    (void)prepared;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));  // a TXString ends at a zero
    {
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        TXString graphics;
        KorvaneSim::AssignUTF8(graphics, FuzzFolder() + "/Graphics");
        hub.GetGraphicsFolder()->SetFromFullPath(graphics);
        CItemsProvider provider;
        provider.GetNotes()["intro"] = SNote{"intro", "text [[note:intro]] [[BR]]", ""};
        provider.GetNotes()["loop"] = SNote{"loop", "[[note:loop]][[fig:figure.gif]]", ""};
        CItemData entry(nullptr);
        entry.SetNameAndType("Foo", kFunction);
        entry.AddParam({"[[p:2]]", 26, ""});
        entry.AddParam({"x", 35, ""});
        const TXString text = bytes.c_str();
        for (int choice = 0; choice < 4; ++choice) hub.ConvertDocLinks(provider, entry, text, choice & 1, choice & 2);
        provider.SetLocale(72);
        hub.ConvertDocLinks(provider, entry, text, true, true);
    }
    CheckFuzzHost();
    return 0;
}
