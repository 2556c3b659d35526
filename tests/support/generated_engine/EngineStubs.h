// Stand-ins for the script engine's own headers, so that the engine sources, the script interface and
// the Python call table the reference tool generates compile against each other and against the
// real Python.h. Every type, macro and function here takes each argument with the type the engine
// gives it: a generated call with a wrong argument, a missing one or one too many does not compile.
// The engine's hand-written parts a reference names (its special routines) come from
// "SpecialStubs.h", which a test writes beside the generated files.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <stack>
#include <type_traits>

// ---- values ----
typedef bool Boolean;
// Fixed-width aliases, so generated parameter types keep the engine's exact integer sizes.
typedef int16_t Sint16;
typedef int32_t Sint32;
// Handles are pointers to char pointers, and QNObjectHandle is the same type, so either spelling
// is accepted where the other is expected.
typedef char** BlankHandle;
typedef BlankHandle QNObjectHandle;
typedef void* HXHandle;
// All three are plain double, so they convert freely into one another and differ only in how
// generated code spells them.
typedef double double_param;
typedef double double_hx;
typedef double WorldCoord;
// Style is one unsigned byte; ColorRef below is 32 bits.
typedef unsigned char Style;
typedef uint32_t ColorRef;
// 256 bytes: a length byte followed by up to 255 characters. An array of it decays to unsigned
// char*, which ConstStr255Param accepts.
typedef unsigned char Str255[256];
typedef const unsigned char* ConstStr255Param;
// A C string pointer of plain char, so it does not mix with the unsigned Pascal pointer above
// without a cast.
typedef const char* ConstHXStringPtr;

// Members x then y, both zero by default; the two-argument constructor takes them in that order.
struct WorldPt {
    double x = 0, y = 0;
    WorldPt() = default;
    WorldPt(double ax, double ay) : x(ax), y(ay) {}
};
// Three coordinates, zero by default, with the constructor in x, y, z order.
struct WorldPt3 {
    double x = 0, y = 0, z = 0;
    WorldPt3() = default;
    WorldPt3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
};
// Both aliases name WorldPt3, so generated code may use any of the three names for one type.
typedef WorldPt3 _WorldPt3;
typedef WorldPt3 Vector;
// Three 16-bit channels, zero by default; RGBColor is the same type.
struct DVRGBColor {
    uint16_t red = 0, green = 0, blue = 0;
};
typedef DVRGBColor RGBColor;

// The engine's Pascal string result.
struct PString {
    // 256 zeroed bytes, so an untouched result reads as an empty Pascal string.
    unsigned char text[256] = {};
};

// Only these signatures matter: generated code must name a member with matching parameter types,
// or it does not compile.
class TXString {
public:
    TXString();
    TXString(const char* text);
    TXString(const char* text, size_t count);
    TXString(char c, size_t count);
    // Explicit, so a Pascal byte pointer becomes a TXString only where code asks for it.
    explicit TXString(const unsigned char* pascal);
    // Implicit from PString, so a Pascal result can be passed wherever a TXString is taken.
    TXString(const PString& pascal);
    TXString& operator=(const char* text);
    TXString& operator=(const unsigned char* pascal);
    TXString& operator+=(const TXString& text);
    size_t GetLength() const;
    void CopyInto(unsigned char* pascal) const;
    // printf-style and variadic; its arguments are not checked against the format.
    int Format(const char* format, ...);
    // Reading C text requires an explicit cast, while the Pascal pointer conversion on the next
    // line happens implicitly.
    explicit operator const char*() const;
    operator ConstStr255Param() const;
};

// 256 zeroed bytes. It converts from PString, and to const and mutable Pascal pointers and a C
// string pointer, so one value fits any of those parameter types.
struct PStr255 {
    Str255 text = {};
    PStr255() = default;
    PStr255(const PString& pascal);
    operator ConstStr255Param() const;
    operator unsigned char*();
    operator ConstHXStringPtr() const;
};

// ---- the engine's modes and registration ----
enum EDVMode {
    // Unscoped enumerators numbered from 0 in this order, anyMode 0 and nullMode last. An int does
    // not convert implicitly to an enum, so a bare number where a mode belongs fails to compile.
    anyMode, angleMode, arrayMode, boolMode, boolVarMode, charMode, colorMode, criteriaMode, d3PtMode, d3PtVarMode, distanceMode, distanceVarMode, eCharDynarrayMode, eCharDynarrayVarMode, ePointMode, ePointVarMode, globPtMode, globPtVarMode, handleMode, handleVarMode, intMode, intVarMode, longMode, lngVarMode, realMode, rVarMode, stringMode, strVarMode, styleMode, tdPtMode, userProcMode, vecMode, vecVarMode, ePoint3DMode, eRGBcolorMode, nullMode
};
// Numbered 0 to 3; the last two pair the archaic state with a warning or an error level.
enum EDVObsolete { eDVModern, eDVArchaic, eDVArchaic_AsWarning, eDVArchaic_AsError };
enum EDVDefKind { pFuncDef, pProcDef };

