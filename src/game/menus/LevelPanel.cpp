/*
 * Builds a card's look for its level state, plays the animations that move it to another state,
 * and places the card by its distance from the screen's centre. The looks are held as weak-style
 * references that are looked up at each use, so a step for a look that was never made is skipped.
 * State animations and the progress ring share one completion slot, and both end through
 * TransitionDidFinish; objective pops are passed to the finished look. Separately, Update turns
 * the viewport position into scale, lift and fade, and LateUpdate takes the card out of its row or
 * puts it back. Both wait until Start has recorded the resting position.
 */
#include "game/menus/LevelPanel.h"

#include <algorithm>
#include <cmath>

#include "game/audio/MenuSoundManager.h"
#include "game/menus/LevelPanelFinished.h"
#include "game/menus/LevelPanelLocked.h"
#include "game/menus/LevelPanelUnfinished.h"
#include "game/util/LevelNumber.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr const char* kRunningTransitionError = "Running new transition while old one is still active.";
// Beyond this far outside the screen (in screen widths) a panel leaves the drawn hierarchy.
constexpr float kDetachMargin = 0.2f;
// A card at least this opaque is the one in front.
constexpr float kInteractableAlpha = 0.5f;

struct LeaderboardSetting {
    // Empty until SetLeaderboardBuilder is called, so LoadLeaderboardData tests it before use.
    LevelPanel::LeaderboardBuilder builder;
};

// Cuts the first "(Clone)" out of a name, so "Card(Clone)" becomes "Card"; a name without it comes
// back unchanged.
std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    if (const std::size_t at = name.find(kClone); at != std::string::npos) name.erase(at, kClone.size());
    return name;
}

}  // namespace

void LevelPanel::SetLeaderboardBuilder(LeaderboardBuilder builder) {
    platform::Application::Current().Statics<LeaderboardSetting>().builder = std::move(builder);
}

// Dropping the old click subscriptions first means that a second call leaves no earlier button
// still pressing this panel. Both buttons lead to the same MainButtonPressed, so listeners tell a
// locked level by its state, not by the event.
void LevelPanel::SetParts(Parts parts) {
    _parts = std::move(parts);
    _mainButtonClick.Reset();
    if (_parts.mainButton)
        _mainButtonClick = _parts.mainButton->OnClick().Subscribe([this] { MainButtonPressed(); });
    _lockedButtonClick.Reset();
    if (_parts.lockedButton)
        _lockedButtonClick = _parts.lockedButton->OnClick().Subscribe([this] { MainButtonPressed(); });
    if (_parts.levelStateAnimator)
        _parts.levelStateAnimator->AddEventHandler(kTransitionFinishedEvent,
                                                   [this] { TransitionDidFinish(); });
}

// A second call for the same trigger replaces its entry. The clip length is not used for playing:
// it sets how long StartStateAnimation waits for the end event.
void LevelPanel::SetStateController(const std::string& trigger,
                                    std::shared_ptr<const platform::AnimatorController> controller,
                                    float clipSeconds) {
    _stateControllers[trigger] = {std::move(controller), clipSeconds};
}

// Makes a look and remembers it by the component it carries, not by its template name. A look
// without one of the three components is still shown, but leaves the references as they were.
// Looks made earlier are not removed here. Returns null, with nothing changed, when the template
// gives no object.
platform::GameObject* LevelPanel::AddLook(const std::string& templateName, const char* name) {
    platform::GameObject* parent = _parts.looksParent ? _parts.looksParent : &GetGameObject();
    platform::GameObject* look =
        platform::Templates::Current().Instantiate(templateName, &parent->GetTransform());
    if (!look) return nullptr;
    look->SetName(name ? std::string(name) : WithoutClone(look->Name()));
    if (auto* locked = look->GetComponent<LevelPanelLocked>()) _levelPanelLocked = locked;
    if (auto* unfinished = look->GetComponent<LevelPanelUnfinished>()) _levelPanelUnfinished = unfinished;
    if (auto* finished = look->GetComponent<LevelPanelFinished>()) _levelPanelFinished = finished;
    // Buttons added to the panel's row by others stay above the looks.
    if (platform::Transform* row = GetTransform().Find(kButtonsRowName)) row->SetAsLastSibling();
    return look;
}

