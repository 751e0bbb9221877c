// The game's look in a window under Xvfb: the runner running, jumping and skating, a death with
// its debris, the finish, every environment's scenery and the depth of field on and off. Set
// QUILLIBAR_LOOK_SHOTS to a folder to keep the pictures (1280x720, or QUILLIBAR_LOOK_SIZE=WxH).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/LocalSettings.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameParts.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "game/visuals/MainEffect.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "scenes/AttemptRunner.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;
using namespace game;

namespace {

// Small pictures keep the test quick under a software renderer; kept pictures are full size.
int kWidth = 400;
// Not const, because SetUp replaces both when the pictures are kept. The tests work out their
// sample points from these two values, so the points move along with the picture size.
int kHeight = 225;

std::string Asset(const std::string& path) { return std::string(QUILLIBAR_ASSETS_DIR) + "/" + path; }

// Relative luminance of an sRGB colour (WCAG), and the same after a colour vision simulation
// (Machado, Oliveira and Fernandes 2009, full severity) applied in linear light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
enum class VisionEnum { Normal, Deuteranopia, Protanopia };
// Takes sRGB channels in 0..1. They are made linear first, since both the simulation matrices and
// the luminance weights hold only for linear light: sRGB 0.5 is about 0.21 linear.
float Luminance(Color c, VisionEnum vision) {
    float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    if (vision == VisionEnum::Deuteranopia) {
        // The results go into new variables because each row needs the original r, g and b;
        // writing r in place would spoil the next two rows.
        const float r2 = 0.367322f * r + 0.860646f * g - 0.227968f * b,
                    g2 = 0.280085f * r + 0.672501f * g + 0.047413f * b,
                    b2 = -0.011820f * r + 0.042940f * g + 0.968881f * b;
        r = r2, g = g2, b = b2;
    } else if (vision == VisionEnum::Protanopia) {
        const float r2 = 0.152286f * r + 1.052583f * g - 0.204868f * b,
                    g2 = 0.114503f * r + 0.786281f * g + 0.099216f * b,
                    b2 = -0.003882f * r - 0.048116f * g + 1.051998f * b;
        r = r2, g = g2, b = b2;
    }
    // The matrices have negative terms, so saturated colours can leave 0..1. Pure blue under
    // deuteranopia gives r = -0.228, which would pull the sum down if it were not cut to 0.
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return 0.2126f * clamp(r) + 0.7152f * clamp(g) + 0.0722f * clamp(b);
}
// WCAG contrast ratio, from 1 for equal luminances to 21 for white on black (1.05 / 0.05). Taking
// max and min makes the order of the two colours irrelevant.
float Contrast(Color a, Color b, VisionEnum vision) {
    const float la = Luminance(a, vision), lb = Luminance(b, vision);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Mean colour of a square of 2 * radius + 1 pixels a side around a point, 7x7 by default, so that
// one odd pixel cannot decide a check. It takes a Vector3 so that the result of WorldToScreenPoint
// can be passed straight in; z is ignored.
Color Average(const Screenshot::Image& image, Vector3 at, int radius = 3) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            // Pixels outside the picture are left out of both the sum and the count, so a point
            // near the border still gets a true mean. A point wholly outside leaves n at 0 and
            // yields a default Color.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Color c = image.Pixel(x, y);
            sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
        }
    return n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : Color{};
}

class LookScreenshotTest : public ::testing::Test {
protected:
    // One picture to take and how to reach it; Take plays it. The callbacks often hold references
    // to locals of the test, so those locals must outlive the Take call.
    struct Shot {
        std::string name;
        LevelDescription level;
        std::optional<Replay> replay;
        // Also the upper limit of the run: the loop includes this frame and takes the picture
        // there even if takeNow has never held.
        int frame = 150;
        std::optional<LocalSettings::GraphicsQualityEnum> quality;
        /// Called before each frame with the frame number.
        std::function<void(int, AttemptRunner&)> beforeFrame;
        /// When set, the picture is taken at the first frame for which it holds (at most `frame`).
        std::function<bool()> takeNow;
        /// Further pictures of the same run: frame and name.
        std::vector<std::pair<int, std::string>> earlier;
        /// Called after the picture is taken, with the application still running.
        std::function<void(const Screenshot::Image&)> check;
    };

