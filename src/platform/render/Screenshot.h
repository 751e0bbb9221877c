#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// Pictures of the window's frames as PNG files.
namespace Screenshot {

/// RGBA pixels, 8 bits a channel, rows from the bottom up, so that `Pixel(x, y)` takes screen
/// points (pixels, origin at the bottom left) as cameras give them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// The colour at a pixel (channels 0 to 1); outside the picture: clear.
    Color Pixel(int x, int y) const;
};

/// Asks for a PNG of the current frame: written at the end of the frame, after its drawing and
/// before the window shows it. `done` (optional) gets whether it was written and, if not, why.
/// Without a window nothing is drawn, so the request fails with a message at the frame's end.
/// With `superSize` above 1 the picture is `superSize` times the window's width and height: the
/// frame as drawn, enlarged (see `Enlarged`).
void CaptureScreenshot(std::string path, std::function<void(bool ok, const std::string& error)> done = {},
                       int superSize = 1);

/// The largest width or height of an enlarged picture; a larger factor is lowered to fit.
inline constexpr int kMaxPictureSide = 16384;
/// The factor a capture of `width` x `height` at `superSize` is taken at: at least 1, and no
/// larger than keeps both sides within `kMaxPictureSide`.
int UsableSuperSize(int width, int height, int superSize);
/// `image` made `factor` times as wide and as high, each new pixel mixed from the four nearest
/// pixels of the original (bilinear, edges held), so edges stay smooth rather than blocky.
Image Enlarged(const Image& image, int factor);

/// Reads what the current OpenGL context drew into its frame buffer (needs one).
Image ReadFrameBuffer(int width, int height);
/// Writes the picture as PNG through a temporary file and a rename, so that a failed write never
/// leaves half a file under `path`.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);
std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);

/// Serves the requests of this frame (the window calls it, and the null path fails them).
void ServeRequests(bool haveFrameBuffer, int width, int height);
bool HasRequests();

}  // namespace Screenshot

}  // namespace platform
