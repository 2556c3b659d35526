// CLayerControlIndex: the names, ids and UUIDs of the controls of one layer, and the link objects
// that name them, kept while the host regenerates the controls that one builder command queued (a
// layout import, the reset of a layout). Each of those regenerations keeps its control's name,
// UUID and id unique against the index instead of reading every sibling, so n regenerations cost
// n log n rather than n squared. The index is built from what the layer holds when the command
// queues the regenerations and follows every change they make; it ends when the last control the
// command queued has been regenerated, or at once when any other control is regenerated first, so
// nothing outlives the command to go stale.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/CControlData.h"

namespace RavidiDorodur::Controls {

// The most controls a layer holds: an import that would bring a layer past it is refused before
// any control is made. A dialog of more is past any use, and it keeps the regeneration of a whole
// layout within one pass of the host's queue of regenerations.
inline constexpr size_t kMaxLayerControls = 10000;

class CLayerControlIndex {
public:
    // Starts the index of the layer for the regeneration of `queued`, replacing any before it.
    static void Begin(QNObjectHandle layer, const std::vector<QNObjectHandle>& queued);
    // The index serving the regeneration of the control, or null; a control it does not expect
    // ends it.
    static CLayerControlIndex* ForRegeneration(QNObjectHandle control);
    // The control's regeneration ended; the last one expected ends the index.
    static void Regenerated(QNObjectHandle control);
    static void End();

    // The controls of the layer, in layer order.
    const std::vector<QNObjectHandle>& GetControls() const { return fControls; }
    // The links whose parent is the UUID, split by mode (0 right, else bottom), and the links
    // related to it that are not its own, in layer order.
    void CollectLinks(const TXString& uuid, std::vector<QNObjectHandle>& right, std::vector<QNObjectHandle>& bottom,
                      std::vector<QNObjectHandle>& related) const;
    // A control of that UUID other than `except`; null for the empty UUID or none.
    QNObjectHandle FindControl(const TXString& uuid, QNObjectHandle except) const;

    // The control leaves the name, id and UUID tables while it is normalised against the others.
    void Forget(QNObjectHandle control);
    void Remember(QNObjectHandle control, const SControlIdentity& identity);
    bool HasName(const TXString& name) const { return fNames.count(name) != 0; }
    bool HasUUID(const TXString& uuid) const { return fUUIDs.count(uuid) != 0; }
    bool HasID(uint64_t id) const;
    // The largest id among the remembered controls; INT64_MIN for none.
    int64_t LargestID() const;
    // The lowest id from `first` on that no remembered control holds.
    int32_t LowestFreeIDFrom(int32_t first) const;
    // Every remembered control of an id from `own` up to (not including) INT32_MAX moves up by one,
    // on its object too.
    void ShiftIDsFrom(int32_t own);

    void AddLink(QNObjectHandle link, const TXString& parent, const TXString& related);
    void RemoveLink(QNObjectHandle link);

private:
    explicit CLayerControlIndex(QNObjectHandle layer);

    // Ordered as TXString::CompareNoCase orders texts.
    struct NoCaseLess {
        bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b.GetCharPtr()) < 0; }
    };
    using Texts = std::multimap<TXString, QNObjectHandle, NoCaseLess>;
    static void Erase(Texts& texts, const TXString& key, QNObjectHandle handle);

    std::vector<QNObjectHandle> fControls;
    std::unordered_map<QNObjectHandle, SControlIdentity> fIdentities;
    Texts fNames;
    Texts fUUIDs;
    std::multimap<int32_t, QNObjectHandle> fIDs;
    Texts fLinksByParent;
    Texts fLinksByRelated;
    std::unordered_map<QNObjectHandle, std::pair<TXString, TXString>> fLinkKeys;
    std::unordered_set<QNObjectHandle> fExpected;

    static std::unique_ptr<CLayerControlIndex> sCurrent;
};

}  // namespace RavidiDorodur::Controls
