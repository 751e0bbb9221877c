#include "platform/render/gl/GlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

uint64_t Key(std::string_view text, int pixelHeight) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash ^ (static_cast<uint64_t>(pixelHeight) << 48);
}

}  // namespace

GlText::GlText(std::string fontPath) : _fontPath(std::move(fontPath)) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("[GlText] SDL_ttf does not start: ") + TTF_GetError());
            _available = false;
            return;
        }
        _ttfStarted = true;
    }
}

GlText::~GlText() {
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.texture.id);
    for (auto& [size, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ttfStarted) TTF_Quit();
}

_TTF_Font* GlText::Font(int pixelHeight) {
    auto it = _fonts.find(pixelHeight);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_fontPath.c_str(), pixelHeight);
    if (!font) {
        Log::Error("[GlText] cannot open the font " + _fontPath + ": " + TTF_GetError());
        _available = false;
    }
    _fonts.emplace(pixelHeight, font);
    return font;
}

const GlText::Texture* GlText::Get(std::string_view text, int pixelHeight, int frame) {
    if (!_available || text.empty()) return nullptr;
    pixelHeight = std::max(pixelHeight, 4);
    const uint64_t key = Key(text, pixelHeight);
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second.text == text && it->second.pixelHeight == pixelHeight) {
        it->second.lastUsedFrame = frame;
        return &it->second.texture;
    }
    TTF_Font* font = Font(pixelHeight);
    if (!font) return nullptr;
    std::string owned(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    Entry entry;
    entry.text = std::move(owned);
    entry.pixelHeight = pixelHeight;
    entry.lastUsedFrame = frame;
    entry.texture.width = rgba->w;
    entry.texture.height = rgba->h;
    entry.texture.ascent = TTF_FontAscent(font);
    glGenTextures(1, &entry.texture.id);
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);

    if (it != _entries.end()) {  // a different text with the same key: replace it
        glDeleteTextures(1, &it->second.texture.id);
        it->second = std::move(entry);
        return &it->second.texture;
    }
    return &_entries.emplace(key, std::move(entry)).first->second.texture;
}

void GlText::Trim(int frame, int frames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
