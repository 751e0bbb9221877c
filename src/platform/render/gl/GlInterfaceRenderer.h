#pragma once

#include "platform/render/gl/GlProgram.h"

namespace platform {

class GlTextureCache;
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

private:
    GlProgram _program;
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0;
};

}  // namespace platform
