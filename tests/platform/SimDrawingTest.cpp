// The simulated host's drawing surface reads module strings with its own code.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "SimDrawing.h"
#include "korvane/IDrawContext.h"
#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

class SimDrawingTest : public HostFixture {
protected:
    Korvane::IDrawContext* MakeSurface() {
        void* out = nullptr;
        if (KCOMQueryInterface(Korvane::IID_DrawContext, &out) != 0 || !out) return nullptr;
        auto* surface = static_cast<Korvane::IDrawContext*>(out);
        surface->CreateOffscreen(Korvane::DrawRect{0, 0, 40, 200}, 0);
        return surface;
    }
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }
};

// Slots 13 and 15 decode the string's bytes in the code page of its tag themselves: while the
// module's partition refuses every block (so the string cannot make its own wide copy) the host
// still measures and draws the whole text, in the ANSI, Mac and UTF-8 code pages alike.
TEST_F(SimDrawingTest, NarrowTextIsReadByTheHost) {
    Korvane::IDrawContext* surface = MakeSurface();
    ASSERT_NE(surface, nullptr);
    TXString ansi("Gr\xF6\xDF" "e \x80");  // "Größe €" in code page 1252, tag unstated
    TXString mac(ansi);
    ASSERT_GT(mac.ConvertToMac(), 0);       // tag Mac, bytes in Mac Roman
    ASSERT_EQ(mac.GetEncoding(), kEncodingMac);
    TXString utf8(u"Gr\u00F6\u00DFe \u20AC \u65E5\u672C", kEncodingUTF8);
    for (const TXString* text : {&ansi, &mac, &utf8}) {
        KorvaneSim::GetDrawing().log.clear();
        Partition()->FailNthAllocation(1);
        int32_t width = 0;
        surface->GetTextWidth(*text, &width);
        surface->DrawText(*text);
        Partition()->FailNthAllocation(0);
        const std::string expected = text == &utf8 ? "Größe € 日本" : "Größe €";
        // As wide as the same characters handed over as UTF-16.
        int32_t wide = 0;
        surface->GetTextWidthWide(text == &utf8 ? u"Gr\u00F6\u00DFe \u20AC \u65E5\u672C" : u"Gr\u00F6\u00DFe \u20AC", &wide);
        EXPECT_GT(wide, 0);
        EXPECT_EQ(KorvaneSim::GetDrawing().log,
                  (std::vector<std::string>{"width \"" + expected + "\" -> " + std::to_string(wide),
                                            "text \"" + expected + "\"", "widthw \"" + expected + "\" -> " + std::to_string(wide)}));
        EXPECT_EQ(width, wide);
    }
    surface->Release();
}

// The host's reading on its own: tags, a zero inside the length, undecodable bytes.
TEST_F(SimDrawingTest, HostWideTextFollowsTheTag) {
    using KorvaneSim::HostWideText;
    EXPECT_EQ(HostWideText("\x8A", 1, kEncodingMac), u"\u00E4");
    EXPECT_EQ(HostWideText("\x8A", 1, kEncodingWindows), u"\u0160");
    EXPECT_EQ(HostWideText("\x8A", 1, kEncodingUnstated), u"\u0160");
    EXPECT_EQ(HostWideText("\x8A", 1, 77), u"\u00E4");
    EXPECT_EQ(HostWideText("\xC3\xA4", 2, kEncodingUTF8), u"\u00E4");
    EXPECT_EQ(HostWideText("ab\0cd", 5, kEncodingUTF8), u"ab");
    EXPECT_EQ(HostWideText("a\xFF" "b", 3, kEncodingUTF8), u"a\uFFFDb");
    EXPECT_EQ(HostWideText(nullptr, 3, kEncodingUTF8), u"");
}

}  // namespace
