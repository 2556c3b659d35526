/*
 * Implements the parametric extension base: the constructors copy the definition's flags, keep the
 * parameter and choice tables, count the parameters, cache each distinct localized text once in a
 * map keyed by list and index or by file and key, and note the first row of each choice list. The
 * host's GetEventSink hands out the parameters provider, the event sink, the extra sink or a sink
 * the subclass makes on request, and OnRefCountZero deletes them. The setters and relocalizers
 * overwrite cached texts in place, so the provider, which reads the tables by index and the texts
 * from the caches, sees the new text on its next call.
 */
#include "foundation/plugin_support/KVExtensionParametric.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "sdk/HostBoundary.h"
#include "sdk/TXResStr.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::IEventSink;
using Korvane::Extension::IID_ParametricEventSink;
using Korvane::Extension::IID_ParametricParamsProvider;

namespace {

constexpr int32_t kNameMode = 2;     // object names and choices
constexpr int32_t kParamMode = 1;    // parameter names and id-coded defaults
constexpr char kDefaultByID = 1;
constexpr char kDefaultByName = 2;

// Lowers both bytes through unsigned char, which std::tolower needs for bytes above 127, and stops
// at the first difference or the shared terminator; "Abc" against "abd" gives 'c' - 'd' = -1.
int CompareNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return ca - cb;
    }
}

// A null table name never matches; case is ignored, so "Width" matches "WIDTH".
bool SameName(const char* a, const TXString& b) { return a && CompareNoCase(a, b.GetCharPtr()) == 0; }

// The texts' keys of each kind of table: a string list and index, or a strings file and key.
TXString LocalizedNameOf(const SParametricDefinitionByID& d) { return TXIndexedResStr(d.nameListID, d.nameIndex, kNameMode); }
// A row without file or key gets the empty name and no lookup.
TXString LocalizedNameOf(const SParametricDefinitionByName& d) {
    return d.nameFile && d.nameKey ? TXString(TXResStr(d.nameFile, d.nameKey, kNameMode)) : TXString();
}
// These overloads let the template constructor take a row's key without knowing the table kind.
std::pair<int16_t, int16_t> NameOf(const SParamDefinitionByID& p) { return {p.nameListID, p.nameIndex}; }
std::pair<const char*, const char*> NameOf(const SParamDefinitionByName& p) { return {p.nameFile, p.nameKey}; }
std::pair<int16_t, int16_t> DisplayOf(const SParamChoiceByID& c) { return {c.displayListID, c.displayIndex}; }
std::pair<const char*, const char*> DisplayOf(const SParamChoiceByName& c) { return {c.displayFile, c.displayKey}; }

}  // namespace

// Keys fOtherSinks; memcmp compares the trailing bytes as unsigned values.
bool KVIIDLess::operator()(const KVIID& a, const KVIID& b) const {
    if (a.data1 != b.data1) return a.data1 < b.data1;
    if (a.data2 != b.data2) return a.data2 < b.data2;
    if (a.data3 != b.data3) return a.data3 < b.data3;
    return std::memcmp(a.data4, b.data4, sizeof a.data4) < 0;
}

bool NoCaseLess::operator()(const TXString& a, const TXString& b) const {
    return CompareNoCase(a.GetCharPtr(), b.GetCharPtr()) < 0;
}

// Orders by file, then by key, both ignoring case, so ("Strings", "Width") and ("strings",
// "WIDTH") share one cache entry.
bool KVExtensionParametric::NameKeyLess::operator()(const NameKey& a, const NameKey& b) const {
    const int first = CompareNoCase(a.first.GetCharPtr(), b.first.GetCharPtr());
    if (first != 0) return first < 0;
    return CompareNoCase(a.second.GetCharPtr(), b.second.GetCharPtr()) < 0;
}

// The trailing 0 only selects the private template constructor over this one.
KVExtensionParametric::KVExtensionParametric(HostCallbackPtr callback, const SParametricDefinitionByID& definition,
                                             const SParamDefinitionByID* params, const SParamChoiceByID* choices)
    : KVExtensionParametric(callback, definition, params, choices, 0) {}

KVExtensionParametric::KVExtensionParametric(HostCallbackPtr callback, const SParametricDefinitionByName& definition,
                                             const SParamDefinitionByName* params, const SParamChoiceByName* choices)
    : KVExtensionParametric(callback, definition, params, choices, 0) {}

