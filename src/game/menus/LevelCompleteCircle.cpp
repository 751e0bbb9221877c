/*
 * Passes token and lock changes straight to the animator, while the label runs on its own fade in
 * Update. The Show methods only set a target and a pending text; Update moves the alpha and swaps
 * the text.
 */
#include "game/menus/LevelCompleteCircle.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void LevelCompleteCircle::Trigger(const char* name) {
    if (_animator) _animator->SetTrigger(name);
}

void LevelCompleteCircle::ShowQuillibarInstantly() { Trigger("ShowQuillibarInstantly"); }

void LevelCompleteCircle::ShowQuillibarDrop() {
    Trigger("ShowQuillibarDrop");
    // Dropping the token also cancels a waiting text, so the label fades out and stays out.
    _hasPending = false;
    _targetAlpha = 0.0f;
}

void LevelCompleteCircle::ShowProgressText(std::string_view text) {
    if (text.empty()) return;
    // A second call before the swap replaces the waiting text.
    _pendingText = text;
    _hasPending = true;
    _targetAlpha = 0.0f;
}

void LevelCompleteCircle::ShowLock() { Trigger("ShowLock"); }
void LevelCompleteCircle::Unlock() { Trigger("Unlock"); }

void LevelCompleteCircle::Update() {
    if (!_progressText) return;
    // A frame of 0.05 s moves the alpha by 0.2, so a full fade takes five such frames.
    const float step = platform::Time::DeltaTime() / kFadeSeconds;
    if (_alpha > _targetAlpha)
        _alpha = std::max(_targetAlpha, _alpha - step);
    else
        _alpha = std::min(_targetAlpha, _alpha + step);
    // Once the old text has faded out, the new one comes in.
    if (_hasPending && _alpha <= 0.0f) {
        _progressText->SetText(_pendingText);
        _hasPending = false;
        _targetAlpha = 1.0f;
    }
    platform::Color color = _progressText->GetColor();
    color.a = _alpha;
    _progressText->SetColor(color);
}

}  // namespace game
