#pragma once

#include <cairo.h>

// Small drawing helpers over cairo for the interface art: paths and fills in pixels of the
// picture being drawn, y down.
namespace uiart {

struct Rgba {
    double r, g, b, a = 1.0;
};

/// Colour from 0xRRGGBB.
Rgba Hex(unsigned rgb, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
/// A star of `points` tips around (cx, cy); `inner` is the radius of the notches.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDegrees = -90);
void Circle(cairo_t* cr, double cx, double cy, double radius);
/// A ring between two radii (even-odd filled).
void Ring(cairo_t* cr, double cx, double cy, double outer, double inner);

void Fill(cairo_t* cr, Rgba color);
void FillPreserve(cairo_t* cr, Rgba color);
/// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1).
void FillVertical(cairo_t* cr, double y0, Rgba top, double y1, Rgba bottom, bool preserve = false);
/// Fills the current path with a radial gradient lit from (lx, ly).
void FillRadial(cairo_t* cr, double lx, double ly, double radius, Rgba inner, Rgba outer,
                bool preserve = false);
void Stroke(cairo_t* cr, Rgba color, double width, bool preserve = false);

/// A soft shadow of a rounded rectangle: layered translucent outlines, darkest inside.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha);

}  // namespace uiart
