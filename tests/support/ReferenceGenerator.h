// A seeded generator of script function references of any size, written byte for byte as the
// host writes an XML document (declaration, two-blank indents, LF ends, "&#13;" for CR), with
// entries in the reference writer's element order: the same seed gives the same file, and a
// reference read and written again gives it back. Every parameter type code, both obsolete
// modes, criteria and special entries, notes, long names, non-ASCII texts and texts that need
// escaping turn up. Header only, for the tests, the benchmarks and the fuzz seeds alike.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ReferenceGenerator {

// A small generator of our own, so every platform draws the same numbers.
class Random {
public:
    // The seed goes through one step of the same linear congruential map that Next uses, so seed 0
    // still starts from a nonzero state. Only unsigned 64-bit wrapping arithmetic is involved, so
    // equal seeds give equal sequences on every platform.
    explicit Random(uint64_t seed) : fState(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // Advances the 64-bit state and answers its upper 31 bits (shift by 33). In a generator with a
    // power-of-two modulus, the low bits repeat with short periods.
    uint32_t Next() {
        fState = fState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(fState >> 33);
    }
    // Below(0) answers 0 without drawing, so it leaves the state as it is. Every other call draws
    // exactly once, which keeps the sequence, and with it the file, fixed for a seed.
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
    // Always uses one draw, even for 0 or 100 percent; Chance(70) is true when the draw falls in
    // 0..69.
    bool Chance(uint32_t percent) { return Below(100) < percent; }

private:
    uint64_t fState;
};

// Generate picks from this table with Below(47), so the array size and that bound must change
// together; the chosen name is written as a parameter's Type text.
inline const char* const kModeNames[47] = {
    "anyMode", "anyVarMode", "anyD3Pt", "anyPt", "anyCharDynarray", "angleMode", "arrayMode", "arrayVarMode",
    "boolMode", "boolVarMode", "boolInOutMode", "charMode", "colorMode", "criteriaMode", "d3PtMode", "d3PtVarMode",
    "distanceMode", "distanceVarMode", "eCharDynarrayMode", "eCharDynarrayVarMode", "eCharDynarrayInOutMode",
    "ePointMode", "ePointVarMode", "globPtMode", "globPtVarMode", "globPtInOutMode", "handleMode", "handleVarMode",
    "handleInOutMode", "intMode", "intVarMode", "intInOutMode", "longMode", "lngVarMode", "longInOutMode", "realMode",
    "rVarMode", "realInOutMode", "stringMode", "strVarMode", "stringInOutMode", "styleMode", "tdPtMode",
    "userProcMode", "vecMode", "vecVarMode", "vecInOutMode"};

// Texts as they stand in the file (already escaped).
inline const char* const kWords[] = {"polygon", "layer",  "object", "class", "record",  "wall",   "symbol",
                                     "handle",  "text",   "point",  "value", "drawing", "field",  "style",
                                     "Zürich",  "€",      "図形",   "作成",  "Привет",  "&lt;",   "&amp;",
                                     "&gt;",    "\"q\"",  "'''",    "C:\\dir", "$(x)", "; touch"};
// Holds near-duplicates that differ only in case or separator, each written verbatim as the
// Category text.
inline const char* const kCategories[] = {"Objects - Creation", "objects - creation", "Objects/Creation", "Files",
                                          "Text", "Layers", "Dialogs", "Math", "Documentation"};

// Joins `words` picks from kWords. When lineBreaks is set, each gap has an 8 percent chance of
// becoming an escaped CR plus LF instead of a space; words 0 gives an empty text. Because &&
// short-circuits, lineBreaks false draws once per word and true draws twice per gap, so flipping
// the flag shifts every later draw.
inline std::string Sentence(Random& random, uint32_t words, bool lineBreaks) {
    std::string text;
    for (uint32_t i = 0; i < words; ++i) {
        if (i) text += lineBreaks && random.Chance(8) ? "&#13;\n" : " ";
        text += kWords[random.Below(sizeof kWords / sizeof kWords[0])];
    }
    return text;
}

// Writes one element on its own line, indented by `indent` spaces; the text goes in unescaped, so
// callers pass text already in file form.
inline std::string Element(int indent, const std::string& name, const std::string& text) {
    return std::string(indent, ' ') + "<" + name + ">" + text + "</" + name + ">\n";
}

// The reference file of `count` entries and a few notes.
inline std::string Generate(uint64_t seed, uint32_t count) {
    // One generator serves the whole file and every optional element below draws in a fixed order,
    // so adding or moving a draw changes every following entry for the same seed.
    Random random(seed);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n";
    static const char* const kTypes[] = {"Procedure", "Function", "Constant"};
    for (uint32_t n = 0; n < count; ++n) {
        const uint32_t type = random.Below(3);
        // About one entry in twenty gets the long name; the index keeps names unique, e.g. Entry7
        // or VeryLongScriptFunctionName7.
        const std::string name = (random.Chance(5) ? "VeryLongScriptFunctionName" : "Entry") + std::to_string(n);
        out += "  <Item>\n";
        out += Element(4, "Name", name);
        if (random.Chance(70)) {
            char date[32];
            // The precision pads each number with zeros to its width, and the day stays at 28 or
            // below, so every month gives a valid day.
            std::snprintf(date, sizeof date, "%.4u:%.2u:%.2uT%.2u:%.2u:00", 2000 + random.Below(25), 1 + random.Below(12),
                          1 + random.Below(28), random.Below(24), random.Below(60));
            out += Element(4, "ChangedDate", date);
        }
        // Versions run from 1300 to 2090 in steps of 10 (80 choices).
        out += Element(4, "Version", std::to_string(1300 + 10 * random.Below(80)));
        if (random.Chance(15)) {
            const uint32_t mode = random.Below(3);
            // A draw of 0 writes OldVersion with no Mode attribute; 1 and 2 give the two obsolete
            // modes.
            const std::string attribute = mode == 1 ? " Mode=\"AsWarning\"" : mode == 2 ? " Mode=\"AsError\"" : "";
            out += "    <OldVersion" + attribute + ">" + std::to_string(1900 + 10 * random.Below(30)) + "</OldVersion>\n";
        }
        out += Element(4, "Category", kCategories[random.Below(sizeof kCategories / sizeof kCategories[0])]);
        if (random.Chance(10)) out += Element(4, "CategorySecondary", "Secondary");
        out += Element(4, "Type", kTypes[type]);
        // Procedures (type 0) get no ReturnType; functions and constants do.
        if (type != 0) out += Element(4, "ReturnType", random.Chance(50) ? "INTEGER" : "REAL");
        out += Element(4, "Description", Sentence(random, 8 + random.Below(30), true));
        out += Element(4, "ShortDesc", Sentence(random, 3 + random.Below(8), false));
        if (random.Chance(60)) out += Element(4, "Result", Sentence(random, 4, false));
        // Below(count) may name the entry itself or one that comes later in the file.
        if (random.Chance(30)) out += Element(4, "SeeAlso", "Entry" + std::to_string(random.Below(count)));
        if (random.Chance(20)) out += Element(4, "Comments", Sentence(random, 6, true));
        if (random.Chance(40)) out += Element(4, "Example", "x := " + name + "(1, 2);");
        // IDs count from 1, so entry n carries ID n+1.
        out += Element(4, "ID", std::to_string(n + 1));
        // The prefix follows the entry type: proc for procedures, func for functions, k for
        // constants.
        out += Element(4, "IDName", std::string(type == 0 ? "proc" : type == 1 ? "func" : "k") + name);
        if (random.Chance(5)) out += Element(4, "IDOverride", "Override");
        if (random.Chance(5)) out += Element(4, "SpecialOverride", "Special" + std::to_string(n));
        out += Element(4, "InternalFunctionName", "MP_" + name);
        if (random.Chance(5)) out += Element(4, "ModernName", "Modern" + name);
        if (random.Chance(90)) out += Element(4, "Implemented", "True");
        if (random.Chance(5)) out += Element(4, "UseRoutineSelector", "1");
        if (random.Chance(10)) out += Element(4, "ImplementationDetails", random.Chance(50) ? "Criteria" : "Special");
        // Each flag draws on its own, so an entry can carry several of them or none.
        for (const char* flag : {"LowLevel", "ExcessiveAbbreviation", "Placement3D", "DocumentationNeedsAttention"})
            if (random.Chance(5)) out += Element(4, flag, "True");
        // From 0 to 6 parameters; with 0, the Params element is left out rather than written
        // empty.
        const uint32_t params = random.Below(7);
        if (params) {
            out += "    <Params>\n";
            for (uint32_t p = 0; p < params; ++p) {
                out += "      <Param>\n";
                out += Element(8, "Name", "p" + std::to_string(p));
                out += Element(8, "Type", kModeNames[random.Below(47)]);
                if (random.Chance(70)) out += Element(8, "Desc", Sentence(random, 2 + random.Below(10), true));
                out += "      </Param>\n";
            }
            out += "    </Params>\n";
        }
        out += "  </Item>\n";
    }
    // Notes in the writer's tag order.
    const uint32_t notes = 1 + count / 100;
    // Makes 1 + count/100 notes, so count 0 gives one note and count 250 gives three.
    for (uint32_t n = 0; n < notes; ++n) {
        char tag[16];
        // Tags are zero-padded to six digits, e.g. note000002; the 16-byte buffer still fits seven
        // digits.
        std::snprintf(tag, sizeof tag, "note%.6u", n);
        out += "  <Note>\n" + Element(4, "Tag", tag) + Element(4, "Text", Sentence(random, 5, false));
        if (random.Chance(50)) out += Element(4, "Comment", "Comment");
        out += "  </Note>\n";
    }
    // The root closes with an LF like every other line, so the file ends in a line break.
    return out + "</DravelReference>\n";
}

}  // namespace ReferenceGenerator
