// The host's node queries: user data records answer 76 on both type queries, every node answers
// its byte size through slot 673 and selector 383 (a pointer the host does not hold is looked up,
// never followed, and answers nothing), each role reads the store its selector reads, the marks
// and the shown box are recorded, and an image comes from a resource path; a picture larger than
// the host takes, or than its bytes can hold, is refused before it is decoded.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "SimDrawing.h"
#include "SimNodeMarks.h"
#include "SimSDK.h"
#include "TestFiles.h"
#include "korvane/IImage.h"
#include "korvane/ISDK.h"
#include "sdk/HXMemory.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/TXString.h"

namespace {

using KorvaneSim::GetDocument;

class SimNodeRolesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        std::string error;
        ASSERT_TRUE(KorvaneSim::OpenDocumentFile(SourcePath("tests/data/node_viewer/standard.kvx"), &error)) << error;
    }
    Korvane::ISDK& SDK() { return *Host().SDK(); }
    static QNObjectHandle Named(const char* name) { return GetDocument().FindByName(name)->Handle(); }
    // The header's auxiliary list entry of that tag.
    QNObjectHandle UserData(uint32_t tag) { return GetDocument().FindAuxData(GetDocument().Header(), tag); }
};

TEST_F(SimNodeRolesTest, UserDataRecordsAreType76OnBothTypeQueries) {
    const QNObjectHandle record = UserData(0x54455854);  // 'TEXT'
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(SDK().GetObjectType(record), 76);
    EXPECT_EQ(SDK().GetDefinitionType(record), 76);
    EXPECT_EQ(SDK().GetUserDataTag(record), 0x54455854u);
    const QNObjectHandle dmdt = UserData(0x444D4454);
    EXPECT_EQ(SDK().GetUserDataSecondaryCode(dmdt), 0x50494354u);  // 'PICT'
    // Other nodes have neither code.
    EXPECT_EQ(SDK().GetUserDataTag(Named("Outline")), 0u);
    EXPECT_EQ(SDK().GetUserDataSecondaryCode(Named("Outline")), 0u);
}

TEST_F(SimNodeRolesTest, EveryNodeAnswersItsByteSizeAndNoOtherPointerIsFollowed) {
    struct Case {
        QNObjectHandle node;
        uint64_t size;
    } cases[] = {
        {GetDocument().Header(), 136}, {Named("Outline"), 400}, {Named("Far"), 2048}, {Named("Chair-1"), 160},
        {UserData(0x54455854), 76 + 16}, {UserData(0x4E4F4E45), 76},
    };
    for (const Case& c : cases) {
        uint64_t bySlot = 0, bySelector = 0;
        SDK().GetHandleSize(reinterpret_cast<HXHandle>(c.node), &bySlot);
        HX_GetHandleSize(Callback(), reinterpret_cast<HXHandle>(c.node), &bySelector);
        EXPECT_EQ(bySlot, c.size);
        EXPECT_EQ(bySelector, c.size);
    }
    // Pointers the host does not hold: the preset stays, and nothing is read through them (an
    // address in the first page would crash the process if it were).
    for (uintptr_t value : {uintptr_t{0x10}, uintptr_t{0xDEADBEEF0}, reinterpret_cast<uintptr_t>(&cases[0])}) {
        uint64_t size = 77;
        SDK().GetHandleSize(reinterpret_cast<HXHandle>(value), &size);
        EXPECT_EQ(size, 77u);
        HX_GetHandleSize(Callback(), reinterpret_cast<HXHandle>(value), &size);
        EXPECT_EQ(size, 77u);
        EXPECT_EQ(SDK().GetObjectType(reinterpret_cast<QNObject*>(value)), 0);
    }
    // A deleted node answers nothing either.
    const QNObjectHandle far = Named("Far");
    ASSERT_TRUE(GetDocument().Delete(far));
    AllowTombstoneUses();
    uint64_t size = 5;
    SDK().GetHandleSize(reinterpret_cast<HXHandle>(far), &size);
    EXPECT_EQ(size, 5u);
}

