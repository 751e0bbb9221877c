/*
 * Feeds a kept run back into a main game scene. Awake takes the watched run, hands the controls a
 * script held by this component and prepares frame 0. From then on LateUpdate counts the finished
 * frame and prepares the next one, so the script is ready before that frame's updates begin.
 * Update looks for a real press, which ends the watch.
 */
#include "game/bestrun/BestRunPlayback.h"

#include "game/bestrun/BestRuns.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/WatchSetup.h"
#include "platform/input/Input.h"

namespace game {

void BestRunPlayback::Awake() {
    _run = BestRuns::WatchedRun();
    if (!_run) return;
    _controls = GameControlsManager::Instance();
    if (GameControlsManager* controls = _controls.Get()) controls->SetScript(&_script);
    PrepareFrame();
}

void BestRunPlayback::OnDestroy() {
    // The controls were given the address of this component's `_script`, so it is taken back
    // before the component goes.
    if (GameControlsManager* controls = _controls.Get()) controls->SetScript(nullptr);
}

void BestRunPlayback::PrepareFrame() {
    const Replay& replay = _run->replay;
    _script.switchThisFrame = false;
    // Entries are in frame order, so the loop stops at the first one of a later frame. `jumpHeld`
    // keeps its value between entries: down at 10 and up at 15 hold it through frames 10 to 14,
    // while a switch lasts one frame.
    while (_nextEntry < replay.entries.size() && replay.entries[_nextEntry].frame <= _frame) {
        switch (replay.entries[_nextEntry].action) {
            case Replay::ActionEnum::JumpDown:
                _script.jumpHeld = true;
                break;
            case Replay::ActionEnum::JumpUp:
                _script.jumpHeld = false;
                break;
            case Replay::ActionEnum::Switch:
                _script.switchThisFrame = true;
                break;
        }
        ++_nextEntry;
    }
    if (WatchSetup::IsWatching()) WatchSetup::SetNextFrameSeconds(replay.FrameTimeAt(_frame));
}

bool BestRunPlayback::PlayerPressedSomething() {
    const int touches = platform::Input::TouchCount();
    for (int i = 0; i < touches; ++i)
        if (platform::Input::GetTouch(i).phase == platform::TouchPhaseEnum::Began) return true;
    for (int key = 1; key < platform::kKeyCodeCount; ++key) {
        const auto code = static_cast<platform::KeyCodeEnum>(key);
        // F11 changes the window, not the game.
        if (code != platform::KeyCodeEnum::F11 && platform::Input::GetKeyDown(code)) return true;
    }
    for (int button = 0; button < platform::kControllerButtonCount; ++button)
        if (platform::Input::GetControllerButtonDown(static_cast<platform::ControllerButtonEnum>(button)))
            return true;
    return false;
}

void BestRunPlayback::Update() {
    if (!_run || !WatchSetup::IsWatching()) return;
    if (PlayerPressedSomething())
        if (GameplayManager* gameplay = GameplayManager::Instance()) gameplay->StopWatching();
}

void BestRunPlayback::LateUpdate() {
    if (!_run) return;
    ++_frame;
    PrepareFrame();
}

}  // namespace game
