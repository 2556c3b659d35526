// The parts of the simulated host (document, dialogs, drawing, files, tools and the core's own
// services) in the one list SimHost walks. At start-up and at every reset the host first has each
// part let go of what it holds of the attached modules, then empties each part, then has each
// serve its selectors and host interfaces, in list order; after a module registers, each part may
// read the new registrations. The list is defined beside the parts (SimParts.cpp), so the core,
// the first part, includes none of their headers.
#pragma once

#include <span>

namespace KorvaneSim {

class SimHost;

struct SimPart {
    // Lets go of the modules' objects the part holds (their extensions) while the host still
    // serves every selector: the first step of a reset and of a registration.
    void (*releaseModules)() = nullptr;
    // Empties the part's stores.
    void (*reset)() = nullptr;
    // Serves the part's selectors and interfaces on the host.
    void (*install)(SimHost& host) = nullptr;
    // Reads what a module has just registered.
    void (*moduleRegistered)(SimHost& host) = nullptr;
};

// Every part, in the order the host installs them.
std::span<const SimPart> SimHostParts();

}  // namespace KorvaneSim
