#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIKinds.h"
#include "platform/ui/UIMesh.h"

namespace platform {

class RectTransform;
class Texture;

/// Something an interface element draws (an image, a text) and what pointer rays hit. Its
/// object needs a `RectTransform`. The triangles are made in the element's own space and kept
/// until the graphic, its rectangle's size or the canvas scale changes; each frame they are only
/// placed on the screen and coloured by the canvas groups above.
///
/// The colour multiplies what the graphic draws; the tint (set by a selectable's colour
/// transition) multiplies it once more without rebuilding anything. A graphic with
/// `RaycastTarget` on takes pointer rays even when it is fully transparent (an invisible touch
/// area); a disabled graphic neither draws nor takes rays, its children still do.
/// Animated channels: "color.r/g/b/a" and "alpha" (the colour's alpha).
class Graphic : public Component {
public:
    Graphic() { AddKindBits(UIKinds::kGraphic); }
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void SetAlpha(float alpha);
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& GetRectTransform() const;
    /// Asks for the triangles to be made again before the next draw.
    void SetVerticesDirty() { _dirty = true; }
    /// The triangles for a canvas of `pixelsPerUnit` screen pixels per unit, made again when needed.
    const UIMesh& GetMesh(float pixelsPerUnit);
    /// Null draws plain colour.
    virtual Texture* MainTexture() const { return nullptr; }
    /// Whether the drawn triangles should land on whole pixels (text).
    virtual bool SnapToPixels() const { return false; }

    bool SetAnimatedFloat(int propertyId, float value) override;
    bool GetAnimatedFloat(int propertyId, float& value) const override;

protected:
    /// Makes the triangles of `rect` (the element's rectangle in its own space).
    virtual void PopulateMesh(UIMesh& mesh, Rect rect, float pixelsPerUnit) = 0;
    /// Whether something the graphic draws from changed on its own (a glyph texture starting over).
    virtual bool ContentChanged() const { return false; }

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    bool _dirty = true;
    Rect _builtRect{0, 0, -1, -1};
    float _builtScale = -1;
    UIMesh _mesh;
    mutable RectTransform* _rect = nullptr;
};

}  // namespace platform
