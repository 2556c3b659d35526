// The preview of every control type, placed and recalculated by the host: the visible size the
// record keeps, the group's size handle and what the recalculation drew, from the host's measure
// of the caption in the font it draws it in (a line the text size high: 12 here), and a caption
// read from the layer's picture inside its frame. Also the id label and the parameters each type
// shows.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "BuilderFixture.h"
#include "SimColors.h"
#include "SimDocument.h"
#include "SimDrawing.h"
#include "SimLayerPicture.h"
#include "TestFiles.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace {

using KorvaneSim::SimDrawObject;
namespace Type = KorvaneSim::SimType;

class PreviewTest : public BuilderTest {
protected:
    // The kinds of what the object drew, in order: T text, P polygon, A arc, L line.
    static std::string Kinds(QNObjectHandle object) {
        std::string kinds;
        for (const SimDrawObject* o : Drawn(object)) {
            switch (o->type) {
                case Type::kText: kinds += 'T'; break;
                case Type::kPolygon: kinds += 'P'; break;
                case Type::kArc: kinds += 'A'; break;
                case Type::kLine: kinds += 'L'; break;
                default: kinds += '?'; break;
            }
        }
        return kinds;
    }
    static RGBColor PenColor(const SimDrawObject* o) {
        return KorvaneSim::GetDocumentColors().table.at(static_cast<size_t>(o->attributes.colors.penFore));
    }
};

// W and H, whole units, from the caption's width w (as the host measures it in its font at 12) and
// height h = 12.
struct PreviewCase {
    const char* type;
    int32_t width;
    int32_t height;
    const char* drawn;
};

// Captions: the label "None" (31.3 wide) for buttons, check and radio boxes and static texts; the
// type name for the rest; "<image panel>" and "<image popup>" (94.6) for the image controls.
const PreviewCase kPreviews[] = {
    {"kSeparator", 66, 12, "TT"},
    {"kStaticText", 31, 12, "TT"},
    {"kCenteredStaticText", 31, 12, "TT"},
    {"kStyledStaticText", 31, 12, "TT"},
    {"kPushButton", 36, 12, "TPT"},       // 31.3 + 2 x 12 / 5
    {"kPushButtonIcon", 4, 12, "TPT"},    // no label: 0 + 4.8
    {"kColorButton", 36, 12, "TPT"},
    {"kCheckBox", 49, 12, "TTP"},         // 31.3 + 1.5 x 12
    {"kThreeStateCheckBox", 49, 12, "TTP"},
    {"kRadioButton", 49, 12, "TTA"},
    {"kEditIntegerBox", 96, 12, "TPT"},
    {"kEditRealBox", 79, 12, "TPT"},
    {"kEditTextBox", 79, 12, "TPT"},
    {"kListBox", 101, 60, "TPT"},          // 2 w by 5 h
    {"kListBrowser", 153, 60, "TPT"},
    {"kTextPopup", 70, 12, "TPT"},
    {"kTextEnhancedPopup", 130, 12, "TPT"},
    {"kMarkerPopup", 86, 12, "TPT"},
    {"kPatternPopup", 88, 12, "TPT"},
    {"kLWPopup", 62, 12, "TPT"},
    {"kLSPopup", 58, 12, "TPT"},
    {"kLineAttrPopup", 91, 12, "TPT"},
    {"kColorPopup", 75, 12, "TPT"},
    {"kImagePopup", 99, 12, "TPT"},
    {"kClassPopup", 75, 12, "TPT"},
    {"kDesignLayerPopup", 119, 12, "TPT"},
    {"kSheetLayerPopup", 112, 12, "TPT"},
    {"kSlider", 41, 12, "TPT"},
    {"kGradientSlider", 93, 12, "TPT"},
    {"kStaticTextGroup", 104, 12, "TPT"},  // groups: the caption when larger than the size handle
    {"kCheckGroup", 80, 12, "TPT"},
    {"kRadioGroup", 77, 12, "TPT"},
    {"kPullDownMenuGroup", 132, 12, "TPT"},
    {"kTabControl", 72, 12, "TPT"},
    {"kTabPane", 58, 12, "TPT"},
    {"kSwapControl", 82, 12, "TPT"},
    {"kSwapPane", 68, 12, "TPT"},
    {"kStandardIconControl", 94, 12, "TPT"},
    {"kImagePanel", 94, 12, "TPT"},
    {"kImageControlPath", 94, 12, "TPT"},
    {"kSymbolDisplayControl", 279, 60, "TPT"},
    {"kCustomControl", 193, 60, "TPT"},
    {"kTreeControl", 155, 60, "TPT"},
};

