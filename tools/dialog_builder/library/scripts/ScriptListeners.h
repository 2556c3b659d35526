// The listeners that write the per-control lines of a generated script that are neither a
// control's creation nor a relation: control-id constants, alignment calls, edge and proportional
// bindings, and the width groups that size a column of controls to its widest text. Each is fed
// by a layer walk and writes Dravel lines, or the Python form of the same line.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

class CConstantExporter : public IElementsListener {
public:
    CConstantExporter(CScriptLineWriter& writer, SExportContext* context, bool python);
    void OnElement(Controls::CDBControl* control) override;
    void SetNameWidth(size_t width) { fNameWidth = width; }
    // The help line of the last left control (without its indent), empty when there is none.
    TXString GetLeftControlLine() const { return fLeftControlLine; }

private:
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
    bool fPython;
    TXString fLeftControlLine;
    size_t fNameWidth = 0;
};

class CAlignmentsExporter : public IElementsListener {
public:
    CAlignmentsExporter(SExportContext* context, bool python);
    void OnElement(Controls::CDBControl* control) override;
    // Sorted by the number at the start of the group text; an empty line between groups.
    void WriteAlignments(CScriptLineWriter& writer);

private:
    struct SEntry {
        TXString group;
        int32_t edge = 0;
        int32_t mode = 0;
        TXString name;
    };
    std::vector<SEntry> fEntries;
    bool fPython;
    SExportContext* fContext;
};

class CDVBindingsExporter : public IElementsListener {
public:
    CDVBindingsExporter(CScriptLineWriter& writer, SExportContext* context, bool python);
    void OnElement(Controls::CDBControl* control) override;

private:
    bool fPython;
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
};

class CControlWidthGroupsExporter : public IElementsListener {
public:
    CControlWidthGroupsExporter(CScriptLineWriter& writer, SExportContext* context, bool python = false);
    void OnElement(Controls::CDBControl* control) override;
    void BeginDeclarations();
    void BeginComputation();
    void WriteComputations();

private:
    struct NoCaseLess {
        bool operator()(const TXString& a, const TXString& b) const;
    };
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
    bool fPython;
    bool fDeclaring = false;
    bool fComputing = false;
    std::map<TXString, std::vector<TXString>, NoCaseLess> fGroups;
};

}  // namespace RavidiDorodur::Library::DVExporter
