/*
 * Writes the C++ body of a Python binding function and a Python help stub for one reference entry,
 * `fItem`. Each parameter exporter writes the declaration, out-value, return-value and cleanup
 * lines for one parameter through `Line`. `CPyExporter` creates the exporters from the entry's
 * type codes and decides the order of those lines in each kind of body. The help stub cleans bytes
 * through tables, with eight-byte fast paths, and lays out aligned columns and a docstring. The
 * script declaration and the Python signature are cached in two forms: a plain-byte form, tried
 * first, and a `TXString` join used as the fallback. Thread-local rooms keep their capacity from
 * one line and one entry to the next.
 */
#include "tools/function_reference/data/CPyExporter.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <memory>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/function_reference/data/CStdFileWrapper.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

// One template, formatted printf-style, written as one line. The values are already in their
// C++ form (variable names, quoted or cleaned texts).
[[gnu::format(printf, 2, 3)]] void Line(CStdFileWrapper& file, const char* format, ...) {
    // A template without a conversion is the line as it stands.
    const char* first = std::strchr(format, '%');
    if (!first) {
        file.WriteLine(format, std::strlen(format));
        return;
    }
    // The templates take texts and integers only: those are filled in directly, in one room kept
    // for every line; any other conversion goes through the C library.
    thread_local std::string line;
    // Cleared on each call while its capacity stays. Because it is thread_local, each thread
    // builds its lines in its own string.
    line.clear();
    va_list args;
    va_start(args, format);
    // The copy keeps the arguments at their start for `vsnprintf`. By the time an unknown
    // conversion is met, the direct pass has already consumed some of `args`.
    va_list copy;
    va_copy(copy, args);
    bool direct = true;
    // Example: "\tshort\t\t%s\t\t= 0;" with "param_1" appends "\tshort\t\t", then "param_1", then
    // on the last pass the tail "\t\t= 0;" through the no-percent branch.
    for (const char* p = format; *p;) {
        // The first '%' was already found by the early test, so it is reused rather than searched
        // for again.
        const char* percent = p == format ? first : std::strchr(p, '%');
        if (!percent) {
            line.append(p);
            break;
        }
        line.append(p, static_cast<size_t>(percent - p));
        // Only the letter right after '%' is looked at. A flag, a width, a "%%" or a '%' at the
        // very end (where `percent[1]` is the terminator) all take the C library branch.
        if (percent[1] == 's') {
            line.append(va_arg(args, const char*));
        } else if (percent[1] == 'd') {
            // Sixteen bytes are more than the at most eleven characters of a signed 32-bit int in
            // decimal.
            char digits[16];
            const auto made = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
            line.append(digits, made.ptr);
        } else {
            // The partly built line is dropped: `vsnprintf` rebuilds it whole from the untouched
            // copy.
            direct = false;
            break;
        }
        p = percent + 2;
    }
    va_end(args);
    if (!direct) {
        // The first call only measures; `size` excludes the terminator.
        const int size = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        // The measuring call consumed `copy`, so it is ended and started again before the real
        // formatting.
        va_start(copy, format);
        // A negative size from a formatting error leaves an empty line, and that empty line is
        // still written.
        line.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
        // Passing size + 1 lets `vsnprintf` put its terminator in the string's own terminating
        // slot, which may hold '\0'.
        if (size > 0) std::vsnprintf(line.data(), line.size() + 1, format, copy);
    }
    va_end(copy);
    file.WriteLine(line.data(), line.size());
}

// The C++ literals written into generated calls such as `dv_py_Point_TranslateToKV`.
const char* Bool(bool value) { return value ? "true" : "false"; }

// The room of a formatted text, its terminator included.
constexpr size_t kMaxFormatted = 10240;

// Adds a text to a join; a narrow text of the unstated encoding as the C string of its bytes, which
// the join reads alike without the text's UTF-16 copy made.
void AddPiece(CTextJoin& join, const TXString& text) {
    // Anything else goes in as a `TXString`, so the join sees its encoding: a text with a UTF-16
    // form, or a narrow text of a stated encoding.
    if (!text.PeekWideString() && text.GetEncoding() == kEncodingUnstated) join.Add(text.GetCharPtr());
    else join.Add(text);
}

// Used on finished `TXString` results. The `std::string` overload further down does the same on
// plain bytes and reports whether it matched.
void ReplaceDynArray(TXString& text) { text.Replace("DYNARRAY[]", "DYNARRAY"); }

}  // namespace

// ---- the family ----

CPyExportBase::CPyExportBase(uint64_t index, const SParamData* param, EPyParamDirection direction)
    : fIndex(index), fParam(param), fDirection(direction) {
    // The variable is "param_" followed by the one-based position, so index 0 gives "param_1". The
    // return exporter's index ~0 wraps to 0 when one is added, giving "param_0". The last byte of
    // `name` is kept free for the terminator written after `to_chars`.
    char name[32] = "param_";
    *std::to_chars(name + 6, name + sizeof name - 1, static_cast<int>(static_cast<uint32_t>(index + 1))).ptr = '\0';
    fVarName = name;
}

CPyExportBase::~CPyExportBase() = default;

// No generated cleanup by default; `CPyExport_StringHandle` is the type here that writes one.
void CPyExportBase::ExportCleanup(CStdFileWrapper&) {}

// Built on the first call and cached. The flag is set even without a parameter, so later calls
// return the same empty text. The pointer stays valid while the exporter lives.
const char* CPyExportBase::QuotedName() const {
    if (!fQuoted && fParam) AppendQuotedCpp(fParam->Name, fQuotedName);
    fQuoted = true;
    return fQuotedName.c_str();
}

// Same caching as `QuotedName`, in the cleaned form that is placed after "//" in generated lines.
const char* CPyExportBase::CommentName() const {
    if (!fCommented && fParam) AppendCleanComment(fParam->Name, fCommentName);
    fCommented = true;
    return fCommentName.c_str();
}

// With `declareOnly` (out parameters) the variable starts at false and no argument is read.
// Otherwise the generated code reads the next tuple item, advances `argIndex`, and passes the
// quoted name for its error reports.
void CPyExport_Bool::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    if (declareOnly) Line(file, "\tBoolean\t\t%s\t\t= false;", V());
    else Line(file, "\tBoolean\t\t%s\t\t= dv_py_AsBool( args, argIndex++, \"%s\" );", V(), QuotedName());
}
void CPyExport_Bool::ExportOutValue(CStdFileWrapper& file) {
    // `Py_True` and `Py_False` are shared objects. The generated code takes a reference before the
    // value is handed to `PyTuple_SetItem` or returned, since both take ownership of one.
    Line(file, "\tPy_INCREF( %s ? Py_True : Py_False );", V());
    Line(file, "\tPyObject*\t%s_py_out\t= (%s ? Py_True : Py_False);", V(), V());
}
void CPyExport_Bool::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = funcRetValue ? Py_True : Py_False;");
    Line(file, "\tPy_INCREF( pyReturnValue );");
}

// Integers go through a `short` variable read by `dv_py_AsShort` and come back as a Python int.
void CPyExport_Int::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    if (declareOnly) Line(file, "\tshort\t\t%s\t\t= 0;", V());
    else Line(file, "\tshort\t\t%s\t\t= dv_py_AsShort( args, argIndex++, \"%s\" );", V(), QuotedName());
}
void CPyExport_Int::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= PyLong_FromLong(%s);", V(), V());
}
void CPyExport_Int::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = PyLong_FromLong( funcRetValue );");
}

// Same pattern with a `Sint32` variable read by `dv_py_AsLong`.
void CPyExport_Long::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    if (declareOnly) Line(file, "\tSint32\t%s\t\t= 0;", V());
    else Line(file, "\tSint32\t%s\t\t= dv_py_AsLong( args, argIndex++, \"%s\" );", V(), QuotedName());
}
void CPyExport_Long::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= PyLong_FromLong( %s );", V(), V());
}
void CPyExport_Long::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = PyLong_FromLong( funcRetValue );");
}

// Handles start as NULL when only declared and are converted back with `dv_py_FromHandle`.
void CPyExport_Handle::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    if (declareOnly) Line(file, "\tBlankHandle\t%s\t\t= NULL;", V());
    else
        Line(file, "\tBlankHandle\t%s\t\t= dv_py_AsHandle( args, argIndex++, \"%s\" );", V(), QuotedName());
}
void CPyExport_Handle::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= dv_py_FromHandle( %s );", V(), V());
}
void CPyExport_Handle::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = dv_py_FromHandle( funcRetValue );");
}

// Reals are doubles on both sides: `dv_py_AsDouble` in, `PyFloat_FromDouble` out.
void CPyExport_Real::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    if (declareOnly) Line(file, "\tdouble\t\t%s\t\t= 0;", V());
    else Line(file, "\tdouble\t\t%s\t\t= dv_py_AsDouble( args, argIndex++, \"%s\" );", V(), QuotedName());
}
void CPyExport_Real::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= PyFloat_FromDouble( %s );", V(), V());
}
void CPyExport_Real::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = PyFloat_FromDouble( funcRetValue );");
}

// Reads the value as a real, then the generated code multiplies it by `WorldCoordsPerDrawingUnit`.
// The return value is divided by the same factor before conversion, which makes the two steps
// inverse.
void CPyExport_Dimension::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    CPyExport_Real::ExportDeclaration(declareOnly, file);
    if (!declareOnly) Line(file, "\t%s\t\t*= gDC.fpDG->tdPort->tdDimFormat.WorldCoordsPerDrawingUnit();", V());
}
void CPyExport_Dimension::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tfuncRetValue /= gDC.fpDG->tdPort->tdDimFormat.WorldCoordsPerDrawingUnit();");
    CPyExport_Real::ExportReturnValue(file);
}

