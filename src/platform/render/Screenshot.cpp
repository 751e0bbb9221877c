/*
 * Turns the window's frames into PNG files and reads PNG files back. CaptureScreenshot only queues
 * a request with the current application; ServeRequests later takes the whole queue, reads the
 * frame buffer once, enlarges the picture where asked, saves it and reports to the log and the
 * callback. An Image holds its rows from the bottom up, as OpenGL delivers them, while SDL
 * surfaces go from the top down, so SavePng and LoadPng both flip the rows.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace platform {

namespace Screenshot {

namespace {

struct Request {
    std::string path;
    std::function<void(bool, const std::string&)> done;
    int superSize = 1;
};

struct Requests {
    std::vector<Request> pending;
};

}  // namespace

Color Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void CaptureScreenshot(std::string path, std::function<void(bool, const std::string&)> done, int superSize) {
    // The factor is stored as asked; ServeRequests brings it into range, since the window's size
    // is known only there.
    Application::Current().Statics<Requests>().pending.push_back(
        {std::move(path), std::move(done), superSize});
}

int UsableSuperSize(int width, int height, int superSize) {
    // The 1 in the list keeps an empty window from dividing by zero. For 1920 x 1080 at 10, 16384
    // / 1920 gives 8, so the factor becomes 8. A side above the limit gives 0, raised to 1: the
    // picture then keeps its own size.
    const int side = std::max({width, height, 1});
    return std::clamp(superSize, 1, std::max(1, kMaxPictureSide / side));
}

Image Enlarged(const Image& image, int factor) {
    // An empty picture must stop here, or the clamp below would get an upper bound of -1.
    if (factor <= 1 || image.width <= 0 || image.height <= 0) return image;
    Image large;
    large.width = image.width * factor;
    large.height = image.height * factor;
    large.rgba.resize(static_cast<std::size_t>(large.width) * large.height * 4);
    // Where a new pixel's centre falls among the old pixels' centres: the index of the one
    // before it and how far towards the next (held at the picture's edges).
    auto source = [factor](int position, int size, int& before, int& after, float& toward) {
        // With factor 2 and size 2, position 1 falls at 0.25: a quarter of the way from pixel 0 to
        // pixel 1. Position 0 falls at -0.25 and is held at 0; position 3 falls at 1.25 and is
        // held at 1, where `before` and `after` are the same pixel.
        const float at = (static_cast<float>(position) + 0.5f) / static_cast<float>(factor) - 0.5f;
        const float clamped = std::clamp(at, 0.0f, static_cast<float>(size - 1));
        before = static_cast<int>(clamped);
        after = std::min(before + 1, size - 1);
        toward = clamped - static_cast<float>(before);
    };
    const auto at = [&image](int x, int y) {
        return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    };
    for (int y = 0; y < large.height; ++y) {
        int y0 = 0, y1 = 0;
        float ty = 0.0f;
        source(y, image.height, y0, y1, ty);
        uint8_t* out = &large.rgba[static_cast<std::size_t>(y) * large.width * 4];
        for (int x = 0; x < large.width; ++x, out += 4) {
            int x0 = 0, x1 = 0;
            float tx = 0.0f;
            source(x, image.width, x0, x1, tx);
            // Mixes along x in both rows, then along y between the two results. The weights lie
            // between 0 and 1, so the rounded value stays within 0 to 255.
            const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            for (int channel = 0; channel < 4; ++channel) {
                const float low = a[channel] + (b[channel] - a[channel]) * tx;
                const float high = c[channel] + (d[channel] - c[channel]) * tx;
                out[channel] = static_cast<uint8_t>(std::lround(low + (high - low) * ty));
            }
        }
    }
    return large;
}

bool HasRequests() {
    Application* app = Application::CurrentOrNull();
    return app && !app->Statics<Requests>().pending.empty();
}

Image ReadFrameBuffer(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Rows must follow each other without gaps. An alignment of 8 left by other code would pad a
    // row of 3 pixels from 12 to 16 bytes and write past the end of `rgba`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the frame until the window swaps, so the read has to come before that.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (image.width <= 0 || image.height <= 0) return fail("the picture is empty");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return fail(std::string("no surface: ") + SDL_GetError());
    // PNG rows go from the top down.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // A surface row may be longer than the pixels in it, so rows are placed by `pitch` but only
    // `row` bytes are copied.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    &image.rgba[static_cast<std::size_t>(image.height - 1 - y) * row], row);
    // Written beside the target so that the rename stays within one directory; a failure at either
    // step removes it.
    const std::string temporary = path + ".writing";
    const int result = IMG_SavePNG(surface, temporary.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        std::remove(temporary.c_str());
        return fail("cannot write " + path + ": " + IMG_GetError());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return fail("cannot write " + path + ": " + ec.message());
    }
    return true;
}

std::optional<Image> LoadPng(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = "cannot read " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    // The file may hold a palette or lack alpha; after the conversion each pixel has the four
    // bytes an Image expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = std::string("cannot convert ") + path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(image.height - 1 - y) * row],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    return image;
}

void ServeRequests(bool haveFrameBuffer, int width, int height) {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    std::vector<Request> requests;
    // Taken out before serving, so that a callback may ask for another screenshot: it joins the
    // emptied queue for the next call and does not change the list being walked.
    requests.swap(app->Statics<Requests>().pending);
    if (requests.empty()) return;
    std::optional<Image> image;
    if (haveFrameBuffer) image = ReadFrameBuffer(width, height);
    for (Request& request : requests) {
        std::string error;
        bool ok = false;
        if (!image) {
            error = "no window draws the frames";
        } else {
            const int factor = UsableSuperSize(width, height, request.superSize);
            // Only a lowered factor is worth a warning; 0 or less becomes 1 quietly.
            if (factor != request.superSize && request.superSize > 1)
                Log::Warning("[Screenshot] " + request.path + " is taken " + std::to_string(factor) +
                             " times the window's size: " + std::to_string(request.superSize) +
                             " times would pass " + std::to_string(kMaxPictureSide) + " pixels");
            ok = SavePng(factor > 1 ? Enlarged(*image, factor) : *image, request.path, &error);
        }
        if (ok)
            Log::Info("[Screenshot] wrote " + request.path);
        else
            Log::Error("[Screenshot] " + error);
        if (request.done) request.done(ok, error);
    }
}

}  // namespace Screenshot

}  // namespace platform
