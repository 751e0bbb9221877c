#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct RenderTexturePool;

/// An image that cameras and image effects draw into: a colour buffer of `Width()` × `Height()`
/// pixels (RGBA, 8 bits each) and, when `DepthBits()` is above 0, a depth buffer that image
/// effects can read. The back end makes its buffers on first use and frees them once the texture
/// has gone unused for a while. A material refers to a render texture by its `Name()` (unique per texture),
/// as to any other texture.
///
/// Temporary textures come from a pool of the current application: `GetTemporary` hands out a
/// released texture of the same size and depth when there is one, so that image effects that ask
/// for the same sizes every frame allocate nothing once warm.
class RenderTexture {
public:
    /// A texture owned by the caller; `name` empty gives "RenderTexture <id>".
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits, std::string name = {});
    /// A pooled texture; give it back with `ReleaseTemporary` once it has been read.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(RenderTexture* texture);
    /// The live texture of that name in the current application, or null.
    static RenderTexture* Find(std::string_view name);
    /// Textures of the pool, handed out or not (for tests).
    static int PooledCount();

    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int DepthBits() const { return _depthBits; }
    const std::string& Name() const { return _name; }
    /// Different for every texture made in this process.
    uint64_t Id() const { return _id; }
    /// Power-of-two sizes requested (kept for the caller; buffers are made at the exact size).
    bool IsPowerOfTwo() const { return _powerOfTwo; }
    void SetIsPowerOfTwo(bool value) { _powerOfTwo = value; }

private:
    RenderTexture(int width, int height, int depthBits, std::string name);
    friend struct RenderTexturePool;

    int _width;
    int _height;
    int _depthBits;
    std::string _name;
    uint64_t _id;
    RenderTexturePool* _pool = nullptr;
    bool _powerOfTwo = false;
};

}  // namespace platform
