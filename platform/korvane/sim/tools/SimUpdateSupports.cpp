/*
 * Hosts the modules' update supports: each registered class is made, initialised with its own
 * context that records the codes it accepts, and kept in a process-wide list. A selection change
 * is found by comparing the active layer's selected objects with the last list the supports heard
 * of. Each accepting support is then called while its context reports the code, and the comparison
 * repeats while handlers keep changing the selection. Make the supports before the first change,
 * because making them takes the current selection as already heard.
 */
#include "SimUpdateSupports.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <vector>

#include "SimDocument.h"
#include "SimHost.h"
#include "korvane/IObjUpdateSupport.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectOperations.h"

namespace KorvaneSim {

using Korvane::Extension::IObjUpdateSupport;
using Korvane::Extension::IObjUpdateSupportContext;
using Korvane::Extension::kNotificationSelectionChanged;

namespace {

// A walk over the active layer ends after this many members.
constexpr size_t kMaxMembers = 1000000;

// A coordinate as the record keeps it: whole units, the empty box's extremes at the 64-bit limits.
int64_t RecordedCoordinate(double value) {
    // NaN records as 0, anything at or below -9.2e18 (minus infinity included) as INT64_MIN, and
    // anything at or above 9.2e18 as INT64_MAX. This keeps the cast inside the 64-bit range; 3.7
    // records as 3 and -3.7 as -3.
    if (!(value > -9.2e18)) return value != value ? 0 : INT64_MIN;
    if (!(value < 9.2e18)) return INT64_MAX;
    return static_cast<int64_t>(value);
}

std::vector<int64_t> RecordedRect(const WorldRect& r) {
    return {RecordedCoordinate(r.left), RecordedCoordinate(r.top), RecordedCoordinate(r.right),
            RecordedCoordinate(r.bottom)};
}

class SimUpdateContext : public IObjUpdateSupportContext {
public:
    int32_t AddRef() override { return ++fCount; }
    // The count never drops below 0 and nothing is freed here; the context lives inside its
    // SimSupport entry.
    int32_t Release() override { return fCount > 0 ? --fCount : 0; }
    bool AcceptNotification(uint32_t code) override {
        accepted.push_back(code);
        return true;
    }
    void GetNotification(uint32_t* code, intptr_t* data) override {
        if (code) *code = current;
        if (data) *data = 0;
    }

    std::vector<uint32_t> accepted;
    uint32_t current = 0;

private:
    int32_t fCount = 1;
};

struct SimSupport {
    IObjUpdateSupport* support = nullptr;
    SimUpdateContext context;
};

struct Hosting {
    std::vector<SimSupport*> supports;
    std::vector<QNObjectHandle> lastSelection;
    SimUpdateSupportState state;
    bool delivering = false;
};

Hosting& GetHosting() {
    static Hosting* hosting = new Hosting();
    return *hosting;
}

}  // namespace

const SimUpdateSupportState& GetUpdateSupportState() { return GetHosting().state; }

std::vector<QNObjectHandle> SelectedObjects() {
    std::vector<QNObjectHandle> selected;
    SimDocument& document = GetDocument();
    SimDrawObject* layer = document.Find(document.ActiveLayer());
    size_t visits = 0;
    // The member list is followed through next, and the visit bound ends the walk even if the
    // links never reach null; deleted members are left out.
    for (SimDrawObject* m = layer ? layer->first : nullptr; m && visits < kMaxMembers; m = m->next, ++visits)
        if (m->selected && !m->deleted) selected.push_back(m->Handle());
    return selected;
}

void NotifySelectionChange() {
    Hosting& hosting = GetHosting();
    // A handler that changes the selection re-enters here through the host; the guard returns at
    // once and lets the outer loop's next comparison pick the change up.
    if (hosting.delivering) return;
    hosting.delivering = true;
    int rounds = 0;
    // Each round re-reads the selection after the handlers ran, so a handler that selects
    // something else triggers another delivery. Eight rounds deliver, and a ninth differing round
    // sets runaway instead. The new selection is stored before that check, so a later call does
    // not send it again.
    for (std::vector<QNObjectHandle> now = SelectedObjects(); now != hosting.lastSelection; now = SelectedObjects()) {
        hosting.lastSelection = now;
        if (++rounds > kMaxSelectionDeliveries) {
            hosting.state.runaway = true;
            break;
        }
        for (SimSupport* entry : hosting.supports) {
            const auto& accepted = entry->context.accepted;
            // Only supports whose context accepted 'SELC' hear of it.
            if (std::find(accepted.begin(), accepted.end(), kNotificationSelectionChanged) == accepted.end()) continue;
            entry->context.current = kNotificationSelectionChanged;
            ++hosting.state.deliveries;
            entry->support->OnNotification(&entry->context);
            entry->context.current = 0;
        }
    }
    hosting.delivering = false;
}

void UserSelect(const std::vector<QNObjectHandle>& objects) {
    GetDocument().DeselectAll();
    for (QNObjectHandle object : objects)
        if (SimDrawObject* o = GetDocument().Find(object)) o->selected = true;
    NotifySelectionChange();
}

void MakeRegisteredUpdateSupports(SimHost& host) {
    Hosting& hosting = GetHosting();
    for (const SimRegistration& registration : host.RegistrationsOfKind(Korvane::kKindUpdateSupport)) {
        IKVUnknown* object = host.CreateObject(registration.classID);
        if (!object) continue;
        auto* entry = new SimSupport();
        entry->support = static_cast<IObjUpdateSupport*>(object);
        entry->support->Init(&entry->context);
        hosting.supports.push_back(entry);
        ++hosting.state.supports;
    }
    // The selection as it stands is taken as already heard, so the first notification fires only
    // on a later change.
    hosting.lastSelection = SelectedObjects();
}

void ReleaseUpdateSupports() {
    Hosting& hosting = GetHosting();
    for (SimSupport* entry : hosting.supports) {
        entry->support->Release();
        delete entry;
    }
    hosting.supports.clear();
}

void ResetUpdateSupports() {
    ReleaseUpdateSupports();
    Hosting& hosting = GetHosting();
    hosting.lastSelection.clear();
    hosting.state = SimUpdateSupportState();
    hosting.delivering = false;
}

void InstallUpdateSupports(SimHost& host) {
    host.Install<hx::rows::GetSelectionBounds>([](WorldRect* out) {
        if (!out) return;
        SimDocument& document = GetDocument();
        bool any = false;
        WorldRect all{};
        for (QNObjectHandle handle : SelectedObjects()) {
            WorldRect r;
            SimDrawObject* o = document.Find(handle);
            if (!o || !document.Bounds(o, r)) continue;
            if (!any) {
                all = r;
                any = true;
            } else {
                // The union keeps the largest top and the smallest bottom, treating y as growing
                // upward.
                all.top = std::max(all.top, r.top);
                all.left = std::min(all.left, r.left);
                all.bottom = std::min(all.bottom, r.bottom);
                all.right = std::max(all.right, r.right);
            }
        }
        // With nothing selected, or no bounds for any selected object, the output keeps what the
        // caller put there.
        if (any) *out = all;
    });
    host.Install<hx::rows::InvalidateRect>([](const WorldRect* r) {
        if (r) GetDocument().Record(176, RecordedRect(*r));
    });
    host.Install<hx::rows::RedrawRect>([](const WorldRect* r, int16_t flag) {
        if (!r) return;
        std::vector<int64_t> values = RecordedRect(*r);
        values.push_back(flag);
        GetDocument().Record(170, values);
    });
}

}  // namespace KorvaneSim
