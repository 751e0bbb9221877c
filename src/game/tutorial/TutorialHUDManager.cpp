/*
 * Runs the tutorial display through two animators, one for the whole display and one for the
 * control hints. Start settles which hint animator is in use and does the costly preparation
 * before play, so SetParts must have run by then. After that, messages pass straight to the fade
 * text, hints go through SetHint, and the pause events switch the display's "Show" bool.
 */
#include "game/tutorial/TutorialHUDManager.h"

#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/HUDFadeText.h"
#include "game/flow/PauseManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

void TutorialHUDManager::SetParts(const Parts& parts) {
    _animator = parts.animator;
    _touchControlsAnimator = parts.touchControlsAnimator;
    _tutorialFadeText = parts.fadeText;
    _showControls = parts.showControls;
    _jumpSide = parts.jumpSide;
    _switchSide = parts.switchSide;
}

void TutorialHUDManager::Start() {
    // Stays null when hints are not wanted or their animator is absent; SetHint then does nothing,
    // so its callers need no check of their own.
    _tutorialControlsAnimator = nullptr;
    if (_showControls)
        if (platform::Animator* touch = _touchControlsAnimator.Get()) {
            _tutorialControlsAnimator = touch;
            touch->GetGameObject().SetActive(true);
        }
    // The sides are anchored before the meshes are built, so the meshes are made with the hints
    // already on their halves.
    PlaceSides();
    PrepareMeshes();
    // One cross-fade between two hints before play, so the first one in play finds what it
    // needs in place. The display ends at rest, as it starts.
    if (platform::Animator* hints = _tutorialControlsAnimator.Get()) {
        // The zero-length advances give the animator a step after each trigger without moving time
        // on; the last one carries it a full second onward in the idle hint.
        hints->SetTrigger("RightTap");
        hints->Advance(0.0f);
        hints->SetTrigger("Idle");
        hints->Advance(0.0f);
        hints->Advance(1.0f);
    }
    if (CoreManagers* core = CoreManagers::Instance())
        if (PauseManager* pause = core->GetPauseManager()) {
            // Hiding happens as the pause begins, while showing waits until resuming has finished.
            _paused = pause->DidPauseEvent.Subscribe([this] { Hide(); });
            _resumed = pause->DidFinishResumingEvent.Subscribe([this] { Show(); });
        }
}

void TutorialHUDManager::PrepareMeshes() {
    const platform::Canvas* canvas = GetGameObject().GetComponent<platform::Canvas>();
    if (!canvas) return;
    const float scale = canvas->ScaleFactor();
    for (platform::Graphic* graphic : GetGameObject().GetComponentsInChildren<platform::Graphic>(true))
        graphic->GetMesh(scale);
    // A filling ring has the most corners when full.
    for (platform::Image* image : GetGameObject().GetComponentsInChildren<platform::Image>(true)) {
        if (image->Type() != platform::Image::TypeEnum::Filled) continue;
        // The real fill is put back and the mesh built once more, so the picture looks as before:
        // a ring at 0.25 is built at 1, then again at 0.25.
        const float fill = image->FillAmount();
        image->SetFillAmount(1.0f);
        image->GetMesh(scale);
        image->SetFillAmount(fill);
        image->GetMesh(scale);
    }
}

void TutorialHUDManager::PresentText(std::string_view text) {
    if (HUDFadeText* fade = _tutorialFadeText.Get()) fade->PresentText(text);
}

void TutorialHUDManager::PrepareText(std::string_view text) {
    const platform::Canvas* canvas = GetGameObject().GetComponent<platform::Canvas>();
    // Without a canvas the text is still prepared, at scale 1.
    if (HUDFadeText* fade = _tutorialFadeText.Get())
        fade->PrepareText(text, canvas ? canvas->ScaleFactor() : 1.0f);
}

void TutorialHUDManager::Show() {
    if (platform::Animator* animator = _animator.Get()) animator->SetBool("Show", true);
}

void TutorialHUDManager::Hide() {
    if (platform::Animator* animator = _animator.Get()) animator->SetBool("Show", false);
}

void TutorialHUDManager::SetHint(std::string_view trigger) {
    platform::Animator* animator = _tutorialControlsAnimator.Get();
    if (!animator) return;
    PlaceSides();
    animator->SetTrigger(trigger);
}

void TutorialHUDManager::PlaceSides() {
    const bool flip = LocalSettings::FlipControls();
    auto place = [](platform::RectTransform* side, bool right) {
        if (!side) return;
        // Unflipped, the jump side spans x anchors 0.5 to 1 and the switch side 0 to 0.5, both at
        // full height. The two calls below pass opposite values, so the sides never share a half.
        side->SetAnchors({right ? 0.5f : 0.0f, 0.0f}, {right ? 1.0f : 0.5f, 1.0f});
    };
    place(_jumpSide.Get(), !flip);
    place(_switchSide.Get(), flip);
}

}  // namespace game