template <class Definition, class Param, class Choice>
KVExtensionParametric::KVExtensionParametric(HostCallbackPtr callback, const Definition& definition, const Param* params,
                                             const Choice* choices, int)
    : fHostCallback(callback),
      fSubType(definition.subType),
      fResetOnMove(definition.resetOnMove),
      fResetOnRotate(definition.resetOnRotate),
      fInsertOnEdge(definition.insertOnEdge),
      fNoBreak(definition.noBreak),
      fHalfBreak(definition.halfBreak),
      fHideCaps(definition.hideCaps) {
    // The resource lookups below reach the host through the current callback.
    SetCurrentHostCallback(callback);
    fLocalizedName = LocalizedNameOf(definition);
    // Keep comes before CountParams, which counts through the stored table pointer.
    Keep(params, choices);
    // The loop below runs to fParamCount, so counting must come first.
    CountParams();
    // Each distinct text is looked up once: the parameters' names, then the choices' displays.
    for (uint64_t i = 0; i < fParamCount; ++i) LookUpOnce(NameOf(params[i]), kParamMode);
    // Stops on a null table or at the row whose list number is 0.
    for (const Choice* row = choices; row && row->choiceList != 0; ++row) {
        LookUpOnce(DisplayOf(*row), kNameMode);
        // emplace keeps an existing key, so the map holds each list's first row; FillChoices walks
        // forward from it, which needs a list's rows to follow each other.
        FirstChoices(row).emplace(row->choiceList, row);
    }
}

// Only the pointers of the definition's kind are set; the other pair stays null, and each reader
// tells the kinds apart by which one is set.
void KVExtensionParametric::Keep(const SParamDefinitionByID* params, const SParamChoiceByID* choices) {
    fParamsByID = params;
    fChoicesByID = choices;
}

void KVExtensionParametric::Keep(const SParamDefinitionByName* params, const SParamChoiceByName* choices) {
    fParamsByName = params;
    fChoicesByName = choices;
}

// The count check skips the resource lookup for a repeated key: two parameters named by (128, 3)
// cause one lookup.
void KVExtensionParametric::LookUpOnce(IDKey key, int32_t mode) {
    if (!fTextsByID.count(key)) fTextsByID.emplace(key, TXIndexedResStr(key.first, key.second, mode));
}

void KVExtensionParametric::LookUpOnce(std::pair<const char*, const char*> key, int32_t mode) {
    // TextByName later answers the empty text for such a row.
    if (!key.first || !key.second) return;
    NameKey k{TXString(key.first), TXString(key.second)};
    if (!fTextsByName.count(k)) fTextsByName.emplace(k, TXResStr(key.first, key.second, mode));
}

KVExtensionParametric::~KVExtensionParametric() = default;

// Counts rows up to the null universal name; the constructors set only one table, so one loop
// runs.
void KVExtensionParametric::CountParams() {
    fParamCount = 0;
    if (fParamsByID)
        while (fParamsByID[fParamCount].universalName) ++fParamCount;
    if (fParamsByName)
        while (fParamsByName[fParamCount].universalName) ++fParamCount;
}

// A missing key yields the member fEmptyText, so the returned reference outlives the call.
const TXString& KVExtensionParametric::TextByID(int16_t listID, int16_t index) const {
    auto it = fTextsByID.find({listID, index});
    return it != fTextsByID.end() ? it->second : fEmptyText;
}

const TXString& KVExtensionParametric::TextByName(const char* file, const char* key) const {
    if (!file || !key) return fEmptyText;
    auto it = fTextsByName.find({TXString(file), TXString(key)});
    return it != fTextsByName.end() ? it->second : fEmptyText;
}

// A null pointer is skipped, so the host may ask for one flag alone.
void KVExtensionParametric::GetResetFlags(uint8_t* onMove, uint8_t* onRotate) {
    if (onMove) *onMove = fResetOnMove;
    if (onRotate) *onRotate = fResetOnRotate;
}

