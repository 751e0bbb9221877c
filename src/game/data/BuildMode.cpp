/*
 * Keeps the chosen mode in the application's statics and derives the scene after the intro from
 * it. Reads and writes go through Chosen, so they share one value per application.
 */
#include "game/data/BuildMode.h"

#include "platform/core/Application.h"

namespace game {

namespace {
// These defaults are what Mode and DemoType give before any Set.
struct ChosenMode {
    BuildMode::BuildModeEnum mode = BuildMode::BuildModeEnum::Normal;
    BuildMode::DemoTypeEnum demoType = BuildMode::DemoTypeEnum::Desktop;
};
ChosenMode& Chosen() { return platform::Application::Current().Statics<ChosenMode>(); }
}  // namespace

BuildMode::BuildModeEnum BuildMode::Mode() { return Chosen().mode; }
BuildMode::DemoTypeEnum BuildMode::DemoType() { return Chosen().demoType; }

void BuildMode::Set(BuildModeEnum mode, DemoTypeEnum demoType) {
    Chosen().mode = mode;
    Chosen().demoType = demoType;
}

// AppleDemo takes the default branch too, so it continues like the normal game.
std::optional<std::string> BuildMode::SceneAfterIntro() {
    switch (Mode()) {
        case BuildModeEnum::FullDemo:
            return std::string(kDemoSceneName);
        case BuildModeEnum::Betatest:
            return std::string(kBetatestSceneName);
        default:
            return std::nullopt;
    }
}

// Names must match exactly, including case. "normal" and "betatest" also put the demo type back to
// Desktop through Set's default argument.
bool BuildMode::SetFromName(std::string_view name) {
    if (name == "normal")
        Set(BuildModeEnum::Normal);
    else if (name == "demo")
        Set(BuildModeEnum::FullDemo, DemoTypeEnum::Desktop);
    else if (name == "mobiledemo")
        Set(BuildModeEnum::FullDemo, DemoTypeEnum::Mobile);
    else if (name == "betatest")
        Set(BuildModeEnum::Betatest);
    else
        return false;
    return true;
}

}  // namespace game
