#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// The smaller copies of a picture that a back end samples when the picture is drawn smaller
/// than its size (each level half the one before, down to 1×1). RGBA, 8 bits a channel,
/// straight alpha.
namespace TextureMips {

/// The number of levels of a `width` × `height` picture, itself included.
int LevelCount(int width, int height);

/// The next level of `source` (`width` × `height`) into `out`: each side halved, rounded down,
/// at least 1; a box filter that, for an odd side, takes its share of the middle texel. Colours
/// are averaged by their alpha, so transparent texels (black in most PNGs) do not darken the
/// edges of what they surround.
void Halve(const uint8_t* source, int width, int height, std::vector<uint8_t>& out);

/// Gives every fully transparent texel next to a visible one the alpha-weighted colour of its
/// visible neighbours (alpha stays 0), so a bilinear sample across an edge does not fade to the
/// transparent texels' colour.
void BleedIntoTransparent(std::vector<uint8_t>& rgba, int width, int height);

}  // namespace TextureMips

}  // namespace platform