void KVExtensionParametric::GetWallInsertFlags(uint8_t* insertOnEdge, uint8_t* noBreak, uint8_t* halfBreak,
                                               uint8_t* hideCaps) {
    if (insertOnEdge) *insertOnEdge = fInsertOnEdge;
    if (noBreak) *noBreak = fNoBreak;
    if (halfBreak) *halfBreak = fHalfBreak;
    if (hideCaps) *hideCaps = fHideCaps;
}

// Asked by the host: a sink or provider that cannot be made, whatever stopped it, is not given.
IEventSink* KVExtensionParametric::GetEventSink(const KVIID& iid) {
    return CallFromHost(HostEntry::kEventSinkRequest, static_cast<IEventSink*>(nullptr), [&]() -> IEventSink* {
        // The subclass's QueryExtraEventSinkIID is handed to fExtra on each request, before any id
        // is matched.
        fExtra.AskOnce([this](KVIID& extraID) { return QueryExtraEventSinkIID(extraID); });
        if (iid == IID_ParametricParamsProvider) {
            // Made on the first request and kept; each request adds a reference for the host.
            if (!fParamsProvider) fParamsProvider = new CParametersProvider(this);
            fParamsProvider->AddRef();
            return fParamsProvider;
        }
        if (iid == IID_ParametricEventSink) {
            if (fEventSink) return fEventSink;
            // Made with the extension as parent; on success it gets one reference and
            // OnRefCountZero later deletes it.
            fEventSink = CreateParametricEventSink(this);
            if (!fEventSink) return nullptr;  // asked again on the next request
            fEventSink->AddRef();
            // Only a KVParametric_EventSink is told the universal name; other sink types are
            // returned as made.
            if (auto* sink = dynamic_cast<KVParametric_EventSink*>(fEventSink)) sink->SetUniversalName(GetUniversalName());
            return fEventSink;
        }
        if (fExtra.Offers(iid)) return fExtra.Request([this] { return CreateExtraEventSink(); });
        // A sink made earlier for this id is handed out again with another reference.
        if (auto it = fOtherSinks.find(iid); it != fOtherSinks.end()) {
            it->second->AddRef();
            return it->second;
        }
        // The hook reads the id through GetRequestedIID and answers through SetCreatedObject;
        // clearing first means a subclass that sets nothing yields null, and exchange resets the
        // field so a later request cannot pick up this object.
        fCreatedObject = nullptr;
        fRequestedIID = iid;
        CreateOtherEventSink();
        IEventSink* created = std::exchange(fCreatedObject, nullptr);
        if (!created) return nullptr;  // asked again on the next request for the id
        fOtherSinks.emplace(iid, created);
        created->AddRef();
        return created;
    });
}

// Deletes directly and nulls each pointer, so a repeated call deletes nothing twice and a later
// request makes fresh objects.
void KVExtensionParametric::OnRefCountZero() {
    delete fEventSink;
    fEventSink = nullptr;
    delete fParamsProvider;
    fParamsProvider = nullptr;
    fExtra.End();
    for (auto& [iid, sink] : fOtherSinks) delete sink;
    fOtherSinks.clear();
}

// Empty text is ignored; only the first case-insensitive match is changed, and the text goes to
// its file and key, so every parameter sharing that key shows it.
void KVExtensionParametric::SetParamNameByName(const TXString& universalName, const TXString& text) {
    if (!fParamsByName || text.GetLength() == 0) return;
    for (const SParamDefinitionByName* row = fParamsByName; row->universalName; ++row) {
        if (!SameName(row->universalName, universalName)) continue;
        if (row->nameFile && row->nameKey) fTextsByName[{TXString(row->nameFile), TXString(row->nameKey)}] = text;
        return;
    }
}

// Only id tables are handled; the entry exists for any index below the count, since the
// constructor looked up every parameter's key.
void KVExtensionParametric::SetParamName(uint64_t index, const TXString& text) {
    if (!fParamsByID || index >= fParamCount) return;
    auto it = fTextsByID.find({fParamsByID[index].nameListID, fParamsByID[index].nameIndex});
    if (it != fTextsByID.end()) it->second = text;
}

