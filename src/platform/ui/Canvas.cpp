/*
 * Works out a canvas's scale factor and size on demand. The scale setters store their value and
 * mark the settings as changed; the next ScaleFactor or Size call recomputes both through Refresh,
 * which returns early while screen and settings stay the same. On waking, the canvas resolves its
 * rectangle and installs the interface module it registers with when enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"

namespace platform {

void Canvas::SetScaleMode(ScaleModeEnum mode) {
    _scaleMode = mode;
    _settingsChanged = true;
}

void Canvas::SetReferenceResolution(Vector2 size) {
    // At least 1 on each axis, so the ratios in Refresh cannot divide by zero.
    _referenceResolution = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
    _settingsChanged = true;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _match = Mathf::Clamp01(match);
    _settingsChanged = true;
}

void Canvas::SetConstantScaleFactor(float factor) {
    _constantScale = std::max(factor, 0.01f);
    _settingsChanged = true;
}

void Canvas::Refresh() const {
    const int w = Screen::Width(), h = Screen::Height();
    if (w == _screenWidth && h == _screenHeight && !_settingsChanged && _stamp != 0) return;
    const_cast<Canvas*>(this)->_settingsChanged = false;
    _screenWidth = w;
    _screenHeight = h;
    float scale = _constantScale;
    if (_scaleMode == ScaleModeEnum::ScaleWithScreenSize) {
        // Blending logarithms weighs doubling and halving alike: on a 3840x1080 screen with the
        // default reference and match, the logs are 1 and 0, the blend is 0.5 and the scale is
        // 2^0.5, about 1.41.
        const float logWidth = std::log2(std::max(w, 1) / _referenceResolution.x);
        const float logHeight = std::log2(std::max(h, 1) / _referenceResolution.y);
        scale = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match));
    }
    _scale = std::max(scale, 1e-4f);
    _size = {static_cast<float>(w) / _scale, static_cast<float>(h) / _scale};
    ++_stamp;
}

float Canvas::ScaleFactor() const {
    Refresh();
    return _scale;
}

Vector2 Canvas::Size() const {
    Refresh();
    return _size;
}

RectTransform& Canvas::GetRectTransform() const {
    if (!_rect) {
        auto* self = const_cast<Canvas*>(this);
        RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
        if (!rect) rect = &GetGameObject().AddComponent<RectTransform>();
        self->_rect = rect;
        rect->_ownCanvas = self;
    }
    return *_rect;
}

void Canvas::Awake() {
    GetRectTransform();
    if (Application* app = Application::CurrentOrNull()) UIModule::Install(*app);
}

void Canvas::OnEnable() {
    if (UIModule* ui = UIModule::Current()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UIModule* ui = UIModule::Current()) ui->RemoveCanvas(*this);
}

}  // namespace platform
