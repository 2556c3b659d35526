// The host's document file: any bytes either are refused, leaving a sound fresh document, or read
// into a sound document whose file, written, reads again and writes the same bytes. The node
// viewer's sizes of that document are the host's own count.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "tools/node_viewer/CListViewDlg.h"

namespace {

uint64_t FullSize(const KorvaneSim::SimDrawObject* o, int depth) {
    if (depth > 400) std::abort();
    uint64_t size = o->block ? KorvaneSim::SimHost::Get().HandleSize(o->block) : o->record.size();
    for (const KorvaneSim::SimDrawObject* a = o->auxFirst; a; a = a->next) size += FullSize(a, depth + 1);
    for (const KorvaneSim::SimDrawObject* m = o->first; m; m = m->next) size += FullSize(m, depth + 1);
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    std::string error;
    const bool read = KorvaneSim::ReadDocumentFile(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!doc.CheckTree().empty()) std::abort();
    if (!read) {
        if (error.empty() || !doc.FindByName("Layer-1")) std::abort();
    } else {
        std::string first, second;
        if (!KorvaneSim::WriteDocumentFile(first, &error)) std::abort();
        if (!KorvaneSim::ReadDocumentFile(first, &error)) std::abort();
        if (!KorvaneSim::WriteDocumentFile(second, &error) || second != first) std::abort();
        if (DebugListView::UI::CListViewDlg::GetFullSize(doc.Header()) != FullSize(doc.Peek(doc.Header()), 0)) std::abort();
    }
    doc.CloseAuxData();
    CheckFuzzHost();
    return 0;
}
