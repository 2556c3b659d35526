// Plug-in styles of the tests' own plug-in object: symbol definitions built in the simulated
// document, their 'PSMP' records read back through the python3 block walker.
#include "foundation/tools/KVStyleSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SelectionTestObjects.h"
#include "SimDocument.h"
#include "TestFiles.h"

namespace {

using KVFC::Tools::KVStyleSupport;
using KorvaneSim::GetDocument;
using KorvaneSim::GetDocument;
using namespace SelectionObjects;

std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// Two lowercase hex digits per byte, high nibble first, the form GroupLine expects in the walker's
// lines.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) (out += digits[c >> 4]) += digits[c & 15];
    return out;
}

class KVStyleSupportTest : public SelectionFixture {
protected:
    // The bytes of the style's record under kTag, or an empty string when the style has none.
    std::string RecordBytes(QNObjectHandle style) {
        const QNObjectHandle record = GetDocument().FindAuxData(style, KVStyleSupport::kTag);
        return record ? GetDocument().AuxDataBytes(record) : std::string();
    }
    // The walker's dumps of record blocks, one walk for all (python starts slowly): one line per
    // group, one list per block.
    std::vector<std::vector<std::string>> Walk(const std::vector<std::string>& blocks) {
        // Each block goes to its own file in a temporary folder, so that one walker run dumps them
        // all; the folder is removed right after the run.
        const std::string folder = MakeTemporaryFolder("psmp");
        std::vector<std::string> arguments = {"python3", SourcePath("tests/foundation/tools/serializer_walker.py"),
                                              "--dump"};
        for (size_t i = 0; i < blocks.size(); ++i) {
            arguments.push_back(folder + "/record" + std::to_string(i) + ".bin");
            EXPECT_TRUE(WriteFileBytes(arguments.back(), blocks[i]));
        }
        const ChildProcessResult result = RunChildProcess(arguments);
        std::filesystem::remove_all(folder);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        std::vector<std::vector<std::string>> dumps;
        std::istringstream in(result.output);
        for (std::string line; std::getline(in, line);) {
            // Each block's dump starts at its "group 0:" line; output before the first such line
            // is dropped.
            if (line.rfind("group 0:", 0) == 0) dumps.emplace_back();
            if (!dumps.empty()) dumps.back().push_back(line);
        }
        EXPECT_EQ(dumps.size(), blocks.size());
        // After a count mismatch has been reported, the resize keeps callers' indexing in range.
        dumps.resize(blocks.size());
        return dumps;
    }
    // The walker's line of group n: two values, the name's bytes and the 16-bit mode.
    static std::string GroupLine(int group, const std::string& name, int16_t mode) {
        // The mode's two bytes, low byte first.
        const std::string modeBytes{static_cast<char>(mode & 0xFF), static_cast<char>((mode >> 8) & 0xFF)};
        // A text value is written with its terminating zero.
        return "  group " + std::to_string(group) + ": 2 values " + Hex(name) + "00 " + Hex(modeBytes);
    }
};

