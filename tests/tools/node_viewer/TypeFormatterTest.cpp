// The type formatter: its definitions read through the host's XML service from a host handle,
// base chains (cycles end), node types, element texts (exact UTF-16 through the host, Japanese
// included), every value type formatted from a span of bytes, missing bytes, bitfields and their
// bits, and the read buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NodeViewerFixture.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/HXMemory.h"
#include "sdk/KCOM.h"
#include "tools/node_viewer/CTypeFormatterManager.h"

namespace {

using DebugListView::Data::CTypeFormatterItem;
using DebugListView::Data::CTypeFormatterManager;
using DebugListView::Data::STypeFormatterValue;

// The length is taken from the text itself, so a zero byte inside it would stay in the string
// rather than end it.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// The definitions cover each rule the tests check: the chain A to B to C, a two-step loop, a base
// with no definition, attributes and names padded with spaces, bits 9 and -1 outside a one-byte
// field, and names in Japanese.
const char kDefinitions[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<types>\n"
    "  <definition type=\"A\" base=\"B\" tdType=\"kLayerNode\"/>\n"
    "  <definition type=\"B\" base=\"C\"/>\n"
    "  <definition type=\"C\"/>\n"
    "  <definition type=\"Loop1\" base=\"Loop2\"/>\n"
    "  <definition type=\"Loop2\" base=\"Loop1\"/>\n"
    "  <definition type=\"D\" base=\"Missing\"/>\n"
    "  <definition type=\"Items\">\n"
    "    <item type=\" hex16 \" id=\" h \" loopVar=\"n\">\n"
    "      <name> Handle </name>\n"
    "      <help>Help</help>\n"
    "    </item>\n"
    "    <bitfield type=\"uint8\">\n"
    "      <name>Flags</name>\n"
    "      <bits>\n"
    "        <bit num=\"0\">\n"
    "          <name>first</name>\n"
    "          <help>one</help>\n"
    "        </bit>\n"
    "        <bit num=\"7\">\n"
    "          <name>last</name>\n"
    "        </bit>\n"
    "        <bit num=\"9\">\n"
    "          <name>outside</name>\n"
    "        </bit>\n"
    "        <bit num=\"-1\"/>\n"
    "      </bits>\n"
    "    </bitfield>\n"
    "    <group type=\"G\"/>\n"
    "  </definition>\n"
    "  <definition type=\"Japanese\">\n"
    "    <item type=\"uint8\">\n"
    "      <name>日本語の名前</name>\n"
    "      <help>説明</help>\n"
    "    </item>\n"
    "  </definition>\n"
    "</types>\n";

// Each test gets a fresh host handle holding the definitions, made in SetUp and disposed in
// TearDown.
class TypeFormatterTest : public NodeViewerFixture {
protected:
    void SetUp() override {
        NodeViewerFixture::SetUp();
        SetCurrentHostCallback(Callback());
        // The handle holds the text without the array's terminating zero, so readers must stop at
        // the handle's size; DefinitionBufferReadsNoFurtherThanItsHandle checks this size.
        fHandle = HX_NewHandle(Callback(), sizeof kDefinitions - 1);
        ASSERT_NE(fHandle, nullptr);
        std::memcpy(*fHandle, kDefinitions, sizeof kDefinitions - 1);
    }
    void TearDown() override {
        // The handle is disposed before the fixture's own teardown, while the callback it was made
        // with is still set.
        HX_DisposeHandle(Callback(), fHandle);
        NodeViewerFixture::TearDown();
    }
    // A bare type name makes an item with no element, so only the type decides how the bytes are
    // read; the bytes are borrowed only for the call.
    static STypeFormatterValue Format(const char* type, std::vector<uint8_t> bytes) {
        return CTypeFormatterItem(TXString(type)).FormatItem(bytes);
    }
    HXHandle fHandle = nullptr;
};

TEST_F(TypeFormatterTest, DefinitionsBaseChainsAndNodeTypes) {
    CTypeFormatterManager manager(fHandle);
    // "items" finds the definition "Items", so definition lookup ignores case, as the "XXX" and
    // "xxx" cases below also assume.
    EXPECT_FALSE(manager.FindDefinition("items").IsEmpty());
    EXPECT_TRUE(manager.FindDefinition("Nowhere").IsEmpty());
    struct Case {
        const char* type;
        std::vector<std::string> chain;
    } cases[] = {
        {"A", {"C", "B", "A"}},
        // A base that names no definition still stands in the chain; "XXX" collects nothing.
        {"D", {"Missing", "D"}},
        {"XXX", {}},
        {"xxx", {}},
        // A base already in the chain ends it.
        {"Loop1", {"Loop2", "Loop1"}},
    };
    for (const Case& c : cases) {
        std::vector<TXString> chain;
        manager.CollectBaseChain(c.type, chain);
        std::vector<std::string> names;
        for (const TXString& name : chain) names.push_back(Str(name));
        EXPECT_EQ(names, c.chain) << c.type;
    }
    // 31 names "A" through its tdType attribute "kLayerNode", the name the tdType value type gives
    // 31 in EveryValueType; 5 matches no definition and gives an empty text.
    EXPECT_EQ(Str(manager.GetTypeForNode(31)), "A");
    EXPECT_EQ(Str(manager.GetTypeForNode(5)), "");
    // Without definitions: an empty document.
    CTypeFormatterManager empty;
    EXPECT_TRUE(empty.FindDefinition("A").IsEmpty());
}

TEST_F(TypeFormatterTest, ElementsTheirKindsAndTrimmedTexts) {
    CTypeFormatterManager manager(fHandle);
    // The iterator starts on the first element; Next returns false once it passes the last, and
    // IsEmpty is then true.
    DebugListView::Data::CTypeFormatterIterator it = manager.FindDefinition("Items").GetChildren();
    ASSERT_FALSE(it.IsEmpty());
    CTypeFormatterItem item = it.GetItem();
    EXPECT_EQ(item.GetKind(), CTypeFormatterItem::kItem);
    // Both attribute values and element texts are trimmed: " hex16 " reads as "hex16" and " Handle
    // " as "Handle".
    EXPECT_EQ(Str(item.GetType()), "hex16");
    EXPECT_EQ(Str(item.GetID()), "h");
    EXPECT_EQ(Str(item.GetLoopVar()), "n");
    EXPECT_EQ(Str(item.GetName()), "Handle");
    EXPECT_EQ(Str(item.GetHelp()), "Help");
    // Read in the processor's order: 0x34, 0x12 is 0x1234.
    EXPECT_EQ(Str(item.FormatItem(std::vector<uint8_t>{0x34, 0x12}).text), "0x1234");
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.GetItem().GetKind(), CTypeFormatterItem::kBitfield);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.GetItem().GetKind(), CTypeFormatterItem::kGroup);
    EXPECT_FALSE(it.Next());
    EXPECT_TRUE(it.IsEmpty());
    // An item without an element is its type.
    EXPECT_EQ(Str(CTypeFormatterItem(TXString(" uint8\t")).GetType()), "uint8");
}

