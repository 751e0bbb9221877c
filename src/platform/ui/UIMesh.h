#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/UIDrawList.h"

namespace platform {

/// The triangles of one graphic in its element's own space (canvas units, origin at the pivot),
/// kept by the graphic until it changes.
struct UIMesh {
    std::vector<UIDrawList::Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    static UIDrawList::Vertex MakeVertex(float x, float y, float u, float v, Color color) {
        auto byte = [](float c) { return static_cast<uint8_t>(Mathf::Clamp01(c) * 255.0f + 0.5f); };
        return {x, y, u, v, byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    uint32_t Add(float x, float y, float u, float v, Color color) {
        vertices.push_back(MakeVertex(x, y, u, v, color));
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// An axis-aligned quad from (x0, y0) to (x1, y1); (u0, v0) at the bottom left.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color) {
        const uint32_t a = Add(x0, y0, u0, v0, color), b = Add(x1, y0, u1, v0, color),
                       c = Add(x1, y1, u1, v1, color), d = Add(x0, y1, u0, v1, color);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

}  // namespace platform