// Beyond the real's lines only a marker comment is written; the value itself passes unchanged.
void CPyExport_Angle::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    CPyExport_Real::ExportDeclaration(declareOnly, file);
    if (!declareOnly) Line(file, "\t// Translate the parameter %s as angle", V());
}
void CPyExport_Angle::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\t// Translate the result value as angle");
    CPyExport_Real::ExportReturnValue(file);
}

// The flag is ignored: both the declaration and the read from `args` are written in every case,
// and no out value is written.
void CPyExport_Char::ExportDeclaration(bool, CStdFileWrapper& file) {
    Line(file, "\tchar\t%s;", V());
    Line(file, "\tdv_py_AsChar( %s, args, argIndex++, \"%s\" ); ", V(), QuotedName());
}
void CPyExport_Char::ExportOutValue(CStdFileWrapper&) {}
void CPyExport_Char::ExportReturnValue(CStdFileWrapper& file) {
    // The returned char becomes a one-character `TXString` before conversion to a Python string.
    Line(file, "\tPyObject*\tpyReturnValue = dv_py_FromString( TXString( funcRetValue, 1 ) );");
}

// The declaration has no initializer. The read from `args` is added only when the parameter is not
// declare-only.
void CPyExport_String::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    Line(file, "\tTXString\t%s;", V());
    if (!declareOnly) Line(file, "\tdv_py_AsString( %s, args, argIndex++, \"%s\" );", V(), QuotedName());
}
void CPyExport_String::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= dv_py_FromString( %s );", V(), V());
}
void CPyExport_String::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = dv_py_FromString( funcRetValue );");
}

// Held in a `PStr255`. The return value goes through its `ConstHXStringPtr` conversion for
// `dv_py_FromString`.
void CPyExport_PString::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    Line(file, "\tPStr255\t\t%s;", V());
    if (!declareOnly) Line(file, "\tdv_py_AsPStr255( %s, args, argIndex++, \"%s\" ); ", V(), QuotedName());
}
void CPyExport_PString::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= dv_py_FromString( %s );", V(), V());
}
void CPyExport_PString::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = dv_py_FromString( funcRetValue.operator ConstHXStringPtr() );");
}

// The generated code wraps the string in a dynarray descriptor and passes a pointer to a
// `DVParamEntry`. The direction picks the mode: In gives `eCharDynarrayMode`, Out and InOut give
// `eCharDynarrayVarMode`. `PutText` is written in both flag cases, so an out parameter's
// descriptor starts from whatever `_str` holds.
void CPyExport_StringHandle::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    Line(file, "\tDynarrayDesc\t%s_sourceDAD;", V());
    Line(file, "\tDVParamEntry\t%s_dv;", V());
    Line(file, "\tDVParamEntry*\t%s\t\t= & %s_dv;", V(), V());
    Line(file, "\tTXString\t%s_str;", V());
    if (!declareOnly) Line(file, "\tdv_py_AsString( %s_str, args, argIndex++, \"%s\" ); ", V(), QuotedName());
    Line(file, "\t%s_sourceDAD.PutText( %s_str, %s_str.GetLength() );", V(), V(), V());
    if (fDirection == kPyParamIn) Line(file, "\t%s_dv.mode = eCharDynarrayMode;", V());
    else Line(file, "\t%s_dv.mode = eCharDynarrayVarMode;", V());
    Line(file, "\t%s_dv.dad  = & %s_sourceDAD;", V(), V());
}
void CPyExport_StringHandle::ExportOutValue(CStdFileWrapper& file) {
    // The result is read back from the descriptor's text pointer and size, not from `_str`.
    Line(file,
         "\tPyObject*\t%s_py_out\t= dv_py_FromString( TXString( (const char*) %s_sourceDAD.TextPtr(), "
         "%s_sourceDAD.TextSize() ) );",
         V(), V(), V());
}
void CPyExport_StringHandle::ExportReturnValue(CStdFileWrapper& file) {
    // The handle's size is queried first. A null handle or a zero size gives "" instead of reading
    // the handle's bytes.
    Line(file, "\tsize_t\tfuncRetValueSize = 0;");
    Line(file, "\tgSDK->HXGetHandleSize( (HXHandle) funcRetValue, funcRetValueSize );");
    Line(file,
         "\tPyObject*\tpyReturnValue = dv_py_FromString( funcRetValue && funcRetValueSize > 0 ? TXString( (const "
         "char*) *funcRetValue, funcRetValueSize ) : \"\" );");
}
// Written before each generated return, so the descriptor's storage is released on every path of
// the standard body.
void CPyExport_StringHandle::ExportCleanup(CStdFileWrapper& file) { Line(file, "\t%s_sourceDAD.Delete();", V()); }

CPyExport_Point::CPyExport_Point(uint64_t index, const SParamData* param, EPyParamDirection direction, bool translate,
                                 bool firstFlag, bool secondFlag)
    : CPyExportBase(index, param, direction), fTranslate(translate), fFirstFlag(firstFlag), fSecondFlag(secondFlag) {}
// The read and the `argIndex++` are separate statements. With `fTranslate`, the point goes through
// `dv_py_Point_TranslateToKV` with both flags as written literals.
void CPyExport_Point::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    Line(file, "\tWorldPt\t\t%s;", V());
    if (declareOnly) return;
    Line(file, "\tdv_py_AsPoint( %s, args, argIndex, \"%s\" ); argIndex++;", V(), QuotedName());
    if (fTranslate) Line(file, "\tdv_py_Point_TranslateToKV( %s, %s, %s );", V(), Bool(fFirstFlag), Bool(fSecondFlag));
}
void CPyExport_Point::ExportOutValue(CStdFileWrapper& file) {
    // The translation back is written only when both `fTranslate` and `fFirstFlag` are set. The
    // point then becomes a two-float tuple.
    if (fTranslate && fFirstFlag) Line(file, "\tdv_py_Point_TranslateFromKV( %s, %s );", V(), "true");
    Line(file, "\tPyObject*\t%s_py_out = PyTuple_New(2);", V());
    Line(file, "\tPyTuple_SetItem( %s_py_out, 0, PyFloat_FromDouble( %s.x ) );", V(), V());
    Line(file, "\tPyTuple_SetItem( %s_py_out, 1, PyFloat_FromDouble( %s.y ) );", V(), V());
}
void CPyExport_Point::ExportReturnValue(CStdFileWrapper& file) {
    if (fTranslate && fFirstFlag) Line(file, "\tdv_py_Point_TranslateFromKV( funcRetValue, %s );", "true");
    Line(file, "\tPyObject* pyReturnValue = PyTuple_New(2);");
    Line(file, "\tPyTuple_SetItem( pyReturnValue, 0, PyFloat_FromDouble( funcRetValue.x ) );");
    Line(file, "\tPyTuple_SetItem( pyReturnValue, 1, PyFloat_FromDouble( funcRetValue.y ) );");
}

CPyExport_Point3D::CPyExport_Point3D(uint64_t index, const SParamData* param, EPyParamDirection direction,
                                     bool translate, bool firstFlag)
    : CPyExportBase(index, param, direction), fTranslate(translate), fFirstFlag(firstFlag) {}
// Same as the 2D point with a z coordinate, and only one flag passed to the translation.
void CPyExport_Point3D::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    Line(file, "\tWorldPt3\t%s;", V());
    if (declareOnly) return;
    Line(file, "\tdv_py_AsPoint3D( %s, args, argIndex, \"%s\" ); argIndex++;", V(), QuotedName());
    if (fTranslate) Line(file, "\tdv_py_Point_TranslateToKV( %s, %s );", V(), Bool(fFirstFlag));
}
void CPyExport_Point3D::ExportOutValue(CStdFileWrapper& file) {
    if (fTranslate && fFirstFlag) Line(file, "\tdv_py_Point_TranslateFromKV( %s , %s );", V(), "true");
    Line(file, "\tPyObject*\t%s_py_out = PyTuple_New(3);", V());
    Line(file, "\tPyTuple_SetItem( %s_py_out, 0, PyFloat_FromDouble( %s.x ) );", V(), V());
    Line(file, "\tPyTuple_SetItem( %s_py_out, 1, PyFloat_FromDouble( %s.y ) );", V(), V());
    Line(file, "\tPyTuple_SetItem( %s_py_out, 2, PyFloat_FromDouble( %s.z ) );", V(), V());
}
void CPyExport_Point3D::ExportReturnValue(CStdFileWrapper& file) {
    if (fTranslate && fFirstFlag) Line(file, "\tdv_py_Point_TranslateFromKV( funcRetValue, %s );", "true");
    Line(file, "\tPyObject* pyReturnValue = PyTuple_New(3);");
    Line(file, "\tPyTuple_SetItem( pyReturnValue, 0, PyFloat_FromDouble( funcRetValue.x ) );");
    Line(file, "\tPyTuple_SetItem( pyReturnValue, 1, PyFloat_FromDouble( funcRetValue.y ) );");
    Line(file, "\tPyTuple_SetItem( pyReturnValue, 2, PyFloat_FromDouble( funcRetValue.z ) );");
}

