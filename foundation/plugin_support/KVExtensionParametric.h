// KVExtensionParametric: the base of every plug-in object extension of the module. It answers the
// host's static questions (localized name, sub type, reset and wall-insert flags) from a constant
// definition record, keeps the localized texts of the object's parameters and choice lists (each
// distinct text looked up once), hands the host the parameter definitions through its parameters
// provider, and hands out by interface id the object's event sink (made once through the
// subclass's factory), an optional extra sink and further sinks a subclass makes on request.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "foundation/plugin_support/KVExtraEventSink.h"
#include "korvane/Extension.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KVFC::PluginSupport {

struct SParametricDefinitionByID {
    int16_t nameListID;
    int16_t nameIndex;
    int32_t subType;
    uint8_t resetOnMove;
    uint8_t resetOnRotate;
    uint8_t insertOnEdge;
    uint8_t noBreak;
    uint8_t halfBreak;
    uint8_t hideCaps;
};

struct SParametricDefinitionByName {
    const char* nameFile;
    const char* nameKey;
    int32_t subType;
    uint8_t resetOnMove;
    uint8_t resetOnRotate;
    uint8_t insertOnEdge;
    uint8_t noBreak;
    uint8_t halfBreak;
    uint8_t hideCaps;
};

// A default value is the text itself, or a coded lookup: byte 1 then "list,index" (a string of
// the module, mode 1), byte 2 then "file,key" (mode 2); a code with nothing after it, or without
// a comma, leaves the caller's string as it was.
struct SParamDefinitionByID {
    const char* universalName;  // null ends the table
    int16_t nameListID;
    int16_t nameIndex;
    const char* defaultImperial;
    const char* defaultMetric;
    int32_t fieldType;
    int16_t choiceList;  // 0: none
};

struct SParamDefinitionByName {
    const char* universalName;  // null ends the table
    const char* nameFile;
    const char* nameKey;
    const char* defaultImperial;
    const char* defaultMetric;
    int32_t fieldType;
    int16_t choiceList;
};

// Rows of one choice list follow each other; list number 0 ends the table.
struct SParamChoiceByID {
    int16_t choiceList;
    const char* universalName;
    int16_t displayListID;
    int16_t displayIndex;
};

struct SParamChoiceByName {
    int16_t choiceList;
    const char* universalName;
    const char* displayFile;
    const char* displayKey;
};

// Orders interface ids as the host does: the 32-bit part, the two 16-bit parts, then the bytes.
struct KVIIDLess {
    bool operator()(const KVIID& a, const KVIID& b) const;
};

// Orders text keys ignoring ASCII case.
struct NoCaseLess {
    bool operator()(const TXString& a, const TXString& b) const;
};

class KVExtensionParametric : public KCOMImmediateImpl<Korvane::Extension::IExtensionParametric> {
public:
    KVExtensionParametric(HostCallbackPtr callback, const SParametricDefinitionByID& definition,
                          const SParamDefinitionByID* params, const SParamChoiceByID* choices);
    KVExtensionParametric(HostCallbackPtr callback, const SParametricDefinitionByName& definition,
                          const SParamDefinitionByName* params, const SParamChoiceByName* choices);
    ~KVExtensionParametric() override;

    // IExtension (GetUniversalName and QueryExtensionValue stay pure).
    Korvane::Extension::IEventSink* GetEventSink(const KVIID& iid) override;

    // IExtensionParametric
    TXString& GetLocalizedName() override { return fLocalizedName; }
    int32_t GetSubType() override { return fSubType; }
    void GetResetFlags(uint8_t* onMove, uint8_t* onRotate) override;
    void GetWallInsertFlags(uint8_t* insertOnEdge, uint8_t* noBreak, uint8_t* halfBreak, uint8_t* hideCaps) override;

