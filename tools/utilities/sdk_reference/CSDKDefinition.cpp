/*
 * Keeps the type table of one analysed header. GetTypeIndexOfText takes a leading const and
 * unsigned and one trailing & or * off a type text, then looks up the rest in fTypeIndex or
 * appends a new entry. fTypeIndex is a hash set of table indexes whose hash and equality read each
 * entry's key from fTypes. Names match without regard to ASCII case and only up to their first
 * zero byte. SpellType builds the C++ and wiki spellings from the pieces that SpellTypePieces
 * hands out.
 */
#include "tools/utilities/sdk_reference/CSDKDefinition.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "sdk/HashFNV1a.h"
#include "tools/function_reference/data/WikiMarkup.h"
#include "win/RuntimeText.h"

namespace SDKFR::Data {

namespace {

// Letters, digits and "_" continue a word; TakeLeadingWord uses this to reject a word that is only
// the start of a longer one.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True (and the word taken off with the blanks around what is left) when the text begins with
// `word` as a whole word, ignoring case: "ConstraintType" does not begin with the word "const".
bool TakeLeadingWord(std::string_view& text, std::string_view word) {
    // Text shorter than the word cannot begin with it: "con" against "const" is false.
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Win::ToLowerChar(static_cast<unsigned char>(text[i])) != Win::ToLowerChar(static_cast<unsigned char>(word[i])))
            return false;
    // A bare "const" or "const int" passes here, while in "ConstraintType" the "t" after "Cons"
    // continues the word.
    if (text.size() > word.size() && IsWordChar(text[word.size()])) return false;
    // Blanks are trimmed at both ends, so the next word and any trailing "&" or "*" sit at the
    // edges of what is left.
    text.remove_prefix(word.size());
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return true;
}

// The name up to its first zero byte, as TXString compares it.
std::string_view UpToZero(std::string_view name) { return name.substr(0, std::min(name.size(), name.find('\0'))); }

TXString SpellType(const SSDKType& type, bool wiki) {
    struct SText {
        bool wiki;
        std::string text;
        void Raw(std::string_view piece) { text.append(piece); }
        void Name(std::string_view name) {
            // Only the name goes through AppendWikiText in wiki form; raw pieces such as "const "
            // and "[[SDK:" are appended as they are.
            if (wiki) DVFR::Data::AppendWikiText(name, text);
            else text.append(name);
        }
    } spelled{wiki, {}};
    // Room for all at once: a name may be megabytes long, and TXString grows only a little at a time.
    spelled.text.reserve(type.name.GetLength() + 32);
    SpellTypePieces(type, wiki, spelled);
    TXString text(spelled.text.size() + 1);
    text += spelled.text.c_str();
    return text;
}

}  // namespace

bool IsLinkedValueType(const TXString& name) {
    // Compared without case, so "worldpt" counts as linked too.
    for (const char* linked : {"TXString", "WorldPt", "WorldPt3", "TransformMatrix"})
        if (name.CompareNoCase(linked) == 0) return true;
    return false;
}

bool SSDKType::operator==(const SSDKType& other) const {
    return isConst == other.isConst && isUnsigned == other.isUnsigned && indirection == other.indirection &&
           name.EqualNoCase(other.name);
}

TXString SSDKType::GetCppText() const { return SpellType(*this, false); }

TXString SSDKType::GetWikiText() const { return SpellType(*this, true); }

CSDKDefinition::CSDKDefinition() {
    // Entry 0 is plain void, and it is entered in the index as well, so a later "void" text finds
    // index 0 instead of appending a second entry.
    SSDKType voidType;
    voidType.name = "void";
    fTypes.push_back(voidType);
    fTypeIndex.insert(0);
}

CSDKDefinition::~CSDKDefinition() = default;

int64_t CSDKDefinition::GetTypeIndex(const TXString& typeText) {
    return GetTypeIndexOfText(std::string_view(typeText.GetCharPtr(), typeText.GetLength()));
}

