#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace game {

/// Draws a highlighted or pressed element above its next sibling: each time its animator
/// enters "Highlighted" or "Pressed" it moves one place later among its siblings (and stays
/// there).
class BringHighlightToFront : public platform::Component {
public:
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Animator> a;
    bool wasHighlighted = false;
};

}  // namespace game