    // Ends the event sink, the parameters provider, the extra sink and every other sink.
    void OnRefCountZero() override;
    virtual void SetParamNameByName(const TXString& universalName, const TXString& text);
    virtual void SetParamName(uint64_t index, const TXString& text);
    virtual void RelocalizeParams(int16_t listID);
    virtual void SetChoiceNameByName(const TXString& universalName, const TXString& text);
    virtual void RelocalizeChoices(int16_t listID);
    virtual void SetLocalizedName(const TXString& text);
    // True when the subclass filled `out` with its own default for the parameter.
    virtual bool GetParamDefaultOverride(bool metric, const TXString& universalName, TXString& out);
    virtual Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) = 0;
    virtual bool QueryExtraEventSinkIID(KVIID& iid);
    virtual Korvane::Extension::IEventSink* CreateExtraEventSink();
    // Asked for an interface id nothing else answers (GetRequestedIID); leaves its answer with
    // SetCreatedObject.
    virtual void CreateOtherEventSink();

    uint64_t GetParamCount() const { return fParamCount; }
    HostCallbackPtr GetHostCallback() const { return fHostCallback; }

    // The parameter definitions as the host reads them; holds no reference on the extension.
    class CParametersProvider : public KCOMImpl<Korvane::Extension::IParametricParamsProvider> {
    public:
        explicit CParametersProvider(KVExtensionParametric* extension);
        uint64_t GetParamCount() override;
        void GetParamInfo(uint64_t index, TXString& universalName, int32_t& fieldType) override;
        TXString& GetParamLocalizedName(uint64_t index) override;
        void GetParamDefaultImperial(uint64_t index, TXString& out) override;
        void GetParamDefaultMetric(uint64_t index, TXString& out) override;
        void GetParamChoices(uint64_t index, TXStringArray& universalNames, TXStringArray& displayNames) override;

    private:
        void GetDefault(uint64_t index, bool metric, TXString& out);
        void FillChoices(uint64_t index, TXStringArray& universalNames, TXStringArray& displayNames);
        KVExtensionParametric* fExtension;
    };

protected:
    const KVIID& GetRequestedIID() const { return fRequestedIID; }
    void SetCreatedObject(Korvane::Extension::IEventSink* object) { fCreatedObject = object; }

private:
    using IDKey = std::pair<int16_t, int16_t>;
    using NameKey = std::pair<TXString, TXString>;
    struct NameKeyLess {
        bool operator()(const NameKey& a, const NameKey& b) const;
    };

    // Both public constructors: the definition's flags, the tables kept, each distinct text looked up once.
    template <class Definition, class Param, class Choice>
    KVExtensionParametric(HostCallbackPtr callback, const Definition& definition, const Param* params,
                          const Choice* choices, int);
    void Keep(const SParamDefinitionByID* params, const SParamChoiceByID* choices);
    void Keep(const SParamDefinitionByName* params, const SParamChoiceByName* choices);
    // Looks the text up unless it already was; a missing file or key has none.
    void LookUpOnce(IDKey key, int32_t mode);
    void LookUpOnce(std::pair<const char*, const char*> key, int32_t mode);
    std::map<int16_t, const SParamChoiceByID*>& FirstChoices(const SParamChoiceByID*) { return fFirstChoiceByID; }
    std::map<int16_t, const SParamChoiceByName*>& FirstChoices(const SParamChoiceByName*) { return fFirstChoiceByName; }

    void CountParams();
    const TXString& TextByID(int16_t listID, int16_t index) const;
    const TXString& TextByName(const char* file, const char* key) const;

    HostCallbackPtr fHostCallback;
    int32_t fSubType;
    uint8_t fResetOnMove;
    uint8_t fResetOnRotate;
    uint8_t fInsertOnEdge;
    uint8_t fNoBreak;
    uint8_t fHalfBreak;
    uint8_t fHideCaps;
    TXString fLocalizedName;
    std::map<IDKey, TXString> fTextsByID;
    std::map<NameKey, TXString, NameKeyLess> fTextsByName;
    uint64_t fParamCount = 0;
    const SParamDefinitionByID* fParamsByID = nullptr;
    const SParamChoiceByID* fChoicesByID = nullptr;
    const SParamDefinitionByName* fParamsByName = nullptr;
    const SParamChoiceByName* fChoicesByName = nullptr;
    std::map<int16_t, const SParamChoiceByID*> fFirstChoiceByID;
    std::map<int16_t, const SParamChoiceByName*> fFirstChoiceByName;
    TXString fEmptyText;
    CParametersProvider* fParamsProvider = nullptr;
    Korvane::Extension::IParametricEventSink* fEventSink = nullptr;
    KVExtraEventSink fExtra;
    std::map<KVIID, Korvane::Extension::IEventSink*, KVIIDLess> fOtherSinks;
    KVIID fRequestedIID;
    Korvane::Extension::IEventSink* fCreatedObject = nullptr;
};

}  // namespace KVFC::PluginSupport
