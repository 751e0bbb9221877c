#pragma once

#include <cairo.h>

namespace uiart {

/// A world's thumbnail is a frame of one of its levels, as the game draws it: 640 × 360 with the
/// rounded corners of the other 16:9 art.
constexpr int kWorldThumbnailWidth = 640, kWorldThumbnailHeight = 360;

/// Where the thumbnail's picture lies in a frame, as shares of the frame's height (top, height) and
/// width (left): below the clock and the pause button, above most of the reflections, with the
/// runner (a quarter of the way across) inside.
constexpr double kThumbnailTop = 0.14, kThumbnailHeight = 0.64, kThumbnailLeft = 0.12;

/// That part of `frame`, at 16:9, scaled into a new thumbnail; the caller destroys it. Null when
/// the frame is not a readable picture.
cairo_surface_t* WorldThumbnail(cairo_surface_t* frame);

/// True for the file names (without ".png") of the world thumbnails under assets/ui.
bool IsWorldThumbnailName(const char* name);

}  // namespace uiart
