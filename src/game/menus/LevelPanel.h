#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "game/data/Medal.h"
#include "game/menus/PendingCompletion.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
struct AnimatorController;
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class LevelPanelFinished;
class LevelPanelLocked;
class LevelPanelUnfinished;

/// What a leaderboard view plugged into a panel offers it: loading a leaderboard (from the cache
/// only, or fresh) and following the panel's fade.
struct LevelPanelLeaderboardBlock {
    std::function<void(const std::string& leaderboardId, bool onlyFromCache)> load;
    std::function<void(float alpha)> setAlpha;
};

/// The card of one level on the level selection: its name and number, a tutorial marker, and
/// the look of its state (locked, unfinished with a progress ring, finished with medal, time and
/// objective marks, or finished tutorial). It plays the animations with which the selection shows
/// what changed since the player last saw it, each ending in a completion; while the row scrolls
/// it scales, lifts and fades by its distance from the screen's centre, and leaves the drawn
/// hierarchy while far off screen.
///
/// Looks are made from named templates (`platform::Templates`) under the panel's looks parent,
/// named after the template ("FinishedLevel" for the finished level's). The state animations run
/// on the panel's state animator with a controller per animation (trigger "Unlock",
/// "FinishLevel" or "FinishTutorial"), whose clip ends with the event "TransitionDidFinish".
/// An animation whose end event is late by its clip's length plus a second is ended anyway (logged).
class LevelPanel : public platform::Component {
public:
    enum class LevelStateEnum { Locked = 0, Unfinished = 1, Finished = 2 };

    static constexpr const char* kTransitionFinishedEvent = "TransitionDidFinish";
    static constexpr const char* kLeaderboardSlotName = "Leaderboard";
    static constexpr const char* kButtonsRowName = "Buttons";
    /// Builds a panel's leaderboard view into its (empty) slot; `buttonPressed` is to be called
    /// when the view's button is pressed.
    using LeaderboardBuilder = std::function<LevelPanelLeaderboardBlock(platform::GameObject& slot,
                                                                        std::function<void()> buttonPressed)>;
    /// Sets, for the current application, how panels build their leaderboard view; without one a
    /// panel loads no leaderboard.
    static void SetLeaderboardBuilder(LeaderboardBuilder builder);

    platform::Event<> MainButtonPressedEvent;
    platform::Event<std::string> LeaderboardButtonPressedEvent;
    /// Raised when a finish animation (level or tutorial) has ended: from then on the panel shows
    /// its level as finished, although `LevelState` still says what it was set up with.
    platform::Event<> FinishShownEvent;

    struct Parts {
        platform::Animator* levelStateAnimator = nullptr;
        platform::Text* levelNameText = nullptr;
        platform::Text* levelNumberText = nullptr;
        platform::GameObject* tutorialIndicator = nullptr;
        platform::CanvasGroup* backgroundCanvasGroup = nullptr;
        platform::GameObject* looksParent = nullptr;      // where the looks are made
        platform::GameObject* leaderboardSlot = nullptr;  // the empty "Leaderboard" child
        platform::Button* mainButton = nullptr;
        /// Stands in the main button's place while the level is locked; pressing it chooses the
        /// level too (which says what it lacks).
        platform::Button* lockedButton = nullptr;
        std::string finishedLevelTemplate, finishedTutorialTemplate, lockedTemplate, unfinishedTemplate;
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }
    /// The controller of a state animation (keyed by its trigger) and its clip's length.
    void SetStateController(const std::string& trigger,
                            std::shared_ptr<const platform::AnimatorController> controller,
                            float clipSeconds);

    float cornerScale = 0.8f;
    float cornerOffset = 80.0f;

    void SetInitialState(const std::string& levelName, int worldNum, int levelNum, bool isTutorial,
                         LevelStateEnum levelState, float progress, float time, bool objective0,
                         bool objective1, bool objective2, Medal::MedalTypeEnum medalType,
                         int quillibarsToUnlock);
    void AnimateProgressChange(float progress, std::function<void()> completion);
    void AnimateUnlock(float progress, std::function<void()> completion);
    void AnimateFinishLevel(float time, bool objective0, bool objective1, bool objective2,
                            Medal::MedalTypeEnum medalType, std::function<void()> completion);
    void AnimateFinishTutorial(std::function<void()> completion);
    void PopObjective0(std::function<void()> completion);
    void PopObjective1(std::function<void()> completion);
    void PopObjective2(std::function<void()> completion);
    void LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache);
    /// Ends the running animation: its completion is taken, cleared and called.
    void TransitionDidFinish();
    void MainButtonPressed();

    LevelStateEnum LevelState() const { return _levelState; }
    /// Whether the panel shows its level as finished: set up so, or a finish animation has ended.
    bool ShowsFinished() const { return _showsFinished; }
    int WorldNum() const { return _worldNum; }
    int LevelNum() const { return _levelNum; }
    bool IsOutOfBounds() const { return _outOfBounds; }
    /// Last position factor (1 at the screen's centre, 0 at and beyond its edges).
    float PositionFactor() const { return _prevT; }
    LevelPanelLocked* Locked() const { return _levelPanelLocked.Get(); }
    LevelPanelUnfinished* Unfinished() const { return _levelPanelUnfinished.Get(); }
    LevelPanelFinished* Finished() const { return _levelPanelFinished.Get(); }
    bool HasLeaderboard() const { return _hasLeaderboard; }

    /// The horizontal viewport coordinate of the panel's place in its row: 0 at the screen's left
    /// edge, 1 at its right, also while detached.
    float ViewportX() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    platform::GameObject* AddLook(const std::string& templateName, const char* name = nullptr);
    void StartStateAnimation(const char* trigger, std::function<void()> completion);
    bool SetPending(std::function<void()> completion);
    void ApplyPositionFactor(float t);
    void ShowMainButton(bool open);
    std::function<void()> AfterFinishShown(std::function<void()> completion);
    platform::Routine ProgressRoutine(float target);

    Parts _parts;
    std::map<std::string, std::pair<std::shared_ptr<const platform::AnimatorController>, float>>
        _stateControllers;
    LevelStateEnum _levelState = LevelStateEnum::Locked;
    bool _showsFinished = false;
    int _worldNum = -1;
    int _levelNum = -1;
    platform::Vector3 _startLocalPos;
    bool _startRecorded = false;
    bool _outOfBounds = false;
    float _prevT = std::numeric_limits<float>::lowest();
    platform::Ref<platform::GameObject> _originalParentTransform;  // the object of the row it sits in
    int _originalSiblingIndex = 0;
    platform::Ref<LevelPanelLocked> _levelPanelLocked;
    platform::Ref<LevelPanelUnfinished> _levelPanelUnfinished;
    platform::Ref<LevelPanelFinished> _levelPanelFinished;
    bool _hasLeaderboard = false;
    LevelPanelLeaderboardBlock _leaderboard;
    PendingCompletion _completion;
    platform::EventSubscription _mainButtonClick;
    platform::EventSubscription _lockedButtonClick;
};

}  // namespace game
