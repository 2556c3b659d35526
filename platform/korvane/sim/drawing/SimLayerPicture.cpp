/*
 * Draws the members of one document layer into a white cairo image and writes it as PNG.
 * WriteLayerPicture looks up the layer and takes its bounds to fix the View's origin and scale. It
 * then walks the layer's members through DrawObject, which draws plain shapes and text directly.
 * Containers recurse with their matrix composed onto the outer one, down to a depth of 32. Colours
 * are looked up by index in the document's colour table, and every stroke is one pixel wide
 * whatever the scale.
 */
#include "SimLayerPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "SimColors.h"
#include "SimDocument.h"
#include "SimDrawing.h"
#include "SimMath.h"

namespace KorvaneSim {
namespace {

// Pixels per drawing unit at full size; the scale drops below this only when the picture would
// exceed kMaxSide.
constexpr double kPixelsPerUnit = 2.0;
// Blank border added on every side, in drawing units, so strokes on the bounds are not cut off.
constexpr double kMarginUnits = 20.0;
constexpr double kMaxSide = 4000.0;
constexpr int kMaxPictureDepth = 32;  // containers nest no deeper in a picture

// Maps world coordinates to pixels, with y flipped because world y grows upward. For example, with
// left 10, top 50 and scale 2, world (10, 50) lands at pixel (40, 40), the margin's corner.
struct View {
    double left = 0, top = 0, scale = kPixelsPerUnit;
    double X(double x) const { return (x - left + kMarginUnits) * scale; }
    double Y(double y) const { return (top - y + kMarginUnits) * scale; }
};

// An index outside the document's colour table draws in black; 16-bit channels are divided by
// 65535 to give cairo's 0..1 range.
void SetColor(cairo_t* cr, int16_t index) {
    const std::vector<RGBColor>& table = GetDocumentColors().table;
    const RGBColor c = index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)]
                                                                               : RGBColor{0, 0, 0};
    cairo_set_source_rgb(cr, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
}

// Fills the current path when the object has a fill, then strokes it when it has a pen.
void FillAndStroke(cairo_t* cr, const SimDrawObject* o, bool closed) {
    // Only closed paths fill, and fill pattern 0 means no fill; any other pattern fills solidly in
    // the fill's back colour.
    if (closed && o->attributes.fillPattern != 0) {
        SetColor(cr, o->attributes.colors.fillBack);
        cairo_fill_preserve(cr);
    }
    if (o->attributes.penPattern != 0) {
        SetColor(cr, o->attributes.colors.penFore);
        cairo_stroke_preserve(cr);
    }
    // The path is cleared even when nothing was drawn, so the next object never starts with this
    // object's segments.
    cairo_new_path(cr);
}

// Applies the object's accumulated matrix first, then the View's mapping; `first` starts a new
// subpath instead of joining the previous point.
void LineTo(cairo_t* cr, const View& v, const TransformMatrix& m, const WorldPt& p, bool first) {
    const WorldPt q = SimMath::Apply(m, p);
    if (first)
        cairo_move_to(cr, v.X(q.x), v.Y(q.y));
    else
        cairo_line_to(cr, v.X(q.x), v.Y(q.y));
}

void DrawObject(cairo_t* cr, const View& v, SimDocument& document, const SimDrawObject* o, const TransformMatrix& m,
                int depth) {
    namespace T = SimType;
    switch (o->type) {
        case T::kLine:
            LineTo(cr, v, m, o->start, true);
            LineTo(cr, v, m, o->end, false);
            FillAndStroke(cr, o, false);
            return;
        case T::kPolygon:
        case T::kPolyline:
            for (size_t i = 0; i < o->vertices.size(); ++i) LineTo(cr, v, m, o->vertices[i].point, i == 0);
            if (o->closed) cairo_close_path(cr);
            FillAndStroke(cr, o, o->closed);
            return;
        case T::kRectangle:
        case T::kOval:
        case T::kRoundedRect: {
            const WorldRect& b = o->bounds;
            // Rectangles, ovals and rounded rectangles all draw as the four corners of their
            // bounds.
            LineTo(cr, v, m, WorldPt{b.top, b.left}, true);
            LineTo(cr, v, m, WorldPt{b.top, b.right}, false);
            LineTo(cr, v, m, WorldPt{b.bottom, b.right}, false);
            LineTo(cr, v, m, WorldPt{b.bottom, b.left}, false);
            cairo_close_path(cr);
            FillAndStroke(cr, o, true);
            return;
        }
        // A full circle around the transformed centre; only the magnitude of radiusX is used, and
        // the radius is scaled by the View alone, not by the matrix.
        case T::kArc: {
            const WorldPt c = SimMath::Apply(m, o->point);
            cairo_new_sub_path(cr);
            cairo_arc(cr, v.X(c.x), v.Y(c.y), std::fabs(o->radiusX) * v.scale, 0, 2 * M_PI);
            FillAndStroke(cr, o, true);
            return;
        }
        case T::kText: {
            // A block with no styles draws at 12 units.
            const double size = o->styles.empty() ? 12.0 : o->styles[0].size;
            // The block's origin is its top-left corner; the baseline lies an ascent below it.
            const WorldPt origin = SimMath::Apply(m, o->point);
            // Drawn as it is measured for the block's bounds, scaled with the picture.
            SetColor(cr, o->attributes.colors.penFore);
            // The baseline is 0.8 of the size below the block's top; for example, size 10 at scale
            // 2 puts it 16 pixels below and draws at 20 pixels.
            DrawTextBlockAt(cr, o->text, v.X(origin.x), v.Y(origin.y) + 0.8 * size * v.scale, size * v.scale);
            cairo_new_path(cr);
            return;
        }
        default:
            break;
    }
    // Members of containers nested 32 levels deep or more are not drawn.
    if (depth >= kMaxPictureDepth) return;
    // An object with its own matrix composes it with the outer one through SimMath::Then;
    // otherwise the outer matrix passes through unchanged.
    const TransformMatrix inner = o->hasMatrix ? SimMath::Then(o->matrix, m) : m;
    // A symbol draws the members of its definition; a definition that cannot be found draws
    // nothing.
    const SimDrawObject* source = o->type == T::kSymbol ? document.Peek(o->definition) : o;
    for (const SimDrawObject* member = source ? source->first : nullptr; member; member = member->next)
        DrawObject(cr, v, document, member, inner, depth + 1);
}

}  // namespace