// The fold is true only when every argument has exactly the type EDVMode, so an int or another
// enum fails the static_assert. An empty pack folds to true, which lets the zero-parameter forms
// compile, and the sizeof... cast only silences unused-parameter warnings.
template <class... Modes>
inline void UseModes(Modes... modes) {
    static_assert((std::is_same_v<Modes, EDVMode> && ...), "every mode is an engine mode");
    (void)sizeof...(modes);
}

// Procedures and functions.
template <class... Modes>
inline void AddPredefined(const char* name, EDVObsolete obsolete, int major, int minor, EDVDefKind kind, short id,
                          Modes... modes) {
    (void)name, (void)obsolete, (void)major, (void)minor, (void)kind, (void)id;
    // Every mode of a procedure or function goes through UseModes, so any argument after id that
    // is not a mode stops the compile. The kind parameter is an EDVDefKind and cannot take the
    // short id a constant passes fifth, which sends constant calls to the overload below.
    UseModes(modes...);
}
// Constants.
inline void AddPredefined(const char* name, EDVObsolete obsolete, int major, int minor, short id, EDVMode mode) {
    (void)name, (void)obsolete, (void)major, (void)minor, (void)id, (void)mode;
}

// A single int; it is only named by pointer, through predefinedGlobals and ASSERTPOINTER.
struct TSymTable {
    int symbols;
};
extern TSymTable* predefinedGlobals;
// Two modules, numbered 0 and 1; ASSERTPOINTER and DemoteTo take them as their module argument.
enum EEngineModule { kQuennik, kUlmaro };
// Assigns each argument to a typed local, so a module that is not an EEngineModule, or a pointer
// that is not a TSymTable*, fails to compile; nothing happens at run time. The do-while(false)
// wrapper makes the expansion one statement, so it needs its trailing semicolon and works after an
// unbraced if.
#define ASSERTPOINTER(module, pointer, size) \
    do {                                      \
        EEngineModule checkedModule = module; \
        TSymTable* checkedPointer = pointer;  \
        size_t checkedSize = size;            \
        (void)checkedModule;                  \
        (void)checkedPointer;                 \
        (void)checkedSize;                    \
    } while (false)

// The call switch: each case takes the routine's id, the routine, its return mode (F forms) and one
// mode per parameter.
template <class Function>
inline void UseRoutine(Function* routine) {
    (void)routine;
}
// Each macro expands to one case of the call switch, so it compiles only inside a switch.
// UseRoutine(&fn) requires fn to be a declared function, UseModes checks the modes, and the
// closing break stops fall-through. For example, CHECK0(5, Foo) becomes case 5: UseRoutine(&Foo);
// UseModes(); break.
#define CHECK0(id, fn) \
    case id: UseRoutine(&fn); UseModes(); break
// F forms put the return mode first: CHECK0F(5, Foo, realMode) checks UseModes(realMode), so a
// function of n parameters passes n+1 modes.
#define CHECK0F(id, fn, ret) \
    case id: UseRoutine(&fn); UseModes(ret); break
// CRIT forms name no routine and check only mode types, so criteria entries need no declared
// function.
#define CHECKCRIT0(id) \
    case id: UseModes(); break
// The return mode again comes first, ahead of any parameter modes.
#define CHECKCRIT0F(id, ret) \
    case id: UseModes(ret); break
// Each arity n repeats the same four forms with n parameter modes, m1 to mn in parameter order.
// For example, CHECK1F(9, Bar, intMode, strVarMode) ends in UseModes(intMode, strVarMode).
#define CHECK1(id, fn, m1) \
    case id: UseRoutine(&fn); UseModes(m1); break
#define CHECK1F(id, fn, ret, m1) \
    case id: UseRoutine(&fn); UseModes(ret, m1); break
#define CHECKCRIT1(id, m1) \
    case id: UseModes(m1); break
#define CHECKCRIT1F(id, ret, m1) \
    case id: UseModes(ret, m1); break