void LevelPanel::SetInitialState(const std::string& levelName, int worldNum, int levelNum, bool isTutorial,
                                 LevelStateEnum levelState, float progress, float time, bool objective0,
                                 bool objective1, bool objective2, Medal::MedalTypeEnum medalType,
                                 int quillibarsToUnlock) {
    _levelState = levelState;
    _showsFinished = levelState == LevelStateEnum::Finished;
    _worldNum = worldNum;
    _levelNum = levelNum;
    ShowMainButton(levelState != LevelStateEnum::Locked);
    if (_parts.levelNameText) _parts.levelNameText->SetText(levelName);
    if (_parts.levelNumberText) _parts.levelNumberText->SetText(LevelNumber::Text(worldNum, levelNum));
    if (!isTutorial && _parts.tutorialIndicator) {
        // The pointer is cleared along with the object, so a later call does not destroy the
        // marker twice.
        platform::Destroy(*_parts.tutorialIndicator);
        _parts.tutorialIndicator = nullptr;
    }
    switch (levelState) {
        case LevelStateEnum::Unfinished:
            AddLook(_parts.unfinishedTemplate);
            break;
        case LevelStateEnum::Locked:
            AddLook(_parts.lockedTemplate);
            break;
        case LevelStateEnum::Finished:
            if (isTutorial)
                AddLook(_parts.finishedTutorialTemplate);
            else
                AddLook(_parts.finishedLevelTemplate, "FinishedLevel");
            break;
    }
    // Only the look just made has its component, so on a newly created panel at most one of these
    // three blocks runs. The objective flags arrive as "completed" and are inverted, because the
    // look takes "disabled".
    if (LevelPanelLocked* locked = Locked()) locked->SetQuillibarsToUnlock(quillibarsToUnlock);
    if (LevelPanelUnfinished* unfinished = Unfinished()) unfinished->SetProgress(progress);
    if (LevelPanelFinished* finished = Finished()) {
        finished->SetMedalType(medalType);
        finished->SetLevelTime(time);
        finished->SetObjective0Disabled(!objective0);
        finished->SetObjective1Disabled(!objective1);
        finished->SetObjective2Disabled(!objective2);
    }
}

// Puts the completion in the panel's single slot and returns whether another was still waiting
// there. That case is only logged: the new animation goes ahead regardless.
bool LevelPanel::SetPending(std::function<void()> completion) {
    const bool replaced = _completion.Set(std::move(completion));
    if (replaced) platform::Log::Error(kRunningTransitionError);
    return replaced;
}

// Runs one state animation. Looks must be added before this call, since Rebind binds to the
// objects present at that moment, and the trigger is set last, on the controller just bound.
void LevelPanel::StartStateAnimation(const char* trigger, std::function<void()> completion) {
    SetPending(std::move(completion));
    platform::Animator* animator = _parts.levelStateAnimator;
    auto found = _stateControllers.find(trigger);
    const float clipSeconds = found != _stateControllers.end() ? found->second.second : 0.0f;
    // The limit is armed before the animator is checked, so the completion is still ended when
    // there is no animator to send the event. A clip of 1.5 s gives 2.5 s; a trigger with no
    // registered controller gives 1 s.
    _completion.Watch(*this, clipSeconds + 1.0f, trigger);
    if (!animator) return;
    // LateUpdate switches the animator off while the card is detached, so it may be off here.
    animator->SetEnabled(true);
    // Each animation has its controller, bound to the looks that exist now.
    if (found != _stateControllers.end()) animator->SetController(found->second.first);
    animator->Rebind();
    animator->SetTrigger(trigger);
}

void LevelPanel::AnimateProgressChange(float progress, std::function<void()> completion) {
    // The completion is stored before the routine starts, because a routine with no change to show
    // finishes on its first step. Stopping the earlier one by name keeps two routines from writing
    // to the same ring.
    SetPending(std::move(completion));
    StopRoutine("Progress");
    StartRoutine(ProgressRoutine(progress), "Progress");
}

// Moves the ring linearly from its present value to the target. From 0.2 to 0.8 takes 0.3 s, and
// after 0.15 s the ring stands at 0.5. Without an unfinished look the start equals the target,
// which makes the duration zero and ends the routine at once.
platform::Routine LevelPanel::ProgressRoutine(float target) {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayLevelProgress();
    LevelPanelUnfinished* unfinished = Unfinished();
    const float start = unfinished ? unfinished->Progress() : target;
    // A full ring takes half a second.
    const float duration = std::fabs(target - start) * 0.5f;
    float elapsed = 0.0f;
    for (;;) {
        // Fetched again after each wait, since the look may have been destroyed in between.
        unfinished = Unfinished();
        // No change to show (or nothing to show it on): done at once, never 0 / 0.
        if (!unfinished || !(duration > 0.0f) || elapsed > duration) {
            // The last interpolated value usually falls short of the target, so the exact one is
            // set before the completion runs.
            if (unfinished) unfinished->SetProgress(target);
            TransitionDidFinish();
            co_return;
        }
        unfinished->SetProgress(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - start));
        elapsed += platform::Time::DeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
}

