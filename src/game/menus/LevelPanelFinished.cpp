/*
 * Fills in the finished card's medal, time and objective marks, and plays the pops through its
 * animator. The marks' dimmed state is held in animator bools, while a pop is fired by a trigger.
 * The three pops share one completion slot, which the clip's end event empties through
 * TransitionDidFinish, so the caller should start the next pop from the previous one's completion.
 */
#include "game/menus/LevelPanelFinished.h"

#include "game/menus/MedalView.h"
#include "game/menus/TimeText.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace game {

void LevelPanelFinished::Set(MedalView* medal, platform::Text* timeText, platform::Animator* animator) {
    _medal = medal;
    _timeText = timeText;
    _animator = animator;
    if (animator) animator->AddEventHandler(kPopFinishedEvent, [this] { TransitionDidFinish(); });
}

// The time is stored even when there is no text to show it, so LevelTime still returns it.
void LevelPanelFinished::SetLevelTime(float time) {
    _levelTime = time;
    if (platform::Text* text = _timeText.Get()) text->SetText(TimeStringFromTime(time, false));
}

void LevelPanelFinished::SetMedalType(Medal::MedalTypeEnum type) {
    if (MedalView* medal = _medal.Get()) medal->SetMedalType(type);
}

void LevelPanelFinished::SetBool(const char* name, bool value) {
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

void LevelPanelFinished::SetObjective0Disabled(bool disabled) { SetBool("Objective0Disable", disabled); }
void LevelPanelFinished::SetObjective1Disabled(bool disabled) { SetBool("Objective1Disable", disabled); }
void LevelPanelFinished::SetObjective2Disabled(bool disabled) { SetBool("Objective2Disable", disabled); }

// The wait limit is set whether or not there is an animator, so the completion does not depend on
// the clip's event alone. With the default 0.5 s it is 1.5 s.
void LevelPanelFinished::Pop(const char* trigger, std::function<void()> completion) {
    if (_completion.Set(std::move(completion)))
        platform::Log::Error("Running new transition while old one is still active.");
    _completion.Watch(*this, _popSeconds + 1.0f, trigger);
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void LevelPanelFinished::PopObjective0(std::function<void()> completion) {
    Pop("Objective0Pop", std::move(completion));
}
void LevelPanelFinished::PopObjective1(std::function<void()> completion) {
    Pop("Objective1Pop", std::move(completion));
}
void LevelPanelFinished::PopObjective2(std::function<void()> completion) {
    Pop("Objective2Pop", std::move(completion));
}

void LevelPanelFinished::TransitionDidFinish() { _completion.Finish(); }

}  // namespace game
