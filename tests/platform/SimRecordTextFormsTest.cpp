// The simulated host's texts of real and coordinate field values through the record routes that
// parse them: a record item's two text setters, a text value read as a real, and a document
// file's field defaults and record values. A text out of a double's range is refused as other
// bad texts are, never read as an infinity; every real the host shows or saves reads back as
// itself; and no record keeps a text its document file cannot hold.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "SimDrawing.h"
#include "SimRecordTextForms.h"
#include "foundation/objects/TRecordItem.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

namespace Forms = KorvaneSim::TextForms;

std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// A document file of one format with one field (its type and default) and one record of it.
std::string DocumentFile(int32_t fieldType, const std::string& defaultText, const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n<node type=\"32\" size=\"136\">\n<aux>\n"
           "<node type=\"47\" name=\"F\" size=\"136\">\n<field name=\"x\" type=\"" +
           std::to_string(fieldType) + "\" default=\"" + defaultText +
           "\"/>\n</node>\n</aux>\n<members>\n<node type=\"5\" size=\"136\">\n<aux>\n"
           "<node type=\"48\" format=\"F\" size=\"136\">\n<value>" +
           value + "</value>\n</node>\n</aux>\n</node>\n</members>\n</node>\n</kvx>\n";
}

// The value of the document's one record.
KorvaneSim::SimFieldValue& RecordValue() {
    return KorvaneSim::GetDocument().LiveObjectsOfType(KorvaneSim::SimType::kRecord).at(0)->values.at(0);
}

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
    const auto file = DocumentFile;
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

// A real at either end of a double's range, or one that 15 digits round: every text the host
// shows for it reads back as it, and a document file holds it so that it reads back exactly.
TEST_F(SimRecordTextFormsTest, ShownAndSavedRealsReadBackExactly) {
    const double values[] = {DBL_MAX, -DBL_MAX, 0.30000000000000004, 0.1, -5e-324, 123456.789, 1e21};
    for (const int32_t fieldType : {3, 7, 10, 11, 20, 21, 22}) {
        for (const double value : values) {
            SCOPED_TRACE(std::to_string(fieldType) + " " + std::to_string(value));
            TRecordItem item(fieldType);
            ASSERT_TRUE(item.SetReal(value));
            TXString shown;
            ASSERT_TRUE(item.GetAsText(shown));
            TRecordItem again(fieldType);
            ASSERT_TRUE(again.SetFromText(shown)) << Text(shown);
            double back = 0;
            ASSERT_TRUE(again.GetReal(&back));
            EXPECT_EQ(back, value) << Text(shown);

            std::string error, written, rewritten;
            ASSERT_TRUE(KorvaneSim::ReadDocumentFile(DocumentFile(fieldType, Text(shown), Text(shown)), &error)) << error;
            ASSERT_TRUE(KorvaneSim::WriteDocumentFile(written, &error)) << error;
            ASSERT_TRUE(KorvaneSim::ReadDocumentFile(written, &error)) << error << "\n" << written;
            EXPECT_EQ(RecordValue().realValue, value) << written;
            const auto& fields = KorvaneSim::GetDocument().LiveObjectsOfType(KorvaneSim::SimType::kRecordFormat).at(0)->formatData.fields;
            EXPECT_EQ(fields.at(0).defaultValue.realValue, value) << written;
            ASSERT_TRUE(KorvaneSim::WriteDocumentFile(rewritten, &error)) << error;
            EXPECT_EQ(rewritten, written);
        }
    }
    // No text of the host's reads as an infinity or a NaN, so a record keeps none.
    for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        TRecordItem item(3);
        ASSERT_TRUE(item.SetReal(2));
        EXPECT_FALSE(item.SetReal(value));
        double held = 0;
        ASSERT_TRUE(item.GetReal(&held));
        EXPECT_EQ(held, 2);
    }
}

// Texts a document file cannot hold: the record routes refuse them and keep the value they had;
// tab, line feed and carriage return are kept and read back from the file. Put into a record
// past the routes, each is either written so that it reads back exactly or not written at all.
TEST_F(SimRecordTextFormsTest, RecordsKeepNoTextTheirDocumentFileCannotHold) {
    struct Hostile {
        std::u16string text;
        bool kept;
        const char* stored = nullptr;  // what is put past the routes; null: the text's UTF-8
    };
    // A surrogate without its partner is put past the routes as the bytes UTF-8 would give it.
    std::vector<Hostile> texts = {{u"a\uFFFEb", false},
                                  {u"a\uFFFFb", false},
                                  {u"\uFFFF", false},
                                  {u"a\xD800" u"b", false, "a\xED\xA0\x80" "b"},
                                  {u"a\xDC00" u"b", false, "a\xED\xB0\x80" "b"},
                                  {u"\xDC00\xD800", false, "\xED\xB0\x80\xED\xA0\x80"},
                                  {u"\U0001F600\uFFFD", true}};
    for (char16_t c = 1; c < 0x20; ++c) texts.push_back({std::u16string(u"a") + c + u"b", c == 9 || c == 10 || c == 13});
    for (const Hostile& h : texts) {
        const std::string utf8 = KorvaneSim::HostUtf8(h.text.c_str());
        SCOPED_TRACE(testing::PrintToString(utf8));
        std::string error;
        ASSERT_TRUE(KorvaneSim::ReadDocumentFile(DocumentFile(4, "", "before"), &error)) << error;
        TRecordItem item(4);
        ASSERT_TRUE(item.SetFromText("before"));
        const TXString given(h.text.c_str());
        EXPECT_EQ(item.SetFromText(given), h.kept);  // slot 19
        if (h.text.size() == 3 && h.text[1] < 0x20) {
            const char bytes[] = {'a', static_cast<char>(h.text[1]), 'b'};
            EXPECT_EQ(item.SetText(bytes, 3), h.kept);  // slot 13
        }
        TXString held;
        ASSERT_TRUE(item.GetText(held));
        EXPECT_EQ(std::u16string(held.GetWideString()), h.kept ? h.text : u"before");

        const std::string stored = h.stored ? h.stored : utf8;
        RecordValue().text = stored;
        std::string written;
        const bool wrote = KorvaneSim::WriteDocumentFile(written, &error);
        EXPECT_EQ(wrote, h.kept) << error;
        if (wrote) {
            ASSERT_TRUE(KorvaneSim::ReadDocumentFile(written, &error)) << error;
            EXPECT_EQ(RecordValue().text, stored);
        }
    }
}

}  // namespace