void LevelPanel::ShowMainButton(bool open) {
    // A locked level has no Play button to press or select: its lock stands in the button's place.
    if (_parts.mainButton) _parts.mainButton->GetGameObject().SetActive(open);
    if (_parts.lockedButton) _parts.lockedButton->GetGameObject().SetActive(!open);
}

void LevelPanel::AnimateUnlock(float progress, std::function<void()> completion) {
    ShowMainButton(true);
    // The new look gets its progress before the animation starts, so it never appears with its
    // template's value.
    AddLook(_parts.unfinishedTemplate);
    if (LevelPanelUnfinished* unfinished = Unfinished()) unfinished->SetProgress(progress);
    StartStateAnimation("Unlock", std::move(completion));
}

void LevelPanel::AnimateFinishLevel(float time, bool objective0, bool objective1, bool objective2,
                                    Medal::MedalTypeEnum medalType, std::function<void()> completion) {
    // The finished look is added and filled before the animation starts, so the controller can
    // bind to it and the first frame already has the right medal, time and marks.
    AddLook(_parts.finishedLevelTemplate, "FinishedLevel");
    if (LevelPanelFinished* finished = Finished()) {
        finished->SetMedalType(medalType);
        finished->SetLevelTime(time);
        finished->SetObjective0Disabled(!objective0);
        finished->SetObjective1Disabled(!objective1);
        finished->SetObjective2Disabled(!objective2);
    }
    StartStateAnimation("FinishLevel", AfterFinishShown(std::move(completion)));
}

void LevelPanel::AnimateFinishTutorial(std::function<void()> completion) {
    AddLook(_parts.finishedTutorialTemplate);
    StartStateAnimation("FinishTutorial", AfterFinishShown(std::move(completion)));
}

std::function<void()> LevelPanel::AfterFinishShown(std::function<void()> completion) {
    // What hangs on the finished look (the watch button) comes before the screen's next step.
    return [this, completion = std::move(completion)] {
        // Set before the event, so that a listener asking ShowsFinished already gets true.
        _showsFinished = true;
        FinishShownEvent.Invoke();
        if (completion) completion();
    };
}

// A finished tutorial's look has no objective marks: with nothing to pop, the screen goes on at
// once instead of waiting for an end that never comes.
void LevelPanel::PopObjective0(std::function<void()> completion) {
    // The completion goes into the finished look's own slot, not the panel's, so a pop neither
    // replaces nor ends a state animation.
    if (LevelPanelFinished* finished = Finished())
        finished->PopObjective0(std::move(completion));
    else if (completion)
        completion();
}
void LevelPanel::PopObjective1(std::function<void()> completion) {
    if (LevelPanelFinished* finished = Finished())
        finished->PopObjective1(std::move(completion));
    else if (completion)
        completion();
}
void LevelPanel::PopObjective2(std::function<void()> completion) {
    if (LevelPanelFinished* finished = Finished())
        finished->PopObjective2(std::move(completion));
    else if (completion)
        completion();
}

void LevelPanel::LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache) {
    // The view is built on the first call that finds both a builder and a slot, then reused.
    // Without either, nothing is marked as built, so a later call tries again.
    if (!_hasLeaderboard) {
        const LeaderboardBuilder& builder =
            platform::Application::Current().Statics<LeaderboardSetting>().builder;
        if (!builder || !_parts.leaderboardSlot) return;
        _leaderboard = builder(*_parts.leaderboardSlot, [this, leaderboardID] {
            LeaderboardButtonPressedEvent.Invoke(leaderboardID);
        });
        _hasLeaderboard = true;
        // Update skips a card whose position has not changed, so a view built on a resting card
        // has to be given the current fade here. The formula matches ApplyPositionFactor: a factor
        // of 0.75 gives 0.5.
        if (_prevT != std::numeric_limits<float>::lowest() && _leaderboard.setAlpha)
            _leaderboard.setAlpha(std::clamp(2.0f * _prevT - 1.0f, 0.0f, 1.0f));
    }
    if (_leaderboard.load) _leaderboard.load(leaderboardID, onlyFromCache);
}

void LevelPanel::TransitionDidFinish() { _completion.Finish(); }

void LevelPanel::MainButtonPressed() { MainButtonPressedEvent.Invoke(); }