void CPyExport_Style::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    // The long read from Python is narrowed with `DemoteTo<Style>(kUlmaro, …)`. Going out, the
    // style is widened to `Sint32`.
    if (declareOnly) Line(file, "\tStyle\t%s\t\t= 0;", V());
    else
        Line(file, "\tStyle\t%s\t\t= DemoteTo<Style>( kUlmaro, dv_py_AsLong( args, argIndex++, \"%s\" ) );", V(),
             QuotedName());
}
void CPyExport_Style::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= PyLong_FromLong( (Sint32) %s );", V(), V());
}
void CPyExport_Style::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = PyLong_FromLong( (Sint32) funcRetValue );");
}

void CPyExport_ColorRef::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    // Initialized to 0 in both cases. The read is added only for parameters that are not
    // declare-only.
    Line(file, "\tColorRef\t%s\t= 0;", V());
    if (!declareOnly)
        Line(file, "\tdv_py_AsColorRef( %s, args, argIndex, \"%s\" ); argIndex++;", V(), QuotedName());
}
void CPyExport_ColorRef::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out\t= PyLong_FromLong( (Sint32) %s );", V(), V());
}
void CPyExport_ColorRef::ExportReturnValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\tpyReturnValue = PyLong_FromLong( (Sint32) funcRetValue );");
}

// With `startRow` 1 and `endRow` 0 the array starts with no rows. Each pushed item increments
// `endRow`, so after three items the rows run from 1 to 3.
void CPyExport_Array::WriteInitialisation(CStdFileWrapper& file) {
    Line(file, "\t\t%s_dv.offset\t\t= 0;", V());
    Line(file, "\t\t%s_dv.ad.startRow\t= 1;", V());
    Line(file, "\t\t%s_dv.ad.endRow\t= 0;", V());
    Line(file, "\t\t%s_dv.ad.startCol\t= 0;", V());
    Line(file, "\t\t%s_dv.ad.endCol\t= 0;", V());
    Line(file, "\t\t%s_dv.ad.mode\t\t= stringMode;", V());
    Line(file, "\t\t%s_dv.ad.twodim\t= 0;", V());
}
void CPyExport_Array::ExportDeclaration(bool declareOnly, CStdFileWrapper& file) {
    const char* comment = CommentName();
    const char* quoted = QuotedName();
    // The error reports get the zero-based index. For example, index 2 has the variable "param_3"
    // but reports 2.
    const int index = static_cast<int>(fIndex);
    if (!declareOnly)
        Line(file, "\tPyObject*\t%s_py\t= PyTuple_GetItem( args, argIndex++ );\t// %s", V(), comment);
    Line(file, "\tTPile\t\t%s_Pile;", V());
    Line(file, "\tDVParamEntryArrayDef\t%s_dv;", V());
    Line(file, "\tDVParamEntryArrayDef* %s\t\t= & %s_dv;\t\t// %s", V(), V(), comment);
    Line(file, "\t%s_dv.values\t\t= & %s_Pile;", V(), V());
    if (declareOnly) {
        WriteInitialisation(file);
        return;
    }
    // The generated code reports a missing argument or a non-tuple argument. Only the final else
    // branch initializes and fills the array.
    Line(file, "\tif ( %s_py == NULL )\tdv_py_ReportRuntimeError( eDVPYRuntimeError_ExpectedParameter, %d, \"%s\" );",
         V(), index, quoted);
    Line(file,
         "\telse if ( ! PyTuple_Check( %s_py) )\tdv_py_ReportRuntimeError( eDVPYRuntimeError_InvalidParameterType, %d, "
         "\"%s\" );",
         V(), index, quoted);
    Line(file, "\telse {");
    WriteInitialisation(file);
    Line(file, "\t\tfor(Py_ssize_t i=0, cnt=PyTuple_Size(%s_py); i<cnt; i++) {", V());
    Line(file, "\t\t\tPyObject*\titem\t= PyTuple_GetItem( %s_py, i );", V());
    // The first item picks the mode, string or int. A later item is pushed only when it is of the
    // same kind; any other item is passed over without being counted.
    Line(file, "\t\t\tif ( PyUnicode_Check( item ) && ( i== 0 || %s_dv.ad.mode == stringMode) ) {", V());
    Line(file, "\t\t\t\tTXString\tparamStr\t= dv_py_AsString( item );");
    Line(file, "\t\t\t\tStr255\t\tparamPStr;");
    Line(file, "\t\t\t\tparamStr.CopyInto( paramPStr );");
    // Each string is pushed as a 256-byte `Str255`. `ExportOutValue` relies on this size when it
    // reads item i at offset i * 256.
    Line(file, "\t\t\t\t%s_Pile.PushEntry( &paramPStr, 256 );", V());
    Line(file, "\t\t\t\t%s_dv.ad.endRow++;", V());
    Line(file, "\t\t\t\t%s_dv.ad.mode = stringMode;", V());
    Line(file, "\t\t\t}");
    Line(file, "\t\t\telse if ( PyLong_Check( item ) && ( i== 0 || %s_dv.ad.mode == intMode) ) {", V());
    // Ints are narrowed to `short` through `DemoteTo` before being pushed at their own size.
    Line(file, "\t\t\t\tshort paramValue = DemoteTo<short>( kUlmaro, PyLong_AsLong( item ) );");
    Line(file, "\t\t\t\t%s_Pile.PushEntry( & paramValue );", V());
    Line(file, "\t\t\t\t%s_dv.ad.endRow++;", V());
    Line(file, "\t\t\t\t%s_dv.ad.mode = intMode;", V());
    Line(file, "\t\t\t}");
    Line(file, "\t\t}");
    Line(file, "\t}");
}
void CPyExport_Array::ExportOutValue(CStdFileWrapper& file) {
    Line(file, "\tPyObject*\t%s_py_out;", V());
    // Only a string-mode array with at least one row comes back as a tuple. For rows 1 to 3,
    // `count` is 3 and the strings are read at offsets 0, 256 and 512 past `offset`. Int-mode or
    // empty arrays give `None`.
    Line(file,
         "\tif ( %s_dv.ad.mode == stringMode && %s_dv.values && %s_dv.ad.startRow <= %s_dv.ad.endRow ) {", V(), V(),
         V(), V());
    Line(file, "\t\tSint32 count = ( %s_dv.ad.endRow - %s_dv.ad.startRow ) + 1;", V(), V());
    Line(file, "\t\t%s_py_out\t= PyTuple_New( count );", V());
    Line(file, "\t\tfor(short i=0; i<count; i++) {");
    Line(file, "\t\t\tStr255\tstr;");
    Line(file, "\t\t\t%s_dv.values->GetString( %s_dv.offset + i * 256, str );", V(), V());
    Line(file, "\t");
    Line(file, "\t\t\tPyTuple_SetItem( %s_py_out, i, dv_py_FromString( TXString( str ) ) );", V());
    Line(file, "\t\t}");
    Line(file, "\t}");
    Line(file, "\telse {");
    Line(file, "\t\tPy_INCREF(Py_None);");
    Line(file, "\t\t%s_py_out\t= Py_None;", V());
    Line(file, "\t}");
}
// An array writes no return value.
void CPyExport_Array::ExportReturnValue(CStdFileWrapper&) {}

// ---- the exporter ----

CPyExporter::CPyExporter(const CItemData& item) : fItem(item) {}

CPyExporter::~CPyExporter() = default;

