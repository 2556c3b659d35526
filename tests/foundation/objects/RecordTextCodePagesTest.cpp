// Record, format and parameter text is kept exactly by the host whatever the ANSI code page: each
// text is written and read back through every route under code pages 1252 and 932. A route that
// carries the module's strings (UTF-16 inside) reads back the exact text; a route of code-page
// bytes carries what the code page makes of it, and a string's own narrow bytes are always its
// code page's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimRecords.h"
#include "TestFiles.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/TFormatHandlers.h"
#include "foundation/objects/TRecordItem.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

using KorvaneSim::GetDocument;
using KorvaneSim::GetRecords;
using KVFC::KVObjects::KVParametricObj;

constexpr int32_t kFieldText = 4;

struct Sample {
    const char* utf8;
    std::u16string wide;
};
const Sample kSamples[] = {{"日本語テキスト", u"日本語テキスト"}, {"😀", u"😀"}, {"Zürich €", u"Zürich €"}};
const uint32_t kCodePages[] = {1252, 932};

std::string Narrow(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }
std::u16string Wide(const TXString& s) { return s.GetWideString(); }

// What the module's own string makes of the text in the code page in force: its narrow bytes, and
// those bytes read back.
std::string CodePageBytes(const std::u16string& wide) { return Narrow(TXString(wide.c_str())); }
std::u16string CodePageRoundTrip(const std::u16string& wide) { return Wide(TXString(CodePageBytes(wide).c_str())); }

// One way of writing a text into the host and reading it back as the module sees it.
struct Route {
    const char* name;
    bool codePageBytes;  // the text goes in as the module's narrow bytes
    std::function<TXString(const std::u16string&)> writeAndRead;
};

class RecordTextCodePagesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        format = GetRecords().CreateFormat("Notes");
        GetRecords().AddField(format, "Note", KorvaneSim::SimFieldValue::Empty(kFieldText), false);
        owner = KVFC::KVObjects::KVLocus2DObj(KVFC::Math::KVPoint2D(1, 2)).GetHandle();
        record = GetRecords().CreateRecord(format, owner);
    }
    void TearDown() override {
        Win::SetAnsiCodePage(1252);
        HostFixture::TearDown();
    }

    // A plug-in object of another plug-in's definition with one text parameter, whose display
    // name is `displayName` (UTF-8).
    QNObjectHandle PluginObject(const std::string& universalName, const std::string& displayName) {
        KorvaneSim::BuildParametricDefinitions(Host());
        std::vector<KorvaneSim::SimParameterField> fields(1);
        fields[0].universalName = "Caption";
        fields[0].fieldType = kFieldText;
        fields[0].localizedName = displayName;
        if (!KorvaneSim::CurrentParametricDefinitions()->AddForeignDefinition(universalName, fields)) return nullptr;
        const WorldPt at{0.0, 0.0};
        return HX_CreateCustomObject(Callback(), TXString(universalName.c_str()).GetPascalString(), &at, 0.0);
    }

    // The record's one value written through a fresh item with SetFromText, read back with GetText.
    static void WriteRecordValue(QNObjectHandle at, const std::u16string& wide) {
        TRecordHandler handler(at);
        TRecordItem item(kFieldText);
        ASSERT_TRUE(item.SetFromText(TXString(wide.c_str())));
        handler.SetFieldValue(1, item);
    }
    static TXString ReadRecordValue(QNObjectHandle at) {
        TRecordHandler handler(at);
        TRecordItem item(kFieldText);
        TXString out;
        EXPECT_TRUE(handler.GetFieldValue(1, item));
        EXPECT_TRUE(item.GetText(out));
        return out;
    }

    std::vector<Route> Routes() {
        return {
            {"item strings", false,
             [](const std::u16string& wide) {
                 TRecordItem item(kFieldText);
                 EXPECT_TRUE(item.SetFromText(TXString(wide.c_str())));
                 TXString out;
                 EXPECT_TRUE(item.GetText(out));
                 return out;
             }},
            {"item code-page bytes", true,
             [](const std::u16string& wide) {
                 TRecordItem item(kFieldText);
                 const std::string bytes = CodePageBytes(wide);
                 EXPECT_TRUE(item.SetText(bytes.data(), static_cast<int64_t>(bytes.size())));
                 TXString out;
                 EXPECT_TRUE(item.GetAsText(out));
                 return out;
             }},
            {"record value", false,
             [this](const std::u16string& wide) {
                 WriteRecordValue(record, wide);
                 return ReadRecordValue(record);
             }},
            {"format default", false,
             [this](const std::u16string& wide) {
                 {
                     TFormatHandler handler(format);
                     TRecordItem item(kFieldText);
                     EXPECT_TRUE(item.SetFromText(TXString(wide.c_str())));
                     handler.SetFieldDefault(1, item);
                 }
                 // A new record takes the default.
                 return ReadRecordValue(GetRecords().CreateRecord(format, owner));
             }},
            {"parameter", false,
             [this](const std::u16string& wide) {
                 KVParametricObj object(PluginObject("Sign", "Caption"));
                 object.SetParamFormatted(0, TXString(wide.c_str()));
                 return object.GetParamString(0);
             }},
            {"parameter code-page bytes", true,
             [this](const std::u16string& wide) {
                 KVParametricObj object(PluginObject("Sign", "Caption"));
                 object.SetParamString(0, TXString(wide.c_str()));
                 return object.GetParamFormatted(0);
             }},
            {"parameter display name", false,
             [this](const std::u16string& wide) {
                 const TXString utf8 = TXString(wide.c_str(), kEncodingUTF8);
                 return KVParametricObj(PluginObject("Sign", Narrow(utf8))).GetParamDisplayName(0);
             }},
            {".kvx file", false,
             [this](const std::u16string& wide) {
                 WriteRecordValue(record, wide);
                 const std::string expected = Narrow(TXString(wide.c_str(), kEncodingUTF8));
                 std::string bytes, error;
                 EXPECT_TRUE(KorvaneSim::WriteDocumentFile(bytes, &error)) << error;
                 // The file holds the text's UTF-8, as python3's XML reader reads it.
                 const std::string path = MakeTemporaryFolder("record-text") + "/notes.kvx";
                 EXPECT_TRUE(KorvaneSim::SaveDocumentFile(path, &error)) << error;
                 const ChildProcessResult read = RunChildProcess(
                     {Python3Interpreter(), "-c",
                      "import sys, xml.etree.ElementTree as T\n"
                      "sys.stdout.buffer.write(T.parse(sys.argv[1]).find('.//value').text.encode('utf-8'))",
                      path},
                     {}, false);
                 EXPECT_EQ(read.exitCode, 0);
                 EXPECT_EQ(read.output, expected);
                 EXPECT_TRUE(KorvaneSim::ReadDocumentFile(bytes, &error)) << error;
                 const std::vector<KorvaneSim::SimDrawObject*> records =
                     GetDocument().LiveObjectsOfType(KorvaneSim::SimType::kRecord);
                 EXPECT_EQ(records.size(), 1u);
                 return records.empty() ? TXString() : ReadRecordValue(records[0]->Handle());
             }},
        };
    }

    QNObjectHandle format = nullptr, owner = nullptr, record = nullptr;
};

