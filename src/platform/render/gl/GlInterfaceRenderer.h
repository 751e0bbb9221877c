#pragma once

#include <memory>
#include <vector>

#include "platform/render/gl/GlProgram.h"

namespace platform {

class GlTextureCache;
class Texture;
class UIDrawList;

/// Draws the interface's draw list over the picture: one streamed vertex and index buffer, one
/// draw per command with its texture and scissor, blended, no depth. Needs the context current.
class GlInterfaceRenderer {
public:
    GlInterfaceRenderer();
    ~GlInterfaceRenderer();
    GlInterfaceRenderer(const GlInterfaceRenderer&) = delete;
    GlInterfaceRenderer& operator=(const GlInterfaceRenderer&) = delete;

    /// Returns the number of draw calls made.
    int Draw(const UIDrawList& list, GlTextureCache& textures, int screenWidth, int screenHeight, int frame);
    /// Draws one pixel at the bottom left of the bound framebuffer with a picture of every kind
    /// the interface may show (each filter, sizes of a power of two and not): a renderer that
    /// builds its programs per kind of picture (Mesa's software one) then does so here rather
    /// than when a picture first appears in play. Returns the draws made.
    int WarmUp(GlTextureCache& textures, int frame);

private:
    GlProgram _program;
    std::vector<std::shared_ptr<Texture>> _warmUpTextures;
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0;
};

}  // namespace platform
