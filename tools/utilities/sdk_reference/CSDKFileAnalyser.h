// CSDKFileAnalyser: reads one C++ header of the host's SDK interfaces line by line through the
// host's text file and fills a CSDKDefinition with the interface classes it declares and the
// types their pure virtual methods use. A small tokenizer and recursive-descent parser for the
// narrow shape these headers have (namespaces, forward declarations, classes whose methods are
// "virtual TYPE KCOM_CALLTYPE Name(...) = 0;"), not a C++ parser. The first syntax error ends the
// analysis and is shown once, with its line number, as a critical alert; classes completed before
// it stay in the definition.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/TXString.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"

namespace SDKFR::Data {

class CSDKFileAnalyser {
public:
    // Takes a reference to the file and queries the host's text file interface.
    CSDKFileAnalyser(Korvane::IFileIdentifier* file, CSDKDefinition* definition);
    // Releases the text file and the file.
    virtual ~CSDKFileAnalyser();
    CSDKFileAnalyser(const CSDKFileAnalyser&) = delete;
    CSDKFileAnalyser& operator=(const CSDKFileAnalyser&) = delete;

    // True when the whole header was parsed; false without a text file, when the file cannot be
    // opened (no message), or after a parse error (reported).
    bool Analyse();

    // The number of the line whose tokens are being served (blank lines counted).
    int32_t GetLineNumber() const { return fLineNumber; }

    // Fills the token buffer from one line: blanks separate, each of ";,():*&=" is a token of its
    // own, and "/*" and "*/" stay whole.
    void SplitLine(const TXString& line);

private:
    using NamespacePath = std::vector<TXString>;

    // The next token of the file; empty at its end.
    TXString ReadRawToken();
    // The next token outside comments; empty at the end of the file.
    TXString ReadToken();
    // The same where the end of the file cannot come: it throws instead.
    TXString ReadRequiredToken();
    void ParseScope(NamespacePath path);
    void ParseClass(NamespacePath path);
    void ParseMethod(SSDKClass& record);
    // Tokens up to and with `stop`; the end of the file throws.
    void SkipThrough(const char* stop);
    // An enum or struct: a forward declaration up to ";", or a body up to "}" and its ";".
    void SkipTypeDeclaration();
    // A type text: "const " and "unsigned " as given, the name, then every "*" or "&"; `token`
    // holds its first token and is left holding the token after the type.
    TXString ReadTypeText(TXString& token, bool allowUnsigned);

    CSDKDefinition* fDefinition;
    Korvane::IFileIdentifier* fFile;
    Korvane::ITextFile* fTextFile = nullptr;
    int32_t fLineNumber = 0;
    std::vector<TXString> fTokens;
    int64_t fNextToken = 0;
    bool fEndOfFile = false;
};

}  // namespace SDKFR::Data
