#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

/// The first screen of every start. It sets the pace (time scale 1, 60 frames a second), starts
/// the games-service layer and the game data (which loads the progress and signs in), shows the
/// title, and after 2.0 s goes to the main menu. On the very first start (no "FirstGameStart" in
/// the stored settings yet) it fades to black for 2.3 s instead, stores "FirstGameStart" and
/// opens the first level of the first world, so a new player starts playing at once.
class IntroController : public platform::Component {
public:
    enum class BuildModeEnum { Normal = 0, FullDemo = 1, AppleDemo = 2, Betatest = 3 };

    static constexpr const char* kFirstStartKey = "FirstGameStart";
    static constexpr float kIntroSeconds = 2.0f;
    static constexpr float kFirstStartIntroSeconds = 2.3f;

    /// Scene references; set before the object wakes. The canvas is activated when the intro
    /// starts; the animator receives "FadeToBlack".
    void SetParts(platform::GameObject* canvas, platform::Animator* animator);
    BuildModeEnum BuildMode() const { return _buildMode; }

    void Awake() override;
    void Start() override;

private:
    platform::Routine Run();

    platform::Ref<platform::GameObject> _canvas;
    platform::Ref<platform::Animator> _animator;
    BuildModeEnum _buildMode = BuildModeEnum::Normal;
};

}  // namespace game
