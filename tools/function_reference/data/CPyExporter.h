// The Python binding generator: CPyExporter turns one reference entry into the body of its C++
// glue routine (Python arguments to engine values, the engine call, results back to Python), into
// its stub with docstring in the Python help module, and into its Dravel declaration and Python
// call form. One CPyExportBase per parameter (or return value), chosen by the type code, knows the
// lines its type needs. Names from the reference go into the C++ only inside escaped string
// literals and cleaned comments, and into the Python only as cleaned, distinct identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/TXString.h"
#include "tools/function_reference/data/CItemData.h"

namespace DVFR::Data {

class CStdFileWrapper;

enum EPyParamDirection : int32_t { kPyParamIn = 0, kPyParamOut = 1, kPyParamInOut = 2 };

class CPyExportBase {
public:
    // Index all ones stands for the return value.
    CPyExportBase(uint64_t index, const SParamData* param, EPyParamDirection direction);
    virtual ~CPyExportBase();
    CPyExportBase(const CPyExportBase&) = delete;
    CPyExportBase& operator=(const CPyExportBase&) = delete;

    // The declaration of the variable; without `declareOnly` also the conversion of the next
    // Python argument into it.
    virtual void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) = 0;
    // The lines that make "<var>_py_out" from the variable after the call.
    virtual void ExportOutValue(CStdFileWrapper& file) = 0;
    virtual TXString GetCppTypeName() = 0;
    // The lines that make "pyReturnValue" from "funcRetValue".
    virtual void ExportReturnValue(CStdFileWrapper& file) = 0;
    // What must follow the call before the routine returns.
    virtual void ExportCleanup(CStdFileWrapper& file);

    const TXString& GetVarName() const { return fVarName; }
    EPyParamDirection GetDirection() const { return fDirection; }
    uint64_t GetIndex() const { return fIndex; }

protected:
    // The parameter's name inside a C++ string literal, and inside a comment; made once.
    const char* QuotedName() const;
    const char* CommentName() const;
    const char* V() const { return fVarName.GetCharPtr(); }

    uint64_t fIndex;
    const SParamData* fParam;
    EPyParamDirection fDirection;
    TXString fVarName;

private:
    mutable std::string fQuotedName, fCommentName;
    mutable bool fQuoted = false, fCommented = false;
};

class CPyExport_Bool : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "Boolean"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Int : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "short"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Long : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "Sint32"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Handle : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "BlankHandle"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Real : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "double"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Dimension : public CPyExport_Real {
public:
    using CPyExport_Real::CPyExport_Real;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Angle : public CPyExport_Real {
public:
    using CPyExport_Real::CPyExport_Real;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Char : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "char"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_String : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "TXString"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_PString : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "PStr255"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_StringHandle : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "BlankHandle"; }
    void ExportReturnValue(CStdFileWrapper& file) override;
    void ExportCleanup(CStdFileWrapper& file) override;
};

class CPyExport_Point : public CPyExportBase {
public:
    CPyExport_Point(uint64_t index, const SParamData* param, EPyParamDirection direction, bool translate,
                    bool firstFlag, bool secondFlag);
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "WorldPt"; }
    void ExportReturnValue(CStdFileWrapper& file) override;

private:
    bool fTranslate, fFirstFlag, fSecondFlag;
};

class CPyExport_Point3D : public CPyExportBase {
public:
    CPyExport_Point3D(uint64_t index, const SParamData* param, EPyParamDirection direction, bool translate,
                      bool firstFlag);
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "WorldPt3"; }
    void ExportReturnValue(CStdFileWrapper& file) override;

private:
    bool fTranslate, fFirstFlag;
};

class CPyExport_Style : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "Style"; }
    // Never a return value: writes what the integer kinds write.
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_ColorRef : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "ColorRef"; }
    // Never a return value: writes what the integer kinds write.
    void ExportReturnValue(CStdFileWrapper& file) override;
};

