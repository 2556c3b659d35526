/*
 * Keeps test or kvhost routines by name and serves selector 667 with them. Each call goes into
 * `calls` with its argument kinds before the routine is looked up, so calls with unknown names and
 * null blocks are recorded too. Reset clears both the routines and the record.
 */
#include "SimPluginLibrary.h"

#include "sdk/HXTraversal.h"

namespace KorvaneSim {

SimPluginLibrary& GetPluginLibrary() {
    // Allocated once and never deleted, so no destructor runs for it at exit.
    static SimPluginLibrary* library = new SimPluginLibrary();
    return *library;
}

void SimPluginLibrary::Reset() {
    calls.clear();
    fRoutines.clear();
}

bool SimPluginLibrary::Call(const std::string& name, Korvane::PluginLibraryArgBlock* block, int32_t flag) {
    SimPluginLibraryCall call{name, {}, flag};
    if (block)
        for (const Korvane::PluginLibraryArgRecord& argument : block->arguments) call.argumentKinds.push_back(argument.kind);
    calls.push_back(std::move(call));
    auto it = fRoutines.find(name);
    // Fails after recording when no routine has the name or the block is null; otherwise the
    // routine's own answer is returned.
    if (it == fRoutines.end() || !block) return false;
    return it->second(*block);
}

// The routine's name comes as a length-prefixed text.
void InstallPluginLibrary(SimHost& host) {
    host.Install<hx::rows::CallPluginLibrary>([](const unsigned char* name, void* block, int32_t flag) -> uint8_t {
        // The first byte is the length: bytes {3,'a','b','c'} give "abc". A null name gives an
        // empty routine name.
        const std::string routine = name ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
        return GetPluginLibrary().Call(routine, static_cast<Korvane::PluginLibraryArgBlock*>(block), flag) ? 1 : 0;
    });
}

}  // namespace KorvaneSim