namespace {

// Whether the text's bytes (up to its first zero) are ASCII and its UTF-16 form, when it holds
// one, the same characters: every join and every code page then gives those bytes.
// `wide` is the text's UTF-16 form as PeekWideString gives it; a plain text's bytes are appended
// to `out` when given.
bool IsPlainASCII(const TXString& text, const char16_t* wide, std::string* out = nullptr) {
    // The bytes are compared one by one against the UTF-16 units. A text whose bytes stop at a
    // zero byte is judged only up to that byte.
    const char* bytes = text.GetCharPtr();
    const size_t count = text.GetLength();
    // One pass up to the first zero byte, where a copy of the text ends.
    size_t length = 0;
    if (wide) {
        for (; length < count && bytes[length] != '\0'; ++length) {
            const auto byte = static_cast<unsigned char>(bytes[length]);
            if (byte >= 0x80 || wide[length] != byte) return false;
        }
        // The UTF-16 form must end where the bytes end. Bytes "ab" with UTF-16 "abc" fail here.
        if (wide[length] != u'\0') return false;
    } else {
        for (; length < count && bytes[length] != '\0'; ++length)
            if (static_cast<unsigned char>(bytes[length]) >= 0x80) return false;
    }
    // Bytes are appended only on success, so a text that fails leaves `out` unchanged.
    if (out) out->append(bytes, length);
    return true;
}

// The declaration's pieces after its head, in order, into a sink.
template <class Sink>
void JoinScriptDeclaration(const CItemData& item, Sink& sink) {
    // The sink receives, for example, "Foo", "(", "VAR ", an expanded name, ":", a type text, ";
    // ", …, ")", " : ", the return type and ";". The head ("FUNCTION " or "PROCEDURE ") is
    // supplied by the sink's owner.
    sink.Add(item.GetName());
    const size_t count = item.GetParamCount();
    if (count > 0) {
        sink.Add("(");
        for (size_t i = 0; i < count; ++i) {
            const SParamData& param = item.GetParamAt(i);
            if (i > 0) sink.Add("; ");
            if (IsVarMode(param.Type)) sink.Add("VAR ");
            sink.AddExpanded(param.Name, param.Type);
            sink.Add(":");
            sink.Add(GetScriptTypeText(param.Type, false));
        }
        sink.Add(")");
    }
    // Only functions get " : " and the return type; procedures go straight to ";".
    if (item.GetType() == kFunction) {
        sink.Add(" : ");
        sink.Add(item.GetReturnType());
    }
    sink.Add(";");
}

// Used both as the plain form's first bytes and as the first text of the `TXString` join, so both
// forms start alike.
const char* DeclarationHead(const CItemData& item) { return item.GetType() == kFunction ? "FUNCTION " : "PROCEDURE "; }

// The join of the texts, with their encodings.
class CTextSink {
public:
    // The head starts the join, so the head comes first in the joined text.
    explicit CTextSink(const TXString& head) : fJoin(head) {}
    void Add(const char* piece) { fJoin.Add(piece); }
    void Add(const TXString& piece) { AddPiece(fJoin, piece); }
    void AddExpanded(const TXString& name, int32_t code) { AddPiece(fJoin, ExpandParamName(name, code, false)); }
    void Take(TXString& out) { fJoin.Take(out); }

private:
    CTextJoin fJoin;
};

// The same join as bytes, while every text in it is plain ASCII. Once a piece holding a UTF-16
// form joined, the join reads the UTF-16 of every text added as a text (a narrow one of a stated
// encoding), which that text keeps: so does this join.
class CPlainSink {
public:
    // `wide` says whether an earlier piece already held a UTF-16 form when this sink began.
    explicit CPlainSink(std::string& out, bool wide = false) : fOut(out), fWide(wide) {}
    void Add(const char* piece) { fOut += piece; }
    // Answers the piece's UTF-16 form (PeekWideString) as the join leaves it.
    const char16_t* Add(const TXString& piece) {
        const char16_t* wide = piece.PeekWideString();
        const bool pieceWide = wide != nullptr;
        // After a wide piece, a narrow text of a stated encoding is read through its UTF-16 form.
        // That form is made here so that the ASCII test compares against what the join would read.
        if (fWide && !pieceWide && piece.GetEncoding() != kEncodingUnstated) {
            piece.GetWideString();
            wide = piece.PeekWideString();
        }
        fWide = fWide || pieceWide;
        // Once false, this stays false, and because of the short-circuit nothing more is appended.
        // The partial bytes left in `fOut` are then cleared by the callers.
        fPlain = fPlain && IsPlainASCII(piece, wide, &fOut);
        return wide;
    }
    // The form is a text of its own: the name itself (a copy) where the code has none.
    void AddExpanded(const TXString& name, int32_t code) {
        const char16_t* wide = name.PeekWideString();
        // An expanded form is a new narrow text of its own, so only a name used as it stands can
        // make the join wide.
        const bool form = HasParamNameForm(code);
        fWide = fWide || (!form && wide);
        // Without a form the name's own bytes, which the test appends.
        fPlain = fPlain && IsPlainASCII(name, wide, form ? nullptr : &fOut);
        // The expansion is appended only while the join is plain and the name itself passed the
        // ASCII test.
        if (fPlain && form) AppendExpandedParamName(name, code, fOut);
    }
    bool IsPlain() const { return fPlain; }

private:
    std::string& fOut;
    bool fWide;
    bool fPlain = true;
};

// Replace("DYNARRAY[]", "DYNARRAY") over ASCII bytes: the search goes on after each match;
// whether anything was replaced.
bool ReplaceDynArray(std::string& bytes) {
    bool replaced = false;
    // The search resumes at at + 8, right after the kept "DYNARRAY". "DYNARRAY[]DYNARRAY[]" thus
    // becomes "DYNARRAYDYNARRAY".
    for (size_t at = bytes.find("DYNARRAY[]"); at != std::string::npos; at = bytes.find("DYNARRAY[]", at + 8)) {
        bytes.erase(at + 8, 2);
        replaced = true;
    }
    return replaced;
}

}  // namespace

const TXString& CPyExporter::GetScriptDeclaration() const {
    // Built once per exporter and then served from `fDeclaration`. The replacement runs on the
    // joined text, after all the pieces are in.
    if (fHasDeclaration) return fDeclaration;
    fHasDeclaration = true;
    const TXString head = DeclarationHead(fItem);
    CTextSink sink(head);
    JoinScriptDeclaration(fItem, sink);
    sink.Take(fDeclaration);
    ReplaceDynArray(fDeclaration);
    return fDeclaration;
}

const std::string* CPyExporter::GetPlainScriptDeclaration() const {
    // `fDeclarationPlain` has three states: below zero not yet tried, zero not plain, otherwise
    // plain. The test therefore runs only once.
    if (fDeclarationPlain < 0) {
        fPlainDeclaration = DeclarationHead(fItem);
        CPlainSink sink(fPlainDeclaration);
        JoinScriptDeclaration(fItem, sink);
        fDeclarationPlain = sink.IsPlain();
        if (sink.IsPlain()) ReplaceDynArray(fPlainDeclaration);
        else fPlainDeclaration.clear();
    }
    return fDeclarationPlain ? &fPlainDeclaration : nullptr;
}

std::string_view CPyExporter::GetScriptDeclarationBytes() const {
    // The plain bytes are used when they exist, and the `TXString` join is built only otherwise.
    // The view lives as long as this exporter's cache.
    if (const std::string* plain = GetPlainScriptDeclaration()) return *plain;
    const TXString& text = GetScriptDeclaration();
    return std::string_view(text.GetCharPtr(), text.GetLength());
}

const TXString& CPyExporter::GetPythonSignature() const {
    if (fHasSignature) return fSignature;
    fHasSignature = true;
    TXString returnPart;
    // Example: a return part "r", the name "Foo" and inputs "a, b" give "r = dv.Foo(a, b)". An
    // empty return part gives "dv.Foo(a, b)", with no " = ".
    const TXString inputs = BuildPythonParamList(fItem, returnPart);
    const TXString empty;
    CTextJoin join(returnPart.GetLength() > 0 ? returnPart : empty);
    if (returnPart.GetLength() > 0) join.Add(" = ");
    join.Add("dv.");
    AddPiece(join, fItem.GetName());
    join.Add("(");
    AddPiece(join, inputs);
    join.Add(")");
    join.Take(fSignature);
    ReplaceDynArray(fSignature);
    return fSignature;
}

const std::string* CPyExporter::GetPlainPythonSignature(bool& holdsWide, int32_t& encoding) const {
    if (fSignaturePlain < 0) {
        // The join's first text is the return part, then the name, then the inputs; the first
        // of them that holds a UTF-16 form gives the joined text its encoding.
        const TXString& name = fItem.GetName();
        const TXString& returnType = fItem.GetReturnType();
        // Thread-local room for the input list, reused across entries on the same thread.
        thread_local std::string inputs;
        inputs.clear();
        std::string& out = fPlainSignature;
        out.clear();
        // Writes the inputs into `inputs`. The answer tells whether the return part is the return
        // type's text, which is then appended below; otherwise whatever was written to `out` is
        // the return part, and only its bytes are tested.
        const bool returnsType = AppendPythonParamList(fItem, inputs, out);
        bool plain = IsASCIIBytes(inputs);
        const TXString* wide = nullptr;
        if (returnsType) {
            const char16_t* returnWide = returnType.PeekWideString();
            if (!(plain && IsPlainASCII(returnType, returnWide, &out))) {
                plain = false;
                // The bytes go in either way, so the emptiness tests below see the return part.
                AppendCopiedBytes(returnType, out);
            }
            // The return type sets the encoding only when it put bytes in and holds a UTF-16 form,
            // matching the join's first text.
            if (!out.empty() && returnWide) wide = &returnType;
        } else {
            plain = plain && IsASCIIBytes(out);
        }
        if (!out.empty()) out += " = ";
        out += "dv.";
        // The sink is told whether the join is already wide, so a narrow name of a stated encoding
        // is tested through its UTF-16 form.
        CPlainSink sink(out, wide != nullptr);
        // The name becomes the source of the encoding only when it holds UTF-16 and no earlier
        // text did.
        if (sink.Add(name) && !wide) wide = &name;
        out += "(";
        // The input bytes were already tested as a whole by `IsASCIIBytes` above.
        out += inputs;
        out += ")";
        fSignaturePlain = plain && sink.IsPlain();
        if (fSignaturePlain) {
            // A replacement leaves the text's UTF-16 form behind.
            fSignatureWide = !ReplaceDynArray(out) && wide;
            fSignatureEncoding = wide ? wide->GetEncoding() : kEncodingUnstated;
        } else {
            out.clear();
        }
    }
    // The out values are filled from the cache on every call, including calls after the first.
    holdsWide = fSignatureWide;
    encoding = fSignatureEncoding;
    return fSignaturePlain ? &fPlainSignature : nullptr;
}

std::string_view CPyExporter::GetPythonSignatureBytes() const {
    bool holdsWide = false;
    int32_t encoding = 0;
    if (const std::string* plain = GetPlainPythonSignature(holdsWide, encoding)) return *plain;
    const TXString& text = GetPythonSignature();
    return std::string_view(text.GetCharPtr(), text.GetLength());
}

