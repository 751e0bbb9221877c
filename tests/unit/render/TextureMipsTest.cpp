#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/TextureMips.h"

using namespace platform;

namespace {

std::vector<uint8_t> Picture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    return rgba;
}

const uint8_t* At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
}

}  // namespace

// Each level halves the sides down to 1×1, odd sides included, and keeps the picture's coverage.
TEST(TextureMipsTest, LevelsHalveDownToOneTexelAndKeepCoverage) {
    struct Case {
        int width, height, levels;
    };
    for (const Case& c :
         {Case{320, 320, 9}, Case{640, 360, 10}, Case{5, 3, 3}, Case{1, 1, 1}, Case{7, 1, 3}}) {
        EXPECT_EQ(TextureMips::LevelCount(c.width, c.height), c.levels) << c.width << "x" << c.height;
        // The left column opaque, the rest transparent: a fifth (or so) of the area covered.
        std::vector<uint8_t> level = Picture(c.width, c.height, 0, 0, 0, 0);
        for (int y = 0; y < c.height; ++y) level[static_cast<std::size_t>(y) * c.width * 4 + 3] = 255;
        const double coverage = 255.0 / c.width;
        int w = c.width, h = c.height;
        std::vector<uint8_t> next;
        for (int i = 1; i < c.levels; ++i) {
            TextureMips::Halve(level.data(), w, h, next);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            ASSERT_EQ(next.size(), static_cast<std::size_t>(w) * h * 4);
            double sum = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) sum += At(next, w, x, y)[3];
            EXPECT_NEAR(sum / (w * h), coverage, 2.0) << c.width << "x" << c.height << " level " << i;
            level.swap(next);
        }
        EXPECT_EQ(w * h, 1);
    }
}

// White art on transparent black (as cairo writes it): the halved edges stay white, only less
// opaque, and the transparent texels beside them take the white without becoming visible.
TEST(TextureMipsTest, TransparentTexelsNeitherDarkenNorShow) {
    std::vector<uint8_t> rgba = Picture(4, 2, 0, 0, 0, 0);
    for (int y = 0; y < 2; ++y) {
        uint8_t* texel = &rgba[static_cast<std::size_t>(y) * 4 * 4];
        texel[0] = texel[1] = texel[2] = texel[3] = 255;
    }
    std::vector<uint8_t> half;
    TextureMips::Halve(rgba.data(), 4, 2, half);
    ASSERT_EQ(half.size(), 2u * 4);
    EXPECT_EQ(half[0], 255);
    EXPECT_EQ(half[3], 128);  // half covered
    EXPECT_EQ(half[4 + 3], 0);

    TextureMips::BleedIntoTransparent(rgba, 4, 2);
    EXPECT_EQ(At(rgba, 4, 1, 0)[0], 255);  // next to the white column
    EXPECT_EQ(At(rgba, 4, 1, 0)[3], 0);
    EXPECT_EQ(At(rgba, 4, 3, 1)[0], 0);  // two texels away: untouched
}
