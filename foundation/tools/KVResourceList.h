// KVResourceList: a host list of the resources of one type (97: the textures), read by 0-based
// index. Copies share the host list; a process-wide registry counts the sharers and disposes of
// the host list when the last one lets go. The registry lives as long as the process, so
// objects destroyed at exit may still release their lists.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace KVFC::Tools {

class KVResourceList {
public:
    using ItemCallback = int32_t (*)(void* item, int32_t* data);

    KVResourceList() = default;
    // Shares a host list the caller owns: never disposed of here.
    explicit KVResourceList(int32_t listID);
    KVResourceList(const KVResourceList& other);
    // Shares the other's list and keeps its own callback; assigning to itself changes nothing.
    KVResourceList& operator=(const KVResourceList& other);
    virtual ~KVResourceList();

    // Each build replaces the list and answers the host's item count.
    virtual int32_t BuildResourceListFromSource(int16_t type, int64_t source);
    virtual int32_t BuildResourceList(int16_t type, int32_t selector, const TXString& name);
    virtual int32_t BuildResourceList(int16_t type);
    virtual int32_t BuildResourceListFromSource2(int16_t type, int64_t source);
    virtual void ReleaseList();
    virtual QNObjectHandle GetResourceHandle(int32_t index);
    virtual void GetResourceName2(int32_t index, TXString& name);
    virtual void GetResourceName(int32_t index, TXString& name);
    virtual void GetResourceInfo(int32_t index, int64_t& value);
    virtual int32_t ListCall(int64_t argument);
    virtual int32_t ResourceCall(int32_t index);
    virtual int32_t GetListID() const { return fListID; }
    virtual int32_t GetCount();
    // The index of the first item either of whose names, trimmed, equals `name` ignoring case.
    virtual int32_t FindByName(const TXString& name, int32_t defaultIndex);
    virtual int32_t CallWithAnswer(int32_t index, int32_t answer);
    // The set callback runs inside the host's call; what it throws is thrown here once the host
    // has returned.
    virtual int32_t CallWithCallback(int32_t index);
    virtual void SetCallback(ItemCallback callback, void* data);

    uint64_t GetRegistryKey() const { return fKey; }
    // Entries of the registry (lists held by some object).
    static size_t RegisteredLists();

private:
    void Register(int32_t listID, bool owned);
    void ShareFrom(const KVResourceList& other);

    uint64_t fKey = 0;
    int32_t fListID = 0;
    ItemCallback fCallback = nullptr;
    void* fCallbackData = nullptr;
};

}  // namespace KVFC::Tools