TEST_F(PreviewTest, EveryTypeDrawsItsPreviewThroughTheQueue) {
    static_assert(std::size(kPreviews) == 43);
    double y = 0;
    for (const PreviewCase& c : kPreviews) {
        SCOPED_TRACE(c.type);
        const QNObjectHandle object = Place(c.type, 0, y);
        y -= 100;
        EXPECT_EQ(Real(object, "__fVisControlWidth"), c.width);
        EXPECT_EQ(Real(object, "__fVisControlHeight"), c.height);
        EXPECT_EQ(Kinds(object), c.drawn);
        const bool group = std::string(c.type).find("Group") != std::string::npos ||
                           std::string(c.type).find("Tab") == 1 || std::string(c.type).find("Swap") == 1;
        if (group) {
            // The size handle moves to the frame's corner, less half the caption's height.
            EXPECT_EQ(Real(object, "ControlPoint02X"), c.width - 6);
            EXPECT_EQ(Real(object, "ControlPoint02Y"), -(c.height - 6));
        } else {
            EXPECT_EQ(Real(object, "ControlPoint02X"), 0);
        }
        const std::vector<SimDrawObject*> drawn = Drawn(object);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0]->text, std::to_string(Long(object, "id")));
    }
    EXPECT_EQ(ObjectsNamed("RavidiDorodurControl").size(), 43u);
}

TEST_F(PreviewTest, ShapesFollowTheirCaptions) {
    const QNObjectHandle box = Place("kCheckBox", 0, 0);
    SetText(box, "bValue", "True");
    Recalculate(box);
    EXPECT_EQ(Kinds(box), "TTPLL");
    const std::vector<SimDrawObject*> drawn = Drawn(box);
    EXPECT_EQ(drawn[1]->point.x, 18);  // the caption moved right by 1.5 h
    EXPECT_EQ(drawn[2]->vertices[2].point.x, 12);
    EXPECT_EQ(drawn[2]->vertices[2].point.y, -12);
    EXPECT_DOUBLE_EQ(drawn[3]->start.x, 1.2);

    const QNObjectHandle button = Place("kPushButton", 0, -100);
    const SimDrawObject* outline = Drawn(button)[1];
    ASSERT_EQ(outline->vertices.size(), 8u);
    EXPECT_TRUE(outline->closed);
    const double W = 36, H = 12, d = 4;  // the button's width, as in the table
    const double corners[8][2] = {{0, -d}, {d, 0}, {W - d, 0}, {W, -d}, {W, d - H}, {W - d, -H}, {d, -H}, {0, d - H}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(outline->vertices[i].point.x, corners[i][0]) << i;
        EXPECT_EQ(outline->vertices[i].point.y, corners[i][1]) << i;
    }

    const QNObjectHandle radio = Place("kRadioButton", 0, -200);
    SetText(radio, "bValue", "True");
    Recalculate(radio);
    EXPECT_EQ(Kinds(radio), "TTAA");
    EXPECT_DOUBLE_EQ(Drawn(radio)[3]->radiusX, 6 - 12.0 / 5);

    const QNObjectHandle lines = Place("kEditTextBox", 0, -300);
    SetText(lines, "ctrlLinesCnt", "2");
    Recalculate(lines);
    EXPECT_EQ(Real(lines, "__fVisControlHeight"), 60);

    // A group grows from its size handle; without a frame it has no caption and a red outline.
    const QNObjectHandle group = Place("kTabPane", 0, -400);
    SetReal(group, "ControlPoint02X", 200);
    SetReal(group, "ControlPoint02Y", -150);
    SetText(group, "hasFrame", "False");
    Recalculate(group);
    EXPECT_EQ(Real(group, "__fVisControlWidth"), 206);
    EXPECT_EQ(Real(group, "__fVisControlHeight"), 156);
    EXPECT_EQ(Real(group, "ControlPoint02X"), 200);
    EXPECT_EQ(Real(group, "ControlPoint02Y"), -150);
    EXPECT_EQ(Kinds(group), "TP");
    const RGBColor red = PenColor(Drawn(group)[1]);
    EXPECT_EQ(red.red, 0xFFFF);
    EXPECT_EQ(red.green, 0);
}

