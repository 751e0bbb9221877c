/*
 * Draws a `UIDrawList` with OpenGL: the constructor builds the program and the vertex layout, and
 * `Draw` uploads the whole list and issues a scissored draw for each command that can show
 * something. Positions and clip rectangles are in pixels from the bottom left. The buffers grow
 * when a list outgrows them and are kept between calls. `WarmUp` goes through the same `Draw` with
 * small textures of its own.
 */
#include "platform/render/gl/GlInterfaceRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/render/Texture.h"
#include "platform/render/UIDrawList.h"
#include "platform/render/gl/GlTextureCache.h"

namespace platform {

namespace {

// Maps pixels to clip space by the size in `uScreenSize.zw`: on a 1280 × 720 screen (0, 0) becomes
// (-1, -1) and (640, 360) becomes (0, 0). Y points up.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreenSize.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTexture;
void main() {
    oColor = vColor * texture(uTexture, vUV);
}
)";

// A command whose every vertex is within one step of clear changes no pixel by more than a
// rounding step: drawing it would cost a blended pass over its area for nothing.
bool Unseen(const UIDrawList& list, const UIDrawList::Command& command) {
    const auto& indices = list.Indices();
    const auto& vertices = list.Vertices();
    // Clamped to the index list, so a command that claims more indices than exist does not read
    // past its end.
    const uint32_t end =
        std::min<uint32_t>(command.firstIndex + command.indexCount, static_cast<uint32_t>(indices.size()));
    for (uint32_t i = command.firstIndex; i < end; ++i)
        if (vertices[indices[i]].a > 1) return false;
    return true;
}

}  // namespace

GlInterfaceRenderer::GlInterfaceRenderer() {
    std::string error;
    // Throws before any GL name is generated; the destructor does not run for a constructor that
    // throws, so names made earlier would leak.
    if (!_program.Build("interface", kVertex, kFragment, error)) throw std::runtime_error(error);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, as it does the buffer behind each attribute pointer,
    // so it must be bound first and unbound last.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const GLsizei stride = sizeof(UIDrawList::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIDrawList::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIDrawList::Vertex, u)));
    glEnableVertexAttribArray(2);
    // Four bytes starting at `r`, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UIDrawList::Vertex, r)));
    glBindVertexArray(0);
}

GlInterfaceRenderer::~GlInterfaceRenderer() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ebo);
}

// An empty list returns before any GL state is touched. Otherwise the viewport stays as set here,
// and depth test and culling stay off, so later passes must set what they need.
int GlInterfaceRenderer::Draw(const UIDrawList& list, GlTextureCache& textures, int screenWidth,
                              int screenHeight, int frame) {
    if (list.Indices().empty()) return 0;
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1.0 gives
    // 0.5 + 1.0 × 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _program.Use();
    glUniform4f(_program.Location(GlUniformEnum::ScreenSize), 0.0f, 0.0f, static_cast<float>(screenWidth),
                static_cast<float>(screenHeight));
    glUniform1i(_program.Location(GlUniformEnum::Texture), 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const std::size_t vertexBytes = list.Vertices().size() * sizeof(UIDrawList::Vertex);
    const std::size_t indexBytes = list.Indices().size() * sizeof(uint32_t);
    // Capacities are in bytes and never shrink. Doubling keeps a slowly growing list from
    // reallocating each frame: 10,000 bytes allocate 65,536, and 50,000 allocate 100,000.
    if (vertexBytes > _vertexCapacity) {
        _vertexCapacity = std::max(vertexBytes * 2, std::size_t{64 * 1024});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes > _indexCapacity) {
        _indexCapacity = std::max(indexBytes * 2, std::size_t{32 * 1024});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.Vertices().data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.Indices().data());

    int calls = 0;
    for (const UIDrawList::Command& command : list.Commands()) {
        if (command.indexCount == 0) continue;
        const float x0 = std::max(command.clip.x, 0.0f), y0 = std::max(command.clip.y, 0.0f);
        const float x1 = std::min(command.clip.XMax(), static_cast<float>(screenWidth));
        const float y1 = std::min(command.clip.YMax(), static_cast<float>(screenHeight));
        // An empty clip must be dropped before the scissor is set, as a negative width or height
        // is a GL error.
        if (x1 <= x0 || y1 <= y0 || Unseen(list, command)) continue;
        // Rounded outwards so that partly covered edge pixels are kept: a clip from 10.4 to 20.2
        // starts at 10 and is 21 - 10 = 11 wide.
        const GLint sx = static_cast<GLint>(std::floor(x0)), sy = static_cast<GLint>(std::floor(y0));
        glScissor(sx, sy, static_cast<GLsizei>(std::ceil(x1)) - sx, static_cast<GLsizei>(std::ceil(y1)) - sy);
        textures.Bind(command.texture, frame);
        // With an element buffer bound, the last argument is a byte offset into it: a `firstIndex`
        // of 6 gives 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    // The scissor also limits `glClear`, so leaving it on would cut later clears to the last
    // command's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

// The six textures, two sizes by three filters, are made on the first call and kept for later
// ones.
int GlInterfaceRenderer::WarmUp(GlTextureCache& textures, int frame) {
    if (_warmUpTextures.empty())
        for (const int side : {2, 3})
            for (const auto filter : {Texture::FilterEnum::Point, Texture::FilterEnum::Bilinear,
                                      Texture::FilterEnum::Trilinear}) {
                auto texture = Texture::FromPixels(side, side, std::vector<uint8_t>(side * side * 4, 255));
                texture->SetFilter(filter);
                _warmUpTextures.push_back(std::move(texture));
            }
    UIDrawList list;
    const Rect pixel{0.0f, 0.0f, 1.0f, 1.0f};
    for (const auto& texture : _warmUpTextures) {
        list.SetState(texture.get(), pixel);
        // The triangle's legs of 3 pixels cover the whole single pixel, and full alpha keeps
        // `Unseen` from skipping the draw.
        const uint32_t a = list.AddVertex({0.0f, 0.0f, 0.0f, 0.0f, 255, 255, 255, 255});
        const uint32_t b = list.AddVertex({3.0f, 0.0f, 1.0f, 0.0f, 255, 255, 255, 255});
        const uint32_t c = list.AddVertex({0.0f, 3.0f, 0.0f, 1.0f, 255, 255, 255, 255});
        list.AddTriangle(a, b, c);
    }
    // This leaves a 1 × 1 viewport behind, so the caller has to set its own before drawing
    // anything else.
    return Draw(list, textures, 1, 1, frame);
}

}  // namespace platform
