/*
 * Cuts a 16:9 part out of a game frame and scales it into a new picture with rounded corners. The
 * part is sized from the frame's height, shrunk when the frame is too narrow for it, and moved
 * back inside the right and bottom edges. The frame is only read and stays the caller's.
 */
#include "WorldThumbnail.h"

#include <algorithm>
#include <cstring>

#include "Shapes.h"

namespace uiart {

cairo_surface_t* WorldThumbnail(cairo_surface_t* frame) {
    if (!frame || cairo_surface_status(frame) != CAIRO_STATUS_SUCCESS) return nullptr;
    const double width = cairo_image_surface_get_width(frame), height = cairo_image_surface_get_height(frame);
    if (width < 16 || height < 9) return nullptr;
    // A 1920 × 1080 frame gives a part of 1228.8 × 691.2 pixels at (230.4, 151.2).
    double cropHeight = height * kThumbnailHeight, cropWidth = cropHeight * 16.0 / 9.0;
    if (cropWidth > width) {
        cropWidth = width;
        cropHeight = width * 9.0 / 16.0;
    }
    const double left = std::min(width * kThumbnailLeft, width - cropWidth);
    const double top = std::min(height * kThumbnailTop, height - cropHeight);

    cairo_surface_t* thumbnail =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWorldThumbnailWidth, kWorldThumbnailHeight);
    cairo_t* cr = cairo_create(thumbnail);
    cairo_scale(cr, kWorldThumbnailWidth / 100.0, kWorldThumbnailWidth / 100.0);
    RoundedRect(cr, 0, 0, 100, 56.25, 5);
    cairo_clip(cr);
    // The clip above stays where it was set, in units of 100 across. From here on one unit is one
    // frame pixel, so the offsets below are in frame pixels.
    cairo_scale(cr, 100.0 / cropWidth, 100.0 / cropWidth);
    cairo_set_source_surface(cr, frame, -left, -top);
    // A box filter over the pixels each thumbnail pixel covers, so edges stay smooth, not jagged.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(thumbnail);
    return thumbnail;
}

bool IsWorldThumbnailName(const char* name) { return std::strncmp(name, "thumb_", 6) == 0; }

}  // namespace uiart