// The layer's picture of box previews: a solid frame as wide as the host measures the caption
// (twice as wide for a list), and the caption over it. Read from the PNG: nothing of the caption
// is drawn right of its frame, and where the frame leaves room the caption's last ink lies within
// a few pixels of its measured end.
TEST_F(PreviewTest, CaptionsEndWhereTheirMeasureSaysInsideTheirFrames) {
    const char* const types[] = {"kTextPopup", "kDesignLayerPopup", "kListBox"};
    std::vector<QNObjectHandle> placed;
    for (size_t i = 0; i < std::size(types); ++i) placed.push_back(Place(types[i], 0, -100.0 * static_cast<double>(i)));
    WorldRect bounds{};
    ASSERT_TRUE(KorvaneSim::GetDocument().Bounds(KorvaneSim::GetDocument().Peek(Layer()), bounds));
    // Two pixels a unit, 20 units of margin (SimLayerPicture.h).
    const auto X = [&](double x) { return static_cast<int>(std::lround((x - bounds.left + 20) * 2)); };
    const auto Y = [&](double y) { return static_cast<int>(std::lround((bounds.top - y + 20) * 2)); };
    const std::string folder = MakeTemporaryFolder("caption_picture");
    const std::string path = folder + "/captions.png";
    std::string error;
    ASSERT_TRUE(KorvaneSim::WriteLayerPicture(Layer(), path, &error)) << error;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    std::filesystem::remove_all(folder);
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(picture);
    const auto dark = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
    };
    for (size_t i = 0; i < std::size(types); ++i) {
        SCOPED_TRACE(types[i]);
        const std::vector<SimDrawObject*> drawn = Drawn(placed[i]);
        ASSERT_EQ(Kinds(placed[i]), "TPT");
        const SimDrawObject* caption = drawn[2];
        ASSERT_EQ(caption->text, std::string(types[i]));
        const double right = drawn[1]->vertices[1].point.x;  // the frame's right side
        const double textEnd = caption->point.x + KorvaneSim::TextBlockWidth(caption->text, 12);
        // The caption's line, clear of the frame's top and bottom sides; drawn objects lie in the
        // control's own coordinates, placed here by a move down.
        const double top = caption->point.y - 100.0 * static_cast<double>(i);
        int lastInk = -1, outside = 0;
        for (int y = Y(top) + 2; y <= Y(top - 12) - 2; ++y) {
            for (int x = X(0) + 2; x < X(right) - 1; ++x)
                if (dark(x, y)) lastInk = std::max(lastInk, x);
            for (int x = X(right) + 2; x < width; ++x) outside += dark(x, y);
        }
        EXPECT_EQ(outside, 0) << "ink right of the frame at " << X(right);
        if (X(right) - X(textEnd) >= 4) {
            EXPECT_GE(lastInk, X(textEnd) - 3) << "the caption ends at " << lastInk << ", its measure at " << X(textEnd);
            EXPECT_LE(lastInk, X(textEnd)) << "the caption ends at " << lastInk << ", its measure at " << X(textEnd);
        }
    }
    cairo_surface_destroy(picture);
}

