/*
 * Checks that over-long overlay text is shortened to whole UTF-8 characters and that short text is
 * kept as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/render/ScreenOverlay.h"

namespace {

TEST(ScreenOverlay, ALongTextIsCutBetweenCharacters) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    std::string russian;
    while (russian.size() < 2 * platform::ScreenOverlay::kMaxTextLength) russian += "ж";  // two bytes each
    platform::ScreenOverlay::DrawText(russian, {0, 0}, 20.0f, {1, 1, 1, 1});
    platform::ScreenOverlay::DrawText("short", {0, 0}, 20.0f, {1, 1, 1, 1});
    const auto& items = platform::ScreenOverlay::Items();
    ASSERT_EQ(items.size(), 2u);
    // Each letter takes two bytes, so kMaxTextLength - 1 bytes end on a whole letter just when
    // that number is even.
    EXPECT_EQ(items[0].length, platform::ScreenOverlay::kMaxTextLength - 1);
    EXPECT_EQ(std::string(items[0].text.data()), russian.substr(0, items[0].length));
    EXPECT_EQ(std::string(items[1].text.data()), "short");
}

}  // namespace
