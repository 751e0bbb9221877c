/*
 * Blends a colour from two separate key lists, one for red, green and blue and one for alpha, so
 * the two can have different key times. Evaluation clamps to the end keys, otherwise scans for the
 * first key at or after the time and interpolates from the one before it. The scan relies on keys
 * in increasing time; nothing here sorts them.
 */
#include "platform/render/Gradient.h"

namespace platform {

Gradient::Gradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas) {
    for (const ColorKey& key : colors)
        if (_colorCount < kMaxKeys) _colors[_colorCount++] = key;
    for (const AlphaKey& key : alphas)
        if (_alphaCount < kMaxKeys) _alphas[_alphaCount++] = key;
}

Gradient Gradient::Between(Color from, Color to) {
    // The alphas are passed as keys of their own because evaluation ignores the alpha inside a
    // colour key.
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

Color Gradient::Evaluate(float time) const {
    Color c = Color::White();
    if (_colorCount > 0) {
        if (time <= _colors[0].time) {
            c = _colors[0].color;
        } else if (time >= _colors[_colorCount - 1].time) {
            c = _colors[_colorCount - 1].color;
        } else {
            for (int i = 1; i < _colorCount; ++i)
                if (time <= _colors[i].time) {
                    const ColorKey& a = _colors[i - 1];
                    const ColorKey& b = _colors[i];
                    const float span = b.time - a.time;
                    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
                    c = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                         a.color.b + (b.color.b - a.color.b) * t, 1.0f};
                    break;
                }
        }
    }
    c.a = 1.0f;
    if (_alphaCount > 0) {
        if (time <= _alphas[0].time) {
            c.a = _alphas[0].alpha;
        } else if (time >= _alphas[_alphaCount - 1].time) {
            c.a = _alphas[_alphaCount - 1].alpha;
        } else {
            for (int i = 1; i < _alphaCount; ++i)
                if (time <= _alphas[i].time) {
                    const AlphaKey& a = _alphas[i - 1];
                    const AlphaKey& b = _alphas[i];
                    const float span = b.time - a.time;
                    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
                    // Alpha keys of 1 at 0.5 and 0 at 1 give t = 0.5 at time 0.75, so alpha 0.5.
                    c.a = a.alpha + (b.alpha - a.alpha) * t;
                    break;
                }
        }
    }
    return c;
}

}  // namespace platform
