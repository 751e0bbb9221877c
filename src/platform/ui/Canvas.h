#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIKinds.h"

namespace platform {

class RectTransform;

/// A screen-space interface layer: its object's subtree is drawn over the cameras' picture, and
/// its rectangle covers the whole screen. Canvases draw in `SortOrder` (then creation order),
/// lower first, so a higher order sits on top and gets pointer rays first. A canvas under
/// another canvas's subtree is drawn by itself, in its own order, not by the outer one.
///
/// Units: with `ScaleWithScreenSize` (the default) a canvas unit is a pixel of the reference
/// resolution, and the scale factor (screen pixels per canvas unit) blends the width and height
/// ratios in log space by `MatchWidthOrHeight` (0 follows the width, 1 the height); with
/// `ConstantPixelSize` the factor is `ConstantScaleFactor`. Sizes, offsets and font sizes are in
/// canvas units; touches and screen points are pixels.
///
/// A canvas needs a `RectTransform` on its object (added if missing). Keep it alive across scene
/// loads with `DontDestroyOnLoad` like any object.
class Canvas : public Component {
public:
    Canvas() { AddKindBits(UIKinds::kCanvas); }
    enum class ScaleModeEnum { ConstantPixelSize, ScaleWithScreenSize };

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    ScaleModeEnum ScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleModeEnum mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 size);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float factor);

    /// Screen pixels per canvas unit, for the current screen.
    float ScaleFactor() const;
    /// The canvas's size in canvas units, for the current screen.
    Vector2 Size() const;
    RectTransform& GetRectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    /// Recomputes the scale for the current screen; a change bumps `_stamp`.
    void Refresh() const;

    int _sortOrder = 0;
    ScaleModeEnum _scaleMode = ScaleModeEnum::ScaleWithScreenSize;
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _match = 0.5f;
    float _constantScale = 1.0f;
    RectTransform* _rect = nullptr;
    mutable int _screenWidth = -1, _screenHeight = -1;
    mutable float _scale = 1.0f;
    mutable Vector2 _size;
    mutable uint64_t _stamp = 0;
    bool _settingsChanged = true;
};

}  // namespace platform