// The id is a case label, so it must be a constant expression, and two entries with the same id in
// one switch fail as duplicate cases.
#define CHECK2(id, fn, m1, m2) \
    case id: UseRoutine(&fn); UseModes(m1, m2); break
#define CHECK2F(id, fn, ret, m1, m2) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2); break
#define CHECKCRIT2(id, m1, m2) \
    case id: UseModes(m1, m2); break
#define CHECKCRIT2F(id, ret, m1, m2) \
    case id: UseModes(ret, m1, m2); break
#define CHECK3(id, fn, m1, m2, m3) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3); break
#define CHECK3F(id, fn, ret, m1, m2, m3) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3); break
#define CHECKCRIT3(id, m1, m2, m3) \
    case id: UseModes(m1, m2, m3); break
#define CHECKCRIT3F(id, ret, m1, m2, m3) \
    case id: UseModes(ret, m1, m2, m3); break
// Mode arguments are passed by value, so enumerators and constant mode values both work, provided
// they have the type EDVMode.
#define CHECK4(id, fn, m1, m2, m3, m4) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4); break
#define CHECK4F(id, fn, ret, m1, m2, m3, m4) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4); break
#define CHECKCRIT4(id, m1, m2, m3, m4) \
    case id: UseModes(m1, m2, m3, m4); break
#define CHECKCRIT4F(id, ret, m1, m2, m3, m4) \
    case id: UseModes(ret, m1, m2, m3, m4); break
#define CHECK5(id, fn, m1, m2, m3, m4, m5) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5); break
#define CHECK5F(id, fn, ret, m1, m2, m3, m4, m5) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5); break
#define CHECKCRIT5(id, m1, m2, m3, m4, m5) \
    case id: UseModes(m1, m2, m3, m4, m5); break
#define CHECKCRIT5F(id, ret, m1, m2, m3, m4, m5) \
    case id: UseModes(ret, m1, m2, m3, m4, m5); break
#define CHECK6(id, fn, m1, m2, m3, m4, m5, m6) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6); break
#define CHECK6F(id, fn, ret, m1, m2, m3, m4, m5, m6) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6); break
#define CHECKCRIT6(id, m1, m2, m3, m4, m5, m6) \
    case id: UseModes(m1, m2, m3, m4, m5, m6); break
#define CHECKCRIT6F(id, ret, m1, m2, m3, m4, m5, m6) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6); break
#define CHECK7(id, fn, m1, m2, m3, m4, m5, m6, m7) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7); break
#define CHECK7F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7); break
#define CHECKCRIT7(id, m1, m2, m3, m4, m5, m6, m7) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7); break
#define CHECKCRIT7F(id, ret, m1, m2, m3, m4, m5, m6, m7) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7); break
// UseModes is instantiated once per distinct number of modes, not once per case, so many entries
// of one arity share a single check.
#define CHECK8(id, fn, m1, m2, m3, m4, m5, m6, m7, m8) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8); break
#define CHECK8F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8); break
#define CHECKCRIT8(id, m1, m2, m3, m4, m5, m6, m7, m8) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8); break
#define CHECKCRIT8F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8); break
#define CHECK9(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9); break
#define CHECK9F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9); break
#define CHECKCRIT9(id, m1, m2, m3, m4, m5, m6, m7, m8, m9) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9); break
#define CHECKCRIT9F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9); break
// The macro's number must match its modes: CHECK10 given nine modes is a preprocessor error for
// too few arguments, and eleven is one for too many.
#define CHECK10(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10); break
#define CHECK10F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10); break
#define CHECKCRIT10(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10); break
#define CHECKCRIT10F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10); break
#define CHECK11(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11); break
#define CHECK11F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11); break
#define CHECKCRIT11(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11); break
#define CHECKCRIT11F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11); break
#define CHECK12(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12); break
#define CHECK12F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12); break
#define CHECKCRIT12(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12); break
#define CHECKCRIT12F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12); break
#define CHECK13(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13); break
#define CHECK13F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13); break
#define CHECKCRIT13(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13); break
#define CHECKCRIT13F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13); break
#define CHECK14(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14); break
#define CHECK14F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14); break
#define CHECKCRIT14(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14); break
#define CHECKCRIT14F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14); break
#define CHECK15(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15); break
#define CHECK15F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15); break
#define CHECKCRIT15(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15); break
#define CHECKCRIT15F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15); break
// The pattern is unchanged at higher arities: F forms add ret before m1, and CRIT forms drop fn.
#define CHECK16(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16); break
#define CHECK16F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16); break
#define CHECKCRIT16(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16); break
#define CHECKCRIT16F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16); break
#define CHECK17(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17); break
#define CHECK17F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17); break
#define CHECKCRIT17(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17); break
#define CHECKCRIT17F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17); break
#define CHECK18(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18); break
#define CHECK18F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18); break
#define CHECKCRIT18(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18); break
#define CHECKCRIT18F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18); break
#define CHECK19(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19); break
#define CHECK19F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19); break
#define CHECKCRIT19(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19); break
#define CHECKCRIT19F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19); break
#define CHECK20(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20); break
#define CHECK20F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20); break
#define CHECKCRIT20(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20); break
#define CHECKCRIT20F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20); break
#define CHECK21(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21); break
#define CHECK21F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21); break
#define CHECKCRIT21(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21); break
#define CHECKCRIT21F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21); break
#define CHECK22(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22); break
#define CHECK22F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22); break
#define CHECKCRIT22(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22); break
#define CHECKCRIT22F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22); break
#define CHECK23(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23); break
#define CHECK23F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23); break
#define CHECKCRIT23(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23); break
#define CHECKCRIT23F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23); break
// The family ends at 24 parameter modes; CHECK24F checks 25 modes, counting the return mode.
#define CHECK24(id, fn, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24) \
    case id: UseRoutine(&fn); UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24); break
