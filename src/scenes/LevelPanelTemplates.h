#pragma once

namespace platform {
class Templates;
}

namespace game {

/// Registers the level panel ("LevelPanel", and "LevelPanelNarrow" for screens wider than 2:1)
/// and its looks ("LockedLevel", "UnfinishedLevel", "FinishedLevelLook", "FinishedTutorial").
void RegisterLevelPanelTemplates(platform::Templates& templates);

}  // namespace game
