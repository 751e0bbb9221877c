#pragma once

#include <array>
#include <initializer_list>

#include "platform/core/Math.h"

namespace platform {

/// A colour over a 0 to 1 range (a particle's or a trail segment's age): up to eight colour keys
/// and eight alpha keys, blended linearly between neighbours and held beyond the first and last.
/// A plain value; evaluating never allocates. Without keys it is opaque white.
class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    Gradient() = default;
    /// Keys in increasing time; keys beyond `kMaxKeys` are dropped.
    Gradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas);
    /// From `from` to `to`, colour and alpha.
    static Gradient Between(Color from, Color to);

    Color Evaluate(float time) const;

private:
    std::array<ColorKey, kMaxKeys> _colors{};
    std::array<AlphaKey, kMaxKeys> _alphas{};
    int _colorCount = 0;
    int _alphaCount = 0;
};

}  // namespace platform