// Japanese texts of the definitions come through the host as their exact UTF-16, and an XML
// read then written by the host keeps them byte for byte.
TEST_F(TypeFormatterTest, JapaneseTextsComeThroughExactly) {
    CTypeFormatterManager manager(fHandle);
    CTypeFormatterItem item = manager.FindDefinition("Japanese").GetChildren().GetItem();
    EXPECT_EQ(std::u16string(item.GetName().GetWideString()), u"日本語の名前");
    EXPECT_EQ(std::u16string(item.GetHelp().GetWideString()), u"説明");

    // An in-memory buffer: GetDataSize reports the input's length, GetData copies count bytes from
    // `at` and moves `at` on, and AppendData gathers all written bytes in `out`.
    struct Collect : Korvane::Filing::IXMLFileIOBuffer {
        std::string in, out;
        uint64_t at = 0;
        // The comma expression stores the size and then returns 0.
        int32_t GetDataSize(uint64_t* size) override { return *size = in.size(), 0; }
        int32_t GetData(void* buffer, uint64_t count) override {
            std::memcpy(buffer, in.data() + at, count);
            at += count;
            return 0;
        }
        int32_t AppendData(const void* bytes, uint64_t count) override {
            out.append(static_cast<const char*>(bytes), count);
            return 0;
        }
    } buffer;
    buffer.in = kDefinitions;
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    ASSERT_TRUE(document);
    // The same buffer serves both calls: the read consumes `in`, and the write fills `out` only.
    ASSERT_EQ(document->ReadFromBuffer(&buffer, 0), 0);
    ASSERT_EQ(document->WriteToBuffer(&buffer, 0), 0);
    // Equality with the input means the host wrote back the declaration, the spacing and the UTF-8
    // bytes unchanged.
    EXPECT_EQ(buffer.out, buffer.in);
}