CPyExportBase* CPyExporter::CreateParamExporter(size_t index) const {
    // The caller owns the result. The answer is null for an index past the parameters and for a
    // code with no case below.
    if (index >= fItem.GetParamCount()) return nullptr;
    const SParamData* param = &fItem.GetParamAt(index);
    const int32_t code = param->Type;
    // The third code of a pair is -1, which matches no listed case, so paired codes give only In
    // or Out. Example: code 9 calls `direction(8, 9, 10)` and gets `kPyParamOut`.
    auto direction = [code](int32_t in, int32_t out, int32_t inOut) {
        return code == in ? kPyParamIn : code == out ? kPyParamOut : code == inOut ? kPyParamInOut : kPyParamIn;
    };
    switch (code) {
        // Codes 5, 11, 12, 13, 41 and 42 are always In, whatever their mode.
        case 5: return new CPyExport_Angle(index, param, kPyParamIn);
        case 6:
        case 7: return new CPyExport_Array(index, param, direction(6, 7, -1));
        case 8:
        case 9:
        case 10: return new CPyExport_Bool(index, param, direction(8, 9, 10));
        case 11: return new CPyExport_Char(index, param, kPyParamIn);
        case 12: return new CPyExport_ColorRef(index, param, kPyParamIn);
        case 13: return new CPyExport_PString(index, param, kPyParamIn);
        case 14:
        case 15: return new CPyExport_Point3D(index, param, direction(14, 15, -1), true, true);
        case 16:
        case 17: return new CPyExport_Dimension(index, param, direction(16, 17, -1));
        case 18:
        case 19:
        case 20: return new CPyExport_StringHandle(index, param, direction(18, 19, 20));
        case 21:
        case 22: return new CPyExport_Point(index, param, direction(21, 22, -1), true, true, true);
        case 23:
        case 24:
        case 25: return new CPyExport_Point(index, param, direction(23, 24, 25), true, true, true);
        case 26:
        case 27:
        case 28: return new CPyExport_Handle(index, param, direction(26, 27, 28));
        case 29:
        case 30:
        case 31: return new CPyExport_Int(index, param, direction(29, 30, 31));
        case 32:
        case 33:
        case 34: return new CPyExport_Long(index, param, direction(32, 33, 34));
        case 35:
        case 36:
        case 37: return new CPyExport_Real(index, param, direction(35, 36, 37));
        case 38:
        case 39:
        case 40: return new CPyExport_PString(index, param, direction(38, 39, 40));
        case 41: return new CPyExport_Style(index, param, kPyParamIn);
        case 42: return new CPyExport_Point(index, param, kPyParamIn, true, false, false);
        case 44:
        case 45:
        case 46: return new CPyExport_Point3D(index, param, direction(44, 45, 46), false, false);
        default: return nullptr;
    }
}

CPyExportBase* CPyExporter::CreateReturnExporter(const TXString& returnType) {
    // All bits set marks the return value. Its variable name wraps to "param_0".
    constexpr uint64_t kReturn = ~uint64_t{0};
    const SParamData* param = &fReturnParam;
    // Names are compared ignoring case, so "integer" and "Integer" both match. Any other name
    // gives null, and the caller owns any exporter made.
    auto is = [&returnType](const char* name) { return returnType.CompareNoCase(name) == 0; };
    if (is("INTEGER")) return new CPyExport_Int(kReturn, param, kPyParamIn);
    if (is("REAL")) return new CPyExport_Real(kReturn, param, kPyParamIn);
    if (is("CHAR")) return new CPyExport_Char(kReturn, param, kPyParamIn);
    if (is("LONGINT")) return new CPyExport_Long(kReturn, param, kPyParamIn);
    if (is("STRING")) return new CPyExport_PString(kReturn, param, kPyParamIn);
    if (is("BOOLEAN")) return new CPyExport_Bool(kReturn, param, kPyParamIn);
    if (is("HANDLE")) return new CPyExport_Handle(kReturn, param, kPyParamIn);
    if (is("VECTOR")) return new CPyExport_Point3D(kReturn, param, kPyParamIn, false, false);
    if (is("POINT")) return new CPyExport_Point(kReturn, param, kPyParamIn, true, true, true);
    if (is("POINT3D")) return new CPyExport_Point3D(kReturn, param, kPyParamIn, true, true);
    if (is("DYNARRAY[] of CHAR")) return new CPyExport_StringHandle(kReturn, param, kPyParamIn);
    return nullptr;
}

EPyParamDirection CPyExporter::GetParameterDirection(size_t index) const {
    // An exporter is made only to read its direction. Codes without one count as In.
    CPyExportBase* exporter = CreateParamExporter(index);
    const EPyParamDirection direction = exporter ? exporter->GetDirection() : kPyParamIn;
    delete exporter;
    return direction;
}

void CPyExporter::ExportFunctionBody(CStdFileWrapper& file) {
    // `kImplNone` entries whose ID name is "procAlrtDialog" get the fixed alert body. Any other
    // implementation value writes nothing.
    switch (fItem.GetImplementationDetails()) {
        case kImplNone:
            if (fItem.GetIDName().CompareNoCase("procAlrtDialog") == 0) ExportAlertDialogBody(file);
            else ExportStandardBody(file);
            break;
        case kImplCriteria: ExportCriteriaBody(file); break;
        case kImplSpecial: ExportSpecialBody(file); break;
        default: break;
    }
}

namespace {

// The parameter exporters of an entry, one slot per parameter (null where a type has none).
class CExporterList {
public:
    // One slot per parameter, null slots included, so a slot's position equals the parameter's
    // index. The list owns the exporters and deletes them when it goes.
    explicit CExporterList(const CPyExporter& exporter, size_t count) {
        fSlots.reserve(count);
        for (size_t i = 0; i < count; ++i) fSlots.push_back(exporter.CreateParamExporter(i));
    }
    ~CExporterList() {
        for (CPyExportBase* slot : fSlots) delete slot;
    }
    CExporterList(const CExporterList&) = delete;
    CExporterList& operator=(const CExporterList&) = delete;
    const std::vector<CPyExportBase*>& Slots() const { return fSlots; }

private:
    std::vector<CPyExportBase*> fSlots;
};

}  // namespace

void CPyExporter::ExportStandardBody(CStdFileWrapper& file) {
    const size_t count = fItem.GetParamCount();
    CExporterList exporters(*this, count);
    int32_t outs = 0, inOuts = 0;
    bool argIndexWritten = false;
    for (CPyExportBase* exporter : exporters.Slots()) {
        // Out parameters are declared without a read and do not advance `argIndex`. That is why
        // `argIndex` is written only before the first exporter that reads an argument.
        if (!exporter) continue;
        if (exporter->GetDirection() == kPyParamOut) {
            ++outs;
            exporter->ExportDeclaration(true, file);
            continue;
        }
        if (exporter->GetDirection() == kPyParamInOut) ++inOuts;
        if (!argIndexWritten) {
            Line(file, "\tPy_ssize_t\targIndex\t= 0;");
            argIndexWritten = true;
        }
        exporter->ExportDeclaration(false, file);
    }
    // One blank line follows the declarations whenever there are parameters, even if none had an
    // exporter.
    if (count > 0) file.WriteLine("", 0);

    // Made even for procedures; the unique_ptr deletes it.
    std::unique_ptr<CPyExportBase> returned(CreateReturnExporter(fItem.GetReturnType()));
    const bool returnsValue = fItem.GetType() == kFunction && fItem.GetReturnType().GetLength() > 0;
    thread_local std::string call;
    call = "\t";
    if (returnsValue) {
        // Without a return exporter, the C++ type comes from `GetProcCallsReturnType`, and the
        // value is then never converted or returned below.
        const TXString type = returned ? returned->GetCppTypeName() : GetProcCallsReturnType(fItem.GetReturnType());
        call += type.GetCharPtr();
        call += "\tfuncRetValue = ";
    }
    call += fItem.GetInternalFunctionName().GetCharPtr();
    call += "( ";
    // The head is a formatted text, which holds at most 10,239 characters or none.
    if (call.size() >= kMaxFormatted) call.clear();
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) call += ", ";
        const CPyExportBase* exporter = exporters.Slots()[i];
        if (exporter) {
            call += exporter->GetVarName().GetCharPtr();
        } else {
            // Parameters without an exporter are passed as "Param_" with a zero-based number: the
            // third one is "Param_2".
            call += "Param_";
            call += std::to_string(static_cast<int>(i));
        }
    }
    call += " );";
    file.WriteLine(call.data(), call.size());
    file.WriteLine("", 0);

    // Cleanup lines are written before every generated return statement, on each path below.
    auto cleanups = [&] {
        for (CPyExportBase* exporter : exporters.Slots())
            if (exporter) exporter->ExportCleanup(file);
    };
    // Out and InOut parameters each add one result; In parameters add none.
    const int32_t results = outs + inOuts;
    if (returnsValue && returned) {
        if (results == 0) {
            returned->ExportReturnValue(file);
            cleanups();
            Line(file, "\treturn pyReturnValue;");
        } else {
            // The tuple holds the return value in slot 0, then the results in parameter order. One
            // out parameter gives `PyTuple_New( 2 )` with the out value in slot 1.
            Line(file, "\tPyObject*\tpyResult = PyTuple_New( %d );", results + 1);
            returned->ExportReturnValue(file);
            Line(file, "\tPyTuple_SetItem( pyResult, 0, pyReturnValue );");
            int32_t place = 1;
            for (CPyExportBase* exporter : exporters.Slots()) {
                if (!exporter || exporter->GetDirection() == kPyParamIn) continue;
                exporter->ExportOutValue(file);
                Line(file, "\tPyTuple_SetItem( pyResult, %d, %s_py_out );", place++, exporter->GetVarName().GetCharPtr());
                file.WriteLine("", 0);
            }
            cleanups();
            Line(file, "\treturn pyResult;");
        }
        return;
    }
    // Reached for procedures and for return types without an exporter. One result is returned
    // bare, two or more as a tuple starting at slot 0, and none as `None`.
    if (results == 1) {
        for (CPyExportBase* exporter : exporters.Slots()) {
            if (!exporter || exporter->GetDirection() == kPyParamIn) continue;
            exporter->ExportOutValue(file);
            file.WriteLine("", 0);
            cleanups();
            file.WriteLine("", 0);
            Line(file, "\treturn %s_py_out;", exporter->GetVarName().GetCharPtr());
            break;
        }
    } else if (results >= 2) {
        Line(file, "\tPyObject*\tpyResult = PyTuple_New( %d );", results);
        int32_t place = 0;
        for (CPyExportBase* exporter : exporters.Slots()) {
            if (!exporter || exporter->GetDirection() == kPyParamIn) continue;
            exporter->ExportOutValue(file);
            Line(file, "\tPyTuple_SetItem( pyResult, %d, %s_py_out );", place++, exporter->GetVarName().GetCharPtr());
            file.WriteLine("", 0);
        }
        cleanups();
        Line(file, "\treturn pyResult;");
    } else {
        cleanups();
        Line(file, "\tPy_INCREF(Py_None);");
        Line(file, "\treturn Py_None;");
    }
}

