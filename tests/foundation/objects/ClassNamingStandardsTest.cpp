// Class name mappings over a document with the setup record format "Setup Record_10" and the
// worksheet "ClassNameStds" (three standards and eight attribute columns).
#include "foundation/objects/ClassNamingStandards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimRecords.h"
#include "SimWorksheets.h"
#include "TestFiles.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/KCOM.h"

namespace {

using namespace KVFC::KVObjects;
using KorvaneSim::GetRecords;
using KorvaneSim::SimFieldValue;

// The text is built from a pointer and a length, so comparisons see exactly the characters the
// string holds.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// MakeWorksheet and MakeSetup build the two documents the mapping functions read: the name
// worksheet and the setup record format.
class ClassNamingStandardsTest : public HostFixture {
protected:
    // Column 1 the module's names, 2 to 4 three standards, then the eight attribute columns.
    void MakeWorksheet() {
        // The same eight attribute cells are appended to every row, giving 4 + 8 = 12 columns,
        // which the cell test expects.
        const std::vector<std::string> attributes = {"3", "2", "1", "1", "5", "0", "TRUE", "Walls"};
        std::vector<std::vector<std::string>> rows = {
            {"Header", "HeaderA", "HeaderB", "HeaderC"},
            {"Wall", "A-WALL", "Wall-Ext", "W1"},
            {"Door", "A-DOOR", "Door-Int", "D1"},
        };
        for (auto& row : rows) row.insert(row.end(), attributes.begin(), attributes.end());
        ASSERT_TRUE(KorvaneSim::GetWorksheets().Create("ClassNameStds", rows));
    }
    void MakeSetup(const std::string& activeStandard, const std::string& autoClassing = "True") {
        // The fields are added in the order Version, Active Class Std, Use Auto-classing, so index
        // 1 is the active standard; later tests write values[1] and fields[1] on that basis.
        const QNObjectHandle setup = GetRecords().CreateFormat("Setup Record_10");
        GetRecords().AddField(setup, "Version", *SimFieldValue::FromText(1, "10"), false);
        // Standard k reads column k: "2" maps Wall to A-WALL, "3" maps it to Wall-Ext, and "1"
        // maps each name onto itself.
        GetRecords().AddField(setup, "Active Class Std", *SimFieldValue::FromText(4, activeStandard), false);
        GetRecords().AddField(setup, "Use Auto-classing", *SimFieldValue::FromText(2, autoClassing), false);
    }
};

TEST_F(ClassNamingStandardsTest, BuiltInNameLists) {
    EXPECT_EQ(Text(GetStandardsString(12017, 1)), "ClassNameStds");
    EXPECT_EQ(Text(GetStandardsString(12017, 5)), " Symbol");
    EXPECT_EQ(Text(GetStandardsString(12018, 0)), "Setup Record_10");
    EXPECT_EQ(Text(GetStandardsString(12018, 28)), "Use Auto-classing");
    EXPECT_EQ(Text(GetStandardsString(12018, 29)), "Title Block Type");
    EXPECT_EQ(Text(GetStandardsString(12019, 10)), "List Number");
    EXPECT_EQ(Text(GetStandardsString(12020, 0)), "Model Layer Record");
    // An index below range or past the end, and an unknown list number, all give empty text.
    for (auto [list, index] : {std::pair{12017, 0}, {12017, 10}, {12018, 30}, {12018, -1}, {12021, 1}})
        EXPECT_EQ(Text(GetStandardsString(static_cast<short>(list), static_cast<short>(index))), "");
}

TEST_F(ClassNamingStandardsTest, WithoutTheDocumentsNamesStayAsTheyAre) {
    TXString result;
    // With neither document present, the mapping answers false and passes the input through
    // unchanged.
    EXPECT_FALSE(MapClassNameToStandard("Wall", result));
    EXPECT_EQ(Text(result), "Wall");
    EXPECT_FALSE(MapClassNameFromStandard("A-WALL", result));
    EXPECT_EQ(Text(GetStandardClassName("Wall")), "Wall");
    EXPECT_FALSE(IsAutoClassingEnabled());
    // The setup record alone is enough for the auto-classing flag, but mapping still fails without
    // the worksheet.
    MakeSetup("2");
    EXPECT_FALSE(MapClassNameToStandard("Wall", result)) << "no worksheet";
    EXPECT_TRUE(IsAutoClassingEnabled());
}

TEST_F(ClassNamingStandardsTest, BothMappingsAndTheRowOneRule) {
    MakeWorksheet();
    MakeSetup("3");
    TXString result;
    // Matching ignores case: "wall" finds the Wall row, and standard 3 gives its column-3 name.
    EXPECT_TRUE(MapClassNameToStandard("wall", result));
    EXPECT_EQ(Text(result), "Wall-Ext");
    EXPECT_TRUE(MapClassNameToStandard("Unknown", result)) << "true once both documents exist";
    EXPECT_EQ(Text(result), "Unknown");
    EXPECT_TRUE(MapClassNameFromStandard("door-int", result));
    EXPECT_EQ(Text(result), "Door");
    // Row 1 maps forward, never back.
    EXPECT_EQ(Text(GetStandardClassName("Header")), "HeaderB");
    EXPECT_FALSE(MapClassNameFromStandard("HeaderB", result));
    EXPECT_EQ(Text(result), "HeaderB");
    EXPECT_EQ(Text(GetClassNameFromStandard("Wall-Ext")), "Wall");
}

TEST_F(ClassNamingStandardsTest, StandardOneMapsOntoItself) {
    MakeWorksheet();
    MakeSetup("1", "no");
    TXString result;
    // Standard 1 is the module's own column, and a match returns the row's spelling, so "DOOR"
    // comes back as "Door".
    EXPECT_TRUE(MapClassNameToStandard("Door", result));
    EXPECT_EQ(Text(result), "Door");
    EXPECT_TRUE(MapClassNameFromStandard("DOOR", result));
    EXPECT_EQ(Text(result), "Door");
    EXPECT_FALSE(IsAutoClassingEnabled());
}

TEST_F(ClassNamingStandardsTest, FieldTextOfRecordsAndFormats) {
    MakeSetup("2");
    const QNObjectHandle setup = GetRecords().FindFormat("Setup Record_10");
    // Field names match without regard to case, and a missing field gives empty text.
    EXPECT_EQ(Text(GetRecordFieldText(setup, "version")), "10");
    EXPECT_EQ(Text(GetRecordFieldText(setup, "Missing")), "");
    // The record's own value for field 1 (Active Class Std) is read, not the format's default of
    // "2" written by MakeSetup.
    const QNObjectHandle record = GetRecords().CreateRecord(setup, KorvaneSim::GetWorksheets().Create("Sheet", {}));
    GetRecords().Record(record)->values[1].text = "4";
    EXPECT_EQ(Text(GetRecordFieldText(record, "Active Class Std")), "4");
    // A worksheet handle is not a record, so no field is found and the text is empty.
    EXPECT_EQ(Text(GetRecordFieldText(KorvaneSim::GetWorksheets().FindByName("Sheet"), "Version")), "");
}

// The host's worksheet cells: 1-based; a cell that is not a number reads 0, one outside stays.
TEST_F(ClassNamingStandardsTest, WorksheetCellsAsTextAndNumbers) {
    MakeWorksheet();
    // The worksheet is looked up by name without regard to case.
    const QNObjectHandle sheet = KorvaneSim::GetWorksheets().FindByName("classnamestds");
    int16_t rows = 0, columns = 0;
    HX_GetWorksheetRowColumnCount(gCurrentHostCallback, sheet, &rows, &columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 12);
    struct Case {
        int16_t row, column;
        const char* text;
        double value;
    };
    // (2,5) is the first attribute cell, "3". "TRUE" is not a number, so it reads 0. Row 4 and
    // column 0 lie outside: the text comes back empty, while the number keeps its preset of −1.
    const Case cases[] = {{2, 2, "A-WALL", 0.0}, {2, 5, "3", 3.0}, {3, 11, "TRUE", 0.0}, {4, 1, "", -1.0}, {1, 0, "", -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.column);
        const HXWorksheetCell cell{c.row, c.column};
        TXString text("preset");
        HX_GetWorksheetCellString(gCurrentHostCallback, sheet, &cell, &text);
        EXPECT_EQ(Text(text), c.text);
        double value = -1.0;
        HX_GetWorksheetCellValue(gCurrentHostCallback, sheet, &cell, &value);
        EXPECT_EQ(value, c.value);
    }
}

// Gives null both for an unknown name and for a name held by an object that is not a class
// definition.
const KorvaneSim::SimDrawObject* ClassNamed(const std::string& name) {
    const KorvaneSim::SimDrawObject* object = KorvaneSim::GetDocument().FindByName(name);
    return object && object->type == KorvaneSim::SimType::kClassDef ? object : nullptr;
}

TEST_F(ClassNamingStandardsTest, CreateStandardClassTakesItsRowsAttributes) {
    // Columns: own name, two standards, then pen colour, line weight, pen pattern, fill pattern,
    // fill fore, fill back, use at creation, definition text.
    ASSERT_TRUE(KorvaneSim::GetWorksheets().Create(
        "ClassNameStds", {{"Header", "H-A", "H-B", "3", "2", "1", "1", "5", "0", "TRUE", "Header text"},
                          {"Door", "A-DOOR", "D-B", "7", "4", "3", "9", "11", "12", "true", "Doors of every kind"},
                          {"Wall", "A-WALL", "W-B", "2", "1", "2", "1", "6", "8", "no", "Walls"}}));
    MakeSetup("2");
    // With standard 2 the name is found in column 2, and the attributes are read from column 4
    // onward.
    CreateStandardClass("A-DOOR");
    const KorvaneSim::SimDrawObject* door = ClassNamed("A-DOOR");
    ASSERT_NE(door, nullptr);
    const KorvaneSim::SimClassData& data = door->classData;
    EXPECT_EQ(data.colors[2], 7) << "pen fore";
    EXPECT_EQ(data.lineWeight, 4);
    EXPECT_EQ(data.penPattern, 3);
    EXPECT_EQ(data.pattern, 9);
    EXPECT_EQ(data.colors[0], 11) << "fill fore";
    EXPECT_EQ(data.colors[1], 12) << "fill back";
    // Both "TRUE" and "true" count as true, while "no" counts as false.
    EXPECT_TRUE(data.useAtCreation);
    EXPECT_EQ(data.definitionText, "Doors of every kind");

    CreateStandardClass("A-WALL");
    ASSERT_NE(ClassNamed("A-WALL"), nullptr);
    EXPECT_FALSE(ClassNamed("A-WALL")->classData.useAtCreation);
    EXPECT_EQ(ClassNamed("A-WALL")->classData.definitionText, "Walls");

    // A name some document object holds already changes nothing.
    KorvaneSim::GetDocument().FindByName("A-DOOR")->classData.lineWeight = 99;
    // The lower-case spelling still finds the existing object, so the name is matched without
    // regard to case.
    CreateStandardClass("a-door");
    EXPECT_EQ(ClassNamed("A-DOOR")->classData.lineWeight, 99);
    // A name of no row still gets its class, with the host's defaults.
    CreateStandardClass("Elsewhere");
    ASSERT_NE(ClassNamed("Elsewhere"), nullptr);
    EXPECT_EQ(ClassNamed("Elsewhere")->classData.definitionText, "");
}

// Without a standard column (k below 1) or without the eight attribute columns the class is made
// and left with the host's defaults: no cell outside the worksheet is read.
class CreateStandardClassDefaults : public ClassNamingStandardsTest {
protected:
    // The worksheet has a single row. The line weight is checked against that of a
    // default-constructed SimClassData, with an empty definition.
    void ExpectDefaults(const char* standard, const std::vector<std::string>& row) {
        ASSERT_TRUE(KorvaneSim::GetWorksheets().Create("ClassNameStds", {row}));
        MakeSetup(standard);
        CreateStandardClass("A-DOOR");
        const KorvaneSim::SimDrawObject* door = ClassNamed("A-DOOR");
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->classData.lineWeight, KorvaneSim::SimClassData{}.lineWeight);
        EXPECT_EQ(door->classData.definitionText, "");
    }
};

