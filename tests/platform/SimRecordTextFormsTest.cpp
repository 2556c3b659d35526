// The simulated host's texts of real and coordinate field values through the record routes that
// parse them: a record item's two text setters, a text value read as a real, and a document
// file's field defaults and record values. A text out of a double's range is refused as other
// bad texts are, never read as an infinity.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "SimDocumentFile.h"
#include "SimRecordTextForms.h"
#include "foundation/objects/TRecordItem.h"
#include "sdk/TXString.h"

namespace {

namespace Forms = KorvaneSim::TextForms;

std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

class SimRecordTextFormsTest : public HostFixture {};

struct TextCase {
    int32_t fieldType;  // 3 real, 20 area, 21 volume, 7 coordinate
    const char* text;
    const char* shown;  // what the item shows after taking it; null: refused
};

const TextCase kCases[] = {
    {3, "1e308", "1e+308"},
    {3, "-1.5e308", "-1.5e+308"},
    {3, "1e-400", "0"},  // below a double's smallest: the nearest, as its own text reads back
    {3, "1e309", nullptr},
    {3, "-1e309", nullptr},
    {3, "1E400", nullptr},
    {20, "1e309", nullptr},
    {21, "-1e309", nullptr},
    {21, "2.5e3", "2500"},
    {7, "1e308mm", "1e+308mm"},
    {7, "1e305'", "3.048e+307mm"},
    {7, "1e309mm", nullptr},
    {7, "1e309", nullptr},
    {7, "1e308'", nullptr},   // in range as feet, out of range in millimetres
    {7, "-1e308\"", nullptr},
    {7, "-1e309'", nullptr},
};

TEST_F(SimRecordTextFormsTest, ItemsRefuseTextsOutOfRangeAndKeepTheirValue) {
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.fieldType) + " " + c.text);
        for (const bool fromTXString : {true, false}) {
            TRecordItem item(c.fieldType);
            ASSERT_TRUE(item.SetFromText("5"));
            const std::string before = Forms::IsCoordinateFieldType(c.fieldType) ? "5mm" : "5";
            const std::string text = c.text;
            const bool taken = fromTXString ? item.SetFromText(text.c_str())  // slot 19
                                            : item.SetText(text.data(), static_cast<int64_t>(text.size()));  // slot 13
            EXPECT_EQ(taken, c.shown != nullptr) << (fromTXString ? "slot 19" : "slot 13");
            TXString shown;
            ASSERT_TRUE(item.GetAsText(shown));
            EXPECT_EQ(Text(shown), c.shown ? c.shown : before);
            if (c.shown) {
                // What the host shows, it takes back.
                TRecordItem again(c.fieldType);
                EXPECT_TRUE(again.SetFromText(shown));
            }
        }
    }
}

// A text field's value read as a real: a text out of range is no real.
TEST_F(SimRecordTextFormsTest, TextValuesOutOfRangeAreNoReals) {
    for (const char* text : {"1e309", "-1e309", "1e400"}) {
        TRecordItem item(4);
        ASSERT_TRUE(item.SetFromText(text));
        double value = 7;
        EXPECT_FALSE(item.GetReal(&value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
    TRecordItem item(4);
    ASSERT_TRUE(item.SetFromText("1e308"));
    double value = 0;
    EXPECT_TRUE(item.GetReal(&value));
    EXPECT_EQ(value, 1e308);
}

// A document file's field defaults and record values go through the same parse: a text out of range
// is refused with its line.
TEST_F(SimRecordTextFormsTest, DocumentFilesRefuseTextsOutOfRange) {
    auto file = [](int32_t fieldType, const std::string& defaultText, const std::string& value) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n<node type=\"32\" size=\"136\">\n<aux>\n"
               "<node type=\"47\" name=\"F\" size=\"136\">\n<field name=\"x\" type=\"" +
               std::to_string(fieldType) + "\" default=\"" + defaultText +
               "\"/>\n</node>\n</aux>\n<members>\n<node type=\"5\" size=\"136\">\n<aux>\n"
               "<node type=\"48\" format=\"F\" size=\"136\">\n<value>" +
               value + "</value>\n</node>\n</aux>\n</node>\n</members>\n</node>\n</kvx>\n";
    };
    // The file's texts are attribute values and element text: '"' is written as a reference.
    auto escaped = [](const std::string& text) {
        std::string out;
        for (const char ch : text) out += ch == '"' ? std::string("&quot;") : std::string(1, ch);
        return out;
    };
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.fieldType) + " " + c.text);
        std::string error;
        EXPECT_EQ(KorvaneSim::ReadDocumentFile(file(c.fieldType, escaped(c.text), "1"), &error), c.shown != nullptr) << error;
        if (!c.shown) {
            EXPECT_EQ(error, "line 6: a default its field type cannot hold");
        }
        EXPECT_EQ(KorvaneSim::ReadDocumentFile(file(c.fieldType, "1", escaped(c.text)), &error), c.shown != nullptr) << error;
        if (!c.shown) {
            EXPECT_EQ(error, "line 13: a value its field type cannot hold");
        }
    }
}

}  // namespace
