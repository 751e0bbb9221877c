#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

/// In a level scene: brings in the main game scene when it is not loaded yet.
class MainLoader : public platform::Component {
public:
    void Awake() override;
};

/// In the main game scene: brings in a level scene when the main scene was opened on its own.
class LevelLoader : public platform::Component {
public:
    void SetCustomLevelSceneName(std::string name) { _customLevelSceneName = std::move(name); }
    void Awake() override;

private:
    std::string _customLevelSceneName;
};

}  // namespace game
