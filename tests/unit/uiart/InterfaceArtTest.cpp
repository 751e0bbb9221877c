#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Pieces.h"
#include "WorldThumbnail.h"

namespace {

const std::filesystem::path kArt = std::filesystem::path(QUILLIBAR_ASSETS_DIR) / "ui";

// The committed pictures are what the generator draws now: a change to a drawing that was not
// written out again (quillibar-uiart assets/ui) shows here.
TEST(InterfaceArt, CommittedPicturesMatchTheGenerator) {
    std::set<std::string> drawn;
    for (const uiart::Piece& piece : uiart::AllPieces()) {
        SCOPED_TRACE(piece.name);
        drawn.insert(std::string(piece.name) + ".png");
        const std::string file = (kArt / (std::string(piece.name) + ".png")).string();
        cairo_surface_t* committed = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(committed), CAIRO_STATUS_SUCCESS) << file;
        cairo_surface_t* fresh = uiart::Render(piece);
        ASSERT_EQ(cairo_image_surface_get_width(committed), piece.width);
        ASSERT_EQ(cairo_image_surface_get_height(committed), piece.height);
        int differing = 0, opaque = 0;
        for (int y = 0; y < piece.height; ++y) {
            const auto* a =
                cairo_image_surface_get_data(committed) + y * cairo_image_surface_get_stride(committed);
            const auto* b = cairo_image_surface_get_data(fresh) + y * cairo_image_surface_get_stride(fresh);
            for (int x = 0; x < piece.width * 4; ++x) differing += std::abs(a[x] - b[x]) > 2;
            for (int x = 3; x < piece.width * 4; x += 4) opaque += a[x] > 0;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(opaque, piece.width * piece.height / 20) << "a picture that shows next to nothing";
        cairo_surface_destroy(fresh);
        cairo_surface_destroy(committed);
    }
    for (const auto& entry : std::filesystem::directory_iterator(kArt)) {
        if (entry.path().extension() != ".png") continue;
        if (uiart::IsWorldThumbnailName(entry.path().stem().c_str())) continue;
        EXPECT_TRUE(drawn.contains(entry.path().filename().string()))
            << entry.path() << " is no longer drawn by the generator";
    }
}

// The world thumbnails are frames of the levels (tools/world_thumbnails.py): one per world, at the
// thumbnail's size, with transparent rounded corners and a picture inside.
TEST(InterfaceArt, EveryWorldHasAThumbnailFromAFrameOfItsLevels) {
    for (const char* world : {"ocean", "jungle", "halloween", "tavrin"}) {
        SCOPED_TRACE(world);
        const std::string file = (kArt / ("thumb_" + std::string(world) + ".png")).string();
        cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << file;
        ASSERT_EQ(cairo_image_surface_get_width(picture), uiart::kWorldThumbnailWidth);
        ASSERT_EQ(cairo_image_surface_get_height(picture), uiart::kWorldThumbnailHeight);
        const auto* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(uiart::kWorldThumbnailWidth - 1, uiart::kWorldThumbnailHeight - 1), 0);
        EXPECT_EQ(alpha(uiart::kWorldThumbnailWidth / 2, uiart::kWorldThumbnailHeight / 2), 255);
        cairo_surface_destroy(picture);
    }
}

// A thumbnail shows the part of the frame where the level is played: a frame that is red in the
// band along the top (the clock and the pause button) and below that part, and blue inside it,
// gives a blue thumbnail from top to bottom.
TEST(InterfaceArt, AThumbnailLeavesOutTheTopAndBottomOfTheFrame) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 1080 * uiart::kThumbnailTop - 2, 1920, 1080 * uiart::kThumbnailHeight + 4);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_t* thumbnail = uiart::WorldThumbnail(frame);
    ASSERT_NE(thumbnail, nullptr);
    const auto* data = cairo_image_surface_get_data(thumbnail);
    const int stride = cairo_image_surface_get_stride(thumbnail);
    for (int y : {1, uiart::kWorldThumbnailHeight / 2, uiart::kWorldThumbnailHeight - 2}) {
        const auto* pixel = data + y * stride + (uiart::kWorldThumbnailWidth / 2) * 4;  // B, G, R, A
        EXPECT_EQ(pixel[0], 255) << "row " << y;
        EXPECT_EQ(pixel[2], 0) << "row " << y;
    }
    cairo_surface_destroy(thumbnail);
    cairo_surface_destroy(frame);
    EXPECT_EQ(uiart::WorldThumbnail(nullptr), nullptr);
}

}  // namespace
