/*
 * Prepares pictures for sampling at smaller sizes and across transparent edges. Halving works out
 * which source texels each destination texel covers along each axis, then multiplies the two axes'
 * shares to average whole blocks. Both the halving and the bleeding weight colour by alpha, so
 * that hidden colours do not tint visible ones.
 */
#include "platform/render/TextureMips.h"

#include <algorithm>
#include <cmath>

namespace platform::TextureMips {

namespace {

// The source texels of destination texel `d` along one axis, with their shares of it: the
// texel covers [d·n/m, (d+1)·n/m) of the source.
struct Taps {
    int first = 0, count = 0;
    float weight[4] = {};
};

// Five texels halved to two give a scale of 2.5: destination 0 covers [0, 2.5) and takes texels 0,
// 1 and 2 with weights 0.4, 0.4 and 0.2.
Taps TapsOf(int d, int sourceSize, int destSize) {
    const double scale = static_cast<double>(sourceSize) / destSize;
    const double begin = d * scale, end = (d + 1) * scale;
    Taps taps;
    taps.first = static_cast<int>(std::floor(begin));
    for (int s = taps.first; s < end && taps.count < 4; ++s) {
        const double share = std::min<double>(s + 1, end) - std::max<double>(s, begin);
        if (share > 1e-9) taps.weight[taps.count] = static_cast<float>(share / scale);
        // Counted even when the share is negligible, so that `weight[i]` still belongs to texel
        // `first + i`.
        ++taps.count;
    }
    return taps;
}

}  // namespace

int LevelCount(int width, int height) {
    int levels = 1;
    // The longer side decides: 1280×720 takes ten halvings to reach 1, so it has 11 levels.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

void Halve(const uint8_t* source, int width, int height, std::vector<uint8_t>& out) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    // `source` must not point into `out`, which is resized and written while the source is still
    // being read.
    out.resize(static_cast<std::size_t>(w) * h * 4);
    // Kept from call to call: halving a picture during play (one first shown then) allocates
    // nothing once a picture as wide has been halved.
    static thread_local std::vector<Taps> columns;
    if (columns.capacity() < 2048) columns.reserve(2048);
    columns.resize(static_cast<std::size_t>(w));
    // Column taps are the same for each row, so they are computed once.
    for (int x = 0; x < w; ++x) columns[static_cast<std::size_t>(x)] = TapsOf(x, width, w);
    for (int y = 0; y < h; ++y) {
        const Taps ty = TapsOf(y, height, h);
        for (int x = 0; x < w; ++x) {
            const Taps& tx = columns[static_cast<std::size_t>(x)];
            float alpha = 0, plain[3] = {}, weighted[3] = {};
            for (int j = 0; j < ty.count; ++j)
                for (int i = 0; i < tx.count; ++i) {
                    const float share = ty.weight[j] * tx.weight[i];
                    const uint8_t* texel =
                        source + (static_cast<std::size_t>(ty.first + j) * width + tx.first + i) * 4;
                    const float a = share * texel[3];
                    alpha += a;
                    for (int c = 0; c < 3; ++c) {
                        plain[c] += share * texel[c];
                        weighted[c] += a * texel[c];
                    }
                }
            uint8_t* target = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // An opaque red of 200 beside transparent black, at half each, gives 127.5 × 200 /
                // 127.5 = 200 instead of a darkened 100. With no alpha at all there is nothing to
                // divide by, so the plain average is used.
                const float value = alpha > 0 ? weighted[c] / alpha : plain[c];
                target[c] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            target[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
        }
    }
}

void BleedIntoTransparent(std::vector<uint8_t>& rgba, int width, int height) {
    // Reads only visible texels, so texels filled earlier in the pass do not spread further.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            if (texel[3] != 0) continue;
            float alpha = 0, sum[3] = {};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const uint8_t* n = &rgba[(static_cast<std::size_t>(ny) * width + nx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(n[3]) * n[c];
                    alpha += n[3];
                }
            // Neighbours of red 200 at alpha 255 and red 100 at alpha 51 give 56100 / 306, rounded
            // to 183. Without a visible neighbour the texel keeps its colour.
            if (alpha > 0)
                for (int c = 0; c < 3; ++c) texel[c] = static_cast<uint8_t>(std::lround(sum[c] / alpha));
        }
}

}  // namespace platform::TextureMips