    // Fills folder, the scratch space that TearDown deletes, and shots, where the pictures go.
    // They are the same folder unless the pictures are to be kept.
    void SetUp() override {
        if (!testsupport::GlTestDisplay::Get().Available())
            GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("quillibar-look-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        if (const char* keep = std::getenv("QUILLIBAR_LOOK_SHOTS"); keep && *keep) {
            shots = keep;
            std::filesystem::create_directories(shots);
            kWidth = 1280;
            kHeight = 720;
            if (const char* size = std::getenv("QUILLIBAR_LOOK_SIZE")) {
                int w = 0, h = 0;
                // Both numbers must parse and lie in 64..4096. Otherwise the size stays at
                // 1280x720: "1920x1080" is used, while "1920" or "32x32" is ignored.
                if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 4096 && h <= 4096)
                    kWidth = w, kHeight = h;
            }
        } else {
            shots = folder;
        }
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when folder is still empty and there is
        // nothing to delete. Kept pictures survive as long as shots lies outside folder.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // A level that cannot be read fails the test with the reader's error but does not stop it; the
    // caller goes on with an empty description.
    static LevelDescription Level(const std::string& scene) {
        auto read = LevelFileReader::ReadFile(Asset("levels/" + scene + ".json"));
        EXPECT_TRUE(read.level) << read.error;
        return read.level ? *read.level : LevelDescription{};
    }
    static Replay ReplayOf(const std::string& scene) {
        auto read = Replay::ReadFile(Asset("replays/" + scene + ".replay"));
        EXPECT_TRUE(read.replay) << read.error;
        return read.replay ? *read.replay : Replay{};
    }

    // Plays the shot's level in a window up to its frame and returns that frame's picture.
    std::optional<Screenshot::Image> Take(const Shot& shot) {
        AttemptRunner::Options options;
        // Each shot name gets its own data folder, so that what one run saves does not carry over
        // into the next. Names should therefore differ within a test.
        options.dataDir = (folder / ("data-" + shot.name)).string();
        std::filesystem::create_directories(options.dataDir);
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        bool opened = false;
        // Captures by reference: opened is set while Begin runs and read straight after it, which
        // tells a missing window from a level that failed to begin.
        options.beforeLoad = [&](Application& app) {
            Window::Config config;
            config.width = kWidth;
            config.height = kHeight;
            config.fullScreen = 0;
            // Without vsync the frames do not wait for the display's refresh, which keeps the run
            // quick.
            config.vsync = false;
            config.forwardInput = false;
            opened = Window::Open(app, config) != nullptr;
            LevelLook::Install(app);
            LevelLook::SetGraphicsQuality(shot.quality);
        };
        AttemptRunner attempt(options, shot.level);
        if (!attempt.Begin()) {
            ADD_FAILURE() << attempt.Error();
            return std::nullopt;
        }
        if (!opened) return std::nullopt;
        // A shot without a replay gets its input only from beforeFrame.
        if (shot.replay) attempt.Play(*shot.replay);
        const std::string path = (shots / (shot.name + ".png")).string();
        bool running = true;
        for (int frame = 0; frame <= shot.frame; ++frame) {
            // Runs before the picture is requested, so input pressed here already acts in the
            // pictured frame, and points projected here are set by the time the picture is
            // checked.
            if (shot.beforeFrame) shot.beforeFrame(frame, attempt);
            // The short circuit skips takeNow on the last frame. On all earlier frames it is
            // called exactly once, which lets the tests count frames inside it.
            const bool now = frame == shot.frame || (shot.takeNow && shot.takeNow());
            // The capture is requested before the frame is run and the file is loaded only after
            // the loop, so the frame below must still run before the break.
            if (now) Screenshot::CaptureScreenshot(path);
            // Matches the exact frame number, so an entry later than the frame where the loop
            // breaks yields no picture.
            for (const auto& [at, name] : shot.earlier)
                if (at == frame) Screenshot::CaptureScreenshot((shots / (name + ".png")).string());
            // Past the attempt's end (a death, the finish) the game goes on with its effects.
            if (running)
                running = attempt.StepFrame();
            else
                attempt.App().RunFrame(0.02);
            if (now) break;
        }
        auto image = Screenshot::LoadPng(path);
        EXPECT_TRUE(image) << "no picture for " << shot.name;
        // Called here because attempt, and the application with it, is destroyed when Take
        // returns.
        if (image && shot.check) shot.check(*image);
        return image;
    }

    std::filesystem::path folder;
    std::filesystem::path shots;
};

