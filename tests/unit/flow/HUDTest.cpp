#include <gtest/gtest.h>

#include <string>

#include "game/flow/HUDFadeText.h"
#include "game/flow/HUDManager.h"
#include "game/flow/HUDTopBar.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "unit/ui/UITestScene.h"

using namespace game;
using testsupport::Element;

namespace {

TEST(HUDTopBarTest, TheClockShowsSecondsAndHundredthsWithoutMinutes) {
    struct Case {
        float seconds;
        const char* shown;
    };
    const Case cases[] = {{5.2f, "05.20"},  {12.345f, "12.35"}, {125.5f, "125.50"}, {9.996f, "09.99"},
                          {0.0f, "00.00"},  {59.999f, "59.99"}, {10.0f, "10.00"},   {0.05f, "00.05"},
                          {-0.5f, "00.00"}, {-3.0f, "00.00"}};
    std::string buffer;
    buffer.reserve(HUDTopBar::kBufferCapacity);
    for (const Case& c : cases) {
        HUDTopBar::FormatElapsedTime(c.seconds, buffer);
        EXPECT_EQ(buffer, c.shown) << c.seconds;
    }
}

struct HUDFixture : ::testing::Test {
    testsupport::UITestApp t{1920, 1080};
    platform::Canvas& canvas = testsupport::MakeCanvas();
};

// The countdown image shows while progress is below 1, filled by what is left, white with an
// alpha that swells to a half in the middle of the countdown; the shade behind it shows with it
// and swells to its authored alpha.
TEST_F(HUDFixture, ThePauseResumeInfoDrivesTheCountdownImage) {
    platform::Image* countdown = nullptr;
    platform::Image* countdownShade = nullptr;
    HUDManager* manager = nullptr;
    {
        platform::AwakeBatch batch;  // parts are given before the components wake, as a scene does
        countdown =
            &Element("Countdown", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200})
                 .GetGameObject()
                 .AddComponent<platform::Image>();
        countdownShade =
            &Element("Shade", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220})
                 .GetGameObject()
                 .AddComponent<platform::Image>();
        countdownShade->SetColor({0.1f, 0.2f, 0.3f, 0.7f});
        manager = &platform::GameObject::Create("HUD").AddComponent<HUDManager>();
        manager->SetParts({.pauseResumeImage = countdown, .pauseResumeShade = countdownShade});
    }
    platform::Image& image = *countdown;
    platform::Image& shade = *countdownShade;
    HUDManager& hud = *manager;
    t.Frame();
    EXPECT_FALSE(image.Enabled()) << "hidden until a countdown runs";
    EXPECT_FALSE(shade.Enabled());
    struct Case {
        float progress;
        bool shown;
        float fill, alpha;
    };
    for (const Case& c :
         {Case{0.0f, true, 1.0f, 0.0f}, Case{0.5f, true, 0.5f, 0.5f}, Case{0.25f, true, 0.75f, 0.3536f},
          Case{1.0f, false, 0.0f, 0.0f}, Case{1.2f, false, -0.2f, -0.2939f}}) {
        hud.SetPauseResumeInfo(c.progress);
        EXPECT_EQ(image.Enabled(), c.shown) << c.progress;
        EXPECT_EQ(shade.Enabled(), c.shown) << c.progress;
        if (!c.shown) continue;
        EXPECT_NEAR(image.FillAmount(), c.fill, 1e-4f) << c.progress;
        EXPECT_NEAR(image.GetColor().a, c.alpha, 1e-3f) << c.progress;
        EXPECT_EQ(image.GetColor().r, 1.0f);
        EXPECT_NEAR(shade.GetColor().a, c.alpha * 1.4f, 1e-3f) << c.progress;
        EXPECT_EQ(shade.GetColor().b, 0.3f);
    }
}

TEST_F(HUDFixture, ThePauseButtonIsIgnoredWhileTheHUDIsHidden) {
    HUDManager& hud = platform::GameObject::Create("HUD").AddComponent<HUDManager>();
    t.Frame();
    int presses = 0;
    auto counted = hud.PauseButtonWasPressedEvent.Subscribe([&] { ++presses; });
    hud.PauseButtonWasPressed();
    hud.SetHideAll(true);
    hud.PauseButtonWasPressed();
    hud.SetHideAll(false);
    hud.PauseButtonWasPressed();
    EXPECT_EQ(presses, 2);
}

// Each leg of the cross-fade takes a third of a second of real time, also with the game
// stopped; presenting the text already shown fades it out and in again; hiding turns it off.
TEST_F(HUDFixture, TheFadeTextCrossFadesOnRealTime) {
    platform::CanvasGroup* lineGroup = nullptr;
    platform::Text* lineText = nullptr;
    HUDFadeText* lineFade = nullptr;
    {
        platform::AwakeBatch batch;
        platform::RectTransform& rect =
            Element("Line", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 80});
        lineGroup = &rect.GetGameObject().AddComponent<platform::CanvasGroup>();
        lineText = &rect.GetGameObject().AddComponent<platform::Text>();
        lineText->SetText("authored");
        lineFade = &rect.GetGameObject().AddComponent<HUDFadeText>();
        lineFade->SetParts(lineText, lineGroup);
    }
    platform::CanvasGroup& group = *lineGroup;
    platform::Text& text = *lineText;
    HUDFadeText& fade = *lineFade;
    t.Frame();
    EXPECT_FALSE(text.Enabled());
    EXPECT_EQ(text.GetText(), "");
    platform::Time::SetTimeScale(0.0f);

    fade.PresentText("Tap to jump");
    t.Frame(18);  // out (already at 1: a third of a second), then in
    EXPECT_TRUE(text.Enabled());
    EXPECT_EQ(text.GetText(), "Tap to jump");
    EXPECT_LT(group.Alpha(), 0.2f);
    t.Frame(18);
    EXPECT_EQ(group.Alpha(), 1.0f);

    fade.PresentText("Tap to jump");
    t.Frame(8);
    EXPECT_LT(group.Alpha(), 0.6f) << "fades out again";
    t.Frame(30);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(text.GetText(), "Tap to jump");

    fade.HideText();
    t.Frame(20);
    EXPECT_FALSE(text.Enabled());
    fade.PresentText("");  // already hidden: nothing to do
    t.Frame(2);
    EXPECT_FALSE(text.Enabled());
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
