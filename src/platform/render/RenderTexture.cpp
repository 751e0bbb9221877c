/*
 * Keeps, for each application, a map that finds render textures by name and a pool of temporary
 * ones. A texture made while an application is current lists itself in that map and leaves it when
 * destroyed; without an application it has no pool and cannot be found. ReleaseTemporary only
 * marks a texture free, so the pool keeps owning it for the next matching GetTemporary.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

#include "platform/core/Application.h"

namespace platform {

// The live textures by name and the pool of temporary ones, per application.
struct RenderTexturePool {
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    std::map<std::string, RenderTexture*, std::less<>> byName;
    std::vector<Entry> entries;

    // Runs before the members go, so a listed texture, whether freed next with the entries or kept
    // longer by a caller, finds no pool and leaves the map alone.
    ~RenderTexturePool() {
        for (auto& [name, texture] : byName) texture->_pool = nullptr;
    }

    static RenderTexturePool* Current() {
        Application* app = Application::CurrentOrNull();
        return app ? &app->Statics<RenderTexturePool>() : nullptr;
    }
};

namespace {
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _depthBits(std::max(depthBits, 0)),
      _id(NextId()) {
    // Set here rather than in the initializer list: `_name` is declared before `_id` and would be
    // built before the id exists.
    _name = name.empty() ? "RenderTexture " + std::to_string(_id) : std::move(name);
    _pool = RenderTexturePool::Current();
    if (_pool) _pool->byName[_name] = this;
}

RenderTexture::~RenderTexture() {
    if (!_pool) return;
    auto it = _pool->byName.find(_name);
    // A later texture of the same name takes over the entry, so only the one still listed may
    // erase it.
    if (it != _pool->byName.end() && it->second == this) _pool->byName.erase(it);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, std::string name) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, depthBits, std::move(name)));
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
    RenderTexturePool* pool = RenderTexturePool::Current();
    if (!pool) return nullptr;
    // Clamped as in the constructor, so that a request for 0 by 0 matches a free 1 by 1 texture
    // instead of adding another each time.
    width = std::max(width, 1);
    height = std::max(height, 1);
    depthBits = std::max(depthBits, 0);
    for (auto& entry : pool->entries)
        if (!entry.inUse && entry.texture->_width == width && entry.texture->_height == height &&
            entry.texture->_depthBits == depthBits) {
            entry.inUse = true;
            return entry.texture.get();
        }
    // Growing the vector moves the entries, not the textures they point to, so pointers handed out
    // earlier stay valid.
    auto& entry = pool->entries.emplace_back();
    entry.texture.reset(new RenderTexture(width, height, depthBits, {}));
    entry.inUse = true;
    return entry.texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    RenderTexturePool* pool = RenderTexturePool::Current();
    if (!pool || !texture) return;
    for (auto& entry : pool->entries)
        if (entry.texture.get() == texture) entry.inUse = false;
}

RenderTexture* RenderTexture::Find(std::string_view name) {
    RenderTexturePool* pool = RenderTexturePool::Current();
    if (!pool) return nullptr;
    auto it = pool->byName.find(name);
    return it == pool->byName.end() ? nullptr : it->second;
}

int RenderTexture::PooledCount() {
    RenderTexturePool* pool = RenderTexturePool::Current();
    return pool ? static_cast<int>(pool->entries.size()) : 0;
}

}  // namespace platform
