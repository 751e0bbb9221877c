#pragma once

#include <memory>

#include "platform/render/Sprite.h"

namespace platform {

/// Plain shapes drawn from pixels for interface art: white with smooth edges, to be tinted by an
/// image's colour. Made at twice the size they show at (2 pixels per unit), so they stay crisp
/// on large screens.
namespace ShapeSprites {

/// A rounded rectangle with corners of `radius` canvas units, as a nine-slice sprite.
std::shared_ptr<Sprite> RoundedRect(float radius);
/// The outline of a rounded rectangle: a band `thickness` wide inside its edge, corners of
/// `radius` canvas units, as a nine-slice sprite with a clear middle (focus frames).
std::shared_ptr<Sprite> RoundedOutline(float radius, float thickness);
/// A filled disc `diameter` canvas units across.
std::shared_ptr<Sprite> Disc(float diameter);
/// A ring `diameter` across with a band `thickness` wide (for radial fills).
std::shared_ptr<Sprite> Ring(float diameter, float thickness);

}  // namespace ShapeSprites

}  // namespace platform
