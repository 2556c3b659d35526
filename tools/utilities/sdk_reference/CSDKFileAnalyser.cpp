#include "tools/utilities/sdk_reference/CSDKFileAnalyser.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/ui/KVAlerts.h"
#include "sdk/KCOM.h"

namespace SDKFR::Data {

namespace {

// A syntax error: the text is the alert's advice.
struct SParseError {
    const char* text;
};

constexpr const char* kSeparators = " ;,():*&=";
constexpr const char* kEndOfFile = "Unexpected end of file";

bool Is(const TXString& token, const char* text) { return token.CompareNoCase(text) == 0; }

void Expect(const TXString& token, const char* text, const char* error) {
    if (!Is(token, text)) throw SParseError{error};
}

}  // namespace

CSDKFileAnalyser::CSDKFileAnalyser(Korvane::IFileIdentifier* file, CSDKDefinition* definition)
    : fDefinition(definition), fFile(file) {
    if (fFile) fFile->AddRef();
    void* out = nullptr;
    if (KCOMQueryInterface(Korvane::IID_TextFile, &out) == kKCOMOk) fTextFile = static_cast<Korvane::ITextFile*>(out);
}

CSDKFileAnalyser::~CSDKFileAnalyser() {
    if (fTextFile) fTextFile->Release();
    if (fFile) fFile->Release();
}

bool CSDKFileAnalyser::Analyse() {
    if (!fTextFile || !fFile || !fDefinition || fTextFile->OpenRead(fFile, 0) != 0) return false;
    fLineNumber = 0;
    fTokens.clear();
    fNextToken = 0;
    fEndOfFile = false;
    bool parsed = true;
    try {
        ParseScope(NamespacePath());
    } catch (const SParseError& error) {
        TXString text;
        text.Format("CSDKFileAnalyser::Analyse failed! Line: %d", fLineNumber);
        KVFC::KVUI::AlertCritical(text, TXString(error.text));
        parsed = false;
    }
    fTextFile->Close();
    return parsed;
}

void CSDKFileAnalyser::SplitLine(const TXString& line) {
    fTokens.clear();
    fNextToken = 0;
    const char* chars = line.GetCharPtr();
    const size_t length = line.GetLength();
    size_t start = 0;  // of the current token
    auto push = [this, chars](size_t from, size_t count) {
        if (count == 0) return;
        TXString token(chars + from, count);
        // A token that could not get its room would change what the header says.
        if (token.GetLength() != count) throw SParseError{"Out of memory"};
        fTokens.push_back(token);
    };
    size_t i = 0;
    while (i < length) {
        const char c = chars[i];
        const bool pair = i + 1 < length && ((c == '/' && chars[i + 1] == '*') || (c == '*' && chars[i + 1] == '/'));
        if (pair) {
            push(start, i - start);
            push(i, 2);
            i += 2;
            start = i;
        } else if (std::strchr(kSeparators, c) && c != '\0') {
            push(start, i - start);
            if (c != ' ') push(i, 1);
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    push(start, length - start);
}

TXString CSDKFileAnalyser::ReadRawToken() {
    while (static_cast<size_t>(fNextToken) >= fTokens.size()) {
        if (fEndOfFile) return TXString();
        ++fLineNumber;
        TXString line;
        if (fTextFile->ReadLine(line) != 0) {
            fEndOfFile = true;
            fTokens.clear();
            fNextToken = 0;
            return TXString();
        }
        line.TrimLeft();
        line.TrimRight();
        line.ReplaceWithChar("\t", ' ');
        SplitLine(line);
    }
    return fTokens[static_cast<size_t>(fNextToken++)];
}

TXString CSDKFileAnalyser::ReadToken() {
    TXString token = ReadRawToken();
    for (;;) {
        if (token.GetLength() >= 2 && token.Left(2).CompareCString("//") == 0) {
            fNextToken = static_cast<int64_t>(fTokens.size());  // the rest of the line
            token = ReadRawToken();
        } else if (token.Left(2).CompareCString("/*") == 0) {
            TXString inside;
            do {
                inside = ReadRawToken();
            } while (inside.GetLength() != 0 && inside.CompareCString("*/") != 0);
            token = ReadRawToken();
        } else {
            return token;
        }
    }
}

TXString CSDKFileAnalyser::ReadRequiredToken() {
    TXString token = ReadToken();
    if (token.GetLength() == 0) throw SParseError{kEndOfFile};
    return token;
}

void CSDKFileAnalyser::SkipThrough(const char* stop) {
    while (!Is(ReadRequiredToken(), stop)) {
    }
}

void CSDKFileAnalyser::SkipTypeDeclaration() {
    for (;;) {
        const TXString token = ReadRequiredToken();
        if (Is(token, ";")) return;  // a forward declaration
        if (Is(token, "{")) break;
    }
    SkipThrough("}");
    Expect(ReadRequiredToken(), ";", "Expected ';'");
}

void CSDKFileAnalyser::ParseScope(NamespacePath path) {
    for (TXString token = ReadToken(); token.GetLength() != 0; token = ReadToken()) {
        if (Is(token, "}")) return;
        if (Is(token, "namespace")) {
            const TXString name = ReadToken();
            NamespacePath inner = path;
            inner.push_back(name);
            Expect(ReadToken(), "{", "Expected '{'");
            ParseScope(inner);
        } else if (Is(token, "using")) {
            Expect(ReadToken(), "namespace", "Expected 'namespace'");
            ReadToken();
            SkipThrough(";");
        } else if (Is(token, "class")) {
            ParseClass(path);
        } else if (Is(token, "static")) {
            SkipThrough(";");
        } else if (Is(token, "enum") || Is(token, "struct")) {
            SkipTypeDeclaration();
        }
    }
}

void CSDKFileAnalyser::ParseClass(NamespacePath path) {
    SSDKClass record;
    record.namespacePath = std::move(path);
    TXString token = ReadRequiredToken();
    if (Is(token, "DYNAMIC_ATTRIBUTE")) token = ReadRequiredToken();
    record.name = token;
    token = ReadRequiredToken();
    if (Is(token, ";")) return;  // a forward declaration
    if (Is(token, ":")) {
        Expect(ReadRequiredToken(), "public", "Expected 'public'");
        record.baseName = ReadRequiredToken();
        token = ReadRequiredToken();
    }
    Expect(token, "{", "Expected '{'");
    for (token = ReadRequiredToken(); !Is(token, "}"); token = ReadRequiredToken())
        if (Is(token, "virtual")) ParseMethod(record);
    fDefinition->AddClass(std::move(record));
}

TXString CSDKFileAnalyser::ReadTypeText(TXString& token, bool allowUnsigned) {
    TXString text;
    if (Is(token, "const")) {
        text += "const ";
        token = ReadRequiredToken();
    }
    if (allowUnsigned && Is(token, "unsigned")) {
        text += "unsigned ";
        token = ReadRequiredToken();
    }
    text += token.GetCharPtr();
    for (token = ReadRequiredToken(); Is(token, "*") || Is(token, "&"); token = ReadRequiredToken())
        text += token.GetCharPtr();
    return text;
}

void CSDKFileAnalyser::ParseMethod(SSDKClass& record) {
    SSDKFunction function;
    TXString token = ReadRequiredToken();
    const TXString returnText = ReadTypeText(token, false);
    Expect(token, "KCOM_CALLTYPE", "Expected 'KCOM_CALLTYPE'");
    function.name = ReadRequiredToken();
    function.returnTypeIndex = fDefinition->GetTypeIndex(returnText);
    Expect(ReadRequiredToken(), "(", "Expected '('");
    token = ReadRequiredToken();
    while (!Is(token, ")")) {
        SSDKParameter parameter;
        parameter.typeIndex = fDefinition->GetTypeIndex(ReadTypeText(token, true));
        if (!Is(token, ",") && !Is(token, ")")) {
            parameter.name = token;
            const int64_t bracket = token.FindChar('[');
            if (bracket >= 0) {
                parameter.arraySize = std::atoi(token.GetCharPtr() + bracket + 1);
                parameter.name = token.Left(static_cast<size_t>(bracket));
            }
            token = ReadRequiredToken();
            if (Is(token, "=")) {
                parameter.defaultValue = ReadRequiredToken();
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
        if (!Is(token, ",") && !Is(token, ")")) throw SParseError{"Expected function list close ')'"};
        if (Is(token, ",")) token = ReadRequiredToken();
    }
    if (function.parameters.size() == 1) {
        const SSDKType& type = fDefinition->GetType(function.parameters[0].typeIndex);
        if (type.indirection == SSDKType::kByValue && type.name.CompareNoCase("void") == 0) function.parameters.clear();
    }
    token = ReadRequiredToken();
    if (Is(token, "const")) token = ReadRequiredToken();
    Expect(token, "=", "Expected '='");
    Expect(ReadRequiredToken(), "0", "Expected '0'");
    Expect(ReadRequiredToken(), ";", "Expected ';'");
    record.functions.push_back(std::move(function));
}

}  // namespace SDKFR::Data
