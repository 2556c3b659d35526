// KVExtraEventSink: the optional extra event sink an extension's subclass may offer beside its
// kind's own sink, one for every extension kind. The extension asks the subclass for the sink's id
// on its first sink request; the sink is made on the first request for that id and handed out with
// a reference added at each request. When the subclass's factory gives none, the id is dropped for
// the life of the extension.
#pragma once

#include <cstdint>

#include "korvane/Extension.h"
#include "sdk/KVIID.h"

namespace KVFC::PluginSupport {

class KVExtraEventSink {
public:
    // Asks `queryIID` (bool(KVIID&)) for the extra sink's id, the first time only.
    template <class QueryIID>
    void AskOnce(QueryIID queryIID) {
        if (fAsked) return;
        fPresent = queryIID(fIID) ? 1 : 0;
        fAsked = 1;
    }
    // Whether a request for `iid` is one for the extra sink.
    bool Offers(const KVIID& iid) const { return fPresent && iid == fIID; }
    // The sink, made by `create` on first use, with a reference added for the host; null when the
    // factory gives none.
    template <class Create>
    Korvane::Extension::IEventSink* Request(Create create) {
        if (!fSink) {
            fSink = create();
            if (!fSink) {
                fPresent = 0;
                return nullptr;
            }
        }
        fSink->AddRef();
        return fSink;
    }
    // Ends the sink when the extension's last reference goes.
    void End() {
        delete fSink;
        fSink = nullptr;
    }

private:
    uint8_t fAsked = 0;
    uint8_t fPresent = 0;
    KVIID fIID;
    Korvane::Extension::IEventSink* fSink = nullptr;
};

}  // namespace KVFC::PluginSupport