// What a person sees: the push button's caption drawn over its grey shape, every letter of it.
TEST_F(PreviewTest, APushButtonsCaptionShowsOverItsShape) {
    Place("kPushButton", 0, 0);
    const std::string folder = MakeTemporaryFolder("push_button_preview");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/button.png";
    std::string error;
    ASSERT_TRUE(KorvaneSim::WriteLayerPicture(KorvaneSim::GetDocument().ActiveLayer(), path, &error)) << error;
    EXPECT_EQ(RunTool({"pngcheck", path}), 0);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    const auto channels = [](uint32_t p) { return std::array<uint32_t, 3>{p >> 16, (p >> 8) & 0xFF, p & 0xFF}; };
    // The shape: the box of the grey pixels.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = channels(pixel(x, y));
            if (r == g && g == b && r > 0x90 && r < 0xE0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    ASSERT_GE(right - left, 20) << "no grey shape";
    // The caption's dark pixels in each quarter of the shape, inside its outline.
    int quarters[4] = {0, 0, 0, 0};
    for (int y = top + 3; y <= bottom - 3; ++y)
        for (int x = left + 3; x <= right - 3; ++x) {
            const auto [r, g, b] = channels(pixel(x, y));
            if (r < 0x60 && g < 0x60 && b < 0x60) ++quarters[std::min(3, 4 * (x - left) / (right - left + 1))];
        }
    cairo_surface_destroy(picture);
    for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], 0) << "quarter " << q << " shows no letter";
    std::filesystem::remove_all(folder);
}

// A push button with a long caption of wide letters, some outside ASCII: the builder sizes the
// frame by the host's measure of the caption (any fixed width a letter would fall short of these),
// so in the layer's picture all of its ink lies inside the frame and ends near its right side.
TEST_F(PreviewTest, ALongCaptionsInkStaysInsideItsFrame) {
    const std::string label = "WWWWWWWWWWWW Überbreite Größe MMMMMMMMMMMM";
    const QNObjectHandle button = Place("kPushButton", 0, 0);
    SetText(button, "label", label);
    Recalculate(button);
    const std::vector<SimDrawObject*> drawn = Drawn(button);
    ASSERT_EQ(Kinds(button), "TPT");  // the id, the shape, then the caption over it
    const SimDrawObject* caption = drawn[2];
    ASSERT_EQ(caption->text, label);
    double left = caption->point.x, right = left;
    for (const auto& vertex : drawn[1]->vertices) {
        left = std::min(left, vertex.point.x);
        right = std::max(right, vertex.point.x);
    }
    WorldRect bounds{};
    ASSERT_TRUE(KorvaneSim::GetDocument().Bounds(KorvaneSim::GetDocument().Peek(Layer()), bounds));
    const auto X = [&](double x) { return static_cast<int>(std::lround((x - bounds.left + 20) * 2)); };
    const auto Y = [&](double y) { return static_cast<int>(std::lround((bounds.top - y + 20) * 2)); };
    const std::string folder = MakeTemporaryFolder("long_caption");
    const std::string path = folder + "/caption.png";
    std::string error;
    ASSERT_TRUE(KorvaneSim::WriteLayerPicture(Layer(), path, &error)) << error;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    std::filesystem::remove_all(folder);
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(picture);
    const auto dark = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
    };
    // The caption's line, clear of the outline's top and bottom sides.
    int lastInk = -1, outside = 0;
    for (int y = Y(caption->point.y) + 3; y <= Y(caption->point.y - 12) - 3; ++y) {
        for (int x = X(left) + 2; x < X(right) - 1; ++x)
            if (dark(x, y)) lastInk = std::max(lastInk, x);
        for (int x = X(right) + 2; x < width; ++x) outside += dark(x, y);
    }
    cairo_surface_destroy(picture);
    EXPECT_EQ(outside, 0) << "ink right of the frame at " << X(right);
    const double textEnd = caption->point.x + KorvaneSim::TextBlockWidth(caption->text, 12);
    EXPECT_LE(textEnd, right);
    EXPECT_LE(right - textEnd, 8) << "a frame sized by the caption's measure, not by a guess";
    EXPECT_GE(lastInk, X(textEnd) - 3) << "the caption ends at " << lastInk << ", its measure at " << X(textEnd);
}

