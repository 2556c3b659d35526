// The reference layout of the C++ dialog class export: the controls on the active layer and the
// layout record its golden header and source files were made from. The export tests compare
// against those files; the generated-dialog programs compile them and run the class on the
// script export of the same layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LayoutCommandFixture.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

class KVFCReferenceTest : public LayoutCommandTest {
protected:
    // A control of the type, named and numbered, placed unrecalculated at (x, y).
    QNObjectHandle Control(const std::string& type, const std::string& name, int32_t id, double x, double y);
    // The reference layout: one control of every kind that writes a member or a handler, a name
    // that holds parentheses, and two custom string tables; the controls stand in one column of
    // below links, so the scripts create them all.
    void PlaceReference();
    // Links each control below the one before, as the user lays out a column: the scripts create
    // (and the class binds) only the controls a link reaches.
    void LinkColumn(const std::vector<QNObjectHandle>& column);
    // Its layout record before a variant changes it.
    static RavidiDorodur::Controls::CLayoutData ReferenceLayout();
    void SaveLayout(const RavidiDorodur::Controls::CLayoutData& layout) { layout.SaveToLayer(Layer()); }
};
