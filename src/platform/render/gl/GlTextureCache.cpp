/*
 * Keeps one GL texture per `Texture`, found by its id, and brings it up to date when it is bound.
 * `Bind` creates a missing entry or compares versions, and calls `Upload` only when something
 * changed; `Upload` sends the whole picture, just the changed rows, or a full mipmap chain through
 * `UploadMipmapped`. `Trim` deletes the GL names of entries no longer needed and parks their map
 * nodes, which `Bind` takes up again for new textures instead of allocating.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>

#include "platform/render/Texture.h"
#include "platform/render/TextureMips.h"

namespace platform {

GlTextureCache::GlTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _entries.reserve(256);
    // Entries and scratch for pictures first shown during play (an icon, a hint), so that
    // uploading one allocates nothing; the scratch fits pictures of up to 512x512.
    constexpr int kSpareEntries = 64;
    // A map node can only be made by a map, so a temporary one produces them under placeholder
    // keys 1 to 64, which `Bind` overwrites.
    EntryMap spares;
    spares.reserve(kSpareEntries);
    for (int i = 0; i < kSpareEntries; ++i) spares.try_emplace(static_cast<uint64_t>(i) + 1);
    _spareEntries.reserve(256);
    while (!spares.empty()) _spareEntries.push_back(spares.extract(spares.begin()));
    constexpr std::size_t kScratchBytes = 512 * 512 * 4;
    _level.reserve(kScratchBytes);
    _nextLevel.reserve(kScratchBytes);
    _shown.reserve(kScratchBytes);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : _entries) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &_white);
}

// Works on the texture that is bound, so `Upload` binds the entry's name first.
void GlTextureCache::UploadMipmapped(const Texture& texture) {
    int width = texture.Width(), height = texture.Height();
    _level.assign(texture.Pixels().begin(), texture.Pixels().end());
    const int levels = TextureMips::LevelCount(width, height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int level = 0; level < levels; ++level) {
        if (level > 0) {
            // Takes the size of the source level, so width and height are halved only afterwards.
            // They stop at 1: 64x4 goes on as 32x2, 16x1, 8x1.
            TextureMips::Halve(_level.data(), width, height, _nextLevel);
            width = std::max(1, width / 2);
            height = std::max(1, height / 2);
            _level.swap(_nextLevel);
        }
        // Halving weighs colours by alpha itself; the bled colours only serve the sampling.
        _shown.assign(_level.begin(), _level.end());
        TextureMips::BleedIntoTransparent(_shown, width, height);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _shown.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Tells GL where the chain ends; levels expected but never uploaded would make the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

void GlTextureCache::Upload(Texture& texture, Entry& entry, bool fresh) {
    glBindTexture(GL_TEXTURE_2D, entry.name);
    const bool hasPixels = !texture.Pixels().empty();
    const bool mipmapped = hasPixels && texture.Filter() == Texture::FilterEnum::Trilinear;
    if (mipmapped) {
        // A new version without changed rows, such as a different wrap mode, skips the pixels and
        // only sets the parameters below.
        if (fresh || !entry.mipmapped || texture.ChangedRowCount() > 0) UploadMipmapped(texture);
    } else if (fresh || entry.mipmapped) {
        // Also taken when a texture stops being mipmapped. Without pixels the null pointer only
        // reserves storage, whose content is undefined.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, hasPixels ? texture.Pixels().data() : nullptr);
        // Makes level 0 sufficient on its own and hides smaller levels left from an earlier chain.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else if (hasPixels && texture.ChangedRowCount() > 0) {
        const int first = texture.FirstChangedRow();
        // Sends only the span of changed rows. From row 10 of a 64 pixel wide picture the data
        // starts at byte 10 * 64 * 4 = 2560.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), texture.ChangedRowCount(), GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        texture.Pixels().data() + static_cast<std::size_t>(first) * texture.Width() * 4);
    }
    entry.mipmapped = mipmapped;
    texture.ClearChangedRows();
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (texture.Filter() == Texture::FilterEnum::Point) minFilter = magFilter = GL_NEAREST;
    // A trilinear texture without pixels has no chain and stays with GL_LINEAR.
    if (mipmapped) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    const GLint wrap = texture.Wrap() == Texture::WrapEnum::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
}

// Leaves the texture bound to the active texture unit on every path, as `Upload` binds it too.
unsigned GlTextureCache::Bind(Texture* texture, int frame) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return _white;
    }
    auto it = _entries.find(texture->Id());
    const bool added = it == _entries.end();
    if (added) {
        if (_spareEntries.empty()) {
            it = _entries.try_emplace(texture->Id()).first;
        } else {
            EntryMap::node_type node = std::move(_spareEntries.back());
            _spareEntries.pop_back();
            // A key can be changed only while its node is outside a map. The id was not found
            // above, so the insertion succeeds.
            node.key() = texture->Id();
            // Clears the name, version and mipmap flag left by the node's previous texture.
            node.mapped() = Entry{};
            it = _entries.insert(std::move(node)).position;
        }
    }
    Entry& entry = it->second;
    entry.lastUsedFrame = frame;
    if (added) {
        // Empty for a texture that no `std::shared_ptr` holds, which leaves `owned` false and
        // `Trim` counting frames. This is settled once, when the entry is added.
        entry.owner = texture->weak_from_this();
        entry.owned = !entry.owner.expired();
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
        Entry& entry = it->second;
        // An owned entry stays as long as its texture lives, however long it goes unused.
        if (entry.owned ? entry.owner.expired() : frame - entry.lastUsedFrame > frames) {
            glDeleteTextures(1, &entry.name);
            // A parked weak pointer would keep the control block of the dead texture allocated.
            entry.owner.reset();
            // Taken before the extraction, after which `it` no longer leads on through this map.
            const auto next = std::next(it);
            _spareEntries.push_back(_entries.extract(it));
            it = next;
        } else {
            ++it;
        }
    }
}

}  // namespace platform
