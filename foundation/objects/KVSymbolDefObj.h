// KVSymbolDefObj: the wrapper of a symbol definition, a named container of drawing objects the
// document keeps: found or made by name, its insertion settings read and written, copied into a
// group.
#pragma once

#include <cstdint>

#include "foundation/objects/KVGroupObj.h"

namespace KVFC::KVObjects {

class KVSymbolDefObj : public KVGroupObj {
public:
    // The definition of that name, made when the name's object is not one; a name of 64 or more
    // characters gives a null handle.
    explicit KVSymbolDefObj(const TXString& name);
    explicit KVSymbolDefObj(QNObjectHandle handle) : KVGroupObj(handle) {}
    KVSymbolDefObj(const KVSymbolDefObj& other) = default;
    KVSymbolDefObj& operator=(const KVSymbolDefObj& other) = default;
    ~KVSymbolDefObj() override = default;

    int32_t GetSymbolType() const;
    int16_t GetInsertMode() const;
    void SetInsertMode(int16_t mode);
    int16_t GetBreakMode() const;
    void SetBreakMode(int16_t mode);
    bool GetInsertAsGroup() const;
    void SetInsertAsGroup(bool asGroup);
    bool IsPluginStyle() const;
    int32_t GetPluginStyleState() const;
    // A new group holding a duplicate of every member, in member order.
    KVGroupObj DuplicateAsGroup() const;
    void SetSymbolDefinitionValue();
    bool TestSymbolDefinition() const;

    static int64_t QuerySymbolDefinition();
    static bool IsSymbolDefObject(QNObjectHandle handle);
    static bool IsSymbolDefName(const TXString& name);
};

}  // namespace KVFC::KVObjects
