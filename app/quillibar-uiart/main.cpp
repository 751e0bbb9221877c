// Draws the interface art (medals, locks, rings, icons, panels) as PNG files, and makes world
// thumbnails from frames of the game.
// Usage: quillibar-uiart OUTDIR | --list | --sheet FILE [--cell PIXELS] | --thumbnail FRAME OUT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Pieces.h"
#include "WorldThumbnail.h"
#include "platform/cli/CommandLine.h"

namespace {

// Draws the whole set twice, on a dark ground above and a light one below, so that translucent
// edges can be judged on both. Returns the exit status of the program.
int WriteSheet(const char* file, int cell) {
    const auto pieces = uiart::AllPieces();
    // Rounds up so that a part-filled last row still gets its space: 20 pieces in 9 columns need
    // (20 + 8) / 9 = 3 rows.
    const int columns = 9, rows = static_cast<int>((pieces.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * cell * 2);
    cairo_t* cr = cairo_create(sheet);
    for (int half = 0; half < 2; ++half) {
        cairo_rectangle(cr, 0, half * rows * cell, columns * cell, rows * cell);
        if (half == 0)
            cairo_set_source_rgb(cr, 0.11, 0.14, 0.25);
        else
            cairo_set_source_rgb(cr, 0.55, 0.6, 0.68);
        cairo_fill(cr);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            cairo_surface_t* picture = uiart::Render(pieces[i]);
            // The longer side takes 90% of the cell. In a cell of 64, a 640 × 360 picture is
            // scaled by 0.09 to 57.6 × 32.4.
            const double scale = 0.9 * cell / std::max(pieces[i].width, pieces[i].height);
            cairo_save(cr);
            // The column is the remainder and the row the whole quotient of i, moved down by
            // `rows` in the second half. The 5% offset is the margin at the left and top, so a
            // wide picture sits at the top of its cell.
            cairo_translate(cr, static_cast<double>(i % columns) * cell + 0.05 * cell,
                            (half * rows + static_cast<double>(i / columns)) * cell + 0.05 * cell);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            // Undoes the move and the scale, which would otherwise pile up from picture to
            // picture, and releases the context's hold on the picture as its source.
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, file) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}

int WriteThumbnail(const std::string& frameFile, const std::string& out) {
    // A failed read gives a surface in an error state rather than null. WorldThumbnail checks that
    // state and returns null, so one test below covers an unreadable file as well as a frame under
    // 16 × 9 pixels.
    cairo_surface_t* frame = cairo_image_surface_create_from_png(frameFile.c_str());
    cairo_surface_t* thumbnail = uiart::WorldThumbnail(frame);
    // The thumbnail has its own pixels, so the frame can go before the result is checked, on
    // success and failure alike.
    cairo_surface_destroy(frame);
    if (!thumbnail) {
        std::fprintf(stderr, "quillibar-uiart: %s is not a readable PNG picture\n", frameFile.c_str());
        return 1;
    }
    const bool ok = cairo_surface_write_to_png(thumbnail, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(thumbnail);
    if (!ok) std::fprintf(stderr, "quillibar-uiart: cannot write %s\n", out.c_str());
    return ok ? 0 : 1;
}

}  // namespace

// The modes are tried in a fixed order, and the first one given wins: --thumbnail, --list,
// --sheet, then OUTDIR. With both --list and OUTDIR, the names are printed and no file is written.
int main(int argc, char** argv) {
    platform::CommandLine line(
        "quillibar-uiart",
        "Draws the interface art (medals, locks, rings, icons, panels) as PNG files, and makes "
        "world thumbnails from frames of the game.",
        "Example: quillibar-uiart assets/ui");
    CLI::App& o = line.Options();
    std::string outDir, sheet;
    int cell = 64;
    bool list = false;
    o.add_option("outdir", outDir, "write OUTDIR/<name>.png for every picture")->type_name("OUTDIR");
    o.add_flag("--list", list, "print the names and sizes");
    o.add_option("--sheet", sheet, "one PNG of every picture in cells on a dark and a light ground")
        ->type_name("FILE");
    o.add_option("--cell", cell, "the sheet's cell size in pixels (default 64)")
        ->type_name("PIXELS")
        ->transform(platform::CommandLine::Whole("a size in pixels", 16));
    std::vector<std::string> thumbnail;
    // Exactly two values are demanded, so a vector that is not empty after parsing has both the
    // elements read below.
    o.add_option("--thumbnail", thumbnail, "a world thumbnail OUT from the middle of the screenshot FRAME")
        ->type_name("FRAME OUT")
        ->expected(2);
    if (auto exit = line.Parse(argc, argv)) return *exit;
    if (!thumbnail.empty()) return WriteThumbnail(thumbnail[0], thumbnail[1]);
    if (list) {
        for (const auto& piece : uiart::AllPieces())
            std::printf("%s %dx%d\n", piece.name, piece.width, piece.height);
        return 0;
    }
    if (!sheet.empty()) return WriteSheet(sheet.c_str(), cell);
    if (outDir.empty()) return line.Refuse("give OUTDIR, --list, --sheet FILE or --thumbnail FRAME OUT");
    std::error_code error;
    // The overload with an error code does not throw. If the folder cannot be made, the writes
    // below fail and report each file.
    std::filesystem::create_directories(outDir, error);
    int failed = 0;
    for (const auto& piece : uiart::AllPieces()) {
        cairo_surface_t* surface = uiart::Render(piece);
        const std::string file = outDir + "/" + piece.name + ".png";
        if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "quillibar-uiart: cannot write %s\n", file.c_str());
            // One failed file does not stop the rest; the exit status becomes 1 once all have been
            // tried.
            ++failed;
        }
        cairo_surface_destroy(surface);
    }
    return failed ? 1 : 0;
}
