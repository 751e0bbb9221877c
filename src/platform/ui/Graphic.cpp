/*
 * Keeps a graphic's colour, its rectangle and its cached triangles. Colour changes, whether set
 * directly or through an animated channel, pass through `SetColor`, which marks the triangles
 * stale only when the value differs. `GetMesh` then has the subclass fill them again through
 * `PopulateMesh`; otherwise it returns the kept ones.
 */
#include "platform/ui/Graphic.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr int kColorR = Animator::StringToHash("color.r");
constexpr int kColorG = Animator::StringToHash("color.g");
constexpr int kColorB = Animator::StringToHash("color.b");
constexpr int kColorA = Animator::StringToHash("color.a");
constexpr int kAlpha = Animator::StringToHash("alpha");
}  // namespace

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    _dirty = true;
}

void Graphic::SetAlpha(float alpha) {
    Color c = _color;
    c.a = alpha;
    SetColor(c);
}

// Adds the component when the object has none, so even this const call can change the object; the
// pointer is then kept and not looked up again.
RectTransform& Graphic::GetRectTransform() const {
    if (!_rect) {
        RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
        _rect = rect ? rect : &GetGameObject().AddComponent<RectTransform>();
    }
    return *_rect;
}

const UIMesh& Graphic::GetMesh(float pixelsPerUnit) {
    const Rect rect = GetRectTransform().GetRect();
    if (_dirty || !(rect == _builtRect) || pixelsPerUnit != _builtScale || ContentChanged()) {
        _mesh.Clear();
        PopulateMesh(_mesh, rect, pixelsPerUnit);
        _builtRect = rect;
        _builtScale = pixelsPerUnit;
        // Cleared after `PopulateMesh`, so a subclass marking itself dirty while building causes
        // no further rebuild.
        _dirty = false;
    }
    return _mesh;
}

// An unknown id returns false and leaves the colour as it was.
bool Graphic::SetAnimatedFloat(int id, float value) {
    Color c = _color;
    if (id == kColorR)
        c.r = value;
    else if (id == kColorG)
        c.g = value;
    else if (id == kColorB)
        c.b = value;
    else if (id == kColorA || id == kAlpha)
        c.a = value;
    else
        return false;
    SetColor(c);
    return true;
}

bool Graphic::GetAnimatedFloat(int id, float& value) const {
    if (id == kColorR)
        value = _color.r;
    else if (id == kColorG)
        value = _color.g;
    else if (id == kColorB)
        value = _color.b;
    else if (id == kColorA || id == kAlpha)
        value = _color.a;
    else
        return false;
    return true;
}

}  // namespace platform