TEST_F(LookScreenshotTest, EveryEnvironmentShowsItsOwnSkyAndScenery) {
    // The order matters: the level is given its environment by name, while the expected sky
    // colours are looked up by casting the index to EnvironmentTypeEnum. Both must list the
    // environments alike.
    const char* names[] = {"Ocean", "Jungle", "Halloween", "Tavrin"};
    Color skies[4];
    for (int i = 0; i < 4; ++i) {
        Shot shot;
        shot.name = std::string("environment-") + names[i];
        shot.level = Level("W0L01");
        shot.level.environment = names[i];
        shot.replay = ReplayOf("W0L01");
        shot.frame = 60;
        auto image = Take(shot);
        ASSERT_TRUE(image);
        // A 9x9 patch in the middle, 10 pixels below the top edge. Rows count upwards from the
        // bottom, so the sky lies at large y.
        skies[i] = Average(*image, {kWidth * 0.5f, kHeight - 10.0f}, 4);
        // The painted sky: between the environment's horizon and top colours (clouds whiten a little).
        const auto environment = static_cast<EnvironmentManager::EnvironmentTypeEnum>(i);
        const Color top = LevelLook::SkyTop(environment), bottom = LevelLook::SkyBottom(environment);
        // Either end may be the brighter one in a given channel, hence min and max. With ends 0.4
        // and 0.7, values from 0.25 to 0.85 pass.
        auto between = [](float v, float a, float b) {
            return v >= std::min(a, b) - 0.15f && v <= std::max(a, b) + 0.15f;
        };
        EXPECT_TRUE(between(skies[i].r, bottom.r, top.r) && between(skies[i].g, bottom.g, top.g) &&
                    between(skies[i].b, bottom.b, top.b))
            << names[i] << ": " << skies[i].r << " " << skies[i].g << " " << skies[i].b;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            // Sum of the three channel differences, so a small shift in each is enough: 0.04 per
            // channel gives 0.12 and passes.
            const float d = std::fabs(skies[i].r - skies[j].r) + std::fabs(skies[i].g - skies[j].g) +
                            std::fabs(skies[i].b - skies[j].b);
            EXPECT_GT(d, 0.1f) << names[i] << " and " << names[j] << " look the same";
        }
}

TEST_F(LookScreenshotTest, TheRunnerRunsJumpsAndSkates) {
    Shot run;
    run.name = "runner-jumping";
    run.level = Level("W0L01");
    run.frame = 72;
    // Frame 55 comes before the jump is pressed at 58, so a single run gives both the running and
    // the jumping picture.
    run.earlier = {{55, "runner-running"}};
    run.beforeFrame = [](int frame, AttemptRunner& attempt) {
        if (frame == 58) attempt.PressJump();
        if (frame == 64) attempt.ReleaseJump();
    };
    ASSERT_TRUE(Take(run));
    EXPECT_TRUE(std::filesystem::exists(shots / "runner-running.png"));

    // A second jump near the top of the arc (the somersault), the fall with the arms up (flying)
    // and the landing.
    Shot air = run;
    air.name = "runner-landing";
    // One long floor and no tutorial, so that the landing is on the ground at the game's pace.
    air.level.tutorial.reset();
    air.level.objects.clear();
    LevelObjectDescription floor;
    floor.type = "ground";
    floor.tag = "NeutralGround";
    floor.pos = {56.0f, 0.5f};
    floor.size = {120.0f, 1.0f};
    air.level.objects.push_back(floor);
    air.frame = 300;
    air.earlier = {{92, "runner-double-jump"}, {172, "runner-flying"}};
    // Holds the first jump for 12 frames and presses again at 86, while the runner is still in the
    // air. The release at 92 falls on the same frame as the double jump picture.
    air.beforeFrame = [](int frame, AttemptRunner& attempt) {
        if (frame == 58 || frame == 86) attempt.PressJump();
        if (frame == 70 || frame == 92) attempt.ReleaseJump();
    };
    int frames = 0, sinceLanding = -1;
    air.takeNow = [&] {
        // Looked up anew on each call, with null checks, since the parts or the player may not
        // exist in the first frames.
        MainGameParts* parts = MainGameParts::Instance();
        GameObject* player = parts ? parts->PlayerObject() : nullptr;
        GroundedCheck* ground = player ? player->GetComponent<GroundedCheck>() : nullptr;
        // The count must come first in the condition so that it advances on every call. Frame 0
        // makes it 1, so ground contact counts only from frame 175, after the flying picture at
        // 172.
        if (++frames > 175 && sinceLanding < 0 && ground && ground->IsGrounded()) sinceLanding = 0;
        // The frame that notices the landing already counts as 1, so the picture comes two frames
        // later. The counters for the death and the finish work the same way.
        return sinceLanding >= 0 && ++sinceLanding == 3;
    };
    ASSERT_TRUE(Take(air));
    EXPECT_GE(sinceLanding, 0) << "the runner landed";

    Shot skate = run;
    skate.earlier.clear();
    skate.name = "runner-skating";
    skate.frame = 100;
    bool boardShown = false;
    // Replaces the jump input copied from run, so the runner stays on the ground and gets the
    // skate boost at frame 70.
    skate.beforeFrame = [&](int frame, AttemptRunner&) {
        MainGameParts* parts = MainGameParts::Instance();
        GameObject* player = parts ? parts->PlayerObject() : nullptr;
        if (!player) return;
        if (frame == 70)
            player->GetComponent<SpeedUpPickupPlayerBoost>()->ApplySpeedUp(
                SpeedUpPickupPlayerBoost::SpeedUpPickupTypeEnum::Skate);
        // Equal to skate.frame, the last pass of the loop, so the board is checked 30 frames after
        // the boost and just before the picture.
        if (frame == 100)
            if (Transform* board = player->GetTransform().Find("Character")->Find("Skateboard"))
                boardShown = board->GetGameObject().ActiveSelf();
    };
    ASSERT_TRUE(Take(skate));
    EXPECT_TRUE(boardShown);
}