// Reads each parameter's index from another list but stores it under the row's own key, so readers
// find it: row (128, 3) with listID 200 stores the text of (200, 3) at (128, 3). An empty result
// keeps the old text.
void KVExtensionParametric::RelocalizeParams(int16_t listID) {
    if (!fParamsByID) return;
    for (uint64_t i = 0; i < fParamCount; ++i) {
        const SParamDefinitionByID& row = fParamsByID[i];
        TXIndexedResStr text(listID, row.nameIndex, kNameMode);
        if (text.GetLength() != 0) fTextsByID[{row.nameListID, row.nameIndex}] = text;
    }
}

// As SetParamNameByName, for choice rows; a row with a null universal name never matches.
void KVExtensionParametric::SetChoiceNameByName(const TXString& universalName, const TXString& text) {
    if (!fChoicesByName || text.GetLength() == 0) return;
    for (const SParamChoiceByName* row = fChoicesByName; row->choiceList != 0; ++row) {
        if (!SameName(row->universalName, universalName)) continue;
        if (row->displayFile && row->displayKey)
            fTextsByName[{TXString(row->displayFile), TXString(row->displayKey)}] = text;
        return;
    }
}

// As RelocalizeParams, keyed under each choice's own display list.
void KVExtensionParametric::RelocalizeChoices(int16_t listID) {
    if (!fChoicesByID) return;
    for (const SParamChoiceByID* row = fChoicesByID; row->choiceList != 0; ++row) {
        TXIndexedResStr text(listID, row->displayIndex, kNameMode);
        if (text.GetLength() != 0) fTextsByID[{row->displayListID, row->displayIndex}] = text;
    }
}

// Empty text keeps the current name.
void KVExtensionParametric::SetLocalizedName(const TXString& text) {
    if (text.GetLength() != 0) fLocalizedName = text;
}

// Defaults for subclasses that add nothing; CreateOtherEventSink leaves fCreatedObject null, so
// GetEventSink answers null.
bool KVExtensionParametric::GetParamDefaultOverride(bool, const TXString&, TXString&) { return false; }
bool KVExtensionParametric::QueryExtraEventSinkIID(KVIID&) { return false; }
IEventSink* KVExtensionParametric::CreateExtraEventSink() { return nullptr; }
void KVExtensionParametric::CreateOtherEventSink() {}

// ---- CParametersProvider ------------------------------------------------------------------------

KVExtensionParametric::CParametersProvider::CParametersProvider(KVExtensionParametric* extension)
    : KCOMImpl(nullptr), fExtension(extension) {}

uint64_t KVExtensionParametric::CParametersProvider::GetParamCount() { return fExtension->fParamCount; }

void KVExtensionParametric::CParametersProvider::GetParamInfo(uint64_t index, TXString& universalName,
                                                             int32_t& fieldType) {
    // Cleared first so the name never carries the caller's old text; fieldType stays untouched
    // when neither table is set.
    universalName.Clear();
    if (fExtension->fParamsByID) {
        universalName.AppendCString(fExtension->fParamsByID[index].universalName);
        fieldType = fExtension->fParamsByID[index].fieldType;
    } else if (fExtension->fParamsByName) {
        universalName.AppendCString(fExtension->fParamsByName[index].universalName);
        fieldType = fExtension->fParamsByName[index].fieldType;
    }
}

// The answers below are asked by the host: one that fails (its texts are looked up and cached)
// is the empty text, an empty default or no choices.
TXString& KVExtensionParametric::CParametersProvider::GetParamLocalizedName(uint64_t index) {
    const KVExtensionParametric& e = *fExtension;
    // The second argument is the answer the host gets when the lookup does not complete.
    const TXString* text = CallFromHost(HostEntry::kParamsProvider, &e.fEmptyText, [&e, index]() -> const TXString* {
        if (e.fParamsByID) return &e.TextByID(e.fParamsByID[index].nameListID, e.fParamsByID[index].nameIndex);
        if (e.fParamsByName) return &e.TextByName(e.fParamsByName[index].nameFile, e.fParamsByName[index].nameKey);
        return &e.fEmptyText;
    });
    // The host reads the text through a reference it may not keep; it never writes to it.
    return const_cast<TXString&>(*text);
}

void KVExtensionParametric::CParametersProvider::GetParamDefaultImperial(uint64_t index, TXString& out) {
    // On failure the host receives an empty default rather than a partial one.
    CallFromHostVoid(
        HostEntry::kParamsProvider, [this, index, &out] { GetDefault(index, false, out); },
        [&out](HostCallFailure) { out.Clear(); });
}