TEST_F(CreateStandardClassDefaults, WithoutAStandardColumn) {
    // Standard "0" selects no column, so the row's attributes are never used.
    ExpectDefaults("0", {"Door", "A-DOOR", "7", "4", "3", "9", "11", "12", "true", "Doors"});
}

// Without a standard column no row is searched: the host answers "" for column 0 as well, so
// only the dispatches show it.
TEST_F(CreateStandardClassDefaults, WithoutAStandardColumnNoRowIsSearched) {
    ASSERT_TRUE(KorvaneSim::GetWorksheets().Create(
        "ClassNameStds", {{"Door", "A-DOOR", "7", "4", "3", "9", "11", "12", "true", "Doors"}, {"Wall"}, {"Roof"}}));
    MakeSetup("0");
    // The counters are captured before the call, so the differences count only this call's
    // dispatches.
    const uint64_t counts = Host().DispatchCount(717), texts = Host().DispatchCount(722),
                   numbers = Host().DispatchCount(723);
    CreateStandardClass("A-DOOR");
    EXPECT_EQ(Host().DispatchCount(717), counts + 1) << "the worksheet's size is read once";
    EXPECT_EQ(Host().DispatchCount(722), texts) << "no cell of column 0 is read";
    EXPECT_EQ(Host().DispatchCount(723), numbers);
    ASSERT_NE(ClassNamed("A-DOOR"), nullptr);
    // With a standard column every row is read once.
    KorvaneSim::GetRecords().Format(KorvaneSim::GetRecords().FindFormat("Setup Record_10"))->fields[1].defaultValue =
        *SimFieldValue::FromText(4, "2");
    CreateStandardClass("A-ROOF");
    EXPECT_EQ(Host().DispatchCount(722), texts + 3);
}