TEST_F(KVStyleSupportTest, AStyleWithoutRecordGetsOneEntryPerParameterAndItsRecordAtOnce) {
    const QNObjectHandle style = MakeStyle("Style One");
    KVStyleSupport support;
    ASSERT_TRUE(support.SetStyle(style));
    EXPECT_EQ(support.GetStyleObject(), fStyleObject);
    EXPECT_EQ(support.GetParamCount(), static_cast<size_t>(kParamCount));
    const std::vector<std::string> lines = Walk({RecordBytes(style)})[0];
    // Group 0 holds no values, and one group per parameter follows it.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kParamCount) + 1);
    EXPECT_EQ(lines[0].rfind("group 0: 0 values", 0), 0u) << lines[0];
    // Name order ignoring case.
    const char* ordered[] = {"AlignLeft", "AlignRight", "Count",  "Flags",   "LineStyle",
                             "LineWeight", "Name",      "Shape",  "Visible", "Width"};
    for (int n = 1; n <= kParamCount; ++n) EXPECT_EQ(lines[n], GroupLine(n, ordered[n - 1], 0));

    // A second support reads the same record and writes nothing.
    const std::string bytes = RecordBytes(style);
    // Names are matched ignoring case both when the mode is set and when it is read.
    support.SetParamStyleMode("width", 1);
    int16_t mode = -1;
    EXPECT_TRUE(support.GetParamStyleMode("WIDTH", mode));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(RecordBytes(style), bytes) << "modes stay in memory until Save";
    ASSERT_TRUE(support.Save());
    KVStyleSupport again;
    ASSERT_TRUE(again.SetStyle(style));
    EXPECT_TRUE(again.GetParamStyleMode("Width", mode));
    EXPECT_EQ(mode, 1);
    // Width is read at index kWidth + 1; index 0 matches nothing, fails and leaves the mode at 0.
    EXPECT_TRUE(again.GetParamStyleModeByIndex(kWidth + 1, mode));
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(again.GetParamStyleModeByIndex(0, mode));
    EXPECT_EQ(mode, 0);
    EXPECT_FALSE(again.GetParamStyleMode("", mode));
    EXPECT_FALSE(again.GetParamStyleMode("Nothing", mode));

    EXPECT_EQ(Text(again.GetStyleName()), "Style One");
    // A nonzero number for the style's name, and the same one when asked again.
    const int32_t number = again.LookupStyleName();
    EXPECT_NE(number, 0);
    EXPECT_EQ(again.LookupStyleName(), number) << "a stable number per name";
    // The style call's request is recorded with the style handle and the argument, and the host's
    // set answer comes back.
    KorvaneSim::GetPluginObjects().SetStyleRequestAnswer(42);
    EXPECT_EQ(again.StyleCall(7), 42);
    ASSERT_EQ(KorvaneSim::GetPluginObjects().StyleRequests().size(), 1u);
    EXPECT_EQ(KorvaneSim::GetPluginObjects().StyleRequests()[0].style, style);
    EXPECT_EQ(KorvaneSim::GetPluginObjects().StyleRequests()[0].argument, 7);
}