void KVExtensionParametric::CParametersProvider::GetParamDefaultMetric(uint64_t index, TXString& out) {
    CallFromHostVoid(
        HostEntry::kParamsProvider, [this, index, &out] { GetDefault(index, true, out); },
        [&out](HostCallFailure) { out.Clear(); });
}

// Takes the row's default for the unit system, then the subclass's override, then the plain or
// coded text.
void KVExtensionParametric::CParametersProvider::GetDefault(uint64_t index, bool metric, TXString& out) {
    const char* name = nullptr;
    const char* value = nullptr;
    if (fExtension->fParamsByID) {
        const SParamDefinitionByID& row = fExtension->fParamsByID[index];
        name = row.universalName;
        value = metric ? row.defaultMetric : row.defaultImperial;
    } else if (fExtension->fParamsByName) {
        const SParamDefinitionByName& row = fExtension->fParamsByName[index];
        name = row.universalName;
        value = metric ? row.defaultMetric : row.defaultImperial;
    } else {
        return;
    }
    if (fExtension->GetParamDefaultOverride(metric, TXString(name), out)) return;
    // A null default becomes the empty text and so clears out.
    if (!value) value = "";
    if (value[0] != kDefaultByID && value[0] != kDefaultByName) {
        out.Clear();
        out.AppendCString(value);
        return;
    }
    // Guards the read two bytes in; a lone code byte leaves out as it was.
    if (value[1] == '\0') return;
    // Parsing begins after the code byte and the byte following it; for rest "128,3", before is
    // "128", so list 128 and index 3 are looked up. atoi gives 0 for text without digits.
    const char* rest = value + 2;
    const char* comma = std::strchr(rest, ',');
    if (!comma) return;
    const std::string before(rest, static_cast<size_t>(comma - rest));
    if (value[0] == kDefaultByID) {
        const auto listID = static_cast<int16_t>(std::atoi(before.c_str()));
        const auto itemIndex = static_cast<int16_t>(std::atoi(comma + 1));
        out = TXIndexedResStr(listID, itemIndex, kParamMode);
    } else {
        // A name code splits "file,key" at the first comma, e.g. "Strings,Width".
        out = TXResStr(before.c_str(), comma + 1, kNameMode);
    }
}

void KVExtensionParametric::CParametersProvider::GetParamChoices(uint64_t index, TXStringArray& universalNames,
                                                                TXStringArray& displayNames) {
    // On failure both arrays come back empty.
    CallFromHostVoid(
        HostEntry::kParamsProvider, [this, index, &universalNames, &displayNames] {
            FillChoices(index, universalNames, displayNames);
        },
        [&universalNames, &displayNames](HostCallFailure) {
            universalNames.Clear();
            displayNames.Clear();
        });
}

void KVExtensionParametric::CParametersProvider::FillChoices(uint64_t index, TXStringArray& universalNames,
                                                            TXStringArray& displayNames) {
    universalNames.Clear();
    displayNames.Clear();
    const KVExtensionParametric& e = *fExtension;
    if (e.fParamsByID) {
        const int16_t list = e.fParamsByID[index].choiceList;
        auto first = e.fFirstChoiceByID.find(list);
        // A parameter without a list, or whose list has no rows, gets no choices.
        if (list <= 0 || first == e.fFirstChoiceByID.end()) return;
        // Walks while rows keep the list number; with rows 5, 5, 7, 0, list 5 yields two choices,
        // and the terminating 0 never equals a list above 0.
        for (const SParamChoiceByID* row = first->second; row->choiceList == list && row->universalName; ++row) {
            universalNames.Append(row->universalName);
            displayNames.Append(e.TextByID(row->displayListID, row->displayIndex));
        }
    } else if (e.fParamsByName) {
        const int16_t list = e.fParamsByName[index].choiceList;
        auto first = e.fFirstChoiceByName.find(list);
        if (list <= 0 || first == e.fFirstChoiceByName.end()) return;
        for (const SParamChoiceByName* row = first->second; row->choiceList == list && row->universalName; ++row) {
            universalNames.Append(row->universalName);
            displayNames.Append(e.TextByName(row->displayFile, row->displayKey));
        }
    }
}

}  // namespace KVFC::PluginSupport
