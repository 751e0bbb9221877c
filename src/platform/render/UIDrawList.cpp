/*
 * Collects triangles into shared vertex and index arrays and groups consecutive ones into
 * commands. Each command covers a run of indices that grows until the texture or clip changes, so
 * drawing order is kept.
 */
#include "platform/render/UIDrawList.h"

namespace platform {

void UIDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    // Without this, setting the same state after clearing would return early and leave no command
    // for `AddTriangle` to extend.
    _stateOpen = false;
}

void UIDrawList::Reserve(std::size_t vertices, std::size_t indices, std::size_t commands) {
    _vertices.reserve(vertices);
    _indices.reserve(indices);
    _commands.reserve(commands);
}

void UIDrawList::SetState(Texture* texture, Rect clip) {
    if (_stateOpen && texture == _texture && clip == _clip) return;
    _texture = texture;
    _clip = clip;
    _stateOpen = true;
    // A command that has no triangles yet is retargeted, so state changes with nothing drawn
    // between them leave no empty commands behind.
    if (!_commands.empty() && _commands.back().indexCount == 0) {
        _commands.back().texture = texture;
        _commands.back().clip = clip;
        return;
    }
    if (!_commands.empty() && _commands.back().texture == texture && _commands.back().clip == clip) return;
    _commands.push_back({texture, clip, static_cast<uint32_t>(_indices.size()), 0});
}

uint32_t UIDrawList::AddVertex(const Vertex& vertex) {
    _vertices.push_back(vertex);
    return static_cast<uint32_t>(_vertices.size() - 1);
}

void UIDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Triangles added before a state is set get no texture and a very large clip.
    if (!_stateOpen) SetState(nullptr, Rect{-1e9f, -1e9f, 2e9f, 2e9f});
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
    _commands.back().indexCount += 3;
}

void UIDrawList::AddQuad(const Vertex& bottomLeft, const Vertex& bottomRight, const Vertex& topRight,
                         const Vertex& topLeft) {
    const uint32_t a = AddVertex(bottomLeft), b = AddVertex(bottomRight), c = AddVertex(topRight),
                   d = AddVertex(topLeft);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace platform
