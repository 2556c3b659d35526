#include "tools/utilities/sdk_reference/CSDKDefinition.h"

#include <cctype>
#include <cstring>

#include "win/RuntimeText.h"

namespace SDKFR::Data {

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// True (and the word taken off with the blanks after it) when the text begins with `word` as a
// whole word, ignoring case: "ConstraintType" does not begin with the word "const".
bool TakeLeadingWord(TXString& text, const char* word) {
    const size_t length = std::strlen(word);
    if (text.GetLength() < length) return false;
    if (text.Left(length).CompareNoCase(word) != 0) return false;
    if (text.GetLength() > length && IsWordChar(*text.CharAt(length))) return false;
    text.Delete(0, length);
    text.TrimLeft();
    text.TrimRight();
    return true;
}

bool IsLinkedValueType(const TXString& name) {
    for (const char* linked : {"TXString", "WorldPt", "WorldPt3", "TransformMatrix"})
        if (name.CompareNoCase(linked) == 0) return true;
    return false;
}

TXString SpellType(const SSDKType& type, bool wiki) {
    TXString text;
    if (type.isConst) text += "const ";
    if (type.isUnsigned) text += "unsigned ";
    if (wiki && IsLinkedValueType(type.name)) {
        text += "[[SDK:";
        text += type.name.GetCharPtr();
        text += "]]";
    } else {
        text += type.name.GetCharPtr();
    }
    if (type.indirection == SSDKType::kReference) text += "&";
    else if (type.indirection == SSDKType::kPointer) text += "*";
    return text;
}

}  // namespace

bool SSDKType::operator==(const SSDKType& other) const {
    return isConst == other.isConst && isUnsigned == other.isUnsigned && indirection == other.indirection &&
           name.EqualNoCase(other.name);
}

TXString SSDKType::GetCppText() const { return SpellType(*this, false); }

TXString SSDKType::GetWikiText() const { return SpellType(*this, true); }

CSDKDefinition::CSDKDefinition() {
    SSDKType voidType;
    voidType.name = "void";
    fTypes.push_back(voidType);
    fTypeIndex.emplace(KeyOf(voidType), 0);
}

CSDKDefinition::~CSDKDefinition() = default;

int64_t CSDKDefinition::GetTypeIndex(const TXString& typeText) {
    SSDKType type;
    TXString text = typeText;
    type.isConst = TakeLeadingWord(text, "const");
    type.isUnsigned = TakeLeadingWord(text, "unsigned");
    // One trailing character only, nothing trimmed after it.
    const size_t length = text.GetLength();
    if (length > 0 && *text.CharAt(length - 1) == '&') {
        type.indirection = SSDKType::kReference;
        text.Delete(length - 1, 1);
    } else if (length > 0 && *text.CharAt(length - 1) == '*') {
        type.indirection = SSDKType::kPointer;
        text.Delete(length - 1, 1);
    }
    type.name = text;
    std::string key = KeyOf(type);
    if (auto found = fTypeIndex.find(key); found != fTypeIndex.end()) return found->second;
    const auto index = static_cast<int64_t>(fTypes.size());
    fTypes.push_back(type);
    fTypeIndex.emplace(std::move(key), index);
    return index;
}

std::string CSDKDefinition::KeyOf(const SSDKType& type) {
    // The name compares up to its first zero byte, ASCII letters in either case (EqualNoCase).
    const char* name = type.name.GetCharPtr();
    std::string key;
    key.reserve(3 + std::strlen(name));
    key += type.isConst ? 'c' : '-';
    key += type.isUnsigned ? 'u' : '-';
    key += static_cast<char>('0' + type.indirection);
    for (const char* p = name; *p; ++p) key += static_cast<char>(Win::ToLowerChar(static_cast<unsigned char>(*p)));
    return key;
}

bool CSDKDefinition::GetNextTypeIndex(int64_t& index) const {
    ++index;
    return index >= 0 && static_cast<size_t>(index) < fTypes.size();
}

TXString CSDKDefinition::GetCppText(int64_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= fTypes.size()) return TXString();
    return fTypes[static_cast<size_t>(index)].GetCppText();
}

TXString CSDKDefinition::GetWikiText(int64_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= fTypes.size()) return TXString();
    return fTypes[static_cast<size_t>(index)].GetWikiText();
}

}  // namespace SDKFR::Data
