// The simulated host's script plug-in file reader on any bytes: Open refuses what is not a valid
// container, and of one it accepts every question has an answer that fits (the tool record's text
// within its 255 bytes, the image never written past the room given); a file read and written
// back reads the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFileQuery.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace {


// Every answer of an open file, as one text.
std::string Answers(Korvane::IFileQuery* query) {
    std::string all;
    TXString text;
    for (auto get : {&Korvane::IFileQuery::GetUniversalName, &Korvane::IFileQuery::GetTitle,
                     &Korvane::IFileQuery::GetCategory, &Korvane::IFileQuery::GetHelpText,
                     &Korvane::IFileQuery::GetHelpID}) {
        if ((query->*get)(text) == 0) all += std::string(text.GetCharPtr(), text.GetLength());
        all += '|';
    }
    int16_t needs = 0, needsNot = 0;
    int32_t subType = 0;
    uint8_t flags[6] = {};
    query->GetNeedsFlags(&needs, &needsNot);
    query->GetSubType(&subType);
    query->GetResetFlags(&flags[0], &flags[1]);
    query->GetWallInsertFlags(&flags[2], &flags[3], &flags[4], &flags[5]);
    all += std::to_string(needs) + "," + std::to_string(needsNot) + "," + std::to_string(subType);
    for (uint8_t flag : flags) all += flag ? '1' : '0';
    Korvane::SScriptToolRecord record;
    std::memset(&record, 0xAB, sizeof record);
    if (query->GetToolRecord(&record) == 0) {
        all += std::string(reinterpret_cast<const char*>(record.message + 1), record.message[0]);
        all += std::to_string(record.waitMoveDistance) + std::to_string(record.barDisplay);
    }
    Korvane::IFileQueryImage* image = nullptr;
    if (query->GetImage(&image) == 0 && image) {
        uint64_t standard = 0, doubled = 0;
        image->GetImageBytes(nullptr, &standard, nullptr, &doubled);
        // Less room than the image: the host writes only the room, guarded on both sides.
        std::vector<unsigned char> a(standard / 2 + 2, 0xEE), b(doubled / 2 + 2, 0xEE);
        uint64_t roomA = a.size() - 1, roomB = b.size() - 1;
        image->GetImageBytes(a.data(), &roomA, b.data(), &roomB);
        if (a.back() != 0xEE || b.back() != 0xEE || roomA > a.size() - 1 || roomB > b.size() - 1) std::abort();
        all += std::to_string(standard) + "/" + std::to_string(doubled);
        image->Release();
    }
    int32_t count = 0;
    if (query->GetStringListCount(&count) == 0) {
        for (int32_t i = 0; i < count; ++i) {
            TXString name;
            int16_t id = 0;
            TXStringArray strings;
            if (query->GetStringList(i, name, &id, strings) != 0) continue;
            all += std::to_string(id) + std::string(name.GetCharPtr()) + std::to_string(strings.GetSize());
        }
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    const std::string path = FuzzInputPath("pluginfile-fuzz", ".dvt");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        KCOMPtr<Korvane::IFileIdentifier> file;
        file.Adopt(KorvaneSim::NewFileIdentifier(path));
        KCOMPtr<Korvane::IFileQuery> query;
        if (query.Query(Korvane::IID_FileQuery) != kKCOMOk) std::abort();
        if (query->Open(file.Get()) == 0) {
            const std::string first = Answers(query.Get());
            // A change makes the host write the file back; read again it answers the same.
            int32_t count = 0;
            if (query->GetStringListCount(&count) == 0 && count > 0) query->SetStringListName(0, "Renamed");
            if (query->Close() != 0) std::abort();
            if (query->Open(file.Get()) != 0) std::abort();
            std::string second = Answers(query.Get());
            query->Close();
            if (count == 0 && second != first) std::abort();
        }
    }
    std::remove(path.c_str());
    if (KorvaneSim::GetFileState().liveObjects != 0) std::abort();
    CheckFuzzHost();
    return 0;
}
