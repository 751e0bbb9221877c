/*
 * Holds a picture's pixels in memory and records what has changed in them, for a reader that
 * uploads them later. Files are decoded by SDL_image, converted to tightly packed RGBA and handed
 * to the constructor, which marks all rows as changed. Later changes widen one pending row range
 * or alter the sampling settings, and both raise the version.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Takes over `loaded` and frees it whether or not the conversion succeeds; callers must not touch
// it afterwards.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string* error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because SDL may pad its rows: `pitch` is the byte distance between rows
    // and can exceed width × 4, while `pixels` has no padding.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<std::size_t>(row) * rgba->w * 4], source + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    auto texture = std::make_shared<Texture>(w, h, std::move(pixels));
    texture->SetFilter(Texture::FilterEnum::Trilinear);
    return texture;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)), _id(NextTextureId()) {
    // A texture without pixels leaves the changed range empty, as it has no rows to upload.
    if (!_rgba.empty()) Update(0, _height);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Widened to `size_t` before multiplying, so that a large picture's byte count does not
    // overflow `int`.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("[Texture] " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                   std::to_string(std::max(width, 0) * std::max(height, 0) * 4) + " bytes, got " +
                   std::to_string(rgba.size()));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::WithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("[Texture] a texture needs a positive size");
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::vector<uint8_t>{});
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (error) *error = "cannot read " + file + ": " + IMG_GetError();
        return nullptr;
    }
    return FromSurface(loaded, error);
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    const std::optional<std::string> file = Resources::ResolvePath(path);
    if (!file) return nullptr;
    std::string error;
    std::shared_ptr<Texture> texture = LoadFile(*file, &error);
    if (!texture) Log::Error("[Texture] " + error);
    return texture;
}

void Texture::Update(int firstRow, int rowCount) {
    const int begin = std::clamp(firstRow, 0, _height);
    // Clamping from `begin` keeps the range from turning negative: first row -2 with 5 rows
    // becomes [0, 3).
    const int end = std::clamp(firstRow + rowCount, begin, _height);
    if (begin == end) return;
    // An empty range is replaced, not merged, since its cleared bounds of 0 would pull the start
    // to row 0. Otherwise one range covers both: [10, 20) and [50, 60) become [10, 60), including
    // the untouched rows between.
    if (_changedEnd == _changedBegin) {
        _changedBegin = begin;
        _changedEnd = end;
    } else {
        _changedBegin = std::min(_changedBegin, begin);
        _changedEnd = std::max(_changedEnd, end);
    }
    ++_version;
}

void Texture::SetFilter(FilterEnum filter) {
    // Setting the same value again leaves the version alone, so it does not look like a change.
    if (filter == _filter) return;
    _filter = filter;
    ++_version;
}

void Texture::SetWrap(WrapEnum wrap) {
    if (wrap == _wrap) return;
    _wrap = wrap;
    ++_version;
}

}  // namespace platform
