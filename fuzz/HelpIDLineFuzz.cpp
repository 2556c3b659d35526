// The help-ID lister's line scanner: any bytes read as a source file give records that each hold
// four tab-separated fields and end with their own line end, whatever the lines' lengths, line
// ends, quotes and parentheses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/utilities/help_ids/CDialogUniversalNameLocator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = ::fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (size == 0 || !file) {
        if (file) std::fclose(file);
        return 0;
    }
    CDialogUniversalNameLocator locator;
    locator.ScanFile(file, "/src/fuzz.cpp");
    std::fclose(file);
    size_t lines = 1;
    for (size_t i = 0; i + 1 < size; ++i) lines += data[i] == '\n';
    if (locator.GetReferences().size() > lines) std::abort();
    for (const SDialogReference& reference : locator.GetReferences()) {
        const std::string record = CDialogUniversalNameLocator::FormatRecord(reference);
        size_t tabs = 0;
        size_t ends = 0;
        for (char c : record) {
            tabs += c == '\t';
            ends += c == '\n';
        }
        if (tabs != 3 || ends != 1 || record.back() != '\n' || record.compare(0, 2, "d_") != 0) std::abort();
        std::string name;
        const char* kind = nullptr;
        std::string line = reference.lineReference.substr(reference.lineReference.find(':') + 1);
        line.pop_back();
        if (!CDialogUniversalNameLocator::FindReference(line, name, kind) || name != reference.name ||
            reference.kind != kind)
            std::abort();
    }
    return 0;
}
