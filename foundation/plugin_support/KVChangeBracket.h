// KVChangeBracket and KVDocumentUpdatesOff: the scopes in which a sink changes the document. The
// bracket makes the changes one undoable step and the updates switch holds the host's redraw back;
// each is closed when its scope ends, also when a failure unwinds through it, so a sink's guard
// always hands the host a closed bracket and updates switched on again.
#pragma once

#include <cstdint>

#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"

namespace KVFC::PluginSupport {

class KVChangeBracket {
public:
    // Opens a bracket when the host's SDK is connected.
    explicit KVChangeBracket(int32_t value) : fOpen(gSDK != nullptr) {
        if (!fOpen) return;
        gSDK->OpenChangeBracket(value);
        try {
            HostFaultPoint(HostEntry::kChangeBracket);
        } catch (...) {
            Close();
            throw;
        }
    }
    ~KVChangeBracket() { Close(); }
    KVChangeBracket(const KVChangeBracket&) = delete;
    KVChangeBracket& operator=(const KVChangeBracket&) = delete;

    // Closes it before the scope ends; later calls do nothing.
    void Close() {
        if (fOpen && gSDK) gSDK->CloseChangeBracket();
        fOpen = false;
    }

private:
    bool fOpen;
};

class KVDocumentUpdatesOff {
public:
    KVDocumentUpdatesOff() {
        HX_EnableDocumentUpdates(gCurrentHostCallback, false);
        try {
            HostFaultPoint(HostEntry::kChangeBracket);
        } catch (...) {
            HX_EnableDocumentUpdates(gCurrentHostCallback, true);
            throw;
        }
    }
    ~KVDocumentUpdatesOff() { HX_EnableDocumentUpdates(gCurrentHostCallback, true); }
    KVDocumentUpdatesOff(const KVDocumentUpdatesOff&) = delete;
    KVDocumentUpdatesOff& operator=(const KVDocumentUpdatesOff&) = delete;
};

}  // namespace KVFC::PluginSupport