// Worksheet numbers are the user's: a cell of 1e10 or one that is not a number was cast to 32 and
// then 16 bits as it stood. Each setting takes the nearest value its type holds; not a number
// reads 0.
TEST_F(ClassNamingStandardsTest, HugeAndOddCellNumbersTakeTheNearestValue) {
    // Columns 4 to 6 are the line weight, the pen pattern and the fill pattern. The line weight is
    // stored in 16 bits, so 1e10 gives INT16_MAX, while the patterns take −1e10 to INT32_MIN and
    // 3e9 to INT32_MAX.
    ASSERT_TRUE(KorvaneSim::GetWorksheets().Create(
        "ClassNameStds", {{"Door", "A-DOOR", "1", "1e10", "-1e10", "3e9", "1", "2", "true", "Doors"},
                          {"Wall", "A-WALL", "1", "-70000", "5e9", "nan", "1", "2", "true", "Walls"}}));
    MakeSetup("2");
    CreateStandardClass("A-DOOR");
    ASSERT_NE(ClassNamed("A-DOOR"), nullptr);
    EXPECT_EQ(ClassNamed("A-DOOR")->classData.lineWeight, INT16_MAX);
    EXPECT_EQ(ClassNamed("A-DOOR")->classData.penPattern, INT32_MIN);
    EXPECT_EQ(ClassNamed("A-DOOR")->classData.pattern, INT32_MAX);
    // Not a number, as a host might answer it.
    Host().Install<hx::rows::GetWorksheetCellValue>([](QNObjectHandle, const HXWorksheetCell* cell, double* out) {
        *out = cell->column == 5 ? 5e9 : cell->column == 6 ? std::nan("") : -70000;
    });
    CreateStandardClass("A-WALL");
    ASSERT_NE(ClassNamed("A-WALL"), nullptr);
    EXPECT_EQ(ClassNamed("A-WALL")->classData.lineWeight, INT16_MIN);
    EXPECT_EQ(ClassNamed("A-WALL")->classData.penPattern, INT32_MAX);
    EXPECT_EQ(ClassNamed("A-WALL")->classData.pattern, 0);
}