TEST_F(KVStyleSupportTest, InvalidStylesAreRefused) {
    struct Case {
        const char* what;
        int plugins;
        std::vector<int16_t> others;
        bool valid;
    };
    // In these cases a style is accepted with exactly one plug-in object, alone or with members of
    // type 90.
    const Case cases[] = {
        {"one plug-in object alone", 1, {}, true},
        {"with companions of type 90", 1, {90, 90}, true},
        {"two plug-in objects", 2, {}, false},
        {"a member of another type", 1, {KorvaneSim::SimType::kPolygon}, false},
        {"no plug-in object", 0, {90}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QNObjectHandle style = MakeStyle("Style " + std::to_string(++n), c.plugins, c.others);
        KVStyleSupport support;
        EXPECT_EQ(support.SetStyle(style), c.valid);
        EXPECT_EQ(support.GetParamCount(), c.valid ? static_cast<size_t>(kParamCount) : 0u);
        // A refused style gets no record either.
        EXPECT_EQ(GetDocument().FindAuxData(style, KVStyleSupport::kTag) != nullptr, c.valid);
        if (!c.valid) {
            EXPECT_EQ(support.GetStyleObject(), nullptr);
        }
    }
    KVStyleSupport support;
    EXPECT_FALSE(support.SetStyle(fObjects[0])) << "not a symbol definition";
    EXPECT_FALSE(support.Save()) << "no style";
    // Without a style, calls that change the record fail, and name lookups give empty text and 0.
    EXPECT_FALSE(support.AddStyleParam("X", 1));
    EXPECT_FALSE(support.SetAllStyleModes(1));
    EXPECT_FALSE(support.RemoveStyleParam("Name"));
    EXPECT_EQ(Text(support.GetStyleName()), "");
    EXPECT_EQ(support.LookupStyleName(), 0);
}

TEST_F(KVStyleSupportTest, AddingAppendsAGroupAndRemovingRenumbersInNameOrder) {
    const QNObjectHandle style = MakeStyle("Style Two");
    KVStyleSupport support;
    ASSERT_TRUE(support.SetStyle(style));
    const std::string bytes = RecordBytes(style);

    EXPECT_FALSE(support.AddStyleParam("COUNT", 1)) << "the name has an entry";
    // A refused add leaves the record byte for byte as it was.
    EXPECT_EQ(RecordBytes(style), bytes);

    ASSERT_TRUE(support.AddStyleParam("Extra", 1));
    EXPECT_TRUE(support.HasStyleParam("extra"));
    const std::string added = RecordBytes(style);

    // Removing rewrites the whole list in name order, ignoring case.
    ASSERT_TRUE(support.AddStyleParam("beta", 2));
    // Removal ignores case, so the second removal finds nothing.
    ASSERT_TRUE(support.RemoveStyleParam("alignleft"));
    EXPECT_FALSE(support.RemoveStyleParam("AlignLeft"));
    const auto dumps = Walk({bytes, added, RecordBytes(style)});
    const std::vector<std::string>& before = dumps[0];
    const std::vector<std::string>& after = dumps[1];
    const std::vector<std::string>& renumbered = dumps[2];
    // The record after the add has one more group, the appended Extra with mode 1.
    ASSERT_EQ(after.size(), before.size() + 1);
    for (size_t i = 1; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "earlier groups stay as they were";
    EXPECT_EQ(after.back(), GroupLine(kParamCount + 1, "Extra", 1)) << "appended as group m + 1, not in name order";

    // After the removal, groups are renumbered from 1 in name order ignoring case, so lowercase
    // beta sorts between AlignRight and Count and keeps its mode 2.
    const std::pair<const char*, int16_t> ordered[] = {
        {"AlignRight", 0}, {"beta", 2},  {"Count", 0},   {"Extra", 1},   {"Flags", 0},  {"LineStyle", 0},
        {"LineWeight", 0}, {"Name", 0},  {"Shape", 0},   {"Visible", 0}, {"Width", 0}};
    ASSERT_EQ(renumbered.size(), std::size(ordered) + 1);
    for (size_t n = 1; n <= std::size(ordered); ++n)
        EXPECT_EQ(renumbered[n], GroupLine(static_cast<int>(n), ordered[n - 1].first, ordered[n - 1].second));

    // Names the style object does not have stay in the list.
    KVStyleSupport again;
    ASSERT_TRUE(again.SetStyle(style));
    EXPECT_TRUE(again.HasStyleParam("Beta"));
    EXPECT_TRUE(again.HasStyleParam("Extra"));
    EXPECT_EQ(again.GetParamCount(), std::size(ordered));

    // Sets the mode of every entry, so Name reads 1 below.
    ASSERT_TRUE(again.SetAllStyleModes(1));
    int16_t mode = 0;
    EXPECT_TRUE(again.GetParamStyleMode("Name", mode));
    EXPECT_EQ(mode, 1);
    // Reset sets the modes back to 0 and forgets the style, while the entries remain.
    again.Reset();
    EXPECT_TRUE(again.GetParamStyleMode("Name", mode));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(again.GetStyleObject(), nullptr);
    EXPECT_FALSE(again.Save()) << "Reset forgets the style";

    // Fills the entries from an object's parameters, with no style involved.
    ASSERT_TRUE(again.SetParameters(fObjects[0]));
    EXPECT_EQ(again.GetParamCount(), static_cast<size_t>(kParamCount));
    EXPECT_FALSE(again.Save()) << "parameters of an object: nothing to store";
    // A null object is refused and empties the entries.
    EXPECT_FALSE(again.SetParameters(nullptr));
    EXPECT_EQ(again.GetParamCount(), 0u);
}

TEST_F(KVStyleSupportTest, AFailedRecordWriteKeepsTheOldRecord) {
    const QNObjectHandle style = MakeStyle("Style Three");
    KVStyleSupport support;
    ASSERT_TRUE(support.SetStyle(style));
    const std::string bytes = RecordBytes(style);
    ASSERT_FALSE(bytes.empty());
    support.SetAllStyleModes(1);
    // With every allocation failing, neither the save nor the add can write the record.
    Host().MainPartition()->FailAllAllocations(true);
    const bool saved = support.Save();
    const bool added = support.AddStyleParam("Another", 1);
    Host().MainPartition()->FailAllAllocations(false);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(added);
    EXPECT_FALSE(support.HasStyleParam("Another")) << "kept only once written";
    // The style still has exactly one record.
    EXPECT_EQ(GetDocument().AuxDataOf(style).size(), 1u);
    EXPECT_EQ(RecordBytes(style), bytes) << "byte for byte";
    // Once allocations work again, the pending modes are saved and the record changes.
    EXPECT_TRUE(support.Save());
    EXPECT_NE(RecordBytes(style), bytes);
    EXPECT_TRUE(support.AddStyleParam("Another", 1)) << "a failed write leaves the name free to add again";
}

// A 'PSMP' record that cannot be read, gone or malformed, is rebuilt from every entry with the new
// one among them, not written with the new parameter alone; a failed rebuild keeps no new entry.
TEST_F(KVStyleSupportTest, AddingToARecordThatCannotBeReadRebuildsItFromEveryEntry) {
    // Extra comes in with mode 1, and Width's mode 2 is set before the add, so a rebuilt record
    // must carry both from memory.
    const std::pair<const char*, int16_t> ordered[] = {
        {"AlignLeft", 0}, {"AlignRight", 0}, {"Count", 0},   {"Extra", 1},   {"Flags", 0},  {"LineStyle", 0},
        {"LineWeight", 0}, {"Name", 0},      {"Shape", 0},   {"Visible", 0}, {"Width", 2}};
    std::vector<std::string> blocks;
    for (const bool malformed : {false, true}) {
        SCOPED_TRACE(malformed ? "malformed record" : "no record");
        const QNObjectHandle style = MakeStyle(malformed ? "Style Malformed" : "Style Unrecorded");
        KVStyleSupport support;
        ASSERT_TRUE(support.SetStyle(style));
        support.SetParamStyleMode("Width", 2);
        const QNObjectHandle record = GetDocument().FindAuxData(style, KVStyleSupport::kTag);
        ASSERT_NE(record, nullptr);
        if (malformed) {
            // The record's block starts after the host's own kAuxHostBytes; the test changes the
            // root block there.
            char* block = *reinterpret_cast<char**>(record) + KorvaneSim::kAuxHostBytes;
            block[2] = static_cast<char>(0xFF);  // the root block's size reaches past the record
        } else {
            // With the record removed, the add has nothing to append to.
            ASSERT_TRUE(GetDocument().RemoveAuxData(record, style));
        }

        Host().MainPartition()->FailAllAllocations(true);
        const bool failed = support.AddStyleParam("Extra", 1);
        Host().MainPartition()->FailAllAllocations(false);
        EXPECT_FALSE(failed);
        EXPECT_FALSE(support.HasStyleParam("Extra"));

        // Once allocations work again, the rebuilt record holds all eleven entries in name order.
        ASSERT_TRUE(support.AddStyleParam("Extra", 1));
        // The record is replaced rather than joined by a second one.
        EXPECT_EQ(GetDocument().AuxDataOf(style).size(), 1u);
        blocks.push_back(RecordBytes(style));
        KVStyleSupport again;
        ASSERT_TRUE(again.SetStyle(style));
        EXPECT_EQ(again.GetParamCount(), std::size(ordered));
    }
    // Both rebuilt records, from a missing and from a malformed record, must dump the same eleven
    // groups.
    for (const std::vector<std::string>& lines : Walk(blocks)) {
        ASSERT_EQ(lines.size(), std::size(ordered) + 1);
        for (size_t n = 1; n <= std::size(ordered); ++n)
            EXPECT_EQ(lines[n], GroupLine(static_cast<int>(n), ordered[n - 1].first, ordered[n - 1].second));
    }
}

}  // namespace
