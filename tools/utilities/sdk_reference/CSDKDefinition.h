// CSDKDefinition: what the SDK header analyser learns from one interface header: a table of the
// types met (each a name with const, unsigned and indirection) and the interface classes with
// their functions and parameters, in declaration order. Index 0 of the type table is always plain
// "void". The class dialog and the wiki and C# exports borrow it; SSDKType also gives a type's C++
// and wiki spellings.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sdk/TXString.h"

namespace SDKFR::Data {

struct SSDKType {
    TXString name;
    bool isConst = false;
    bool isUnsigned = false;
    int32_t indirection = 0;  // 0 by value, 1 reference, 2 pointer

    static constexpr int32_t kByValue = 0;
    static constexpr int32_t kReference = 1;
    static constexpr int32_t kPointer = 2;

    // Both flags and the indirection equal, the names equal without regard to case.
    bool operator==(const SSDKType& other) const;
    // "const TXString&": the qualifiers, the name, then "&" or "*".
    TXString GetCppText() const;
    // The same with the names of the SDK's own documented value types linked as "[[SDK:Name]]".
    TXString GetWikiText() const;
};

// Whether the name is one of the SDK's documented value types, which the wiki links.
bool IsLinkedValueType(const TXString& name);

// A type's spelling in its pieces, in order, for a writer that quotes the name as it needs:
// sink.Raw(text) takes text that stands as it is, sink.Name(text) the type's name up to its first
// zero byte. With `linkValueTypes` a documented value type comes as "[[SDK:" name "]]", raw.
template <class Sink>
void SpellTypePieces(const SSDKType& type, bool linkValueTypes, Sink& sink) {
    if (type.isConst) sink.Raw("const ");
    if (type.isUnsigned) sink.Raw("unsigned ");
    const std::string_view name(type.name.GetCharPtr());
    if (linkValueTypes && IsLinkedValueType(type.name)) {
        sink.Raw("[[SDK:");
        sink.Raw(name);
        sink.Raw("]]");
    } else {
        sink.Name(name);
    }
    if (type.indirection == SSDKType::kReference) sink.Raw("&");
    else if (type.indirection == SSDKType::kPointer) sink.Raw("*");
}

struct SSDKParameter {
    int64_t typeIndex = -1;
    TXString name;          // empty when the declaration gives none
    TXString defaultValue;  // the text after "=", empty when none
    int32_t arraySize = 0;  // the n of a "[n]" suffix of the name
};

struct SSDKFunction {
    TXString name;
    int64_t returnTypeIndex = 0;
    std::vector<SSDKParameter> parameters;
};

struct SSDKClass {
    std::vector<TXString> namespacePath;  // outermost first
    TXString name;
    TXString baseName;  // the single public base, empty when none
    // A vector: a deque takes over half a kilobyte even when empty, and a header may hold a hundred
    // thousand classes; the copies as it grows stay linear in all.
    std::vector<SSDKFunction> functions;
};

class CSDKDefinition {
public:
    CSDKDefinition();
    virtual ~CSDKDefinition();
    // The index refers to this definition's own table.
    CSDKDefinition(const CSDKDefinition&) = delete;
    CSDKDefinition& operator=(const CSDKDefinition&) = delete;

    // The index of the type a declaration's type text names, appending it when it is new.
    int64_t GetTypeIndex(const TXString& typeText);
    // The same from the bytes of a type text: a new type's name is copied once, straight into the
    // table. -1 when that name could not get its room.
    int64_t GetTypeIndexOfText(std::string_view typeText);
    // Unchecked: the caller keeps the index below the type count.
    const SSDKType& GetType(int64_t index) const { return fTypes[static_cast<size_t>(index)]; }
    size_t GetTypeCount() const { return fTypes.size(); }
    int64_t GetFirstTypeIndex() const { return 0; }
    // Advances the index; false once it passes the last entry.
    bool GetNextTypeIndex(int64_t& index) const;

    void AddClass(const SSDKClass& record) { fClasses.push_back(record); }
    // The same, taking over the record's functions instead of copying them.
    void AddClass(SSDKClass&& record) { fClasses.push_back(std::move(record)); }
    size_t GetClassCount() const { return fClasses.size(); }
    const SSDKClass& GetClass(size_t index) const { return fClasses[index]; }

    // The C++ and wiki spellings of a type by index; empty for an index outside the table.
    TXString GetCppText(int64_t index) const;
    TXString GetWikiText(int64_t index) const;

private:
    // What operator== compares of a type, the name up to its first zero byte; the index looks a
    // type up by it without a copy of the name, which may be megabytes long.
    struct STypeKey {
        bool isConst;
        bool isUnsigned;
        int32_t indirection;
        std::string_view name;
    };
    // Hash and equality of the index's entries (indexes into fTypes) and of keys, names compared
    // with their ASCII letters in either case.
    struct SKeyHash {
        using is_transparent = void;
        const std::vector<SSDKType>* types;
        size_t operator()(const STypeKey& key) const;
        size_t operator()(int64_t index) const;
    };
    struct SKeyEqual {
        using is_transparent = void;
        const std::vector<SSDKType>* types;
        bool operator()(const STypeKey& a, int64_t b) const;
        bool operator()(int64_t a, const STypeKey& b) const { return (*this)(b, a); }
        bool operator()(int64_t a, int64_t b) const;
    };
    static STypeKey KeyOf(const SSDKType& type);

    std::vector<SSDKType> fTypes;
    std::unordered_set<int64_t, SKeyHash, SKeyEqual> fTypeIndex{16, SKeyHash{&fTypes}, SKeyEqual{&fTypes}};
    std::deque<SSDKClass> fClasses;
};

}  // namespace SDKFR::Data
