// The layout XML import on arbitrary bytes: the first byte picks the file kind (.xml, .dv or .py),
// the rest is the file the user chose. Whatever the import makes of it, alert or layout, the
// document's tree stays whole and an export of the layer afterwards still succeeds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "FuzzHost.h"
#include "SimChoosers.h"
#include "SimDocument.h"
#include "SimPluginObjects.h"
#include "korvane/ModuleEntry.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace {

template <class T>
void HandleEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr callback,
                 int32_t& result) {
    if (action == Korvane::kActionRegister) {
        KCOMRegisterClass(*T::GetClassID(), Korvane::kKindParametric, moduleInfo, 1);
    } else if (action == Korvane::kActionCreate && *classID == *T::GetClassID()) {
        *iface = new (std::nothrow) T(callback);
        if (!*iface) result = Korvane::kEntryFailed;
    } else if (action == Korvane::kActionRelease && *classID == *T::GetClassID()) {
        delete dynamic_cast<T*>(*iface);
    }
}

int32_t BuilderObjectsEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                            HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    int32_t result = Korvane::kEntryOk;
    HandleEntry<RavidiDorodur::CExtObjDBControl>(action, moduleInfo, classID, iface, callback, result);
    HandleEntry<RavidiDorodur::CExtObjLink>(action, moduleInfo, classID, iface, callback, result);
    return result;
}

}  // namespace

// One input registers the builder's objects and imports a layout: tens of thousands of small
// blocks. ASan's default quarantine of 256 MB makes each of them touch fresh pages; a small one
// keeps an input cheap and the run's memory near 100 MB, and still catches a use after free
// within an input. The environment's ASAN_OPTIONS still take precedence.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    KorvaneSim::SimHost& host = ResetFuzzHost();
    host.RegisterModule(host.AttachModule(&BuilderObjectsEntry, "(fuzz)"));
    ConnectModuleGlobals(host.Callback(), host.SDK());
    static const char* const kExtensions[] = {".xml", ".dv", ".py"};
    const std::string path = FuzzInputPath("layoutxml", kExtensions[data[0] % 3]);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, file) != size - 1) std::abort();
    std::fclose(file);

    KorvaneSim::QueueChooserPath(path);
    {
        RavidiDorodur::Library::Serializator::CXMLSerializator serializer;
        serializer.ImportFromFile();
    }
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    std::remove(path.c_str());
    const std::string error = KorvaneSim::GetDocument().CheckTree();
    if (!error.empty()) {
        std::fprintf(stderr, "document tree broken: %s\n", error.c_str());
        std::abort();
    }
    TXString xml;
    if (!RavidiDorodur::Library::Serializator::CXMLSerializator().ExportToString(xml)) std::abort();
    host.ReleaseDefinitions();
    CheckFuzzHost();
    return 0;
}