int64_t CSDKDefinition::GetTypeIndexOfText(std::string_view text) {
    STypeKey key{};
    // const is taken before unsigned: "const unsigned int" sets both flags, while "unsigned const
    // int" sets only unsigned and keeps "const int" as the name.
    key.isConst = TakeLeadingWord(text, "const");
    key.isUnsigned = TakeLeadingWord(text, "unsigned");
    // One trailing character only, nothing trimmed after it.
    if (!text.empty() && text.back() == '&') {
        key.indirection = SSDKType::kReference;
        text.remove_suffix(1);
    } else if (!text.empty() && text.back() == '*') {
        key.indirection = SSDKType::kPointer;
        text.remove_suffix(1);
    }
    // The key's name stops at the first zero byte, the same way KeyOf cuts stored names, so the
    // two compare alike.
    key.name = UpToZero(text);
    // The set finds a key without making an entry, because SKeyHash and SKeyEqual are transparent
    // and take an STypeKey directly.
    if (auto found = fTypeIndex.find(key); found != fTypeIndex.end()) return *found;
    const auto index = static_cast<int64_t>(fTypes.size());
    // The entry is appended first so that its name is copied only once, straight into the table.
    SSDKType& type = fTypes.emplace_back();
    type.isConst = key.isConst;
    type.isUnsigned = key.isUnsigned;
    type.indirection = key.indirection;
    type.name.AssignChars(text.data(), text.size());
    // A shorter copy means the name could not get its room; the entry is popped so that the table
    // and the index stay in step, and -1 is answered.
    if (type.name.GetLength() != text.size()) {
        fTypes.pop_back();
        return -1;
    }
    // Inserting hashes the stored entry through SKeyHash, which reads fTypes, so the entry must
    // already be in the table. The hash and equality point at the vector object rather than its
    // storage, so fTypes may grow without breaking them.
    fTypeIndex.insert(index);
    return index;
}

CSDKDefinition::STypeKey CSDKDefinition::KeyOf(const SSDKType& type) {
    return {type.isConst, type.isUnsigned, type.indirection, UpToZero(std::string_view(type.name.GetCharPtr(), type.name.GetLength()))};
}

size_t CSDKDefinition::SKeyHash::operator()(const STypeKey& key) const {
    // Over the flags and the lowered name.
    uint64_t hash = HashFNV1a::kBasis;
    auto mix = [&hash](unsigned char c) { hash = HashFNV1a::Mix(hash, c); };
    // The flags and the indirection share one byte: bit 0 is const, bit 1 is unsigned, and the
    // indirection starts at bit 2. A const pointer mixes 1 | (2 << 2) = 9.
    mix(static_cast<unsigned char>((key.isConst ? 1 : 0) | (key.isUnsigned ? 2 : 0) | (key.indirection << 2)));
    // Letters are lowered before mixing, so names that are equal without case hash alike, as
    // SKeyEqual requires.
    for (char c : key.name) mix(static_cast<unsigned char>(Win::ToLowerChar(static_cast<unsigned char>(c))));
    return hash;
}

size_t CSDKDefinition::SKeyHash::operator()(int64_t index) const { return (*this)(KeyOf((*types)[static_cast<size_t>(index)])); }

bool CSDKDefinition::SKeyEqual::operator()(const STypeKey& a, int64_t b) const {
    const STypeKey other = KeyOf((*types)[static_cast<size_t>(b)]);
    // Flags and sizes are compared first; the bytes are compared only when the lengths agree.
    if (a.isConst != other.isConst || a.isUnsigned != other.isUnsigned || a.indirection != other.indirection ||
        a.name.size() != other.name.size())
        return false;
    for (size_t i = 0; i < a.name.size(); ++i)
        if (Win::ToLowerChar(static_cast<unsigned char>(a.name[i])) != Win::ToLowerChar(static_cast<unsigned char>(other.name[i])))
            return false;
    return true;
}

bool CSDKDefinition::SKeyEqual::operator()(int64_t a, int64_t b) const { return (*this)(KeyOf((*types)[static_cast<size_t>(a)]), b); }

bool CSDKDefinition::GetNextTypeIndex(int64_t& index) const {
    // The index is advanced before the check, so a walk starting at -1 reaches entry 0 on its
    // first call.
    ++index;
    return index >= 0 && static_cast<size_t>(index) < fTypes.size();
}

TXString CSDKDefinition::GetCppText(int64_t index) const {
    // An index outside the table, such as -1 from a failed lookup, answers an empty text rather
    // than reading past fTypes.
    if (index < 0 || static_cast<size_t>(index) >= fTypes.size()) return TXString();
    return fTypes[static_cast<size_t>(index)].GetCppText();
}

TXString CSDKDefinition::GetWikiText(int64_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= fTypes.size()) return TXString();
    return fTypes[static_cast<size_t>(index)].GetWikiText();
}

}  // namespace SDKFR::Data
