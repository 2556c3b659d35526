// CLayerControlIndex: the names, ids and UUIDs of the controls of one layer, and the link objects
// that name them, kept while the host regenerates a batch of the layer's controls: those a builder
// command queued (a layout import, the reset of a layout), or those the host made and has not
// regenerated yet (controls a script made). Each of those regenerations keeps its control's name,
// UUID and id unique against the index instead of reading every sibling, so n regenerations cost
// n log n rather than n squared, in whatever order the host sends them. The index is built from
// what the layer holds and follows every change the regenerations make; one index a layer, as a
// regeneration changes only its own layer. It ends when the last control it expects has been
// regenerated, or at once when another control of its layer is regenerated first, so nothing
// outlives the batch to go stale.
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

// The object variable a control's first regeneration sets.
inline constexpr int16_t kRecalculatedVariable = 800;

class CLayerControlIndex {
public:
    // Starts the index of the layer for the regeneration of `queued`; those of earlier batches end.
    static void Begin(QNObjectHandle layer, const std::vector<QNObjectHandle>& queued);
    // The same for the layer of the first control among `queued`: the batch a builder command
    // resets.
    static void Begin(const std::vector<QNObjectHandle>& queued);
    // The index serving the regeneration of the control, or null; a control its layer's index does
    // not expect ends that index. The first regeneration of a control no index serves starts one
    // for its layer when other controls of it wait for their first regeneration too.
    static CLayerControlIndex* ForRegeneration(QNObjectHandle control, bool first);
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
    // The first of `base` + 1, + 2, ... that no remembered control holds, found from the number the
    // last such search for the same base ended at: controls of one name cost one try each.
    TXString FirstFreeNumberedName(const TXString& base);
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
    static bool OthersAwaitFirstRegeneration(QNObjectHandle layer, QNObjectHandle control);

    // Ordered as TXString::CompareNoCase orders texts.
    struct NoCaseLess {
        bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b.GetCharPtr()) < 0; }
    };
    // Names by their characters: the code page's bytes may spell two names alike.
    struct NameLess {
        bool operator()(const TXString& a, const TXString& b) const { return CompareNamesNoCase(a, b) < 0; }
    };
    using Texts = std::multimap<TXString, QNObjectHandle, NoCaseLess>;
    using Names = std::multimap<TXString, QNObjectHandle, NameLess>;
    template <class Map>
    static void Erase(Map& texts, const TXString& key, QNObjectHandle handle);

    std::vector<QNObjectHandle> fControls;
    std::unordered_map<QNObjectHandle, SControlIdentity> fIdentities;
    Names fNames;
    Texts fUUIDs;
    std::multimap<int32_t, QNObjectHandle> fIDs;
    Texts fLinksByParent;
    Texts fLinksByRelated;
    std::unordered_map<QNObjectHandle, std::pair<TXString, TXString>> fLinkKeys;
    std::unordered_set<QNObjectHandle> fExpected;
    // Per base name, a number below which every numbered name is held; lowered when one is freed.
    std::map<TXString, int32_t, NameLess> fNextNumbers;

    static std::map<QNObjectHandle, std::unique_ptr<CLayerControlIndex>> sByLayer;
};

}  // namespace RavidiDorodur::Controls
