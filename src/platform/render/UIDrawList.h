#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Texture;

/// What the interface draws in one frame: textured triangles in screen pixels (origin at the
/// bottom left), with vertex colours, cut into commands that share a texture and a clip
/// rectangle, in drawing order. The toolkit fills it; back ends only read it (the OpenGL one
/// draws it over the cameras' picture, the null one counts it). Reused from frame to frame, so
/// filling it allocates nothing once it has grown.
class UIDrawList {
public:
    struct Vertex {
        float x, y;  ///< pixels
        float u, v;  ///< texture coordinates (v down from the texture's top row)
        uint8_t r, g, b, a;
    };
    struct Command {
        /// Null draws the vertex colour alone. The texture outlives the frame's drawing.
        Texture* texture = nullptr;
        /// Pixels; nothing outside is drawn.
        Rect clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    /// Makes room for that many vertices, indices and commands, so that a frame drawing up to
    /// that much allocates nothing even the first time.
    void Reserve(std::size_t vertices, std::size_t indices, std::size_t commands);
    /// Starts a run of triangles with this texture and clip (joined to the last command when
    /// both match).
    void SetState(Texture* texture, Rect clip);
    /// Adds a vertex and returns its index.
    uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Corners counter-clockwise from the bottom left.
    void AddQuad(const Vertex& bottomLeft, const Vertex& bottomRight, const Vertex& topRight,
                 const Vertex& topLeft);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Command>& Commands() const { return _commands; }
    std::size_t TriangleCount() const { return _indices.size() / 3; }

private:
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Command> _commands;
    Texture* _texture = nullptr;
    Rect _clip;
    bool _stateOpen = false;
};

}  // namespace platform
