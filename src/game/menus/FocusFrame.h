#pragma once

#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

namespace game {

/// A clear outline around the event system's selection while the player steers the menus with
/// keys or a pad, so that the element a press of Return or the pad's south button takes is
/// plain to see on every screen. A touch or a mouse press hides it until the next key or
/// button; the choice holds across scenes. The outline follows the selection's shape (a pill,
/// or the corners of its rounded panel), sits `kGap` units outside it, fades and moves with it
/// and takes no rays. Put one in each menu scene (on its event system's object).
class FocusFrame : public platform::Component {
public:
    static constexpr float kGap = 7.0f;        ///< canvas units between the element and the line
    static constexpr float kThickness = 4.0f;  ///< canvas units

    void SetColor(platform::Color color) { _color = color; }
    /// Whether the outline shows now, and around what.
    bool Shown() const;
    platform::GameObject* Around() const { return _around.Get(); }

    void LateUpdate() override;

private:
    void Show(platform::GameObject& selected);
    void Hide();
    float CornerRadius(const platform::GameObject& selected) const;

    platform::Color _color{0.933f, 0.949f, 1.0f, 1.0f};
    platform::Ref<platform::GameObject> _frame;
    platform::Ref<platform::Image> _image;
    platform::Ref<platform::GameObject> _around;
    std::map<int, std::shared_ptr<platform::Sprite>> _outlines;  // by outer radius, whole units
};

}  // namespace game