TEST_F(CreateStandardClassDefaults, WithFewerThanEightAttributeColumns) {
    // Only four cells follow the standard columns, fewer than the eight attributes.
    ExpectDefaults("2", {"Door", "A-DOOR", "7", "4", "true", "Doors"});
}

// 300 random ASCII class names, some with the "ZRT#" prefix in any case: the pop-up lists the rest
// after the three fixed entries in the order python3's sorted(key=str.lower) gives them.
TEST_F(ClassNamingStandardsTest, ClassPopupListSortsAsPythonDoesAndLeavesOutZrtNames) {
    MakeWorksheet();
    MakeSetup("2");
    // The fixed seed makes the same 300 names on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> length(1, 20), character(0x20, 0x7E), coin(0, 9);
    std::set<std::string> taken;
    std::string expectedInput;
    for (int i = 0; i < 300; ++i) {
        std::string name;
        // About one name in ten gets the prefix, in upper or lower case with even odds.
        if (coin(random) == 0) name = coin(random) < 5 ? "ZRT#" : "zrt#";
        for (int n = length(random); n > 0; --n) name += static_cast<char>(character(random));
        std::string lower = name;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Names are kept lower-cased in `taken`, so a name that differs from an earlier one only
        // in case is not created again.
        if (!taken.insert(lower).second) continue;
        ASSERT_NE(KorvaneSim::GetDocument().ClassForName(name), 0) << name;
    }
    // Every class the document holds, in class-index order, for python3.
    const int32_t count = HX_GetClassCount(Callback());
    // Class indices are walked from the default class up to the count inclusive; an index with no
    // class is skipped.
    for (int32_t index = HX_GetDefaultClass(Callback()); index <= count; ++index)
        if (const KorvaneSim::SimDrawObject* klass = KorvaneSim::GetDocument().FindClass(index))
            expectedInput += klass->name + "\n";
    const std::filesystem::path folder = MakeTemporaryFolder("popup");
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "names.txt").string();
    ASSERT_TRUE(WriteFileBytes(path, expectedInput));
    // Python's sort is stable, so names equal when lower-cased keep their input order; the pop-up
    // list must match that exactly.
    const ChildProcessResult python = RunChildProcess(
        {"python3", "-c",
         "import sys\n"
         "names = open(sys.argv[1], encoding='ascii').read().split('\\n')[:-1]\n"
         "names = [n for n in names if n and not n[:4].lower() == 'zrt#']\n"
         "sys.stdout.write(''.join(n + '\\n' for n in sorted(names, key=str.lower)))\n",
         path},
        {}, false);
    // The folder is removed before the exit code is asserted, so a failed run leaves no files
    // behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(python.exitCode, 0);

    std::vector<TXString> list;
    // A preset of 7 shows whether the call overwrites the selection.
    size_t selected = 7;
    BuildClassPopupList("Wall", "Door", list, &selected);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(Text(list[0]), "None");
    // Entry 1 is the default name mapped by standard 2, so "Wall" becomes A-WALL.
    EXPECT_EQ(Text(list[1]), "A-WALL");
    EXPECT_EQ(Text(list[2]), "-");
    std::string sorted;
    for (size_t i = 3; i < list.size(); ++i) sorted += Text(list[i]) + "\n";
    EXPECT_EQ(sorted, python.output);
    // The all-ones size_t value means that nothing is selected.
    EXPECT_EQ(selected, static_cast<size_t>(-1)) << "no class holds Door's standard name";

    // The selected name's standard name found among the classes; the default and the entry win.
    KorvaneSim::GetDocument().ClassForName("A-DOOR");
    // Now that a class named A-DOOR exists, Door's standard name is found among the sorted
    // entries.
    BuildClassPopupList("Wall", "Door", list, &selected);
    ASSERT_LT(selected, list.size());
    EXPECT_EQ(Text(list[selected]), "A-DOOR");
    EXPECT_GE(selected, 3u);
    BuildClassPopupList("Wall", "None", list, &selected);
    EXPECT_EQ(selected, 0u);
    // "wall" maps to A-WALL, the default entry at index 1, which wins over any later entry.
    BuildClassPopupList("Wall", "wall", list, &selected);
    EXPECT_EQ(selected, 1u);
}

