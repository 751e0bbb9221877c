#pragma once

#include <functional>

#include "game/data/Medal.h"
#include "game/menus/MedalView.h"
#include "game/menus/PendingCompletion.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

class MedalView;

/// The finished look of a level panel: the medal of the best time, the time, and the three
/// objective marks (dimmed while an objective is not completed), which pop in one at a time.
/// Each pop ends with the clip event "ObjectivePopDidFinish", which calls the pop's completion.
class LevelPanelFinished : public platform::Component {
public:
    static constexpr const char* kPopFinishedEvent = "ObjectivePopDidFinish";

    /// The parts; the animator's pop clips end with `kPopFinishedEvent`.
    void Set(MedalView* medal, platform::Text* timeText, platform::Animator* animator);
    /// Longest pop clip, in seconds: a pop whose end event is later than this plus a second is
    /// ended anyway.
    void SetPopSeconds(float seconds) { _popSeconds = seconds; }

    float LevelTime() const { return _levelTime; }
    /// Stores the time and shows it as m:ss.mmm ("-" before a negative time, never "+").
    void SetLevelTime(float time);
    void SetMedalType(Medal::MedalTypeEnum type);
    void SetObjective0Disabled(bool disabled);
    void SetObjective1Disabled(bool disabled);
    void SetObjective2Disabled(bool disabled);

    void PopObjective0(std::function<void()> completion);
    void PopObjective1(std::function<void()> completion);
    void PopObjective2(std::function<void()> completion);
    /// Ends the running pop: its completion is taken, cleared and called.
    void TransitionDidFinish();

private:
    void Pop(const char* trigger, std::function<void()> completion);
    void SetBool(const char* name, bool value);

    platform::Ref<MedalView> _medal;
    platform::Ref<platform::Text> _timeText;
    platform::Ref<platform::Animator> _animator;
    float _levelTime = 0.0f;
    float _popSeconds = 0.5f;
    PendingCompletion _completion;
};

}  // namespace game