class CPyExport_Array : public CPyExportBase {
public:
    using CPyExportBase::CPyExportBase;
    void ExportDeclaration(bool declareOnly, CStdFileWrapper& file) override;
    void ExportOutValue(CStdFileWrapper& file) override;
    TXString GetCppTypeName() override { return "DVParamEntryArrayDef"; }
    // Arrays are never return values: nothing.
    void ExportReturnValue(CStdFileWrapper& file) override;

private:
    void WriteInitialisation(CStdFileWrapper& file);
};

class CPyExporter {
public:
    explicit CPyExporter(const CItemData& item);
    virtual ~CPyExporter();
    CPyExporter(const CPyExporter&) = delete;
    CPyExporter& operator=(const CPyExporter&) = delete;

    // Made once for the entry.
    const TXString& GetScriptDeclaration() const;
    const TXString& GetPythonSignature() const;
    // Their bytes without the texts made, where every name and type joined in them is plain ASCII
    // (the same bytes in every encoding and every join); null otherwise, and then the texts above
    // with their own forms apply. The signature also tells whether its text holds a UTF-16 form
    // and in which encoding, as a join with it reads that.
    const std::string* GetPlainScriptDeclaration() const;
    const std::string* GetPlainPythonSignature(bool& holdsWide, int32_t& encoding) const;
    // The bytes of the texts above, plain or made.
    std::string_view GetScriptDeclarationBytes() const;
    std::string_view GetPythonSignatureBytes() const;
    void ExportFunctionBody(CStdFileWrapper& file);
    void ExportHelpStub(CStdFileWrapper& file, const std::vector<TXString>& descriptionLines);
    // The same with the description's lines the texts between its line feeds.
    void ExportHelpStub(CStdFileWrapper& file, const TXString& description);
    // The same for the description's bytes.
    void ExportHelpStub(CStdFileWrapper& file, const char* bytes, size_t length);
    EPyParamDirection GetParameterDirection(size_t index) const;
    // New exporters the caller deletes; null for types without one.
    CPyExportBase* CreateParamExporter(size_t index) const;
    CPyExportBase* CreateReturnExporter(const TXString& returnType);

    // Help-text helpers: bytes 9 and 32 to 125 stay, 126 and 176 become blanks, 147 and 148
    // double quotes, every other byte "_"; then cut or blank-padded to `width`; the longest of a
    // list, at least 1.
    static TXString SanitizeHelpText(const TXString& text);
    static TXString FitHelpColumn(const TXString& text, size_t width);
    static size_t MaxTextWidth(const std::vector<TXString>& texts);
    // The same for `count` bytes, appended.
    static void AppendHelpText(const char* bytes, size_t count, std::string& out);
    static void AppendHelpColumn(const char* bytes, size_t count, size_t width, std::string& out);

private:
    void ExportStandardBody(CStdFileWrapper& file);
    void ExportAlertDialogBody(CStdFileWrapper& file);
    void ExportCriteriaBody(CStdFileWrapper& file);
    void ExportSpecialBody(CStdFileWrapper& file);
    // The stub, `describe(line)` writing the description's lines where they go; `line` is the
    // room each line is built in.
    template <class Describe>
    void WriteStub(CStdFileWrapper& file, Describe describe);
    void WriteDescriptionLine(CStdFileWrapper& file, const char* bytes, size_t count, std::string& line);

    const CItemData& fItem;
    SParamData fReturnParam;
    mutable TXString fDeclaration, fSignature;
    mutable bool fHasDeclaration = false, fHasSignature = false;
    // The plain bytes, once tried.
    mutable std::string fPlainDeclaration, fPlainSignature;
    mutable int8_t fDeclarationPlain = -1, fSignaturePlain = -1;
    mutable bool fSignatureWide = false;
    mutable int32_t fSignatureEncoding = kEncodingUnstated;
};

}  // namespace DVFR::Data