TEST_F(TypeFormatterTest, EveryValueType) {
    // The document lets the host answer for a real node's address, which the first BlankHandle
    // case needs to name its node type.
    OpenDocument("standard.kvx");
    const QNObjectHandle outline = Named("Outline");
    // The handle's address as 8 bytes in memory order, as a BlankHandle field would hold it.
    uint64_t handle = reinterpret_cast<uintptr_t>(outline);
    std::vector<uint8_t> handleBytes(8);
    std::memcpy(handleBytes.data(), &handle, 8);
    // The largest finite double; it and its negation are shown by name rather than as digits.
    const double max = 1.7976931348623157e308;
    std::vector<uint8_t> maxBytes(8), minusMaxBytes(8), twoAndHalf(8);
    const double minusMax = -max, half = 2.5;
    std::memcpy(maxBytes.data(), &max, 8);
    std::memcpy(minusMaxBytes.data(), &minusMax, 8);
    std::memcpy(twoAndHalf.data(), &half, 8);
    struct Case {
        const char* type;
        std::vector<uint8_t> bytes;
        std::string text;
        uint64_t size;
        int32_t variant;
    } cases[] = {
        {"sint8", {0xFF}, "-1", 1, KVVariant::kSignedInteger},
        {"SINT16", {0xFE, 0xFF}, "-2", 2, KVVariant::kSignedInteger},
        {"sint32", {0xFD, 0xFF, 0xFF, 0xFF}, "-3", 4, KVVariant::kSignedInteger},
        {"uint8", {0xFF}, "255", 1, KVVariant::kUnsignedInteger},
        {"uint16", {0xFE, 0xFF}, "65534", 2, KVVariant::kUnsignedInteger},
        {"uint32", {0xFD, 0xFF, 0xFF, 0xFF}, "4294967293", 4, KVVariant::kUnsignedInteger},
        {"hex8", {0x0A}, "0x0A", 1, KVVariant::kUnsignedInteger},
        {"hex32", {0x78, 0x56, 0x34, 0x12}, "0x12345678", 4, KVVariant::kUnsignedInteger},
        {"double", twoAndHalf, "2.500000", 8, KVVariant::kDouble},
        {"double", maxBytes, "kMaxOutOfRangeDouble", 8, KVVariant::kDouble},
        {"WorldCoord", twoAndHalf, "2.500000 mm", 8, KVVariant::kDouble},
        {"WorldCoord", minusMaxBytes, "- kMaxOutOfRangeWorldCoord", 8, KVVariant::kDouble},
        {"tdType", {31}, "31 (kLayerNode)", 1, KVVariant::kUnsignedInteger},
        {"RefNumber", {7, 0, 0, 0}, "RefNumber: 7", 4, KVVariant::kSignedInteger},
        {"BlankHandle", handleBytes, "BlankHandle: 0x" + Hex(outline) + " : kPolygonNode(5)", 8, KVVariant::kUInt64},
        // A pointer the host does not hold: it answers no size, and nothing is read through it.
        {"BlankHandle", {0x10, 0, 0, 0, 0, 0, 0, 0}, "BlankHandle: 0x10 ", 8, KVVariant::kUInt64},
        {"cstring", {'a', 'b', 0, 'c'}, "ab", 2, KVVariant::kBytes},
        {"cstring", {'a', 'b'}, "ab", 2, KVVariant::kBytes},
        {"ColorRef", {0, 0}, "ColorRef: 0 RGB(0;0;0)", 2, KVVariant::kUnsignedInteger},
        {"OpacityRef", {0x7F}, "OpacityRef: 0x7F", 1, KVVariant::kUnsignedInteger},
        {"byte[3]", {1, 2, 3}, "<no data>", 3, KVVariant::kEmpty},
        {"Boolean", {1}, "TRUE", 1, KVVariant::kBool},
        {"Boolean", {0}, "FALSE", 1, KVVariant::kBool},
        {"Quaternion", {1, 2}, "<unknown type from item> : Quaternion", 0, KVVariant::kEmpty},
        // Missing bytes: no data, an empty value.
        {"uint32", {1, 2}, "<no data>", 4, KVVariant::kEmpty},
        {"double", {}, "<no data>", 8, KVVariant::kEmpty},
        {"cstring", {}, "<no data>", 0, KVVariant::kEmpty},
        {"PStr31", {3, 'a', 'b'}, "<no data>", 32, KVVariant::kEmpty},
    };
    // Every case also checks that no field index is set (-1) and that typeName repeats the type
    // exactly as asked, so "SINT16" keeps its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + std::string(" ") + c.text);
        const STypeFormatterValue value = Format(c.type, c.bytes);
        EXPECT_EQ(Str(value.text), c.text);
        EXPECT_EQ(value.size, c.size);
        EXPECT_EQ(value.value.GetType(), c.variant);
        EXPECT_EQ(value.field, -1);
        EXPECT_EQ(Str(value.typeName), c.type);
    }
    // A length byte past the field is cut to it.
    std::vector<uint8_t> pstr = {200, 'a', 'b', 'c', 'd', 'e'};
    // PStr4 is a 5-byte field, a length byte and 4 characters, so the length 200 is cut to 4 and
    // reads "abcd".
    const STypeFormatterValue cut = Format("PStr4", pstr);
    EXPECT_EQ(cut.size, 5u);
    EXPECT_EQ(Str(cut.value.ToText()), "abcd");
    // Values read from any address: a double at an odd offset.
    std::vector<uint8_t> odd(9, 0);
    std::memcpy(odd.data() + 1, &half, 8);
    // subspan(1) starts the double one byte past the vector's start, so the read cannot depend on
    // 8-byte alignment.
    EXPECT_EQ(Str(CTypeFormatterItem(TXString("double")).FormatItem(std::span<const uint8_t>(odd).subspan(1)).text), "2.500000");
}