void CPyExporter::ExportAlertDialogBody(CStdFileWrapper& file) {
    // A fixed body: the generated code joins every string, int, float or handle argument into one
    // message for `GetDialogAlrt` and returns `None`.
    static const char* const kLines[] = {
        "\tTXString\tpiece;",
        "\tTXString\tmessage;",
        "",
        "\tPy_ssize_t\targsCnt\t= PyTuple_Size( args );",
        "\tfor(Py_ssize_t iArg=0; iArg<argsCnt; iArg++)",
        "\t{",
        "\t\tPyObject*\targ\t= PyTuple_GetItem( args, iArg );",
        "\t\tif ( PyUnicode_Check( arg ) )",
        "\t\t\tmessage += dv_py_AsString( arg );",
        "\t\telse if ( PyLong_Check( arg ) )",
        "\t\t{",
        "\t\t\tpiece.Format( \"%d\", PyLong_AsLong( arg ) );",
        "\t\t\tmessage += piece;",
        "\t\t}",
        "\t\telse if ( PyFloat_Check( arg ) )",
        "\t\t{",
        "\t\t\tpiece.Format( \"%f\", PyFloat_AsDouble( arg ) );",
        "\t\t\tmessage += piece;",
        "\t\t}",
        "\t\telse if ( dv_py_IsHandle( arg ) )",
        "\t\t{",
        "\t\t\tpiece.Format( \"%X\", dv_py_AsHandle( arg ) );",
        "\t\t\tmessage += piece;",
        "\t}",
        "\t}",
        "",
        "\tGetDialogAlrt( message );",
        "",
        "\tPyObject*\tpyReturnValue;",
        "\tPy_INCREF(Py_None);",
        "\tpyReturnValue\t= Py_None;",
        "\treturn pyReturnValue;",
    };
    for (const char* line : kLines) file.WriteLine(line);
}

void CPyExporter::ExportCriteriaBody(CStdFileWrapper& file) {
    const size_t count = fItem.GetParamCount();
    if (count > 0) {
        // `argIndex` is written only when there are parameters. Out parameters are declared
        // without a read, as in the standard body.
        Line(file, "\tPy_ssize_t\targIndex\t= 0;");
        CExporterList exporters(*this, count);
        for (CPyExportBase* exporter : exporters.Slots())
            if (exporter) exporter->ExportDeclaration(exporter->GetDirection() == kPyParamOut, file);
    }
    file.WriteLine("", 0);
    Line(file, "\tCPythonInquiryParserResultCallback\tinquiryParserResult;");
    const TXString& idName = fItem.GetIDName();
    const char* id = idName.GetCharPtr();
    // The ID name is written as the first argument to `InquiryParser`. `param_1` and `param_2` are
    // the first two parameters' variables, placed according to the ID.
    if (idName.CompareNoCase("funcEval") == 0 || idName.CompareNoCase("funcEvalStr") == 0)
        Line(file, "\tInquiryParser( %s /*procIndex*/, param_2, 0, 0, param_1, 0,0, &inquiryParserResult );", id);
    else if (idName.CompareNoCase("funcComponentArea") == 0 || idName.CompareNoCase("funcComponentVolume") == 0)
        Line(file, "\tInquiryParser( %s /*procIndex*/, param_1, param_2, 0, 0, 0, 0, &inquiryParserResult );", id);
    else
        Line(file, "\tInquiryParser( %s /*procIndex*/, param_1, 0, 0, 0, 0, 0, &inquiryParserResult );", id);
    file.WriteLine("", 0);
    Line(file, "\treturn inquiryParserResult.GetResult();");
}

void CPyExporter::ExportSpecialBody(CStdFileWrapper& file) {
    const TXString& special = fItem.GetSpecialOverride();
    Line(file, "\t// Special function");
    Line(file, "\t//");
    TXString comment = "\t// ";
    AppendText(comment, CleanCommentText(special));
    file.WriteLine(comment);
    file.WriteLine("", 0);
    // The name is the override's text before its first '(', or the whole text. "Foo(x)" gives
    // "return dv_py_Foo( <id>, self, args );".
    const int64_t paren = special.FindChar('(');
    const TXString name = paren >= 0 ? special.Left(static_cast<size_t>(paren)) : special;
    Line(file, "\treturn dv_py_%s( %s, self, args );", name.GetCharPtr(), fItem.GetIDName().GetCharPtr());
}

// ---- the help stub ----

