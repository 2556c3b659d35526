/*
 * Reads one SDK header through the host's text file interface and adds its interface classes to a
 * CSDKDefinition. Lines are read one at a time into fLine and split into tokens at blanks and
 * separator characters. ReadToken drops comments, and a recursive descent through ParseScope,
 * ParseClass and ParseMethod consumes the tokens. A syntax error, an exceeded limit or a failed
 * allocation throws SParseError, which Analyse turns into one critical alert naming the line.
 * Classes are recorded with the methods that begin with "virtual"; namespace, using, static, enum
 * and struct declarations are walked past.
 */
#include "tools/utilities/sdk_reference/CSDKFileAnalyser.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/ui/KVAlerts.h"
#include "sdk/KCOM.h"
#include "sdk/TXStringBuilder.h"
#include "win/RuntimeText.h"

namespace SDKFR::Data {

namespace {

// A syntax error: the text is the alert's advice.
struct SParseError {
    // Points at a string literal, so the text outlives the throw and needs no allocation while
    // memory may be short.
    const char* text;
};

constexpr const char* kEndOfFile = "Unexpected end of file";
constexpr const char* kUnreadEncoding = "The file is not in an encoding the reader reads: save it as UTF-8";
constexpr const char* kTooDeep = "Namespaces nested too deeply";
constexpr const char* kTooManyParameters = "Too many parameters in one function";
constexpr const char* kTooManyDeclarations = "Too many declarations in one header";

// The characters that are tokens of their own (the blank only separates).
bool IsSeparator(char c) {
    // A brace is not listed, so "{" and "}" come out as tokens of their own only when blanks or
    // separators stand around them.
    switch (c) {
        case ';': case ',': case '(': case ')': case ':': case '*': case '&': case '=': return true;
        default: return false;
    }
}

bool StartsWith(const TXString& token, char first, char second) {
    return token.GetLength() >= 2 && token.GetCharPtr()[0] == first && token.GetCharPtr()[1] == second;
}

// The first characters are compared first: most tokens are no keyword, and a header may hold
// millions of them.
bool Is(const TXString& token, const char* text) {
    // The first characters are compared before the full CompareNoCase, so most tokens are rejected
    // after one character.
    const auto first = static_cast<unsigned char>(token.GetCharPtr()[0]);
    return Win::ToLowerChar(first) == Win::ToLowerChar(static_cast<unsigned char>(text[0])) &&
           token.CompareNoCase(text) == 0;
}

void Expect(const TXString& token, const char* text, const char* error) {
    if (!Is(token, text)) throw SParseError{error};
}

}  // namespace

CSDKFileAnalyser::CSDKFileAnalyser(Korvane::IFileIdentifier* file, CSDKDefinition* definition)
    : fDefinition(definition), fFile(file) {
    // The identifier is held for the analyser's life and released in the destructor.
    if (fFile) fFile->AddRef();
    void* out = nullptr;
    // Without a text file interface fTextFile stays null, and Analyse answers false without
    // reading.
    if (KCOMQueryInterface(Korvane::IID_TextFile, &out) == kKCOMOk) fTextFile = static_cast<Korvane::ITextFile*>(out);
}

CSDKFileAnalyser::~CSDKFileAnalyser() {
    if (fTextFile) fTextFile->Release();
    if (fFile) fFile->Release();
}

bool CSDKFileAnalyser::Analyse() {
    // A missing piece, or a file the host will not open for reading, answers false with no alert.
    if (!fTextFile || !fFile || !fDefinition || fTextFile->OpenRead(fFile, 0) != 0) return false;
    // All reading state is reset here, so the same analyser can analyse again.
    fLineNumber = 0;
    fLine.Clear();
    fNextChar = 0;
    fPath.clear();
    fEndOfFile = false;
    fDeclarations = 0;
    bool parsed = true;
    try {
        // At the top level ParseScope returns at the end of the file, and also at a "}", after
        // which nothing more is read.
        ParseScope();
    } catch (const SParseError& error) {
        TXString text;
        // fLineNumber counts the lines read so far, so it names the line whose token raised the
        // error.
        text.Format("CSDKFileAnalyser::Analyse failed! Line: %d", fLineNumber);
        KVFC::KVUI::AlertCritical(text, TXString(error.text));
        parsed = false;
    }
    // The file is closed on both paths; classes added before an error stay in the definition.
    fTextFile->Close();
    return parsed;
}

void CSDKFileAnalyser::SplitLine(const TXString& line) {
    fNextChar = 0;
    fLine.AssignChars(line.GetCharPtr(), line.GetLength());
    // A line that could not get its room would leave the last one to be read again.
    if (fLine.GetLength() != line.GetLength()) throw SParseError{"Out of memory"};
}

bool CSDKFileAnalyser::NextTokenOfLine(TXString& token) {
    const char* chars = fLine.GetCharPtr();
    const size_t length = fLine.GetLength();
    auto isPair = [chars, length](size_t i) {
        return i + 1 < length && ((chars[i] == '/' && chars[i + 1] == '*') || (chars[i] == '*' && chars[i + 1] == '/'));
    };
    auto isBlank = [chars](size_t i) { return chars[i] == ' ' || chars[i] == '\t'; };
    size_t i = fNextChar;
    while (i < length && isBlank(i)) ++i;
    if (i >= length) {
        fNextChar = length;
        return false;
    }
    // "virtual int* KCOM_CALLTYPE Get(void) = 0;" splits into virtual, int, *, KCOM_CALLTYPE, Get,
    // (, void, ), =, 0 and ;.
    size_t end = i + 1;
    if (isPair(i)) {
        end = i + 2;
    } else if (!IsSeparator(chars[i])) {
        while (end < length && !isBlank(end) && !IsSeparator(chars[end]) && !isPair(end)) ++end;
    }
    token.AssignChars(chars + i, end - i);
    // A token that could not get its room would change what the header says.
    if (token.GetLength() != end - i) throw SParseError{"Out of memory"};
    // The next call resumes after this token; fNextChar at the line's length means the line is
    // used up.
    fNextChar = end;
    return true;
}

void CSDKFileAnalyser::DropEncodingMark() {
    // An editor may save a header with a UTF-8 mark: it is no text of the header. The reader's
    // narrow lines hand a big-endian mark of wider units over as bytes (FE FF, or zeros: a line
    // is cut at its first zero byte), which would name nothing and leave an empty header, so such
    // a header is refused for what it is.
    const std::string_view line(fLine.GetCharPtr(), fLine.GetLength());
    // The three-byte UTF-8 mark is removed, so the header's first token reads as it is written.
    if (line.starts_with("\xEF\xBB\xBF")) fLine.Delete(0, 3);
    else if (line.starts_with("\xFE\xFF") || line.starts_with(std::string_view("\0", 1))) throw SParseError{kUnreadEncoding};
}

TXString CSDKFileAnalyser::ReadRawToken() {
    TXString token;
    while (!NextTokenOfLine(token)) {
        // Once the end of the file has been met, every later call answers an empty token without
        // reading.
        if (fEndOfFile) return TXString();
        // The count goes up before the read, so it names the line whose tokens are being parsed.
        ++fLineNumber;
        // Read in place: a line is held once, however long it is.
        fLine.Clear(true);
        fNextChar = 0;
        // A read the host refuses is taken as the end of the file, and the line is emptied.
        if (fTextFile->ReadLine(fLine) != 0) {
            fEndOfFile = true;
            fLine.Clear();
            return TXString();
        }
        if (fLineNumber == 1) DropEncodingMark();
        // The line is trimmed at both ends, so the tokenizer sees no leading or trailing blanks.
        fLine.TrimLeft();
        fLine.TrimRight();
    }
    return token;
}

TXString CSDKFileAnalyser::ReadToken() {
    TXString token = ReadRawToken();
    for (;;) {
        if (StartsWith(token, '/', '/')) {
            // Moving to the line's end drops the rest of a "//" comment, however many tokens it
            // holds.
            fNextChar = fLine.GetLength();  // the rest of the line
            token = ReadRawToken();
        } else if (StartsWith(token, '/', '*')) {
            TXString inside;
            do {
                inside = ReadRawToken();
            } while (inside.GetLength() != 0 && inside.CompareCString("*/") != 0);
            // The loop checks the new token again, so consecutive comments are all dropped.
            token = ReadRawToken();
        } else {
            return token;
        }
    }
}

TXString CSDKFileAnalyser::ReadRequiredToken() {
    TXString token = ReadToken();
    // An empty token only comes at the end of the file, which is an error wherever a token is
    // required.
    if (token.GetLength() == 0) throw SParseError{kEndOfFile};
    return token;
}

void CSDKFileAnalyser::SkipThrough(const char* stop) {
    // The stop token is consumed. Nesting is not counted, so SkipThrough("}") stops at the first
    // "}" token.
    while (!Is(ReadRequiredToken(), stop)) {
    }
}

void CSDKFileAnalyser::CountDeclaration() {
    // Classes with bodies, methods and parameters all count against one limit, checked before the
    // count grows.
    if (fDeclarations >= kMaxDeclarations) throw SParseError{kTooManyDeclarations};
    ++fDeclarations;
}

void CSDKFileAnalyser::SkipTypeDeclaration() {
    for (;;) {
        const TXString token = ReadRequiredToken();
        // A ";" before any "{" ends a forward declaration with nothing more to read.
        if (Is(token, ";")) return;  // a forward declaration
        if (Is(token, "{")) break;
    }
    SkipThrough("}");
    // A type body must be followed by ";", as in "struct S { ... };".
    Expect(ReadRequiredToken(), ";", "Expected ';'");
}

void CSDKFileAnalyser::ParseScope() {
    // An empty token means the end of the file and ends the scope.
    for (TXString token = ReadToken(); token.GetLength() != 0; token = ReadToken()) {
        if (Is(token, "}")) return;
        if (Is(token, "namespace")) {
            const TXString name = ReadToken();
            Expect(ReadToken(), "{", "Expected '{'");
            // The depth is checked before pushing, which bounds both fPath and the recursion of
            // ParseScope.
            if (fPath.size() >= kMaxNamespaceDepth) throw SParseError{kTooDeep};
            fPath.push_back(name);
            ParseScope();
            fPath.pop_back();
        } else if (Is(token, "using")) {
            Expect(ReadToken(), "namespace", "Expected 'namespace'");
            // The namespace's name is read and set aside, and the rest up to ";" is skipped.
            ReadToken();
            SkipThrough(";");
        } else if (Is(token, "class")) {
            ParseClass();
        } else if (Is(token, "static")) {
            // A static declaration is skipped through its ";"; any other token at scope level is
            // passed over.
            SkipThrough(";");
        } else if (Is(token, "enum") || Is(token, "struct")) {
            SkipTypeDeclaration();
        }
    }
}

void CSDKFileAnalyser::ParseClass() {
    SSDKClass record;
    TXString token = ReadRequiredToken();
    // A DYNAMIC_ATTRIBUTE marker before the class name is passed over.
    if (Is(token, "DYNAMIC_ATTRIBUTE")) token = ReadRequiredToken();
    record.name = token;
    token = ReadRequiredToken();
    // A forward declaration records no class and counts no declaration.
    if (Is(token, ";")) return;  // a forward declaration
    // Only one public base is read; after it "{" is expected.
    if (Is(token, ":")) {
        Expect(ReadRequiredToken(), "public", "Expected 'public'");
        record.baseName = ReadRequiredToken();
        token = ReadRequiredToken();
    }
    Expect(token, "{", "Expected '{'");
    CountDeclaration();
    // Inside the body only "virtual" starts a method; other tokens are passed over one at a time
    // until the first "}".
    for (token = ReadRequiredToken(); !Is(token, "}"); token = ReadRequiredToken())
        if (Is(token, "virtual")) ParseMethod(record);
    // The class takes the namespace path that holds at its closing brace.
    record.namespacePath = fPath;
    fDefinition->AddClass(std::move(record));
}

void CSDKFileAnalyser::ReadTypeText(TXString& token, bool allowUnsigned, TXStringBuilder& text) {
    // On entry token holds the type's first token; on return it holds the first token after the
    // type. "const TXString & name" gives the text "const TXString&" and leaves token at "name".
    if (Is(token, "const")) {
        text.Add("const ");
        token = ReadRequiredToken();
    }
    if (allowUnsigned && Is(token, "unsigned")) {
        text.Add("unsigned ");
        token = ReadRequiredToken();
    }
    text.Add(token);
    for (token = ReadRequiredToken(); Is(token, "*") || Is(token, "&"); token = ReadRequiredToken()) {
        text.Add(token);
        // After each mark token, the marks that follow on the same line are taken in one go.
        AddMarksOfLine(text);
    }
}

int64_t CSDKFileAnalyser::TypeIndexOf(const TXStringBuilder& text) {
    const int64_t index = fDefinition->GetTypeIndexOfText(text.GetBytes());
    // A negative index from the definition means the type's name could not get its room.
    if (index < 0) throw SParseError{"Out of memory"};
    return index;
}

void CSDKFileAnalyser::AddMarksOfLine(TXStringBuilder& text) {
    // The tokens "*" and "&" with the blanks between them, taken from the line at once: a
    // million of them one token at a time would cost a string each. "*/" is a token of its own.
    const char* chars = fLine.GetCharPtr();
    const size_t length = fLine.GetLength();
    size_t i = fNextChar;
    auto isMark = [chars, length](size_t at) {
        return chars[at] == '&' || (chars[at] == '*' && !(at + 1 < length && chars[at + 1] == '/'));
    };
    while (i < length) {
        const char c = chars[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (!isMark(i)) break;
        // A run of one mark is added in one piece.
        size_t end = i + 1;
        while (end < length && chars[end] == c && isMark(end)) ++end;
        text.AddFill(c, end - i);
        i = end;
    }
    // The tokenizer resumes at the first character that is not a mark.
    fNextChar = i;
}

void CSDKFileAnalyser::ParseMethod(SSDKClass& record) {
    CountDeclaration();
    SSDKFunction function;
    TXString token = ReadRequiredToken();
    TXStringBuilder returnText;
    ReadTypeText(token, false, returnText);
    // The calling convention marker must stand between the return type and the function's name.
    Expect(token, "KCOM_CALLTYPE", "Expected 'KCOM_CALLTYPE'");
    function.name = ReadRequiredToken();
    function.returnTypeIndex = TypeIndexOf(returnText);
    Expect(ReadRequiredToken(), "(", "Expected '('");
    token = ReadRequiredToken();
    while (!Is(token, ")")) {
        // The count is checked before a parameter is added, so a function never holds more than
        // kMaxParameters.
        if (function.parameters.size() >= kMaxParameters) throw SParseError{kTooManyParameters};
        CountDeclaration();
        SSDKParameter parameter;
        TXStringBuilder typeText;
        ReadTypeText(token, true, typeText);
        parameter.typeIndex = TypeIndexOf(typeText);
        // A name is optional: when the type runs straight into "," or ")", the name stays empty.
        if (!Is(token, ",") && !Is(token, ")")) {
            parameter.name = token;
            const int64_t bracket = token.FindChar('[');
            if (bracket >= 0) {
                // atoi reads the digits after "[": "pts[4]" gives size 4 and name "pts", while
                // "buf[]" gives 0.
                parameter.arraySize = std::atoi(token.GetCharPtr() + bracket + 1);
                parameter.name = token.Left(static_cast<size_t>(bracket));
            }
            token = ReadRequiredToken();
            if (Is(token, "=")) {
                parameter.defaultValue = ReadRequiredToken();
                // A default value in parentheses takes exactly one token inside and one after: "(
                // Sint32 ) -1" becomes "(Sint32)-1".
                if (Is(parameter.defaultValue, "(")) {
                    parameter.defaultValue += ReadRequiredToken().GetCharPtr();
                    const TXString close = ReadRequiredToken();
                    Expect(close, ")", "Expected ')'");
                    parameter.defaultValue += close.GetCharPtr();
                    parameter.defaultValue += ReadRequiredToken().GetCharPtr();
                }
                token = ReadRequiredToken();
            }
        }
        function.parameters.push_back(std::move(parameter));
        // After the name and default, the parameter must be followed by "," or ")".
        if (!Is(token, ",") && !Is(token, ")")) throw SParseError{"Expected function list close ')'"};
        if (Is(token, ",")) token = ReadRequiredToken();
    }
    // A lone by-value void, as in "(void)", means no parameters; "(void* p)" is kept because of
    // its indirection.
    if (function.parameters.size() == 1) {
        const SSDKType& type = fDefinition->GetType(function.parameters[0].typeIndex);
        if (type.indirection == SSDKType::kByValue && type.name.CompareNoCase("void") == 0) function.parameters.clear();
    }
    token = ReadRequiredToken();
    // A const method is accepted, but that it is const is not recorded.
    if (Is(token, "const")) token = ReadRequiredToken();
    // Each method must be pure virtual, ending in "= 0;".
    Expect(token, "=", "Expected '='");
    Expect(ReadRequiredToken(), "0", "Expected '0'");
    Expect(ReadRequiredToken(), ";", "Expected ';'");
    record.functions.push_back(std::move(function));
}

}  // namespace SDKFR::Data
