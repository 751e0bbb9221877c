/*
 * Keeps a count and its text label in step, and fires the pop animation separately, so the number
 * can change without it.
 */
#include "game/menus/QuillibarCountController.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

namespace game {

void QuillibarCountController::SetCount(int count) {
    _count = count;
    if (platform::Text* text = _countText.Get()) text->SetText(std::to_string(count));
}

void QuillibarCountController::ShowCountChange() {
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("ShowCountChange");
}

}  // namespace game