TEST_F(ClassNamingStandardsTest, PopupChoiceAndAssigningTheStandardClass) {
    MakeWorksheet();
    MakeSetup("2");
    // The special index stands for the default class, mapped back; a chosen 2 becomes 0.
    size_t chosen = 2;
    EXPECT_EQ(Text(ResolveClassPopupChoice(&chosen, "A-DOOR", 2)), "None");
    EXPECT_EQ(chosen, 0u);
    chosen = 5;
    // Any index other than the special one leaves the choice unchanged and maps the given standard
    // name back, so A-DOOR becomes Door.
    EXPECT_EQ(Text(ResolveClassPopupChoice(&chosen, "A-DOOR", 2)), "Door");
    EXPECT_EQ(chosen, 5u);

    // Auto-classing on: the object goes into the standard's class, made with the row's
    // attributes, which it then follows.
    const QNObjectHandle object = KorvaneSim::GetDocument().Create(KorvaneSim::SimType::kRectangle);
    // The call both creates the A-DOOR class and puts the object into it.
    EXPECT_TRUE(AssignStandardClass(object, "Door"));
    ASSERT_NE(ClassNamed("A-DOOR"), nullptr);
    const KorvaneSim::SimDrawObject* placed = KorvaneSim::GetDocument().Find(object);
    EXPECT_EQ(placed->classIndex, ClassNamed("A-DOOR")->internalIndex);
    EXPECT_TRUE(placed->attributes.fillByClass);
    EXPECT_TRUE(placed->attributes.penByClass);
    EXPECT_FALSE(AssignStandardClass(nullptr, "Door")) << "no object, nothing put";
    // With a null object the strict form still answers whether the name maps, while an empty name
    // answers false.
    EXPECT_TRUE(AssignStandardClassStrict(nullptr, "Door")) << "the strict form answers the mapping";
    EXPECT_FALSE(AssignStandardClassStrict(object, ""));
}

TEST_F(ClassNamingStandardsTest, AutoClassingOffAssignsNothing) {
    MakeWorksheet();
    MakeSetup("2", "False");
    const QNObjectHandle object = KorvaneSim::GetDocument().Create(KorvaneSim::SimType::kRectangle);
    // The class index is kept so that it can be shown to be unchanged after both calls.
    const int32_t before = KorvaneSim::GetDocument().Find(object)->classIndex;
    EXPECT_FALSE(AssignStandardClass(object, "Door"));
    EXPECT_FALSE(AssignStandardClassStrict(object, "Door"));
    EXPECT_EQ(KorvaneSim::GetDocument().Find(object)->classIndex, before);
    EXPECT_EQ(ClassNamed("A-DOOR"), nullptr);
}

}  // namespace
