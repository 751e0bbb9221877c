// Draws the interface art (medals, locks, rings, icons, panels, world thumbnails) as PNG files.
// Usage: quillibar-uiart OUTDIR      writes OUTDIR/<name>.png for every picture
//        quillibar-uiart --list      prints the names and sizes
//        quillibar-uiart --sheet FILE CELL   one PNG of every picture in CELL-pixel cells on a
//                                     dark and a light ground, to look at them at a shown size
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Pieces.h"

namespace {

int WriteSheet(const char* file, int cell) {
    const auto pieces = uiart::AllPieces();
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
            const double scale = 0.9 * cell / std::max(pieces[i].width, pieces[i].height);
            cairo_save(cr);
            cairo_translate(cr, static_cast<double>(i % columns) * cell + 0.05 * cell,
                            (half * rows + static_cast<double>(i / columns)) * cell + 0.05 * cell);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, file) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--sheet") == 0)
        return WriteSheet(argv[2], std::max(16, std::atoi(argv[3])));
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillibar-uiart OUTDIR | --list | --sheet FILE CELL\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const auto& piece : uiart::AllPieces())
            std::printf("%s %dx%d\n", piece.name, piece.width, piece.height);
        return 0;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    int failed = 0;
    for (const auto& piece : uiart::AllPieces()) {
        cairo_surface_t* surface = uiart::Render(piece);
        const std::string file = std::string(argv[1]) + "/" + piece.name + ".png";
        if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "quillibar-uiart: cannot write %s\n", file.c_str());
            ++failed;
        }
        cairo_surface_destroy(surface);
    }
    return failed ? 1 : 0;
}
