#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Texture;

/// The OpenGL textures of the back end, one per `Texture` drawn: made at the first draw, given
/// the changed rows when the texture's version moves on, dropped once the texture is gone (one
/// not held by a `std::shared_ptr`: when unused for a while), so that a picture shown now and
/// then is not uploaded again each time. A trilinear texture gets its chain of halved copies at
/// upload (all of it again after a change). Needs the context current.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The GL name of `texture`, uploaded as it is now; null gives a 1×1 white texture.
    unsigned Bind(Texture* texture, int frame);
    /// Deletes the textures of `Texture`s that are gone, and those of textures not held by a
    /// `std::shared_ptr` that were not bound in the last `frames` frames.
    void Trim(int frame, int frames);
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        unsigned name = 0;
        uint64_t version = 0;
        int lastUsedFrame = 0;
        bool mipmapped = false;
        bool owned = false;  // the texture is held by a shared_ptr, watched through `owner`
        std::weak_ptr<const Texture> owner;
    };
    using EntryMap = std::unordered_map<uint64_t, Entry>;
    void Upload(Texture& texture, Entry& entry, bool fresh);
    void UploadMipmapped(const Texture& texture);

    unsigned _white = 0;
    EntryMap _entries;                                // by Texture::Id
    std::vector<EntryMap::node_type> _spareEntries;   // for textures first drawn during play
    std::vector<uint8_t> _level, _nextLevel, _shown;  // scratch for the halved copies
};

}  // namespace platform
