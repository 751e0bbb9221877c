#include "game/tutorial/Tutorial.h"

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/TimeManager.h"
#include "game/tutorial/RangeRegionManager.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialRegion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
// Five frames of 0.02 s add up to a hair under 0.1 in float.
constexpr float kCheckSlack = 1e-4f;
const std::string kNoText;
}  // namespace

void Tutorial::SetRangeRegionManager(RangeRegionManager* manager) { _rangeRegionManager = manager; }

void Tutorial::Start() { StartTutorial(); }

void Tutorial::StartTutorial() {
    _tutorialHUDManager = TutorialHUDManager::Instance();
    if (CoreManagers* core = CoreManagers::Instance()) _HUDManager = core->GetHUDManager();
    if (MainGameParts* parts = MainGameParts::Instance()) _player = parts->PlayerObject();
    _timeManager = TimeManager::Instance();
    // The messages' glyphs are made now, so none seen for the first time costs a frame of play.
    if (TutorialHUDManager* hud = _tutorialHUDManager.Get())
        if (RangeRegionManager* manager = _rangeRegionManager.Get())
            for (const platform::Ref<TutorialRegion>& region : manager->Regions())
                if (region)
                    for (int wording = 0; wording < kMessageWordingCount; ++wording)
                        hud->PrepareText(region->LocalizedText(static_cast<MessageWordingEnum>(wording)));
    _wording = CurrentMessageWording();
    _checking = true;
    _startFrame = true;
    _sinceCheck = 0.0f;
}

// Real time since the last check is summed from the frames' real lengths, not read from the
// clock, and the check runs in the after-frame step, whose order is the components' own: a
// replay, which repeats the frames' lengths, then checks in the same frames and in the same
// order against the time manager's ramp (an end-of-frame routine's place among the others'
// depends on what ran before it).
void Tutorial::LateUpdate() {
    if (!_checking) return;
    if (_startFrame) {  // the frame of the start
        _startFrame = false;
        return;
    }
    _sinceCheck += platform::Time::UnscaledDeltaTime();
    if (_sinceCheck < kCheckInterval - kCheckSlack) return;
    _sinceCheck = 0.0f;
    CheckRegion();
}

void Tutorial::CheckRegion() {
    RangeRegionManager* manager = _rangeRegionManager.Get();
    platform::GameObject* player = _player.Get();
    if (!manager || !player) return;
    TutorialRegion* region = manager->RangeRegionForPosition(player->GetTransform().Position());
    const MessageWordingEnum wording = CurrentMessageWording();
    const bool reworded = wording != _wording;
    _wording = wording;
    if (region == _lastRegion.Get()) {
        if (reworded && region && !_messageCleared && !region->LocalizedText(wording).empty())
            if (TutorialHUDManager* hud = _tutorialHUDManager.Get())
                hud->PresentText(region->LocalizedText(wording));
        return;
    }
    if (TimeManager* time = _timeManager.Get()) time->TweenToTimeScale(region ? region->TimeScale() : 1.0f);
    if (TutorialHUDManager* hud = _tutorialHUDManager.Get())
        hud->PresentText(region ? region->LocalizedText(wording) : kNoText);
    _messageCleared = false;
    RegionDidChange(region);
    _lastRegion = region;
}

void Tutorial::ClearMessage() {
    _messageCleared = true;
    if (TutorialHUDManager* hud = _tutorialHUDManager.Get()) hud->PresentText(kNoText);
}

}  // namespace game
