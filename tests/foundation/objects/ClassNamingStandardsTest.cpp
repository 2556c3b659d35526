// Class name mappings over a document with the setup record format "Setup Record_10" and the
// worksheet "ClassNameStds" (three standards and eight attribute columns).
#include "foundation/objects/ClassNamingStandards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimRecords.h"
#include "SimWorksheets.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/KCOM.h"

namespace {

using namespace KVFC::KVObjects;
using KorvaneSim::GetRecords;
using KorvaneSim::SimFieldValue;

std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

class ClassNamingStandardsTest : public HostFixture {
protected:
    // Column 1 the module's names, 2 to 4 three standards, then the eight attribute columns.
    void MakeWorksheet() {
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
        const QNObjectHandle setup = GetRecords().CreateFormat("Setup Record_10");
        GetRecords().AddField(setup, "Version", *SimFieldValue::FromText(1, "10"), false);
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
    for (auto [list, index] : {std::pair{12017, 0}, {12017, 10}, {12018, 30}, {12018, -1}, {12021, 1}})
        EXPECT_EQ(Text(GetStandardsString(static_cast<short>(list), static_cast<short>(index))), "");
}

TEST_F(ClassNamingStandardsTest, WithoutTheDocumentsNamesStayAsTheyAre) {
    TXString result;
    EXPECT_FALSE(MapClassNameToStandard("Wall", result));
    EXPECT_EQ(Text(result), "Wall");
    EXPECT_FALSE(MapClassNameFromStandard("A-WALL", result));
    EXPECT_EQ(Text(GetStandardClassName("Wall")), "Wall");
    EXPECT_FALSE(IsAutoClassingEnabled());
    MakeSetup("2");
    EXPECT_FALSE(MapClassNameToStandard("Wall", result)) << "no worksheet";
    EXPECT_TRUE(IsAutoClassingEnabled());
}

TEST_F(ClassNamingStandardsTest, BothMappingsAndTheRowOneRule) {
    MakeWorksheet();
    MakeSetup("3");
    TXString result;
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
    EXPECT_TRUE(MapClassNameToStandard("Door", result));
    EXPECT_EQ(Text(result), "Door");
    EXPECT_TRUE(MapClassNameFromStandard("DOOR", result));
    EXPECT_EQ(Text(result), "Door");
    EXPECT_FALSE(IsAutoClassingEnabled());
}

TEST_F(ClassNamingStandardsTest, FieldTextOfRecordsAndFormats) {
    MakeSetup("2");
    const QNObjectHandle setup = GetRecords().FindFormat("Setup Record_10");
    EXPECT_EQ(Text(GetRecordFieldText(setup, "version")), "10");
    EXPECT_EQ(Text(GetRecordFieldText(setup, "Missing")), "");
    const QNObjectHandle record = GetRecords().CreateRecord(setup, KorvaneSim::GetWorksheets().Create("Sheet", {}));
    GetRecords().Record(record)->values[1].text = "4";
    EXPECT_EQ(Text(GetRecordFieldText(record, "Active Class Std")), "4");
    EXPECT_EQ(Text(GetRecordFieldText(KorvaneSim::GetWorksheets().FindByName("Sheet"), "Version")), "");
}

// The host's worksheet cells: 1-based; a cell that is not a number reads 0, one outside stays.
TEST_F(ClassNamingStandardsTest, WorksheetCellsAsTextAndNumbers) {
    MakeWorksheet();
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

}  // namespace
