// CSDKFileAnalyser: reads one C++ header of the host's SDK interfaces line by line through the
// host's text file and fills a CSDKDefinition with the interface classes it declares and the
// types their pure virtual methods use. A small tokenizer and recursive-descent parser for the
// narrow shape these headers have (namespaces, forward declarations, classes whose methods are
// "virtual TYPE KCOM_CALLTYPE Name(...) = 0;"), not a C++ parser. The first syntax error ends the
// analysis and is shown once, with its line number, as a critical alert; classes completed before
// it stay in the definition. Namespaces nested deeper than kMaxNamespaceDepth, a function of more
// than kMaxParameters parameters and a header of more than kMaxDeclarations are such errors: each
// stored class, function and parameter takes a few hundred bytes, and these bound the whole.
// Tokens are cut from the current line one at a time, so a line of any length costs no more than
// the line itself.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/TXString.h"
#include "sdk/TXStringBuilder.h"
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

    // Namespaces inside one another beyond this many end the analysis with an error.
    static constexpr size_t kMaxNamespaceDepth = 256;
    // Parameters of one function: the C++ standard's least guaranteed count, and far above any
    // interface method.
    static constexpr size_t kMaxParameters = 256;
    // Classes, functions and parameters of one header together (so types too, each coming with one
    // of them): the largest SDK headers hold a few thousand; this many stay under 100 MB.
    static constexpr size_t kMaxDeclarations = 100000;

    // True when the whole header was parsed; false without a text file, when the file cannot be
    // opened (no message), or after a parse error (reported).
    bool Analyse();

    // The number of the line whose tokens are being served (blank lines counted).
    int32_t GetLineNumber() const { return fLineNumber; }

    // Makes the line the one whose tokens are served next: blanks and tabs separate, each of
    // ";,():*&=" is a token of its own, and "/*" and "*/" stay whole.
    void SplitLine(const TXString& line);

private:
    // The next token of the current line into `token`; false when the line has no more.
    bool NextTokenOfLine(TXString& token);

    // Drops a UTF-8 mark from the first line; refuses one in big-endian UTF-16 or UTF-32.
    void DropEncodingMark();
    // The next token of the file; empty at its end.
    TXString ReadRawToken();
    // The next token outside comments; empty at the end of the file.
    TXString ReadToken();
    // The same where the end of the file cannot come: it throws instead.
    TXString ReadRequiredToken();
    // The declarations of the scope that fPath names, up to its "}" or the end of the file.
    void ParseScope();
    void ParseClass();
    void ParseMethod(SSDKClass& record);
    // Tokens up to and with `stop`; the end of the file throws.
    void SkipThrough(const char* stop);
    // Counts one more class, function or parameter to be stored; past kMaxDeclarations it throws.
    void CountDeclaration();
    // An enum or struct: a forward declaration up to ";", or a body up to "}" and its ";".
    void SkipTypeDeclaration();
    // A type text: "const " and "unsigned " as given, the name, then every "*" or "&"; `token`
    // holds its first token and is left holding the token after the type. The text stays in
    // `text` (a run of "*" or "&" may be millions long) until TypeIndexOf hands it over.
    void ReadTypeText(TXString& token, bool allowUnsigned, TXStringBuilder& text);
    // The index in the definition of the type the text names; a new one is copied once, into it.
    int64_t TypeIndexOf(const TXStringBuilder& text);
    // The run of "*" and "&" tokens that goes on in the current line, added to `text`.
    void AddMarksOfLine(TXStringBuilder& text);

    CSDKDefinition* fDefinition;
    Korvane::IFileIdentifier* fFile;
    Korvane::ITextFile* fTextFile = nullptr;
    int32_t fLineNumber = 0;
    TXString fLine;
    size_t fNextChar = 0;  // of fLine
    std::vector<TXString> fPath;  // the namespaces around the current scope, outermost first
    bool fEndOfFile = false;
    size_t fDeclarations = 0;  // counted by CountDeclaration
};

}  // namespace SDKFR::Data
