#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "platform/render/Texture.h"

namespace platform {

GlTextureCache::GlTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _entries.reserve(256);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : _entries) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &_white);
}

void GlTextureCache::Upload(Texture& texture, Entry& entry, bool fresh) {
    glBindTexture(GL_TEXTURE_2D, entry.name);
    const bool hasPixels = !texture.Pixels().empty();
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, hasPixels ? texture.Pixels().data() : nullptr);
    } else if (hasPixels && texture.ChangedRowCount() > 0) {
        const int first = texture.FirstChangedRow();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), texture.ChangedRowCount(), GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        texture.Pixels().data() + static_cast<std::size_t>(first) * texture.Width() * 4);
    }
    texture.ClearChangedRows();
    const GLint filter = texture.Filter() == Texture::FilterEnum::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap() == Texture::WrapEnum::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
}

unsigned GlTextureCache::Bind(Texture* texture, int frame) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return _white;
    }
    auto [it, added] = _entries.try_emplace(texture->Id());
    Entry& entry = it->second;
    entry.lastUsedFrame = frame;
    if (added) {
        glGenTextures(1, &entry.name);
        Upload(*texture, entry, true);
    } else if (entry.version != texture->Version()) {
        Upload(*texture, entry, false);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.name);
    }
    return entry.name;
}

void GlTextureCache::Trim(int frame, int frames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            glDeleteTextures(1, &it->second.name);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