namespace {

// A byte of a help text: 9 and 32 to 125 stay, 126 and 176 become blanks, 147 and 148 double
// quotes, every other byte "_".
constexpr char HelpTextByteOf(unsigned char b) {
    if (b == 9 || (b >= 32 && b <= 125)) return static_cast<char>(b);
    if (b == 126 || b == 176) return ' ';
    if (b == 147 || b == 148) return '"';
    return '_';
}

// The cleaned byte of every byte; a description line's bytes past ASCII are blanks instead.
struct SHelpTextBytes {
    char bytes[256];
    // Built at compile time. `false` copies `HelpTextByteOf` for every byte value, while `true`
    // also makes every byte from 128 to 255 a blank.
    constexpr explicit SHelpTextBytes(bool blankPastASCII) : bytes() {
        for (int b = 0; b < 256; ++b)
            bytes[b] = blankPastASCII && b >= 128 ? ' ' : HelpTextByteOf(static_cast<unsigned char>(b));
    }
};
constexpr SHelpTextBytes kHelpTextBytes(false);
constexpr SHelpTextBytes kDescriptionBytes(true);

// Eight bytes at a time where they need no change: most help texts are plain ASCII.
constexpr uint64_t kEveryByte = 0x0101010101010101ULL;
// 0x80 in each of the eight bytes.
constexpr uint64_t kHighBits = kEveryByte * 0x80;

uint64_t EightBytes(const char* bytes) {
    uint64_t word;
    // `memcpy` allows reads at any alignment. The tests treat every byte alike, so the machine's
    // byte order does not change their answers.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether one of the eight bytes is `b`: a byte that is 0 after the exclusive or borrows into its
// high bit; a borrow only ever follows such a byte.
constexpr bool HoldsByte(uint64_t word, unsigned char b) {
    // Example: looking for '\n' in a word holding '\n' makes that byte 0, and 0 − 1 borrows into
    // its high bit while ~v keeps that bit set. The answer is true.
    const uint64_t v = word ^ (kEveryByte * b);
    return ((v - kEveryByte) & ~v & kHighBits) != 0;
}

// Whether each of the eight bytes is 32 to 125, neither a backslash nor a single quote: bytes the
// cleaning and the docstring's quoting keep. With every byte below 128, one below 32 borrows into
// its high bit and one above 125 carries into it.
constexpr bool AllPlainBytes(uint64_t word) {
    if (word & kHighBits) return false;
    // A byte below 32 minus 32 wraps into its high bit, for example 31 − 32 gives 0xFF. Its ~word
    // high bit is set because every byte is below 128.
    const uint64_t below = (word - kEveryByte * 32) & ~word & kHighBits;
    // 126 + 2 is 128 and sets the high bit, while 125 + 2 is 127 and does not. With every byte
    // below 128, no sum reaches past its own byte.
    const uint64_t above = (word + kEveryByte * 2) & kHighBits;
    return (below | above) == 0 && !HoldsByte(word, '\\') && !HoldsByte(word, '\'');
}

// Cleans the bytes in place by the table; with `stopAtQuote` only up to the first that became a
// backslash or a single quote. Answers where that stopped, else `count`.
size_t CleanBytes(char* bytes, size_t count, const SHelpTextBytes& table, bool stopAtQuote) {
    // Plain eight-byte words are skipped whole. Then up to eight bytes are mapped one by one
    // before the fast path is tried again. For a count of 10 with a plain first word, bytes 8 and
    // 9 go through the table.
    for (size_t i = 0;;) {
        while (i + 8 <= count && AllPlainBytes(EightBytes(bytes + i))) i += 8;
        for (const size_t stop = std::min(count, i + 8); i < stop; ++i) {
            const char c = table.bytes[static_cast<unsigned char>(bytes[i])];
            // The byte that maps to a backslash or a quote is left unchanged at the returned
            // position. That position is where `AppendDocLine` hands over to the quoting.
            if (stopAtQuote && (c == '\\' || c == '\'')) return i;
            bytes[i] = c;
        }
        if (i == count) return count;
    }
}

}  // namespace

void CPyExporter::AppendHelpText(const char* bytes, size_t count, std::string& out) {
    const size_t start = out.size();
    out.append(bytes, count);
    // The bytes are appended first and cleaned in place, so `out`'s earlier contents stay
    // untouched.
    CleanBytes(out.data() + start, count, kHelpTextBytes, false);
}

void CPyExporter::AppendHelpColumn(const char* bytes, size_t count, size_t width, std::string& out) {
    // Cut to `width` or padded with blanks to it: "abcdef" at width 4 gives "abcd", and "abc" at
    // width 5 gives "abc  ".
    const size_t kept = std::min(count, width);
    AppendHelpText(bytes, kept, out);
    out.append(width - kept, ' ');
}

TXString CPyExporter::SanitizeHelpText(const TXString& text) {
    std::string bytes;
    // The table turns every zero byte into '_', so `c_str` carries every cleaned byte into the
    // result.
    AppendHelpText(text.GetCharPtr(), text.GetLength(), bytes);
    return TXString(bytes.c_str());
}

TXString CPyExporter::FitHelpColumn(const TXString& text, size_t width) {
    std::string bytes;
    AppendHelpColumn(text.GetCharPtr(), text.GetLength(), width, bytes);
    return TXString(bytes.c_str());
}

size_t CPyExporter::MaxTextWidth(const std::vector<TXString>& texts) {
    // The width is at least 1, even for an empty list or empty texts.
    size_t width = 1;
    for (const TXString& text : texts) width = std::max(width, text.GetLength());
    return width;
}

namespace {

// The bytes of a text as a copy of it holds them: up to the first zero byte.
std::string_view CopiedBytes(const TXString& text) {
    // `CopiedLength` sets the view's length, so the view ends where a copy of the text would end.
    return std::string_view(text.GetCharPtr(), CopiedLength(text));
}

// The head of a copy of the text up to its first line feed, else its first carriage return (as
// the text's own search finds them), else whole; with `toAnyBreak` up to the first of either.
std::string_view FirstLineBytes(const TXString& text, bool toAnyBreak) {
    // One look at each byte up to the break where the bytes before it are ASCII: each of those is
    // a character of its own, so the first break met is the one the text's search finds.
    const char* const chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    // `firstReturn` holds the first carriage return met, or `length` when none has been seen yet.
    size_t firstReturn = length, i = 0;
    for (; i < length; ++i) {
        // Words of eight bytes without a break, a zero byte or a byte past ASCII pass whole.
        if (i % 8 == 0) {
            while (i + 8 <= length) {
                const uint64_t word = EightBytes(chars + i);
                if ((word & kHighBits) || HoldsByte(word, 0) || HoldsByte(word, '\n') || HoldsByte(word, '\r')) break;
                i += 8;
            }
            // The whole text passed in words, so it is ASCII without any break, and the end is
            // taken as it stands.
            if (i == length) break;
        }
        const auto b = static_cast<unsigned char>(chars[i]);
        // Example: "ab\r\ncd" without `toAnyBreak` records the '\r' at 2 and returns "ab\r" at the
        // '\n'. With `toAnyBreak` it returns "ab".
        if (b == '\n' || (b == '\r' && toAnyBreak)) return std::string_view(chars, i);
        if (b == '\r' && firstReturn == length) firstReturn = i;
        // A zero byte or a byte past ASCII hands the search over to the text's own character
        // search below.
        if (b == 0 || b >= 0x80) break;
    }
    // All of it ASCII, no line feed: up to its first carriage return.
    if (i == length) return std::string_view(chars, firstReturn);

    std::string_view bytes = CopiedBytes(text);
    // The search of the text tells a byte of a double-byte character from a line break; a text
    // without such a byte at all holds no break.
    if (text.FindByte('\n') < 0 && text.FindByte('\r') < 0) return bytes;
    const int64_t lineFeed = text.FindChar('\n');
    const int64_t carriageReturn = text.FindChar('\r');
    // The line feed is preferred. With `toAnyBreak`, an earlier carriage return wins.
    int64_t end = lineFeed >= 0 ? lineFeed : carriageReturn;
    if (toAnyBreak && carriageReturn >= 0 && carriageReturn < end) end = carriageReturn;
    // A break found past the copied bytes, after a zero byte, leaves those bytes whole.
    if (end >= 0 && static_cast<size_t>(end) < bytes.size()) bytes = bytes.substr(0, static_cast<size_t>(end));
    return bytes;
}

template <class Text>
size_t MaxWidth(const std::vector<Text>& texts) {
    // At least 1, like `MaxTextWidth`, for the views and strings of the stub.
    size_t width = 1;
    for (const Text& text : texts) width = std::max(width, text.size());
    return width;
}

// A docstring line of the bytes: cleaned by the table, then safe inside the docstring. Cleaned
// bytes are ASCII, and the quoting changes only a backslash or a single quote: the bytes before
// the first of those go in as cleaned, and only the rest is read again by the quoting.
void AppendDocLine(const char* bytes, size_t count, const SHelpTextBytes& table, std::string& rest, std::string& out) {
    const size_t start = out.size();
    out.append(bytes, count);
    // Example: "it's" keeps "it" as cleaned. Only "'s" is copied to `rest`, cleaned and passed
    // through `AppendQuotedDocstringLine`.
    const size_t plain = CleanBytes(out.data() + start, count, table, true);
    if (plain == count) return;
    rest.assign(out, start + plain);
    CleanBytes(rest.data(), rest.size(), table, false);
    // `out` is cut back to the plain head before the quoted rest is appended.
    out.resize(start + plain);
    AppendQuotedDocstringLine(rest.data(), rest.size(), out);
}

void AppendDocLine(const TXString& text, std::string& rest, std::string& out) {
    AppendDocLine(text.GetCharPtr(), text.GetLength(), kHelpTextBytes, rest, out);
}

void WriteBytes(CStdFileWrapper& file, const std::string& line) { file.WriteLine(line.data(), line.size()); }

}  // namespace

namespace {

// The rooms a stub is built in, kept from entry to entry: strings in a list keep their room when
// the list is reused.
struct SStubRooms {
    // Reused through `StubRooms`; `line`, `cleaned` and `result` are overwritten for each line or
    // entry.
    std::string line, cleaned, result;
    std::vector<std::string> names, lowered, types, identifiers;
    std::vector<std::string_view> defaults, docs;
};

SStubRooms& StubRooms() {
    // One set per thread, so stubs built on separate threads never share rooms.
    thread_local SStubRooms rooms;
    return rooms;
}

// Slot `k` of a reused list, emptied.
std::string& Slot(std::vector<std::string>& list, size_t k) {
    // Grows by one slot at most, so `k` must be at most the list's size. The callers fill slots in
    // order from 0.
    if (k >= list.size()) list.emplace_back();
    list[k].clear();
    return list[k];
}

// The name as the stub's column shows it: no blanks, "class" written "clas". The text's own
// search where a byte past ASCII could be part of a double-byte character.
void AppendShownName(const std::string& name, std::string& out) {
    // Bytes past ASCII go through the text's own `Replace`, which can tell a double-byte
    // character's bytes apart from these patterns.
    if (!IsASCIIBytes(name)) {
        TXString shown(name.data(), name.size());
        shown.Replace(" ", "");
        shown.Replace("class", "clas");
        out.append(shown.GetCharPtr(), shown.GetLength());
        return;
    }
    const size_t start = out.size();
    for (const char c : name)
        if (c != ' ') out += c;
    // Example: "my class" becomes "myclass", then "myclas". The search resumes after the kept
    // "clas".
    for (size_t at = out.find("class", start); at != std::string::npos; at = out.find("class", at + 4)) out.erase(at + 4, 1);
}

}  // namespace

template <class Describe>
void CPyExporter::WriteStub(CStdFileWrapper& file, Describe describe) {
    // Writes the `def` line with a column per input, a docstring, `pass` and a literal return.
    // `describe` writes the description lines inside the docstring.
    const size_t count = fItem.GetParamCount();
    SStubRooms& rooms = StubRooms();
    // The texts of the parameters: names and types of the inputs, the first line of their
    // descriptions, the literals of the results.
    std::vector<std::string>& names = rooms.names;
    std::vector<std::string>& types = rooms.types;
    std::vector<std::string_view>& defaults = rooms.defaults;
    std::vector<std::string_view>& docs = rooms.docs;
    defaults.clear();
    docs.clear();
    size_t inputs = 0;
    // Locale 0 reads descriptions from the parameters themselves. Any other locale reads from
    // localized copies.
    const bool ownTexts = fItem.GetLocale() == 0;
    // The parameters with the locale's descriptions, which the first lines are read in.
    std::vector<SParamData> localized;
    // Reserved for all `count` so no `push_back` reallocates. The views taken into earlier copies'
    // descriptions therefore stay valid until the stub is done.
    if (!ownTexts) localized.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const SParamData& param = fItem.GetParamAt(i);
        // Out parameters add only a default literal to the returned tuple. InOut parameters add
        // both a column and a default.
        if (IsOutputMode(param.Type)) {
            defaults.emplace_back(GetPythonDefaultText(param.Type));
            continue;
        }
        const std::string_view name = CopiedBytes(param.Name);
        Slot(names, inputs).assign(name.data(), name.size());
        std::string& type = Slot(types, inputs);
        // InOut types are shown with an "in/out " prefix in the type column.
        if (IsInOutMode(param.Type)) type = "in/out ";
        type += GetScriptTypeText(param.Type, true);
        ++inputs;
        if (IsInOutMode(param.Type)) defaults.emplace_back(GetPythonDefaultText(param.Type));
        if (ownTexts) {
            docs.push_back(FirstLineBytes(param.Desc, false));
        } else {
            localized.push_back(fItem.GetLocalizedParam(i));
            docs.push_back(FirstLineBytes(localized.back().Desc, false));
        }
    }

