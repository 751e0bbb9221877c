#pragma once

#include "game/input/GameControlsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

struct KeptRun;

/// Plays the kept run being watched in its main game scene: the recorded fingers drive the
/// controls frame by frame (the player's own fingers, keys and buttons move nothing), each frame
/// asks the game's loop for its recorded length, and any tap, key or button press ends the watch
/// (`GameplayManager::StopWatching`). Does nothing when no watch is on.
class BestRunPlayback : public platform::Component {
public:
    bool Playing() const { return _run != nullptr; }
    /// Frames played so far (0 in the first frame of the attempt).
    int Frame() const { return _frame; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Sets the script and the frame length for frame `_frame`.
    void PrepareFrame();
    static bool PlayerPressedSomething();

    const KeptRun* _run = nullptr;
    platform::Ref<GameControlsManager> _controls;
    GameControlsManager::Script _script;
    std::size_t _nextEntry = 0;
    int _frame = 0;
};

}  // namespace game