// Returns true once the PNG is written; `error` may be null and is set only on failure.
bool WriteLayerPicture(QNObjectHandle layer, const std::string& path, std::string* error) {
    SimDocument& document = GetDocument();
    SimDrawObject* found = document.Peek(layer);
    if (!found || found->type != SimType::kLayer) {
        if (error) *error = "no such layer";
        return false;
    }
    WorldRect bounds{};
    View view;
    // A layer with no bounds, such as an empty one, uses a zero rectangle. It then gets a picture
    // of the margin alone: 40 units at scale 2, that is 80 x 80 pixels.
    if (document.Bounds(found, bounds)) {
        view.left = bounds.left;
        view.top = bounds.top;
    } else {
        bounds = WorldRect{0, 0, 0, 0};
    }
    // Height runs from top down to bottom, since world y grows upward.
    const double width = bounds.right - bounds.left + 2 * kMarginUnits;
    const double height = bounds.top - bounds.bottom + 2 * kMarginUnits;
    // For example, bounds 3000 units wide give width 3040 and a scale of 4000 / 3040, about 1.316,
    // so the image is 4000 pixels wide.
    view.scale = std::min({kPixelsPerUnit, kMaxSide / width, kMaxSide / height});
    // At least one pixel a side, so cairo always gets a valid surface size.
    const int w = std::max(1, static_cast<int>(std::ceil(width * view.scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * view.scale)));
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_line_width(cr.get(), 1.0);
    // Top-level members start at depth 1 with no transformation.
    for (const SimDrawObject* member = found->first; member; member = member->next)
        DrawObject(cr.get(), view, document, member, SimMath::Identity(), 1);
    if (!WriteSurfacePng(surface.get(), path)) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace KorvaneSim
