/*
 * Subscribes to the gameplay manager's state event and turns the states into calls on the sound
 * and music managers. The handler is static and looks both managers up at each call, so it keeps
 * no pointer to either. States without a case leave the sounds as they are.
 */
#include "game/audio/GameSoundController.h"

#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"

namespace game {

void GameSoundController::Start() {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    _stateSubscription = gameplay->GameStateDidChangeEvent.Subscribe(&GameSoundController::OnGameStateChanged);
}

void GameSoundController::OnGameStateChanged(GameplayManager::GameStateEnum state) {
    using State = GameplayManager::GameStateEnum;
    GameSoundManager* sounds = GameSoundManager::Instance();
    if (!sounds) return;
    switch (state) {
        case State::Playing:
            sounds->ResumeAllSounds();
            break;
        case State::Paused:
            sounds->PauseAllSounds();
            break;
        case State::Finished:
            // The finish sound is a one-shot on the manager's own source, so the stops below,
            // which act on the flying and skating controllers' separate sources, do not cut it
            // off.
            sounds->PlayFinishSound();
            [[fallthrough]];
        case State::OutTransition:
            sounds->StopFlyingSound();
            // The skating loop would otherwise roll on until the scene is gone.
            sounds->StopSkatingSound();
            if (MusicManager* music = MusicManager::Instance()) music->FadeToNothing();
            break;
        default:
            break;
    }
}

}  // namespace game
