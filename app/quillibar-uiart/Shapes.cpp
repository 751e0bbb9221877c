/*
 * Builds cairo paths and paints them with flat colours, gradients, strokes and layered shadows.
 * The outline functions add a closed shape to the context's current path and paint nothing, so a
 * caller lays down one or more shapes and then calls a fill or a stroke. The fill rule is state
 * shared through the context: Ring switches it to even-odd, and the fills that use up the path set
 * it back to winding. The preserving fills keep both the path and the rule for the next call.
 */
#include "Shapes.h"

#include <cmath>

namespace uiart {

Rgba Hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A larger radius would make the corner arcs overlap: a 40 × 10 box asked for 8 gets 5, so its
    // short ends become half circles.
    radius = std::fmin(radius, std::fmin(w, h) / 2);
    // Without a new sub-path, cairo_arc would draw a line from the previous current point to the
    // first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate every 180 / points degrees. With 5 points and a turn of -90,
        // i = 0 is a tip at -90 (up, as y runs down) and i = 1 a notch at -54.
        const double angle = (turnDegrees + 180.0 * i / points) * M_PI / 180.0;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Ring(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // Both circles run the same way round, so the winding rule would fill the hole as well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, cx, cy, outer);
    Circle(cr, cx, cy, inner);
}

static void SetColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Fill(cairo_t* cr, Rgba color) {
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void FillPreserve(cairo_t* cr, Rgba color) {
    SetColor(cr, color);
    cairo_fill_preserve(cr);
}

// Takes over the caller's reference to `pattern`: the context holds its own while the pattern is
// its source, so the one from creation is dropped here.
static void FillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve) {
    cairo_set_source(cr, pattern);
    if (preserve)
        cairo_fill_preserve(cr);
    else {
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_pattern_destroy(pattern);
}

void FillVertical(cairo_t* cr, double y0, Rgba top, double y1, Rgba bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    FillWith(cr, p, preserve);
}

void FillRadial(cairo_t* cr, double lx, double ly, double radius, Rgba inner, Rgba outer, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, 0, lx, ly, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    FillWith(cr, p, preserve);
}

void Stroke(cairo_t* cr, Rgba color, double width, bool preserve) {
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha) {
    // The layers go from the widest to the narrowest, and inside the rectangle all 12 overlap.
    // Their alphas compose rather than add: for alpha 0.6 each layer has 0.05, and the middle
    // reaches 1 - 0.95^12, about 0.46.
    const int layers = 12;
    for (int i = layers; i >= 1; --i) {
        const double grow = spread * i / layers;
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
        Fill(cr, {0, 0, 0, alpha / layers});
    }
}

}  // namespace uiart
