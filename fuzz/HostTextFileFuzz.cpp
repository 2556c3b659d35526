// The host's text file reader (ITextFile) on any file: read front to back, each step the first
// typed item that reads (text, byte, short, int, count, real), else a line, until nothing reads.
// Every step moves on, so the reads end; the typed items read, written to a new file and read
// again, come back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/TXString.h"

namespace {

KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    TXString text;
    KorvaneSim::AssignUTF8(text, path);
    file->SetFromFullPath(text);
    return file;
}

// One typed item: its kind letter and its value as text (a real by its bits).
struct Item {
    char kind;
    std::string value;
    bool operator==(const Item&) const = default;
};

// The next typed item of the file, or false when none reads.
bool ReadItem(Korvane::ITextFile& file, Item& item) {
    TXString text;
    uint8_t byte = 0;
    int16_t shortValue = 0;
    int32_t intValue = 0;
    uint64_t count = 0, size = 8;
    if (file.ReadText(text) == 0) item = {'T', KorvaneSim::ToUTF8(text)};
    else if (file.ReadByte(&byte) == 0) item = {'B', std::to_string(byte)};
    else if (file.ReadShort(&shortValue) == 0) item = {'S', std::to_string(shortValue)};
    else if (file.ReadInt(&intValue) == 0) item = {'I', std::to_string(intValue)};
    else if (file.ReadCount(&count) == 0) item = {'C', std::to_string(count)};
    else if (file.ReadReal(&size, &count) == 0 && size == 8) item = {'R', std::to_string(count)};
    else return false;
    return true;
}

void WriteItem(Korvane::ITextFile& file, const Item& item) {
    int32_t result = 1;
    switch (item.kind) {
        case 'T': {
            TXString text;
            if (!KorvaneSim::AssignUTF8(text, item.value)) std::abort();
            result = file.WriteText(text, 1);
            break;
        }
        case 'B': result = file.WriteByte(static_cast<uint8_t>(std::stoul(item.value))); break;
        case 'S': result = file.WriteShort(static_cast<int16_t>(std::stol(item.value))); break;
        case 'I': result = file.WriteInt(static_cast<int32_t>(std::stol(item.value))); break;
        case 'C': result = file.WriteCount(std::stoull(item.value)); break;
        case 'R': {
            const uint64_t bits = std::stoull(item.value);
            result = file.WriteReal(8, &bits);
            break;
        }
    }
    if (result != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One host for the run: each input's files are released by its end.
    static const bool connected = [] {
        ResetFuzzHost();
        return true;
    }();
    (void)connected;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const KCOMPtr<Korvane::IFileIdentifier> file = FileAt(WriteFuzzFile("host-text.txt", bytes));
    std::vector<Item> items;
    {
        KCOMPtr<Korvane::ITextFile> reader(Korvane::IID_TextFile);
        if (!reader || reader->OpenRead(file.Get(), 0) != 0) std::abort();
        // Each step reads at least one byte: no more steps than bytes.
        size_t steps = 0;
        for (;; ++steps) {
            if (steps > size) std::abort();
            Item item;
            if (ReadItem(*reader.Get(), item)) {
                items.push_back(item);
                continue;
            }
            TXString line;
            if (reader->ReadLine(line) != 0) break;
        }
        reader->Close();
    }
    // The host makes every file it writes durable: only a file with items is written.
    if (!items.empty()) {
        KCOMPtr<Korvane::ITextFile> writer(Korvane::IID_TextFile);
        if (writer->Open(file.Get()) != 0) std::abort();
        for (const Item& item : items) WriteItem(*writer.Get(), item);
        if (writer->Close() != 0) std::abort();
        KCOMPtr<Korvane::ITextFile> reader(Korvane::IID_TextFile);
        if (reader->OpenRead(file.Get(), 0) != 0) std::abort();
        for (const Item& item : items) {
            Item again;
            if (!ReadItem(*reader.Get(), again) || !(again == item)) std::abort();
        }
        TXString rest;
        if (reader->ReadLine(rest) == 0) std::abort();
    }
    CheckFuzzHost();
    if (KorvaneSim::GetFileState().liveObjects != 1) std::abort();  // the identifier alone
    KorvaneSim::GetFileState().placed.clear();  // the host's record of files written grows with every input
    return 0;
}