    // Distinct names ignoring case (as their bytes with ASCII letters lowered), a number after a
    // repeated one.
    std::vector<std::string>& lowered = rooms.lowered;
    auto lower = [&](size_t k) {
        std::string& bytes = Slot(lowered, k);
        bytes = names[k];
        for (char& c : bytes)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    };
    // One counter serves every name. Names "a", "A", "a" become "a", "A1", "a2".
    int32_t counter = 1;
    for (size_t k = 0; k < inputs; ++k) {
        lower(k);
        auto taken = [&] {
            for (size_t j = 0; j < k; ++j)
                if (lowered[j] == lowered[k]) return true;
            return false;
        };
        if (!taken()) continue;
        const TXString first(names[k].c_str());
        while (taken()) {
            TXString numbered;
            // A failed `Format` keeps the name and moves on to the next number.
            if (numbered.Format("%s%d", first.GetCharPtr(), counter) >= 0) {
                names[k].assign(numbered.GetCharPtr(), numbered.GetLength());
                lower(k);
            }
            ++counter;
        }
    }
    size_t nameWidth = 1, typeWidth = 1;
    for (size_t k = 0; k < inputs; ++k) {
        nameWidth = std::max(nameWidth, names[k].size());
        typeWidth = std::max(typeWidth, types[k].size());
    }
    const size_t docWidth = MaxWidth(docs);

    std::string& line = rooms.line;
    std::string& cleaned = rooms.cleaned;
    line = "def ";
    AppendPythonIdentifier(fItem.GetName().GetCharPtr(), fItem.GetName().GetLength(), line);
    // With no parameters the `def` line is complete. Otherwise one line per input follows, then
    // "\t\t):", even when every parameter is an out parameter.
    line += count == 0 ? "():" : "(";
    WriteBytes(file, line);
    if (count > 0) {
        // Each name as the stub's column shows it, then a Python identifier distinct from the others.
        std::vector<std::string>& identifiers = rooms.identifiers;
        for (size_t k = 0; k < inputs; ++k) {
            // Cleaned for the help in its column, without the column's blanks.
            cleaned.clear();
            AppendShownName(names[k], cleaned);
            // Cut to the widest name, which the name already fits once its blanks are gone.
            if (cleaned.size() > nameWidth) cleaned.resize(nameWidth);
            CleanBytes(cleaned.data(), cleaned.size(), kHelpTextBytes, false);
            while (!cleaned.empty() && (cleaned.back() == ' ' || cleaned.back() == '\t')) cleaned.pop_back();
            std::string& identifier = Slot(identifiers, k);
            AppendPythonIdentifier(cleaned.data(), cleaned.size(), identifier);
            const size_t base = identifier.size();
            auto taken = [&] {
                for (size_t j = 0; j < k; ++j)
                    if (identifiers[j] == identifier) return true;
                return false;
            };
            // Identifiers that still collide get a suffix starting at 2. "a b" and "ab" both give
            // "ab", so the second becomes "ab2".
            for (int32_t n = 2; taken(); ++n) {
                identifier.resize(base);
                char digits[16];
                identifier.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
            }
        }
        for (size_t k = 0; k < inputs; ++k) {
            line = "\t\t";
            line += identifiers[k];
            if (identifiers[k].size() < nameWidth) line.append(nameWidth - identifiers[k].size(), ' ');
            // ", # " and "  # " are the same width, so the last line's columns line up with the
            // others.
            line += k + 1 < inputs ? ", # " : "  # ";
            AppendHelpColumn(types[k].data(), types[k].size(), typeWidth, line);
            line += " - ";
            AppendHelpColumn(docs[k].data(), docs[k].size(), docWidth, line);
            WriteBytes(file, line);
        }
        file.WriteLine("\t\t):", 4);
    }

    file.WriteLine("\t'''", 4);
    line = "\t\tPython: ";
    // The plain bytes of the signature and of the declaration are used when they exist.
    const std::string_view signature = GetPythonSignatureBytes();
    AppendDocLine(signature.data(), signature.size(), kHelpTextBytes, cleaned, line);
    WriteBytes(file, line);
    line = "\t\tDravel: ";
    const std::string_view declaration = GetScriptDeclarationBytes();
    AppendDocLine(declaration.data(), declaration.size(), kHelpTextBytes, cleaned, line);
    WriteBytes(file, line);
    file.WriteLine("\t\t", 2);
    line = "\t\tCategory: ";
    // The category goes through the same cleaning and quoting as the other docstring lines.
    AppendDocLine(fItem.GetCategory(), cleaned, line);
    WriteBytes(file, line);
    describe(line);
    file.WriteLine("\t'''", 4);
    file.WriteLine("\tpass", 5);

    const std::string_view returnType = fItem.GetType() == kFunction ? CopiedBytes(fItem.GetReturnType()) : std::string_view();
    // The result's comment after "#": its first line, cleaned.
    std::string& result = rooms.result;
    result.clear();
    {
        // The localized result lives until the end of this block, so the view `first` stays valid
        // while it is cleaned.
        const TXString localized = ownTexts ? TXString() : fItem.GetLocalizedResult();
        // `toAnyBreak` cuts the result at whichever break comes first.
        const std::string_view first = FirstLineBytes(ownTexts ? fItem.GetResult() : localized, true);
        AppendHelpText(first.data(), first.size(), result);
    }
    // A function with no out results returns its type name as a string, for example "\treturn
    // 'INTEGER' # …", after cleaning and string quoting.
    if (!returnType.empty() && defaults.empty()) {
        cleaned.clear();
        AppendHelpText(returnType.data(), returnType.size(), cleaned);
        line = "\treturn '";
        AppendPythonStringBody(cleaned.data(), cleaned.size(), line);
        line += "' # ";
        line += result;
        WriteBytes(file, line);
    } else {
        // The column is as wide as the longest literal too: a literal cut to the type name's width
        // ('strin) would end the module.
        const std::string_view returnLiteral =
            returnType.empty() ? std::string_view() : GetPythonDefaultText(GetReturnTypeCode(fItem.GetReturnType()));
        // Example: defaults of widths 3 and 5 with a 4-byte type and a 6-byte literal give a
        // column of 6.
        const size_t width = std::max({MaxWidth(defaults), returnType.size(), returnLiteral.size()});
        if (!returnType.empty()) {
            line = "\treturn ( ";
            AppendHelpColumn(returnLiteral.data(), returnLiteral.size(), width, line);
            line += ", # ";
            line += result;
            WriteBytes(file, line);
        }
        // The first default opens the tuple only when there is no return row. The last default
        // closes it with " )". A procedure without outs writes no return line.
        for (size_t k = 0; k < defaults.size(); ++k) {
            line = k == 0 && returnType.empty() ? "\treturn ( " : "\t         ";
            AppendHelpColumn(defaults[k].data(), defaults[k].size(), width, line);
            line += k + 1 < defaults.size() ? ", " : " )";
            WriteBytes(file, line);
        }
    }
    file.WriteLine("", 0);
    file.WriteLine("", 0);
}

void CPyExporter::WriteDescriptionLine(CStdFileWrapper& file, const char* bytes, size_t count, std::string& line) {
    // A copy of the line's text: up to its first zero byte, every byte past ASCII a blank, then no
    // blanks or tabs at either end.
    count = strnlen(bytes, count);
    auto blank = [](char c) { return c == ' ' || c == '\t' || static_cast<unsigned char>(c) >= 128; };
    size_t start = 0;
    while (start < count && blank(bytes[start])) ++start;
    while (count > start && blank(bytes[count - 1])) --count;
    // A line that is all blanks, tabs or bytes past ASCII writes nothing.
    if (count == start) return;
    line = "\t\t";
    // `kDescriptionBytes` turns the remaining interior bytes past ASCII into blanks before
    // quoting.
    AppendDocLine(bytes + start, count - start, kDescriptionBytes, StubRooms().cleaned, line);
    WriteBytes(file, line);
}

// Each text in the list is written as one description line through the same trimming.
void CPyExporter::ExportHelpStub(CStdFileWrapper& file, const std::vector<TXString>& descriptionLines) {
    WriteStub(file, [&](std::string& line) {
        for (const TXString& description : descriptionLines)
            WriteDescriptionLine(file, description.GetCharPtr(), description.GetLength(), line);
    });
}

void CPyExporter::ExportHelpStub(CStdFileWrapper& file, const TXString& description) {
    // The text's bytes are handed to the byte overload.
    ExportHelpStub(file, description.GetCharPtr(), description.GetLength());
}

void CPyExporter::ExportHelpStub(CStdFileWrapper& file, const char* bytes, size_t length) {
    WriteStub(file, [&](std::string& line) {
        const char* const end = bytes + length;
        // Split at each '\n'. A trailing '\n' ends the loop with no empty line after it. Empty
        // pieces are dropped by `WriteDescriptionLine`.
        for (const char* start = bytes; start < end;) {
            const void* found = std::memchr(start, '\n', static_cast<size_t>(end - start));
            const char* const stop = found ? static_cast<const char*>(found) : end;
            WriteDescriptionLine(file, start, static_cast<size_t>(stop - start), line);
            start = stop + 1;
        }
    });
}

}  // namespace DVFR::Data
