// The selection support over three selected plug-in objects of the tests' own extension: values
// recorded from the first, compared with the others ignoring case, bit-field groups tracked per
// group, and only edited values written back.
#include "foundation/tools/KVSelectionSupport.h"

#include <gtest/gtest.h>

#include <string>

#include "SelectionTestObjects.h"
#include "SimDocument.h"
#include "SimRecordTextForms.h"

namespace {

using KVFC::Tools::KVSelectionSupport;
using namespace SelectionObjects;
namespace Forms = KorvaneSim::TextForms;

// Builds the std::string from pointer and length, so gtest compares and prints the text as a
// string.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// Fails the test when the name is unknown and returns the flag reported; bits 0 asks about the
// whole value, and a group mask asks about that group.
bool Same(const KVSelectionSupport& support, const char* name, uint32_t bits = 0) {
    bool same = false;
    EXPECT_TRUE(support.IsParamSame(name, same, bits)) << name;
    return same;
}

bool Changed(const KVSelectionSupport& support, const char* name, uint32_t bits = 0) {
    bool changed = false;
    EXPECT_TRUE(support.IsParamChanged(name, changed, bits)) << name;
    return changed;
}

class KVSelectionSupportTest : public SelectionFixture {};

TEST_F(KVSelectionSupportTest, TheFirstObjectGivesOneEntryPerParameter) {
    KVSelectionSupport support;
    // Set on the host before SetFirstObject, which records the object's current values.
    SetHostParam(fObjects[0], kName, "Beta");
    ASSERT_TRUE(support.SetFirstObject(fObjects[0]));
    EXPECT_EQ(support.GetFirstObject(), fObjects[0]);
    EXPECT_EQ(support.GetParamCount(), static_cast<size_t>(kParamCount));
    TXString value;
    ASSERT_TRUE(support.GetParamValue("NAME", value));
    EXPECT_EQ(Text(value), "Beta");
    EXPECT_TRUE(support.HasParam("count"));
    // An empty name matches no entry.
    EXPECT_FALSE(support.HasParam(""));
    EXPECT_FALSE(support.GetParamValue("Missing", value));
    // A failed lookup leaves the output empty rather than holding the last value read.
    EXPECT_EQ(Text(value), "");
    // A handle that is not a plug-in object empties the map and is refused.
    EXPECT_FALSE(support.SetFirstObject(KorvaneSim::GetDocument().ActiveLayer()));
    EXPECT_EQ(support.GetParamCount(), 0u);
    EXPECT_FALSE(support.AddObject(fObjects[1])) << "an empty map compares nothing";
}

TEST_F(KVSelectionSupportTest, FurtherObjectsClearTheSameFlagForGood) {
    SetHostParam(fObjects[0], kName, "Label");
    SetHostParam(fObjects[1], kName, "LABEL");  // differs only in case
    SetHostParam(fObjects[1], kCount, "5");      // differs on the second only
    SetHostParam(fObjects[2], kName, "label");
    SetHostParam(fObjects[2], kWidth, "2.5");    // differs on the third only
    KVSelectionSupport support;
    ASSERT_TRUE(support.SetFirstObject(fObjects[0]));
    // The first object is refused a second time and compares nothing, so Count is still the same.
    EXPECT_FALSE(support.AddObject(fObjects[0])) << "the first object itself";
    EXPECT_TRUE(Same(support, "Count"));
    ASSERT_TRUE(support.AddObject(fObjects[1]));
    ASSERT_TRUE(support.AddObject(fObjects[2]));
    EXPECT_TRUE(Same(support, "Name"));
    EXPECT_FALSE(Same(support, "Count")) << "the third agrees again, the flag stays cleared";
    EXPECT_FALSE(Same(support, "Width"));
    EXPECT_TRUE(Same(support, "Shape"));
    bool out = false;
    // The lookup fails for an unknown name, yet the out flag reads true.
    EXPECT_FALSE(support.IsParamSame("Missing", out, 0));
    EXPECT_TRUE(out) << "an unknown name reads as the same";
    EXPECT_FALSE(support.IsParamChanged("Missing", out, 0));
    EXPECT_TRUE(out);
}

TEST_F(KVSelectionSupportTest, BitFieldGroupsAreTrackedPerGroup) {
    // Groups: bit 0, bits 1-2 (a two-bit choice), bit 3.
    const std::vector<uint32_t> masks = {0x1, 0x6, 0x8};
    SetHostParam(fObjects[0], kFlags, "5");   // 0101
    SetHostParam(fObjects[1], kFlags, "3");   // 0011: the two-bit group differs
    SetHostParam(fObjects[2], kFlags, "5");
    {
        KVSelectionSupport one;
        ASSERT_TRUE(one.SetFirstObject(fObjects[0]));
        // An empty or unknown name is refused before any group is recorded.
        EXPECT_FALSE(one.SetBitField(fObjects[0], "", masks));
        EXPECT_FALSE(one.SetBitField(fObjects[0], "Nothing", masks));
        ASSERT_TRUE(one.SetBitField(fObjects[0], "flags", masks));
        for (uint32_t group : masks) EXPECT_TRUE(Same(one, "Flags", group)) << "one object: every group the same";
    }
    KVSelectionSupport support;
    ASSERT_TRUE(support.SetFirstObject(fObjects[0]));
    ASSERT_TRUE(support.SetBitField(fObjects[0], "Flags", masks));
    ASSERT_TRUE(support.AddObject(fObjects[1]));
    ASSERT_TRUE(support.AddObject(fObjects[2]));
    EXPECT_TRUE(Same(support, "Flags", 0x1));
    EXPECT_FALSE(Same(support, "Flags", 0x6)) << "the differing middle object shows its group mixed";
    EXPECT_TRUE(Same(support, "Flags", 0x8));
    EXPECT_FALSE(Same(support, "Flags", 0)) << "bits 0 answer with the whole-value flag";

    // The user picks 2 (binary 10) in the two-bit group on the first object's record.
    support.SetParamChanged("Flags", true, 0x6);
    EXPECT_TRUE(Changed(support, "Flags", 0x6));
    EXPECT_FALSE(Changed(support, "Flags", 0x1));
    // The first object's host value changes after the fact; ReadValues takes it into the record,
    // so the write below carries 10 for group 0x6.
    SetHostParam(fObjects[0], kFlags, "13");  // 1101: group 0x6 holds 10, bit 3 set too
    ASSERT_TRUE(support.ReadValues(fObjects[0]));
    EXPECT_FALSE(support.WriteChangedValues(fObjects[1])) << "only bit fields were rewritten";
    EXPECT_EQ(HostParam(fObjects[1], kFlags), "5") << "0011 -> group 0x6 takes 10, the rest stays: 0101";
    EXPECT_FALSE(support.WriteChangedValues(fObjects[0])) << "the first object is refused";

    // SetParamChanged with a mask clears the changed flag of that group alone.
    support.SetParamChanged("Flags", false, 0x6);
    EXPECT_FALSE(Changed(support, "Flags", 0x6));
}

TEST_F(KVSelectionSupportTest, OnlyChangedValuesAreWrittenBack) {
    SetHostParam(fObjects[1], kCount, "7");
    SetHostParam(fObjects[2], kCount, "9");
    KVSelectionSupport support;
    ASSERT_TRUE(support.SetFirstObject(fObjects[0]));
    support.AddObject(fObjects[1]);
    support.AddObject(fObjects[2]);
    // With no changed flag set, nothing is written and the call reports false.
    EXPECT_FALSE(support.WriteChangedValues(fObjects[1])) << "nothing changed";
    EXPECT_EQ(HostParam(fObjects[1], kCount), "7");

    support.SetParamValue("Width", "4.25");
    // Width is marked changed for the whole value (bits 0), so each later write sets Width and
    // reports true.
    support.SetParamChanged("Width", true, 0);
    EXPECT_TRUE(support.GetParamChanged("width"));
    for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(support.WriteChangedValues(fObjects[i]));
    // The host keeps reals in its own text form, so the expected text comes from that form rather
    // than a literal.
    EXPECT_EQ(HostParam(fObjects[1], kWidth), Forms::RealText(4.25));
    EXPECT_EQ(HostParam(fObjects[2], kWidth), Forms::RealText(4.25));
    EXPECT_EQ(HostParam(fObjects[1], kCount), "7") << "untouched values stay each object's own";
    EXPECT_EQ(HostParam(fObjects[2], kCount), "9");
}

TEST_F(KVSelectionSupportTest, EntriesMadeWithoutObjects) {
    KVSelectionSupport support;
    // Typed values are recorded as text, the real with five decimals, as the table below shows.
    support.AddParamValue("Real", 1.5);
    support.AddParamValue("Signed", int32_t{-3});
    support.AddParamValue("Unsigned", uint32_t{7});
    support.AddParamValue("Text", TXString("abc"));
    TXString value;
    const std::pair<const char*, const char*> recorded[] = {
        {"Real", "1.50000"}, {"Signed", "-3"}, {"Unsigned", "7"}, {"Text", "abc"}};
    for (const auto& [name, text] : recorded) {
        ASSERT_TRUE(support.GetParamValue(name, value));
        EXPECT_EQ(Text(value), text);
        EXPECT_TRUE(Same(support, name));
    }
    // A later value under the same name is compared with the recorded text ignoring case: "ABC"
    // keeps the flag, "abd" clears it, and the equal 1.5 leaves Real's flag set.
    support.AddParamValue("Text", TXString("ABC"));
    EXPECT_TRUE(Same(support, "Text"));
    support.AddParamValue("Text", TXString("abd"));
    EXPECT_FALSE(Same(support, "Text"));
    support.AddParamValue("Real", 1.5);
    EXPECT_TRUE(Same(support, "Real"));

    // AddParam with a bool sets the same flag itself, so true after false sets it again.
    support.AddParam("Flag", false);
    EXPECT_FALSE(Same(support, "Flag"));
    support.AddParam("Flag", true);
    EXPECT_TRUE(Same(support, "Flag"));
    EXPECT_TRUE(support.AddParam("Other", "x", false, true));
    // A second AddParam under the same name, ignoring case, is refused, and the entry keeps the
    // value "x".
    EXPECT_FALSE(support.AddParam("OTHER", "y", true, false)) << "an existing entry stays";
    ASSERT_TRUE(support.GetParamValue("other", value));
    EXPECT_EQ(Text(value), "x");
    EXPECT_TRUE(Changed(support, "Other"));
    support.SetParamSame("Other", true, 0);
    EXPECT_TRUE(Same(support, "Other"));
    EXPECT_TRUE(support.SetParamValue("Missing", "z")) << "always true";
    EXPECT_FALSE(support.HasParam("Missing"));
    // Six entries: Real, Signed, Unsigned, Text, Flag and Other; SetParamValue added none for
    // Missing.
    EXPECT_EQ(support.GetParamCount(), 6u);
    EXPECT_TRUE(support.ReadValues(fObjects[0])) << "no entry is a parameter of it: nothing read";
    ASSERT_TRUE(support.GetParamValue("Real", value));
    EXPECT_EQ(Text(value), "1.50000");
    // A handle that is not a plug-in object is refused.
    EXPECT_FALSE(support.ReadValues(KorvaneSim::GetDocument().ActiveLayer()));
}

}  // namespace
