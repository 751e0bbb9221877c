#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/BuildMode.h"
#include "platform/core/Application.h"

using game::BuildMode;
using Mode = BuildMode::BuildModeEnum;
using DemoType = BuildMode::DemoTypeEnum;

// Each `--mode` value names the mode, the demo's watcher and the scene the intro goes to; an
// unknown value changes nothing; a new application starts as the normal game.
TEST(BuildModeTest, ModeNamesChooseTheSceneAfterTheIntro) {
    struct Case {
        const char* name;
        Mode mode;
        DemoType demoType;
        std::optional<std::string> scene;
    };
    const Case cases[] = {
        {"demo", Mode::FullDemo, DemoType::Desktop, "Demo"},
        {"mobiledemo", Mode::FullDemo, DemoType::Mobile, "Demo"},
        {"betatest", Mode::Betatest, DemoType::Desktop, "Betatest"},
        {"normal", Mode::Normal, DemoType::Desktop, std::nullopt},
    };
    for (const Case& c : cases) {
        platform::Application app(platform::ApplicationConfig{.echoLog = false});
        ASSERT_TRUE(BuildMode::SetFromName(c.name)) << c.name;
        EXPECT_EQ(BuildMode::Mode(), c.mode) << c.name;
        EXPECT_EQ(BuildMode::DemoType(), c.demoType) << c.name;
        EXPECT_EQ(BuildMode::SceneAfterIntro(), c.scene) << c.name;
    }
    platform::Application app(platform::ApplicationConfig{.echoLog = false});
    EXPECT_EQ(BuildMode::Mode(), Mode::Normal);
    BuildMode::SetFromName("betatest");
    EXPECT_FALSE(BuildMode::SetFromName("Demo"));
    EXPECT_FALSE(BuildMode::SetFromName(""));
    EXPECT_EQ(BuildMode::Mode(), Mode::Betatest);
}