TEST_F(PreviewTest, TheIdLabelIsRedAndLeftOutWhenTheLayoutHidesIds) {
    const QNObjectHandle object = Place("kStaticText", 0, 0);
    SetLong(object, "id", 12);
    Recalculate(object);
    const SimDrawObject* label = Drawn(object)[0];
    EXPECT_EQ(label->text, "12");
    const RGBColor red = PenColor(label);
    EXPECT_EQ(red.red, 0xFFFF);
    EXPECT_EQ(red.green, 0);
    EXPECT_EQ(red.blue, 0);
    EXPECT_EQ(label->point.x, -6);  // moved by half its height left and up
    EXPECT_EQ(label->point.y, 6);
    // The host got the label and the caption that stays.
    const auto calls = KorvaneSim::GetDocument().CallsOf(111);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().values[0], reinterpret_cast<int64_t>(KorvaneSim::GetPluginObjects().MadeMembers(object)[0]));

    RavidiDorodur::Controls::CLayoutData layout;
    layout.SetShowControlIDs(false);
    ASSERT_TRUE(layout.SaveToLayer(Layer()));
    Recalculate(object);
    EXPECT_EQ(Kinds(object), "T");
    EXPECT_EQ(KorvaneSim::GetDocument().CallsOf(111).back().values[0], 0);
}

struct VisibilityCase {
    const char* type;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

TEST_F(PreviewTest, EachTypeShowsItsOwnParameters) {
    const VisibilityCase cases[] = {
        {"kEditRealBox", {"value", "ctrlWidth", "realEditType"}, {"label", "ctrlLinesCnt", "bValue"}},
        {"kEditTextBox", {"value", "ctrlLinesCnt"}, {"label", "realEditType"}},
        {"kStaticText", {"ctrlWidth", "sizeToText", "staticTextStyle", "staticTextColor"}, {"staticStyleType"}},
        {"kCenteredStaticText", {"ctrlWidth"}, {"sizeToText", "staticTextStyle"}},
        {"kPushButtonIcon", {"ctrlWidth", "value"}, {"label"}},
        {"kPushButton", {"label"}, {"ctrlWidth", "value"}},
        {"kPullDownMenuGroup", {"bValue", "ctrlWidth", "hasFrame"}, {"margin"}},
        {"kSwapPane", {"hasFrame"}, {"label", "ControlPoint01X"}},
        {"kSymbolDisplayControl", {"ctrlWidth", "ctrlHeight", "margin", "renderMode", "viewMode"}, {"label"}},
        {"kImagePopup", {"popupResourceType"}, {"label", "value"}},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.type);
        const QNObjectHandle object = Place(c.type, 0, 0);
        for (const char* name : c.shown) EXPECT_TRUE(Visible(object, name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(Visible(object, name)) << name;
    }
    // The width is enabled only while the control is not sized to its text.
    const QNObjectHandle text = Place("kStaticText", 0, -50);
    EXPECT_FALSE(Enabled(text, "ctrlWidth"));
    SetText(text, "sizeToText", "False");
    Recalculate(text);
    EXPECT_TRUE(Enabled(text, "ctrlWidth"));
    // The type's further property: off, and on for groups.
    EXPECT_FALSE(KorvaneSim::GetPluginObjects().Find(text)->properties[2].boolProperty);
    EXPECT_TRUE(KorvaneSim::GetPluginObjects().Find(Place("kRadioGroup", 0, -90))->properties[2].boolProperty);
}

TEST_F(PreviewTest, TypesNormaliseTheirValues) {
    struct Case {
        const char* type;
        const char* label;
        const char* value;
        const char* wantLabel;
        const char* wantValue;
    };
    const Case cases[] = {
        {"kEditIntegerBox", "x", "a1", "", "0"},  {"kEditRealBox", "", ".5", "", ".5"},
        {"kEditRealBox", "", "b", "", "0.0"},     {"kEditTextBox", "x", "abc", "abc", "abc"},
        {"kPushButton", "", "", "None", ""},      {"kPushButtonIcon", "Icon", "", "", ""},
        {"kSlider", "x", "", "", "15"},           {"kSlider", "", "0", "", "0"},
        {"kTabPane", "Pane", "", "Pane", ""},     {"kTabControl", "Tabs", "", "", ""},
        {"kCheckBox", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        const QNObjectHandle object = PlaceUnrecalculated(c.type, 0, 0);
        SetText(object, "label", c.label);
        SetText(object, "value", c.value);
        Recalculate(object);
        EXPECT_EQ(Text(object, "label"), c.wantLabel);
        EXPECT_EQ(Text(object, "value"), c.wantValue);
    }
}

}  // namespace
