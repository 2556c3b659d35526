// The identifiers one export of a layout generates from the names users type: the procedure or
// class of the layout, its variables (declared ones, "$name" texts and width groups) and the
// control constants. One table is built per export from the layer's controls, so every target
// names a control alike, and no generated name meets a word the exports define or use (their fixed
// constants, routines and variables, the constants the C++ export defines for the layout's resource
// strings, the words the targets reserve or predeclare, the macros of the C++ headers) or another
// generated name.
//
// The rule: the name form of a text keeps its ASCII letters, digits and "_" up to the first "(",
// writes every other non-ASCII character as "_u" and its code point in upper-case hexadecimal of at
// least four digits, and drops the rest; "_" goes in front of a form that is empty or starts with a
// digit, and "x" in front of one (or of a control's constant) that begins with "__" or "_" and an
// upper-case letter, the identifiers C++ keeps to its implementation. Names are compared without ASCII case. In the order layout, variables (declared, then as
// the controls in id order name them), controls in id order, each name takes the first of its form,
// its form + "_2", + "_3", ... whose every identifier (a control's constant, and its C++ member and
// handler "f"/"On" + the name without the prefix, the key of its help in the keyed strings file,
// the constant + "_help"; the layout's procedure, "C" + and "E" + it) is
// neither reserved nor taken before. The constants of the layout's resource strings claim theirs
// first, in table order, the same way.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "sdk/TXString.h"

namespace RavidiDorodur::Controls {
class CControlData;
class CLayoutData;
}  // namespace RavidiDorodur::Controls

namespace RavidiDorodur::Library {

class CLayerTraverser;

class CGeneratedNames {
public:
    // Names every control of the traverser and every variable of the layout and its controls.
    void Build(const CLayerTraverser& traverser, const Controls::CLayoutData& layout);

    // The control's constant (prefix form + name); a control outside the table gets its form alone.
    TXString Control(const Controls::CControlData& data) const;
    // The same without the prefix's form: what the C++ member and handler names follow.
    TXString ControlStem(const Controls::CControlData& data) const;
    // The identifier of a variable the layout names ("$name", "#group" forms resolved by the caller).
    TXString Variable(const TXString& name) const;
    // A value text: a "$name" or "#group" text as its variable, any other text as it is.
    TXString Value(const TXString& text) const;
    // The layout's procedure name (the C++ class and enum put "C" and "E" in front).
    TXString Layout() const;

    // The constant the C++ export defines for the string at `position` of table `table`: the
    // resource prefix and the string's constant (its name when it has none) in the control name
    // form, claimed as a variable is; empty when the layout has no such string.
    TXString ResourceConstant(size_t table, size_t position) const;
    // The name form of a text, without the rest of the rule.
    static TXString Form(const TXString& text);
    // True for a word every export keeps clear of, in any ASCII case.
    static bool IsReserved(const std::string& word);
    // Those words as the targets spell them.
    static std::span<const char* const> ReservedWordList();

private:
    enum class Kind { kResource, kLayout, kVariable, kControl };
    std::string Claim(const std::string& base, Kind kind);

    std::set<std::string> fTaken;  // lower-case
    std::string fPrefix;
    std::string fLayout;
    std::map<const Controls::CControlData*, std::string> fControls;
    std::map<std::string, std::string> fVariables;
    std::vector<std::vector<std::string>> fResources;  // by table, then position
    // The first suffix number a kind and lower-case base may still find free: the table only grows
    // while it is built, so the numbers below it stay taken, and names of one form cost one try each.
    std::map<std::string, int> fNextNumber;
};

}  // namespace RavidiDorodur::Library
