#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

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

void CaptureScreenshot(std::string path, std::function<void(bool, const std::string&)> done) {
    Application::Current().Statics<Requests>().pending.push_back({std::move(path), std::move(done)});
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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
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
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    &image.rgba[static_cast<std::size_t>(image.height - 1 - y) * row], row);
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
    requests.swap(app->Statics<Requests>().pending);
    if (requests.empty()) return;
    std::optional<Image> image;
    if (haveFrameBuffer) image = ReadFrameBuffer(width, height);
    for (Request& request : requests) {
        std::string error;
        bool ok = false;
        if (!image)
            error = "no window draws the frames";
        else
            ok = SavePng(*image, request.path, &error);
        if (ok)
            Log::Info("[Screenshot] wrote " + request.path);
        else
            Log::Error("[Screenshot] " + error);
        if (request.done) request.done(ok, error);
    }
}

}  // namespace Screenshot

}  // namespace platform
