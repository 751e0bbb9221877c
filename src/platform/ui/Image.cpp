/*
 * Turns a sprite or a plain colour into triangles for a rectangle. Setters that change a value
 * mark the triangles stale, and when the base class next needs them it calls `PopulateMesh`, which
 * fits the rectangle if asked and hands it to `Simple`, `Sliced` or `Filled`. `Sliced` without a
 * border ends in `Simple`, and `Filled` passes radial fills to `Radial`. Apart from the slices,
 * texture coordinates come from `UVAt`, measured against the whole rectangle, so a partial fill
 * uncovers the picture instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

constexpr int kFillAmount = Animator::StringToHash("fillAmount");

// Where a ray from the centre of `r` at `angle` (radians, counter-clockwise from +x) leaves it.
Vector2 EdgePoint(Rect r, float angle) {
    // `t` is the distance to the nearer of the vertical and horizontal edges, and an axis the ray
    // hardly moves along is skipped to avoid dividing by zero. In a 100 by 50 rectangle at 45
    // degrees the distances are 70.7 and 35.4, so the ray leaves through the top, 25 right of and
    // 25 above the centre.
    const Vector2 c = r.Center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(TypeEnum type) {
    if (type == _type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethodEnum method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == _fillClockwise) return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == _preserveAspect) return;
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rect = GetRectTransform();
    const Vector2 size = _sprite->NativeSize();
    // Nothing is marked stale here: `GetMesh` compares rectangles and notices the new size itself.
    rect.SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Vertical, size.y);
}

Texture* Image::MainTexture() const { return _sprite ? _sprite->GetTexture().get() : nullptr; }

Vector2 Image::UVAt(Rect rect, float x, float y) const {
    if (!_sprite) return {0, 0};
    // A point 50 into a width of 200 gives 0.25, which on a sprite 64 pixels wide is pixel 16; an
    // empty side gives 0 instead of a division by zero.
    const float fx = rect.width != 0 ? (x - rect.x) / rect.width : 0.0f;
    const float fy = rect.height != 0 ? (y - rect.y) / rect.height : 0.0f;
    const Rect px = _sprite->PixelRect();
    return _sprite->UV(fx * px.width, fy * px.height);
}

void Image::PopulateMesh(UIMesh& mesh, Rect rect, float) {
    if (_preserveAspect && _sprite && _type != TypeEnum::Sliced) {
        const Vector2 native = _sprite->NativeSize();
        if (native.x > 0 && native.y > 0 && rect.width > 0 && rect.height > 0) {
            // The smaller ratio makes both sides fit: 100 by 50 in 200 by 200 gives min(2, 4) = 2,
            // so 200 by 100, centred with 50 free above and below.
            const float scale = std::min(rect.width / native.x, rect.height / native.y);
            const Vector2 c = rect.Center();
            rect = {c.x - native.x * scale * 0.5f, c.y - native.y * scale * 0.5f, native.x * scale,
                    native.y * scale};
        }
    }
    switch (_type) {
        case TypeEnum::Simple:
            Simple(mesh, rect);
            break;
        case TypeEnum::Sliced:
            Sliced(mesh, rect);
            break;
        case TypeEnum::Filled:
            Filled(mesh, rect);
            break;
    }
}

void Image::Simple(UIMesh& mesh, Rect rect) const {
    const Vector2 uv0 = UVAt(rect, rect.x, rect.y), uv1 = UVAt(rect, rect.XMax(), rect.YMax());
    mesh.Quad(rect.x, rect.y, rect.XMax(), rect.YMax(), uv0.x, uv0.y, uv1.x, uv1.y, GetColor());
}

void Image::Sliced(UIMesh& mesh, Rect rect) const {
    if (!_sprite || !_sprite->HasBorder()) {
        Simple(mesh, rect);
        return;
    }
    const Sprite::Border& b = _sprite->GetBorder();
    const float ppu = _sprite->PixelsPerUnit();
    float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    // Borders wider than the rectangle shrink together.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5, which leaves the middle
        // column empty.
        const float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const Rect px = _sprite->PixelRect();
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    // These cuts are in sprite pixels and stay unshrunk, so narrowed borders show their whole
    // picture, squashed.
    const float pxs[4] = {0, b.left, px.width - b.right, px.width};
    const float pys[4] = {0, b.bottom, px.height - b.top, px.height};
    const Color color = GetColor();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Vector2 uv0 = _sprite->UV(pxs[i], pys[j]), uv1 = _sprite->UV(pxs[i + 1], pys[j + 1]);
            mesh.Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], uv0.x, uv0.y, uv1.x, uv1.y, color);
        }
}

void Image::Filled(UIMesh& mesh, Rect rect) const {
    if (_fillAmount <= 0.0f) return;
    if (_fillMethod == FillMethodEnum::Radial360) {
        Radial(mesh, rect);
        return;
    }
    Rect part = rect;
    if (_fillMethod == FillMethodEnum::Horizontal) {
        part.width = rect.width * _fillAmount;
        // At amount 0.25 and width 200 the part is 50 wide and starts 150 in, showing the
        // picture's last quarter.
        if (_fillOrigin == 1) part.x = rect.XMax() - part.width;
    } else {
        part.height = rect.height * _fillAmount;
        if (_fillOrigin == 1) part.y = rect.YMax() - part.height;
    }
    const Vector2 uv0 = UVAt(rect, part.x, part.y), uv1 = UVAt(rect, part.XMax(), part.YMax());
    mesh.Quad(part.x, part.y, part.XMax(), part.YMax(), uv0.x, uv0.y, uv1.x, uv1.y, GetColor());
}

void Image::Radial(UIMesh& mesh, Rect rect) const {
    // A fan from the centre: the start ray, every corner the sweep passes, the end ray.
    constexpr float kHalfPi = Mathf::kPI * 0.5f;
    const float startAngles[4] = {-kHalfPi, 0.0f, kHalfPi, Mathf::kPI};
    const float start = startAngles[std::clamp(_fillOrigin, 0, 3)];
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    const float sweep = _fillAmount * 2.0f * Mathf::kPI;
    const Color color = GetColor();
    const Vector2 c = rect.Center();
    auto add = [&](Vector2 p) {
        const Vector2 uv = UVAt(rect, p.x, p.y);
        return mesh.Add(p.x, p.y, uv.x, uv.y, color);
    };
    const uint32_t centre = add(c);
    uint32_t previous = add(EdgePoint(rect, start));
    // Corner angles measured along the sweep, from the start.
    const float corners[4] = {
        std::atan2(rect.y - c.y, rect.x - c.x), std::atan2(rect.y - c.y, rect.XMax() - c.x),
        std::atan2(rect.YMax() - c.y, rect.XMax() - c.x), std::atan2(rect.YMax() - c.y, rect.x - c.x)};
    float along[4];
    for (int i = 0; i < 4; ++i) {
        // `atan2` angles become distances travelled from the start, and `fmod` keeps the sign,
        // hence the added turn. From the bottom going clockwise round a square, the bottom left
        // corner at -135 degrees gives (-135 + 90) * -1 = 45; the bottom right at -45 gives -45
        // and so 315.
        float a = (corners[i] - start) * direction;
        a = std::fmod(a, 2.0f * Mathf::kPI);
        if (a < 0) a += 2.0f * Mathf::kPI;
        along[i] = a;
    }
    std::sort(along, along + 4);
    for (float a : along) {
        // At amount 0.5 the sweep is 180 degrees, so of corners at 45, 135, 225 and 315 the first
        // two are used; with the end at the top centre that makes three triangles covering the
        // left half. Leaving out a passed corner would cut it off straight.
        if (a <= 0.0f || a >= sweep) continue;
        const uint32_t next = add(EdgePoint(rect, start + direction * a));
        mesh.Triangle(centre, previous, next);
        previous = next;
    }
    const uint32_t last = add(EdgePoint(rect, start + direction * sweep));
    mesh.Triangle(centre, previous, last);
}

bool Image::SetAnimatedFloat(int id, float value) {
    if (id != kFillAmount) return Graphic::SetAnimatedFloat(id, value);
    // Goes through the setter, so animated values are clamped to 0..1 and only real changes
    // rebuild.
    SetFillAmount(value);
    return true;
}

bool Image::GetAnimatedFloat(int id, float& value) const {
    if (id != kFillAmount) return Graphic::GetAnimatedFloat(id, value);
    value = _fillAmount;
    return true;
}

}  // namespace platform