TEST_F(RecordTextCodePagesTest, EveryRouteKeepsTheTextExactlyUnderEitherCodePage) {
    for (const uint32_t codePage : kCodePages) {
        for (const Route& route : Routes()) {
            for (const Sample& sample : kSamples) {
                // Each case on a fresh host.
                TearDown();
                SetUp();
                ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
                const std::string label = std::string(route.name) + ", code page " + std::to_string(codePage) + ": " + sample.utf8;
                const TXString out = route.writeAndRead(sample.wide);
                // A string route is exact; bytes carry their code page's round trip.
                EXPECT_EQ(Wide(out), route.codePageBytes ? CodePageRoundTrip(sample.wide) : sample.wide) << label;
                EXPECT_EQ(Narrow(out), CodePageBytes(sample.wide)) << label;
            }
        }
    }
}

// The plainest cases spelled out: Japanese is exact in 932 and the code page's "?" in 1252, both
// on the narrow bytes of a string route and through a route of bytes.
TEST_F(RecordTextCodePagesTest, JapaneseReadsAsTheCodePageHasIt) {
    const std::u16string japanese = u"日本語テキスト";
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    WriteRecordValue(record, japanese);
    EXPECT_EQ(Narrow(ReadRecordValue(record)), "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67");
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
    const TXString read = ReadRecordValue(record);
    EXPECT_EQ(Narrow(read), "???????");
    EXPECT_EQ(Wide(read), japanese) << "kept while the code page changed";
}

// The localized name of a parametric format (object variable 1166) is a Pascal string of code-page
// bytes, converted from the kept text when it is read.
TEST_F(RecordTextCodePagesTest, LocalizedNameVariableIsInTheCodePage) {
    const QNObjectHandle object = PluginObject("Sign", "Caption");
    ASSERT_NE(object, nullptr);
    const QNObjectHandle parameters = KorvaneSim::GetPluginObjects().ParameterRecord(object);
    KorvaneSim::SimFormat* definitionFormat = GetRecords().Format(GetDocument().Peek(parameters)->definition);
    ASSERT_NE(definitionFormat, nullptr);
    for (const uint32_t codePage : kCodePages) {
        for (const Sample& sample : kSamples) {
            ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
            definitionFormat->localizedName = sample.utf8;
            HXValueBlock block{};
            ASSERT_TRUE(HX_GetObjectVariable(Callback(), parameters, 1166, &block));
            ASSERT_EQ(block.tag, kValueBlockPascalString);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.payload + 1), block.payload[0]),
                      CodePageBytes(sample.wide))
                << codePage << ": " << sample.utf8;
        }
    }
}

}  // namespace
