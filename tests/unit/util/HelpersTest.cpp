/*
 * Checks small game helpers: number and text conversion, random picks, colour arithmetic, the
 * local time stamp and components that work frame by frame. The plain functions are compared with
 * known results, several of them in tables. The time-driven tests first create an Application and
 * a HeadlessRunner on it, then step the runner 0.02 s at a time to let the tested objects move on.
 * The time zone belongs to the whole process, so the time stamp test puts it back by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "game/util/ExtensionMethods.h"
#include "game/util/FlexyFollow.h"
#include "game/util/FrameCounter.h"
#include "game/util/IntToRoman.h"
#include "game/util/RandomObjectPicker.h"
#include "game/util/StringBuilderExtension.h"
#include "platform/core/HeadlessRunner.h"

using namespace platform;

TEST(IntToRomanTest, NumeralsAndRange) {
    struct Case {
        int number;
        const char* roman;
    };
    // 0 gives an empty string and not an error, so the accepted range runs from 0 to 3999 and the
    // nearest numbers that throw are -1 and 4000.
    for (Case c : {Case{0, ""}, Case{1, "I"}, Case{4, "IV"}, Case{9, "IX"}, Case{14, "XIV"}, Case{40, "XL"},
                   Case{1994, "MCMXCIV"}, Case{3999, "MMMCMXCIX"}})
        EXPECT_EQ(game::IntToRoman::Roman(c.number), c.roman) << c.number;
    for (int bad : {-1, 4000}) {
        try {
            game::IntToRoman::Roman(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(
                e.what(),
                "Number cannot be converted to Roman representation. Use number between 1 and 3999.");
        }
    }
}

TEST(StringBuilderExtensionTest, AppendsNumbersInPlace) {
    struct Case {
        int number;
        const char* text;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    for (Case c : {Case{0, "t=0"}, Case{-120, "t=-120"}, Case{7, "t=7"}, Case{2147483647, "t=2147483647"},
                   Case{-2147483647 - 1, "t=-2147483648"}}) {
        std::string buffer = "t=";
        game::StringBuilderExtension::AppendNumber(buffer, c.number);
        EXPECT_EQ(buffer, c.text);
    }
    std::string buffer;
    buffer.reserve(32);
    // Above the largest int, so it has to stay unsigned on the way: read as a 32-bit int it would
    // come out as -294967296.
    game::StringBuilderExtension::AppendNumber(buffer, 4000000000u);
    EXPECT_EQ(buffer, "4000000000");
    std::string swapped = "abcdef";
    // Swap reverses the whole stretch between the two indices, both included: bcde becomes edcb.
    // Exchanging only the two end characters would give aecdbf.
    game::StringBuilderExtension::Swap(swapped, 1, 4);
    EXPECT_EQ(swapped, "aedcbf");
    game::StringBuilderExtension::Swap(swapped, 2, 2);
    EXPECT_EQ(swapped, "aedcbf");
}

TEST(RandomObjectPickerTest, NeverRepeatsAndHonoursTheInterval) {
    Application app({.seed = 3, .echoLog = false});
    HeadlessRunner runner(app);
    game::RandomObjectPicker<int> picker(std::vector<int>{1, 2, 3}, 0.0f);
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        auto pick = picker.PickRandomObject();
        ASSERT_TRUE(pick.has_value());
        EXPECT_NE(*pick, last);
        last = *pick;
    }

    game::RandomObjectPicker<int> single(5, 0.1f);
    EXPECT_FALSE(single.PickRandomObject().has_value());  // the last pick time starts at 0
    // Six steps are 0.12 s, just past the interval of 0.1 s. A successful pick starts the wait
    // again, and a lone object may come up twice running, since there is no other to choose.
    runner.Step(6);
    EXPECT_EQ(single.PickRandomObject(), 5);
    EXPECT_FALSE(single.PickRandomObject().has_value());
    runner.Step(6);
    EXPECT_EQ(single.PickRandomObject(), 5);
}

TEST(ColorHelpersTest, HsvConversions) {
    auto hsv = game::RGBToHSV({1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(hsv.h, 0.0f);
    EXPECT_FLOAT_EQ(hsv.s, 1.0f);
    EXPECT_FLOAT_EQ(hsv.v, 1.0f);
    hsv = game::RGBToHSV({0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(hsv.h, 240.0f);
    // Red is largest and green smallest: 60 × (0 - 0.5) / 1 = -30, which wraps to 330.
    hsv = game::RGBToHSV({1.0f, 0.0f, 0.5f});
    EXPECT_FLOAT_EQ(hsv.h, 330.0f);
    hsv = game::RGBToHSV({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(hsv.v, 0.0f);
    Color back = game::HSVToRGB(330.0f - 720.0f, 1.0f, 1.0f);
    EXPECT_NEAR(back.r, 1.0f, 1e-5f);
    EXPECT_NEAR(back.b, 0.5f, 1e-5f);
    // The largest channel drops from 1 to 0.5 and the others in proportion; alpha is not carried
    // over from 0.3 but comes back as 1.
    Color dimmed = game::ColorWithValue({1.0f, 0.5f, 0.0f, 0.3f}, 0.5f);
    EXPECT_NEAR(dimmed.r, 0.5f, 1e-5f);
    EXPECT_NEAR(dimmed.g, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(dimmed.a, 1.0f);
    EXPECT_TRUE(game::ContainsLayer(1 << 9, 9));
    // Only the low five bits of the layer number count: 41 is 32 + 9. Shifting a 32-bit int by 41
    // is undefined in C++, so the number must be reduced first.
    EXPECT_TRUE(game::ContainsLayer(1 << 9, 41));
    EXPECT_FALSE(game::ContainsLayer(1 << 9, 8));
}

// Every sector, and hues that a plain add-or-subtract loop would never bring into range.
TEST(ColorHelpersTest, HsvToRgbWrapsAnyHue) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float hue;
        Color rgb;
    };
    // The first six rows sit in the middle of the 60-degree sectors, where one channel is at half.
    // Adding 360 to -1e-8 rounds to exactly 360 in float, which must still give red. At 1e10
    // neighbouring floats are 1024 apart, so taking off 360 changes nothing. Infinite and NaN hues
    // give black, although the value passed is 1.
    const Case cases[] = {
        {30.0f, {1.0f, 0.5f, 0.0f}},
        {90.0f, {0.5f, 1.0f, 0.0f}},
        {150.0f, {0.0f, 1.0f, 0.5f}},
        {210.0f, {0.0f, 0.5f, 1.0f}},
        {270.0f, {0.5f, 0.0f, 1.0f}},
        {330.0f, {1.0f, 0.0f, 0.5f}},
        {-1e-8f, {1.0f, 0.0f, 0.0f}},
        {1e10f, {2.0f / 3.0f, 0.0f, 1.0f}},   // 1e10 = 280 + 360 k
        {-1e10f, {2.0f / 3.0f, 1.0f, 0.0f}},  // 80
        {inf, {0.0f, 0.0f, 0.0f}},
        {-inf, {0.0f, 0.0f, 0.0f}},
        {std::numeric_limits<float>::quiet_NaN(), {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        const Color rgb = game::HSVToRGB(c.hue, 1.0f, 1.0f);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f);
        EXPECT_FLOAT_EQ(rgb.a, 1.0f);
    }
}

// The local calendar time read as if it were UTC, to the fraction of a second.
TEST(TimeStampTest, LocalCalendarTimeWithTheFractionOfASecond) {
    const char* previous = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer from getenv; an empty optional records
    // that the variable was not set.
    const std::optional<std::string> savedZone =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", "QBT-3", 1);  // three hours east of UTC, no daylight saving
    tzset();
    // Read well inside a second, where whole seconds would be off by at least 0.2 s.
    double utc = 0.0, stamp = 0.0;
    for (;;) {
        utc = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        stamp = game::EssentialHelpers::CurrentTimeStamp();
        const double fraction = utc - std::floor(utc);
        if (fraction > 0.2 && fraction < 0.8) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (savedZone)
        setenv("TZ", savedZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_NEAR(stamp - utc, 3 * 3600.0, 0.05);
}

TEST(FlexyFollowTest, FixedAxesFollowExactlyOthersEase) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    GameObject& target = GameObject::Create("target");
    auto& follow = GameObject::Create("camera").AddComponent<game::FlexyFollow>();
    follow.SetFollowObject(&target.GetTransform());
    follow.SetSettings({.followSpeed = 5.0f, .offset = {0, 1, -10}, .fixedXOffset = true});
    runner.Step();  // start: jumps to the target + offset
    EXPECT_NEAR(follow.GetTransform().Position().y, 1.0f, 1e-5f);
    target.GetTransform().SetPosition({10, 10, 0});
    runner.Step();
    Vector3 p = follow.GetTransform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f + 10.0f * 0.1f, 1e-4f);  // clamp(0.02 × 5) of the way to 11
    EXPECT_NEAR(p.z, -10.0f, 1e-5f);
}

TEST(FrameCounterTest, LogsTheCountWhenDestroyed) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    auto& counter = GameObject::Create("c").AddComponent<game::FrameCounter>();
    runner.Step(3);
    // The log is read with no step in between, so the count has to be written while Destroy runs.
    Destroy(counter.GetGameObject());
    EXPECT_TRUE(app.GetLog().Contains("NUMBER OF FRAMES: 3"));
}

#include "game/util/TweenPosition.h"

TEST(TweenPositionTest, MovesAlongTheCurveAndIgnoresAnEqualTarget) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    auto& tween = GameObject::Create("t").AddComponent<game::TweenPosition>();
    tween.SetSettings({.localPosition = true, .duration = 0.2f});
    tween.SetTargetPos({0, 0, 2});
    EXPECT_EQ(app.Routines().RunningCount(), 1u);
    runner.Step(5);
    float halfway = tween.GetTransform().LocalPosition().z;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 1.5f);
    tween.SetTargetPos({0, 0, 2});  // equal: the running tween goes on undisturbed
    // Makes 0.3 s in all, past the duration of 0.2 s: the position rests exactly on the target and
    // the routine has ended.
    runner.Step(10);
    EXPECT_FLOAT_EQ(tween.GetTransform().LocalPosition().z, 2.0f);
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
}