TEST_F(SimNodeRolesTest, RolesReadTheStoresTheirSelectorsRead) {
    const QNObjectHandle outline = Named("Outline");
    const QNObjectHandle layer = Named("Layer-1");
    EXPECT_EQ(SDK().GetNodeParent(outline), layer);
    EXPECT_EQ(SDK().GetNodeParent(layer), GetDocument().Header());
    EXPECT_EQ(SDK().GetNodeParent(GetDocument().Header()), nullptr);
    // An auxiliary list's entry has its owner as parent too.
    EXPECT_EQ(SDK().GetNodeParent(UserData(0x54455854)), GetDocument().Header());

    bool locked = true, visible = false, selected = false;
    SDK().GetNodeStates(outline, &locked, &visible, &selected);
    EXPECT_FALSE(locked);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(selected);
    // Selection is selectors 5 and 7's.
    HX_SetObjectSelected(Callback(), outline, 0);
    SDK().GetNodeStates(outline, &locked, &visible, &selected);
    EXPECT_FALSE(selected);
    EXPECT_FALSE(HX_IsObjectSelected(Callback(), outline));
    const QNObjectHandle chair = Named("Chair-1");
    SDK().GetNodeStates(chair, &locked, &visible, &selected);
    EXPECT_FALSE(visible);
    SDK().GetNodeStates(Named("Right"), &locked, &visible, &selected);
    EXPECT_FALSE(locked);

    TXString uuid;
    SDK().GetNodeUUIDText(chair, uuid);
    EXPECT_STREQ(uuid.GetCharPtr(), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(SDK().GetNodePlanarReferenceID(chair), 18);

    // The bounds are selector 0's.
    WorldRect box{}, bySelector{};
    ASSERT_TRUE(SDK().GetNodeBounds(outline, &box));
    ASSERT_TRUE(HX_GetObjectBounds(Callback(), outline, &bySelector));
    EXPECT_EQ(box.top, bySelector.top);
    EXPECT_EQ(box.right, 100.0);
    EXPECT_FALSE(SDK().GetNodeBounds(GetDocument().Header(), &box) && box.top < box.bottom);

    int32_t style = -1, pen = -1, fill = -1;
    SDK().GetNodeLineStylePenFill(outline, &style, &pen, &fill);
    EXPECT_EQ(style, GetDocument().FindByName("Outline")->attributes.penPattern);
    EXPECT_EQ(fill, GetDocument().FindByName("Outline")->attributes.fillPattern);
}

TEST_F(SimNodeRolesTest, MarksAndTheShownBoxAreRecorded) {
    KorvaneSim::SimNodeMarks& marks = KorvaneSim::GetNodeMarks();
    const QNObjectHandle outline = Named("Outline");
    SDK().MarkNode(outline);
    SDK().ShowNodeBox(WorldRect{50, 0, 0, 100});
    ASSERT_TRUE(marks.shownBox.has_value());
    EXPECT_EQ(marks.marked, std::vector<QNObject*>{outline});
    SDK().ClearNodeMarks();
    SDK().ShowNodeBox(WorldRect{-1e308, 1e308, 1e308, -1e308});
    EXPECT_TRUE(marks.marked.empty());
    EXPECT_FALSE(marks.shownBox.has_value());
    ASSERT_EQ(marks.calls.size(), 4u);
    EXPECT_EQ(marks.calls[0].rfind("mark 0x", 0), 0u) << marks.calls[0];
    EXPECT_EQ(std::vector<std::string>(marks.calls.begin() + 1, marks.calls.end()),
              (std::vector<std::string>{"box 50 0 0 100", "clear", "box none"}));
    // The reference node is the host's; one it no longer holds is none.
    EXPECT_EQ(SDK().GetReferenceNode(), nullptr);
    marks.referenceNode = outline;
    EXPECT_EQ(SDK().GetReferenceNode(), outline);
    EXPECT_EQ(static_cast<KorvaneSim::SimSDK&>(SDK()).CallCount(KorvaneSim::SimSDK::Role::kReferenceNode), 2u);
}

TEST_F(SimNodeRolesTest, ImagesComeFromResourcePaths) {
    const int32_t before = KorvaneSim::GetDrawing().liveImages;
    Korvane::IImage* image = SDK().CreateImageFromResourcePath("Korvane/Images/DVDebugger/Expandable.png");
    ASSERT_NE(image, nullptr);
    int16_t width = 0, height = 0;
    image->GetSize(&width, &height);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 12);
    EXPECT_TRUE(image->HoldsImage());
    image->Release();
    EXPECT_EQ(KorvaneSim::GetDrawing().liveImages, before);
    EXPECT_EQ(SDK().CreateImageFromResourcePath("Korvane/Images/DVDebugger/None.png"), nullptr);
}

// A one-bit picture of that size made by cairo, as PNG bytes.
std::string OneBitPng(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

TEST_F(SimNodeRolesTest, PicturesLargerThanTheHostTakesOrTheBytesHoldAreRefused) {
    std::string small = OneBitPng(300, 200);
    std::string tooMany = OneBitPng(9000, 9000);  // 81 M pixels, a valid file of a few KB
    ASSERT_GT(tooMany.size(), 1000u);
    // 30,000 x 30,000 declared in the header of a 300 x 200 file (its checksum left as it is).
    std::string overDeclared = small;
    const unsigned char big[] = {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30};
    overDeclared.replace(16, 8, reinterpret_cast<const char*>(big), 8);
    const struct {
        const char* name;
        const std::string* bytes;
        bool holds;
    } cases[] = {{"small", &small, true}, {"too many pixels", &tooMany, false}, {"more than the bytes hold", &overDeclared, false}};
    for (const auto& c : cases) {
        Korvane::IImage* image = KorvaneSim::CreateImageFromBytes(*c.bytes);
        EXPECT_EQ(image->HoldsImage(), c.holds) << c.name;
        image->Release();
    }
}

}  // namespace
