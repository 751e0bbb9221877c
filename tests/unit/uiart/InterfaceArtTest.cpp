#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Pieces.h"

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
        EXPECT_TRUE(drawn.contains(entry.path().filename().string()))
            << entry.path() << " is no longer drawn by the generator";
    }
}

}  // namespace
