// The look only reads the game: every shipped replay gives the same result with the runner's
// effects, the trail, the debris and the scenery as without them, and a running level with
// all of them allocates nothing from frame to frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/level/LevelFileReader.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "platform/core/Application.h"
#include "scenes/AttemptRunner.h"
#include "support/AllocationCounter.h"

using namespace game;

namespace {

// Working folder of one test, made on construction and removed with its contents on destruction.
// The process id keeps test programs running at the same time apart, and the test's name keeps
// tests of one program apart. It can only be made inside a running test, since the test info is
// null elsewhere.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("quillibar-effects-" + std::to_string(getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Plays one whole attempt and returns its result as JSON, so that comparing two runs is a single
// string comparison. The data folder is emptied first, so nothing stored by an earlier run can
// reach this one.
std::string Play(const LevelDescription& level, const Replay& replay, bool look, uint32_t seed,
                 const std::filesystem::path& folder) {
    const auto data = folder / (look ? "look" : "plain");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    AttemptRunner::Options options;
    options.dataDir = data.string();
    options.seed = seed;
    // Apart from the data folder's name, this hook is all that differs between the two runs of a
    // comparison.
    if (look) options.beforeLoad = [](platform::Application& app) { LevelLook::Install(app); };
    AttemptRunner attempt(options, level);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a string.
    EXPECT_TRUE(attempt.Begin()) << attempt.Error();
    attempt.Play(replay);
    return attempt.Run().ToJson();
}

// The shipped replays of whole levels (checkpoint runs start elsewhere), by level name.
std::vector<std::string> ShippedReplays() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUILLIBAR_ASSETS_DIR) + "/replays")) {
        const std::string name = entry.path().stem().string();
        // stem() drops only the last extension: "W0L01.replay" gives "W0L01" and is kept, while a
        // name with a further dot before ".replay" still has one and is left out.
        if (name.find('.') == std::string::npos) names.push_back(name);
    }
    // The directory is listed in no fixed order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

class EffectsOnOffReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EffectsOnOffReplayTest, TheReplayEndsTheSameWithAndWithoutTheLook) {
    Folder folder;
    const std::string name = GetParam();
    auto level = LevelFileReader::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/levels/" + name + ".json");
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/" + name + ".replay");
    ASSERT_TRUE(level.level && replay.replay) << name;
    const uint32_t seed = replay.replay->hasSeed ? replay.replay->seed : 0;
    // The compiler may evaluate the two calls in either order, which does not matter as each has
    // its own subfolder and its own runner.
    EXPECT_EQ(Play(*level.level, *replay.replay, true, seed, folder.path),
              Play(*level.level, *replay.replay, false, seed, folder.path));
}

// The level name becomes the end of the test's name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, EffectsOnOffReplayTest, ::testing::ValuesIn(ShippedReplays()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(EffectsOnOffTest, DeathsAndRespawnsEndTheSameWithAndWithoutTheLook) {
    // No input at all: the runner dies and comes back at its checkpoints; another seed.
    Folder folder;
    auto level = LevelFileReader::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/levels/W0L06.json");
    ASSERT_TRUE(level.level);
    Replay none;
    EXPECT_EQ(Play(*level.level, none, true, 1234, folder.path),
              Play(*level.level, none, false, 1234, folder.path));
}

TEST(EffectsOnOffTest, ARunningLevelWithTheLookAllocatesNothingFromFrameToFrame) {
    Folder folder;
    auto level = LevelFileReader::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/levels/W0L01.json");
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L01.replay");
    ASSERT_TRUE(level.level && replay.replay);
    AttemptRunner::Options options;
    options.dataDir = folder.path.string();
    options.beforeLoad = [](platform::Application& app) { LevelLook::Install(app); };
    AttemptRunner attempt(options, *level.level);
    ASSERT_TRUE(attempt.Begin());
    attempt.Play(*replay.replay);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(attempt.StepFrame());  // the start, the first jumps
    // Counting starts only here, after the 300 frames above, so loading and the first frames may
    // allocate.
    testsupport::AllocationCounter counter;
    int frames = 0;
    while (frames < 900 && attempt.StepFrame()) ++frames;
    // The loop may stop before 900 frames if the attempt ends, so the message tells how many were
    // measured.
    EXPECT_EQ(counter.Count(), 0u) << "over " << frames << " frames";
}

}  // namespace