TEST_F(LookScreenshotTest, ADeathThrowsDebrisAndTheFinishWhitensTheScreen) {
    Shot death;
    death.name = "death-debris";
    death.level = Level("W0L01");
    // Keeps the first six objects, so the level must have at least that many; with fewer the
    // iterator would be out of range.
    death.level.objects.erase(death.level.objects.begin() + 6,
                              death.level.objects.end());  // a gap, then nothing
    std::size_t pieces = 0;
    int sinceDeath = -1;
    death.frame = 300;
    death.takeNow = [&] {
        MainGameParts* parts = MainGameParts::Instance();
        Transform* character = parts && parts->PlayerObject()
                                   ? parts->PlayerObject()->GetTransform().Find("Character")
                                   : nullptr;
        // The death is recognised by the Character object being switched off. The latch at 0 keeps
        // the count going whatever the object does afterwards.
        if (sinceDeath < 0 && character && !character->GetGameObject().ActiveSelf()) sinceDeath = 0;
        if (sinceDeath >= 0 && ++sinceDeath == 8) {
            // Counted on the pictured frame, seven frames after the death is noticed. If the
            // runner never dies, pieces stays 0 and the expectation below fails.
            if (auto* debris = FindObjectOfType<GroundHitDebrisManager>()) pieces = debris->ActivePieces();
            return true;
        }
        return false;
    };
    Replay none;
    death.replay = none;
    // The runner runs off the first piece's end into the void: no ground, no debris, so it dies on
    // the deadly spike placed in its way.
    LevelObjectDescription spike;
    spike.type = "ground";
    spike.tag = "Deadly";
    spike.pos = {12.0f, 1.25f};
    spike.size = {0.5f, 0.5f};
    death.level.objects.push_back(spike);
    ASSERT_TRUE(Take(death));
    EXPECT_GE(pieces, 5u) << "the death burst throws its debris";

    Shot finish;
    finish.name = "finish";
    finish.level = Level("W0L01");
    // Brings the finish close to the start, so that the run and 75 frames of its sequence fit into
    // the 400 frames allowed.
    finish.level.finishPos = {16.0f, 2.0f};
    // Three quarters through the finish sequence.
    int sinceFinish = -1;
    finish.frame = 400;
    finish.takeNow = [&] {
        const GameplayManager* gameplay = GameplayManager::Instance();
        if (sinceFinish < 0 && gameplay && gameplay->GameState() == GameplayManager::GameStateEnum::Finished)
            sinceFinish = 0;
        return sinceFinish >= 0 && ++sinceFinish == 75;
    };
    bool whitening = false;
    finish.check = [&](const Screenshot::Image& image) {
        const Color middle = Average(image, {kWidth * 0.5f, kHeight * 0.5f}, 6);
        // All three channels must be high: a bright but coloured middle, such as a blue sky with
        // little red, does not count as whitening.
        whitening = middle.r > 0.6f && middle.g > 0.6f && middle.b > 0.6f;
    };
    auto image = Take(finish);
    ASSERT_TRUE(image);
    EXPECT_TRUE(whitening);
}

