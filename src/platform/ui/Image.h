#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

/// A sprite, or plain colour when it has none, over the element's rectangle.
///
/// - `Simple`: the sprite stretched over the rectangle (or fitted inside it, keeping its
///   shape, with `PreserveAspect`).
/// - `Sliced`: nine-slice: the sprite's border keeps its size (in canvas units, the border in
///   pixels ÷ pixels per unit, shrunk when the rectangle is smaller), the middle stretches.
/// - `Filled`: only the part `FillAmount` (0..1) shows: from the left or right edge
///   (`Horizontal`), the bottom or top (`Vertical`), or sweeping round the centre from the
///   bottom, right, top or left (`Radial360`, clockwise unless told otherwise).
///
/// Animated channel: "fillAmount", besides the colour's.
class Image : public Graphic {
public:
    enum class TypeEnum { Simple, Sliced, Filled };
    enum class FillMethodEnum { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    TypeEnum Type() const { return _type; }
    void SetType(TypeEnum type);
    FillMethodEnum FillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethodEnum method);
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    /// Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    Texture* MainTexture() const override;
    bool SetAnimatedFloat(int propertyId, float value) override;
    bool GetAnimatedFloat(int propertyId, float& value) const override;

protected:
    void PopulateMesh(UIMesh& mesh, Rect rect, float pixelsPerUnit) override;

private:
    void Simple(UIMesh& mesh, Rect rect) const;
    void Sliced(UIMesh& mesh, Rect rect) const;
    void Filled(UIMesh& mesh, Rect rect) const;
    void Radial(UIMesh& mesh, Rect rect) const;
    /// Texture coordinates of a point of `rect` for the sprite's whole picture.
    Vector2 UVAt(Rect rect, float x, float y) const;

    std::shared_ptr<Sprite> _sprite;
    TypeEnum _type = TypeEnum::Simple;
    FillMethodEnum _fillMethod = FillMethodEnum::Radial360;
    FillOrigin _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace platform