#define CHECK24F(id, fn, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24) \
    case id: UseRoutine(&fn); UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24); break
#define CHECKCRIT24(id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24) \
    case id: UseModes(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24); break
// The widest criteria form, with a return mode and 24 parameter modes.
#define CHECKCRIT24F(id, ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24) \
    case id: UseModes(ret, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24); break

// ---- what the Python call table uses ----
struct DynarrayDesc {
    // Two PutText overloads, one taking a TXString and one a mutable char buffer, each with a
    // size; TextPtr and TextSize read the text back.
    void PutText(const TXString& text, size_t size);
    void PutText(char* text, size_t size);
    char* TextPtr();
    size_t TextSize();
    void Delete();
};
// A parameter entry pairs its mode with a pointer to its dynamic array descriptor.
struct DVParamEntry {
    EDVMode mode;
    DynarrayDesc* dad;
};
// PushEntry takes either a raw entry with an int size or a short pointer; GetString fills a Str255
// from an offset in the pile.
class TPile {
public:
    void PushEntry(void* entry, int size);
    void PushEntry(short* entry);
    void GetString(long offset, Str255 text);
};
// Row and column bounds, the element mode, and an int flag for two-dimensional arrays.
struct DVArrayDescriptor {
    int startRow, endRow, startCol, endCol;
    EDVMode mode;
    int twodim;
};
// An array parameter: its offset, its descriptor, and the pile holding its values.
struct DVParamEntryArrayDef {
    long offset;
    DVArrayDescriptor ad;
    TPile* values;
};

// Generated code reaches the unit scale as
// gDC.fpDG->tdPort->tdDimFormat.WorldCoordsPerDrawingUnit(), so these structs hold just the
// members on that path.
struct TDimFormat {
    double WorldCoordsPerDrawingUnit() const;
};
struct TDrawPort {
    TDimFormat tdDimFormat;
};
struct TDrawGlobals {
    TDrawPort* tdPort;
};
struct TDrawContext {
    TDrawGlobals* fpDG;
};
extern TDrawContext gDC;

struct TEngineSDK {
    // The size comes back through the reference parameter, not as a result.
    void HXGetHandleSize(HXHandle handle, size_t& size);
};
extern TEngineSDK* gSDK;

// Templated on the result type, so the caller names T, as in DemoteTo<short>(kQuennik, value); the
// module must be an EEngineModule.
template <class T>
T DemoteTo(EEngineModule module, long value);

// Takes a TXString by const reference, so a C string literal converts through TXString's implicit
// constructor.
void GetDialogAlrt(const TXString& message);

// Two runtime error kinds: a missing argument and an argument of the wrong type.
enum EDVPYRuntimeError { eDVPYRuntimeError_ExpectedParameter, eDVPYRuntimeError_InvalidParameterType };
// The error, the argument's index and its name together identify the failed argument.
void dv_py_ReportRuntimeError(EDVPYRuntimeError error, int index, const char* name);

