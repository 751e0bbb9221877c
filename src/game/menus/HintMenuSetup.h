#pragma once

#include <string>
#include <string_view>

#include "game/menus/HintsManager.h"
#include "game/util/Singleton.h"

namespace game {

/// What the hint screen shows next and where it goes after OK. The values belong to the
/// application and outlive scene loads. As a component of the hint scene, a test hint other than
/// `None` sets the screen up with that hint and no next scene (a warning says so).
class HintMenuSetup : public Singleton<HintMenuSetup> {
public:
    static void Setup(HintsManager::HintsEnum hint, std::string_view nextSceneName);
    static HintsManager::HintsEnum Hint();
    static const std::string& NextSceneName();

    HintsManager::HintsEnum testHint = HintsManager::HintsEnum::None;

    void Awake() override;
};

}  // namespace game