// Works from the slot's anchors and offsets rather than the card's scale, so shrinking the card
// does not feed back into its own position. While detached it measures against the remembered row,
// which is how LateUpdate notices that the card is coming back.
float LevelPanel::ViewportX() const {
    const auto* own = GetGameObject().GetComponent<platform::RectTransform>();
    platform::Transform* parent = GetTransform().Parent();
    if (_outOfBounds)
        parent = _originalParentTransform ? &_originalParentTransform.Get()->GetTransform() : nullptr;
    const auto* row = parent ? parent->GetGameObject().GetComponent<platform::RectTransform>() : nullptr;
    const float width = static_cast<float>(platform::Screen::Width());
    // With nothing to measure, the card counts as centred: full size, opaque and never detached.
    if (!own || !row || width <= 0.0f) return 0.5f;
    // The centre of the panel's slot in its row, from its anchors and offsets.
    const platform::Rect rect = row->GetRect();
    const float left = rect.x + own->AnchorMin().x * rect.width + own->OffsetMin().x;
    const float right = rect.x + own->AnchorMax().x * rect.width + own->OffsetMax().x;
    const platform::Vector2 centre{(left + right) * 0.5f, rect.y + rect.height * 0.5f};
    return row->LocalToScreen().Apply(centre).x / width;
}

void LevelPanel::Start() {
    _startLocalPos = GetTransform().LocalPosition();
    _startRecorded = true;
    if (platform::Transform* parent = GetTransform().Parent())
        _originalParentTransform = &parent->GetGameObject();
}

// Uses the recorded resting position each time, so the lift does not add up over frames. With the
// default corner values, t = 0.5 gives m = 0.25, a scale of 0.85, a lift of 60 and an alpha of 0.
// The card reaches the interactable alpha at t = 0.75, an eighth of the screen's width from the
// centre.
void LevelPanel::ApplyPositionFactor(float t) {
    const float m = std::min(t * t, 1.0f);
    const float scale = cornerScale + m * (1.0f - cornerScale);
    GetTransform().SetLocalScale({scale, scale, 1.0f});
    platform::Vector3 position = _startLocalPos;
    position.y += cornerOffset * (1.0f - m);
    GetTransform().SetLocalPosition(position);
    const float alpha = std::clamp(2.0f * t - 1.0f, 0.0f, 1.0f);
    if (platform::CanvasGroup* group = _parts.backgroundCanvasGroup) {
        group->SetAlpha(alpha);
        // Only the card in front takes presses: a faded neighbour's button under a finger or the
        // mouse would start a level the player hardly sees. Drags pass through to the row.
        const bool inFront = alpha >= kInteractableAlpha;
        group->SetInteractable(inFront);
        group->SetBlocksRaycasts(inFront);
    }
    if (_hasLeaderboard && _leaderboard.setAlpha) _leaderboard.setAlpha(alpha);
}

void LevelPanel::Update() {
    if (_outOfBounds || !_startRecorded) return;
    const float x = ViewportX();
    // The centre (x = 0.5) gives 1, a quarter in from an edge (x = 0.25) gives 0.5, and the edges
    // or beyond give 0. The previous factor starts at the lowest float, so the first update is
    // applied whatever the position.
    const float t = 1.0f - std::min(2.0f * std::fabs(x - 0.5f), 1.0f);
    if (t == _prevT) return;
    _prevT = t;
    ApplyPositionFactor(t);
}

void LevelPanel::LateUpdate() {
    if (!_startRecorded) return;
    const float x = ViewportX();
    const bool far = x < -kDetachMargin || x > 1.0f + kDetachMargin;
    platform::CanvasGroup* group = _parts.backgroundCanvasGroup;
    if (far && !_outOfBounds) {
        platform::Transform* parent = GetTransform().Parent();
        if (!parent) return;
        _outOfBounds = true;
        if (_parts.levelStateAnimator) _parts.levelStateAnimator->SetEnabled(false);
        if (group) {
            group->SetBlocksRaycasts(false);
            group->SetInteractable(false);
        }
        // The row and the sibling index must be read before SetParent(nullptr), which takes the
        // card out of that row.
        _originalParentTransform = &parent->GetGameObject();
        _originalSiblingIndex = GetTransform().SiblingIndex();
        GetTransform().SetParent(nullptr, false);
    } else if (!far && _outOfBounds) {
        platform::GameObject* row = _originalParentTransform.Get();
        // If the row is gone there is nothing to return to, and the card stays detached.
        if (!row) return;
        platform::Transform* parent = &row->GetTransform();
        _outOfBounds = false;
        if (_parts.levelStateAnimator) _parts.levelStateAnimator->SetEnabled(true);
        GetTransform().SetParent(parent, false);
        GetTransform().SetSiblingIndex(_originalSiblingIndex);
        // Detaching forced the canvas group's input off, and Update does nothing while the factor
        // is unchanged, so the last factor is applied again to restore a matching state.
        if (_prevT != std::numeric_limits<float>::lowest()) ApplyPositionFactor(_prevT);
    }
}

// Both click handlers hold a pointer to this panel, so they are dropped before it goes.
void LevelPanel::OnDestroy() {
    _mainButtonClick.Reset();
    _lockedButtonClick.Reset();
}

}  // namespace game