// These converters read argument `index` of the args tuple and pass `name` on for error reports;
// the index is Py_ssize_t, Python's own size type.
Boolean dv_py_AsBool(PyObject* args, Py_ssize_t index, const char* name);
short dv_py_AsShort(PyObject* args, Py_ssize_t index, const char* name);
Sint32 dv_py_AsLong(PyObject* args, Py_ssize_t index, const char* name);
BlankHandle dv_py_AsHandle(PyObject* args, Py_ssize_t index, const char* name);
// The one-argument overload converts an object that has already been taken out of the tuple.
BlankHandle dv_py_AsHandle(PyObject* object);
double dv_py_AsDouble(PyObject* args, Py_ssize_t index, const char* name);
// From here the converters fill an out parameter by reference instead of returning the value.
void dv_py_AsChar(char& value, PyObject* args, Py_ssize_t index, const char* name);
void dv_py_AsString(TXString& value, PyObject* args, Py_ssize_t index, const char* name);
TXString dv_py_AsString(PyObject* object);
void dv_py_AsPStr255(PStr255& value, PyObject* args, Py_ssize_t index, const char* name);
void dv_py_AsPoint(WorldPt& value, PyObject* args, Py_ssize_t index, const char* name);
void dv_py_AsPoint3D(WorldPt3& value, PyObject* args, Py_ssize_t index, const char* name);
void dv_py_AsColorRef(ColorRef& value, PyObject* args, Py_ssize_t index, const char* name);
// The point type passed picks the overload: the 2D translation to KV takes two flags, each other
// form one.
void dv_py_Point_TranslateToKV(WorldPt& point, bool first, bool second);
void dv_py_Point_TranslateToKV(WorldPt3& point, bool first);
void dv_py_Point_TranslateFromKV(WorldPt& point, bool first);
void dv_py_Point_TranslateFromKV(WorldPt3& point, bool first);
// The From converters build Python objects from engine values, a handle or either string type.
bool dv_py_IsHandle(PyObject* object);
PyObject* dv_py_FromHandle(BlankHandle handle);
PyObject* dv_py_FromString(const TXString& text);
PyObject* dv_py_FromString(const PStr255& text);

// GetResult answers the PyObject the inquiry produced.
class CPythonInquiryParserResultCallback {
public:
    PyObject* GetResult();
};
// All six arguments are deduced template types taken by const reference, so any argument types
// compile; only procIndex and the result pointer are checked.
template <class A, class B, class C, class D, class E, class F>
void InquiryParser(short procIndex, const A& first, const B& second, const C& third, const D& fourth, const E& fifth,
                   const F& sixth, CPythonInquiryParserResultCallback* result);

// The engine's hand-written Python functions of the fixed method table.
PyObject* dv_CallDynDVFunction(PyObject* self, PyObject* args);
// Each has CPython's (self, args) PyCFunction signature, so a PyMethodDef can list it as a
// METH_VARARGS entry without a cast.
PyObject* dv_GetDVVar(PyObject* self, PyObject* args);
PyObject* dv_SetDVVar(PyObject* self, PyObject* args);
PyObject* dv_Concat(PyObject* self, PyObject* args);
PyObject* dv_Message(PyObject* self, PyObject* args);
PyObject* dv_Poly(PyObject* self, PyObject* args);
PyObject* dv_Poly3D(PyObject* self, PyObject* args);
PyObject* dv_GetPt(PyObject* self, PyObject* args);
PyObject* dv_GetPtL(PyObject* self, PyObject* args);
PyObject* dv_GetPt3D(PyObject* self, PyObject* args);
PyObject* dv_GetLine(PyObject* self, PyObject* args);
PyObject* dv_GetLine3D(PyObject* self, PyObject* args);
PyObject* dv_TrackObject(PyObject* self, PyObject* args);
PyObject* dv_TrackObjectN(PyObject* self, PyObject* args);
PyObject* dv_RunTempTool(PyObject* self, PyObject* args);

// ---- what the script interface uses ----
struct KVIID {
    // 32 plus 16 plus 16 bits, then 8 bytes: a 16-byte interface id.
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
};
#define KCOM_CALLTYPE
#define DYNAMIC_ATTRIBUTE
// A reference-counted interface: AddRef and Release answer Sint32, and the virtual destructor lets
// a derived object be deleted through this base.
class IKVSingletonUnknown {
public:
    virtual ~IKVSingletonUnknown() = default;
    // KCOM_CALLTYPE expands to nothing, so this is a plain pure virtual member.
    virtual Sint32 KCOM_CALLTYPE AddRef() = 0;
    virtual Sint32 KCOM_CALLTYPE Release() = 0;
};

#if __has_include("SpecialStubs.h")
#include "SpecialStubs.h"
#endif