TEST_F(LookScreenshotTest, DepthOfFieldBlursTheDistanceAndLeavesTheRunnerSharp) {
    Shot on;
    on.name = "depth-of-field-on";
    on.level = Level("W0L01");
    on.replay = ReplayOf("W0L01");
    on.frame = 70;
    Vector3 runner;
    on.beforeFrame = [&](int frame, AttemptRunner&) {
        // Projects the runner only on the pictured frame, since its place on the screen changes as
        // it runs. The point is 0.4 above the object's position.
        if (frame != on.frame) return;
        if (MainGameParts* parts = MainGameParts::Instance())
            runner = Camera::Main()->WorldToScreenPoint(parts->PlayerObject()->GetTransform().Position() +
                                                        Vector3{0, 0.4f, 0});
    };
    // Copied for the same level, replay and frame, so that the two pictures differ only in the
    // effect. Its own beforeFrame replaces the one that fills runner, which is therefore set by
    // the run of on.
    Shot off = on;
    off.name = "depth-of-field-off";
    off.beforeFrame = [&](int frame, AttemptRunner&) {
        // Frame 0 has been run by then. The settings are copied, changed in one field and written
        // back, so the others keep their values.
        if (frame == 1)
            if (auto* effect = FindObjectOfType<MainEffect>()) {
                MainEffect::Settings s = effect->GetSettings();
                s.disableDFO = true;
                effect->SetSettings(s);
            }
    };
    auto sharp = Take(off);
    auto blurred = Take(on);
    ASSERT_TRUE(sharp && blurred);
    // Near the runner both agree; the far scenery loses its detail with the blur.
    const Color a = Average(*sharp, runner, 2), b = Average(*blurred, runner, 2);
    EXPECT_NEAR(a.r, b.r, 0.12f);
    EXPECT_NEAR(a.b, b.b, 0.12f);
    auto detail = [](const Screenshot::Image& image) {
        float sum = 0;
        for (int y = kHeight * 6 / 10; y < kHeight * 7 / 10; ++y)
            for (int x = 1; x < kWidth; ++x) {
                const Color p = image.Pixel(x, y), q = image.Pixel(x - 1, y);
                sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            }
        return sum;
    };
    // The blur has to remove more than 15 percent of the detail, so small differences between two
    // runs are not enough to pass.
    EXPECT_LT(detail(*blurred), detail(*sharp) * 0.85f);
}

TEST_F(LookScreenshotTest, RedAndBlueGroundKeepAThreeToOneContrastUnderColourBlindness) {
    Shot shot;
    shot.name = "ground-contrast";
    shot.level = Level("W0L01");
    LevelObjectDescription red, blue;
    red.type = blue.type = "ground";
    red.tag = "RedGround";
    blue.tag = "BlueGround";
    red.pos = {9.0f, 2.6f};
    blue.pos = {13.0f, 2.6f};
    red.size = blue.size = {3.0f, 0.6f};
    shot.level.objects.push_back(red);
    shot.level.objects.push_back(blue);
    shot.frame = 20;
    Vector3 redAt, blueAt;
    shot.beforeFrame = [&](int frame, AttemptRunner&) {
        if (frame != shot.frame) return;
        Camera* camera = Camera::Main();
        // Half the slab's depth off the middle plane, because a point at z = 0 would be projected
        // to a slightly different place on the screen than the visible face.
        redAt = camera->WorldToScreenPoint({9.0f, 2.5f, -LevelLook::kSlabDepth * 0.5f});
        blueAt = camera->WorldToScreenPoint({13.0f, 2.5f, -LevelLook::kSlabDepth * 0.5f});
    };
    auto image = Take(shot);
    ASSERT_TRUE(image);
    const Color r = Average(*image, redAt), b = Average(*image, blueAt);
    // Each kind of vision must pass on its own. Luminances of 0.25 and 0.05 just reach the limit:
    // 0.30 / 0.10 = 3. The message prints the vision as its number, 0 for Normal, 1 for
    // Deuteranopia and 2 for Protanopia.
    for (VisionEnum vision : {VisionEnum::Normal, VisionEnum::Deuteranopia, VisionEnum::Protanopia})
        EXPECT_GE(Contrast(r, b, vision), 3.0f)
            << "vision " << static_cast<int>(vision) << ": red " << r.r << " " << r.g << " " << r.b
            << ", blue " << b.r << " " << b.g << " " << b.b;
}

}  // namespace
