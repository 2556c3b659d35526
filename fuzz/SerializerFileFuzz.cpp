// The serializer's file loaders on any file. The first byte picks the form (bit 0: XML, else a
// block; bit 7: a block in either byte order), the rest is the file. A block file loads as the
// same bytes load from memory, to the same tree; an XML file either fails, keeping the tree, or
// loads into a tree that, saved to a file when it has an XML form, loads again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFiles.h"
#include "foundation/tools/KVDataSerializer.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/TXString.h"

namespace {

using KVFC::Tools::KVDataSerializer;

// A new reference to a file identifier, for the loaders that take one over.
Korvane::IFileIdentifier* FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    TXString text;
    KorvaneSim::AssignUTF8(text, path);
    file->SetFromFullPath(text);
    return file.Detach();
}

std::string Block(const KVDataSerializer& tree) {
    std::string bytes(tree.GetDataSize(), '\0');
    if (tree.SaveToMemory(bytes.data()) != bytes.size()) std::abort();
    return bytes;
}

std::string XML(const KVDataSerializer& tree) {
    TXString text;
    return tree.SaveToXMLString(text) ? std::string(text.GetCharPtr(), text.GetLength()) : std::string("(none)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool connected = [] {
        ResetFuzzHost();
        return true;
    }();
    (void)connected;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = WriteFuzzFile("serializer-file", bytes);

    if (!(data[0] & 1)) {
        KVDataSerializer fromFile, fromMemory;
        if (data[0] & 0x80) {
            fromFile.ResetByteOrder();
            fromMemory.ResetByteOrder();
        }
        const bool loaded = fromFile.LoadFromFile(FileAt(path));
        if (loaded != fromMemory.LoadFromMemory(bytes.data(), bytes.size())) std::abort();
        if (Block(fromFile) != Block(fromMemory)) std::abort();
    } else {
        KVDataSerializer tree("MainGroup");
        tree.AddGroup(9, "Kept");
        const std::string before = XML(tree);
        if (!tree.LoadFromXMLFile(FileAt(path))) {
            if (XML(tree) != before) std::abort();
        } else {
            const std::string first = XML(tree);
            const std::string again = FuzzFolder() + "/serializer-again.xml";
            if (tree.SaveToXMLFile(FileAt(again))) {
                KVDataSerializer back("MainGroup");
                if (!back.LoadFromXMLFile(FileAt(again)) || XML(back) != first) std::abort();
            }
        }
    }
    CheckFuzzHost();
    if (KorvaneSim::GetFileState().liveObjects != 0) std::abort();
    KorvaneSim::GetFileState().placed.clear();  // the host's record of files written grows with every input
    return 0;
}