TEST_F(TypeFormatterTest, BitfieldsNameTheirBitsInsideTheField) {
    CTypeFormatterManager manager(fHandle);
    DebugListView::Data::CTypeFormatterIterator it = manager.FindDefinition("Items").GetChildren();
    // One step moves from the item "Handle" to the bitfield, the second element of "Items".
    ASSERT_TRUE(it.Next());
    const CTypeFormatterItem bitfield = it.GetItem();
    std::vector<TXString> names, help;
    // 0x81 taken as a signed byte is -127, written as the 32-bit value 0xFFFFFF81.
    const STypeFormatterValue value = bitfield.FormatBitfield(std::vector<uint8_t>{0x81}, names, help);
    // A byte shows as its value taken as signed.
    EXPECT_EQ(Str(value.text), "0xFFFFFF81");
    EXPECT_EQ(value.size, 1u);
    // There is one name and one help entry per bit of the field's width, 8 for a uint8; bits
    // without an element, such as bit 3, get an empty name.
    ASSERT_EQ(names.size(), 8u) << "bit 9 and bit -1 lie outside a byte";
    ASSERT_EQ(help.size(), 8u);
    EXPECT_EQ(Str(names[0]), "first");
    EXPECT_EQ(Str(help[0]), "one");
    EXPECT_EQ(Str(names[7]), "last");
    // Bit 7 has a name but no help element.
    EXPECT_EQ(Str(help[7]), "<unknown>");
    EXPECT_EQ(Str(names[3]), "");
    // Wider fields show their value; a type of no width is named.
    struct Case {
        const char* type;
        std::vector<uint8_t> bytes;
        const char* text;
        uint64_t size;
    } cases[] = {
        {"sint8", {0x80}, "0xFFFFFF80", 1}, {"uint16", {0x34, 0x12}, "0x1234", 2}, {"sint32", {1, 0, 0, 0}, "0x1", 4},
        {"uint16", {0x34}, "<no data>", 2}, {"double", {}, "<unknown type from bitfield> : double", 0},
    };
    for (const Case& c : cases) {
        // A bitfield element of that type.
        const std::string xml = std::string("<?xml version=\"1.0\"?><t><definition type=\"X\"><bitfield type=\"") + c.type +
                                "\"/></definition></t>";
        HXHandle h = HX_NewHandle(Callback(), xml.size());
        std::memcpy(*h, xml.data(), xml.size());
        {
            // The manager lives in its own scope and is gone before its handle is disposed below.
            CTypeFormatterManager one(h);
            std::vector<TXString> n, hl;
            const STypeFormatterValue v = one.FindDefinition("X").GetChildren().GetItem().FormatBitfield(c.bytes, n, hl);
            EXPECT_EQ(Str(v.text), c.text) << c.type;
            EXPECT_EQ(v.size, c.size) << c.type;
            // The bit count follows the field's size in bytes: 2 bytes give 16 entries, 0 gives
            // none.
            EXPECT_EQ(n.size(), c.size * 8) << c.type;
        }
        HX_DisposeHandle(Callback(), h);
    }
}

// The buffer the host reads from: the handle's size; a read copies what remains of the count it
// asks and moves on; writing answers 6 and keeps nothing.
TEST_F(TypeFormatterTest, DefinitionBufferReadsNoFurtherThanItsHandle) {
    CTypeFormatterManager::CXMLDefinitionBuffer buffer(fHandle);
    uint64_t size = 0;
    EXPECT_EQ(buffer.GetDataSize(&size), 0);
    EXPECT_EQ(size, sizeof kDefinitions - 1);
    std::vector<char> out(size + 16, '#');
    // The first read takes all but 4 bytes; the second asks for 16 but gets only the 4 that
    // remain.
    EXPECT_EQ(buffer.GetData(out.data(), size - 4), 0);
    EXPECT_EQ(buffer.GetData(out.data() + size - 4, 16), 0);
    EXPECT_EQ(std::string(out.data(), size), std::string(kDefinitions));
    // The byte just past the handle's size is still '#', so the second read copied nothing beyond
    // the handle.
    EXPECT_EQ(out[size], '#');
    EXPECT_EQ(buffer.AppendData("x", 1), 6);
    // A buffer with no handle reports a size of 0 and succeeds.
    CTypeFormatterManager::CXMLDefinitionBuffer none;
    EXPECT_EQ(none.GetDataSize(&size), 0);
    EXPECT_EQ(size, 0u);
}

}  // namespace
