#pragma once

#include <cairo.h>

#include <span>

namespace uiart {

/// One picture of the interface art: drawn into a `width` × `height` picture whose drawing space
/// is 100 units across (y down; a 16:9 picture is 100 × 56.25 units).
struct Piece {
    const char* name;  ///< file name without ".png"
    int width, height;
    void (*draw)(cairo_t* cr);
};

std::span<const Piece> AllPieces();

/// A new picture of `piece` (premultiplied ARGB); the caller destroys it.
cairo_surface_t* Render(const Piece& piece);

}  // namespace uiart
