/*
 * Polls the animator's first layer every frame and acts only on the change into a highlighted
 * state.
 */
#include "game/ui/BringHighlightToFront.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void BringHighlightToFront::Start() { a = GetGameObject().GetComponent<platform::Animator>(); }

void BringHighlightToFront::Update() {
    platform::Animator* animator = a.Get();
    if (!animator || animator->LayerCount() == 0) return;
    const platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const bool highlighted = state.IsName("Highlighted") || state.IsName("Pressed");
    // Without the flag the element would move on every highlighted frame. Going straight from
    // "Highlighted" to "Pressed" counts as one highlight.
    if (highlighted && !wasHighlighted) {
        wasHighlighted = true;
        GetTransform().SetSiblingIndex(GetTransform().SiblingIndex() + 1);
    } else if (!highlighted) {
        wasHighlighted = false;
    }
}

}  // namespace game
