// Every level of the catalogue, played with its shipped replay by the real quillibar-sim.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets = QUILLIBAR_ASSETS_DIR;

/// A catalogue level with what the checks need of it.
struct CatalogueLevel {
    std::string scene;
    bool tutorial = false;
    float gold = 0.0f, silver = 0.0f;
    std::string leaderboard;
};

void PrintTo(const CatalogueLevel& level, std::ostream* out) { *out << level.scene; }

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

std::vector<CatalogueLevel> ReadCatalogue() {
    std::vector<CatalogueLevel> levels;
    Json catalogue = ReadJson(kAssets / "GameStaticData.json");
    if (!catalogue.is_object()) return levels;
    for (const Json& world : catalogue.value("worlds", Json::array()))
        for (const Json& level : world.value("levels", Json::array()))
            levels.push_back({level.value("sceneName", ""), level.value("isTutorial", false),
                              level.value("timeForGoldMedal", 0.0f), level.value("timeForSilverMedal", 0.0f),
                              level.value("leaderboardID", "")});
    return levels;
}

struct SimRun {
    int status = -1;
    std::string out, err;
};

// Runs quillibar-sim with `args`, keeping its standard output and error apart.
SimRun RunSim(const std::string& args) {
    const fs::path errFile =
        fs::path(QUILLIBAR_BINARY_DIR) / ("levels_check_stderr_" + std::to_string(getpid()));
    const std::string command =
        std::string("\"") + QUILLIBAR_SIM + "\" " + args + " 2>\"" + errFile.string() + "\"";
    SimRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::error_code ignored;
    fs::remove(errFile, ignored);
    return run;
}

std::string ReplayArgs(const CatalogueLevel& level) {
    return "--level \"" + (kAssets / "levels" / (level.scene + ".json")).string() + "\" --replay \"" +
           (kAssets / "replays" / (level.scene + ".replay")).string() + "\"";
}

class LevelReplayTest : public testing::TestWithParam<CatalogueLevel> {};

TEST_P(LevelReplayTest, FinishesWithEveryCoinAndCrystalAndNoWarning) {
    const CatalogueLevel& level = GetParam();
    SimRun run = RunSim(ReplayArgs(level));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a shipped level or replay draws no warning";
    Json result = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(result.is_object()) << run.out;
    EXPECT_EQ(result["result"], "finished") << run.out;
    EXPECT_EQ(result["deaths"], 0) << run.out;
    EXPECT_EQ(result["coins"][0], result["coins"][1]) << run.out;
    EXPECT_EQ(result["crystals"][0], result["crystals"][1]) << run.out;
    EXPECT_GT(result["coins"][1].get<int>(), 0) << "every level has coins";
    EXPECT_GT(result["crystals"][1].get<int>(), 0) << "every level has crystals";

    // The medal times come from measured runs, and a level takes 25 to 60 seconds. Gold is the
    // replay's time with a quarter second of slack for a human's clean run, rounded up to the next
    // 0.05 s: never tighter than that, and never the loose placeholder of an unmeasured level.
    const float time = result["time"].get<float>();
    EXPECT_GE(time, 25.0f);
    EXPECT_LE(time, 60.0f);
    if (!level.tutorial) {
        constexpr float kGoldSlack = 0.25f, kRounding = 0.05f, kTolerance = 0.001f;
        EXPECT_GE(level.gold - time, kGoldSlack - kTolerance)
            << "gold " << level.gold << " is too tight for the replay";
        EXPECT_LE(level.gold - time, kGoldSlack + kRounding + kTolerance)
            << "gold " << level.gold << " is not set from the replay's time";
        EXPECT_LT(level.gold, level.silver);
    }
}

TEST_P(LevelReplayTest, TheSameReplayAndSeedGiveTheSameResult) {
    const CatalogueLevel& level = GetParam();
    const std::string args = ReplayArgs(level) + " --seed 7";
    SimRun first = RunSim(args), second = RunSim(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST_P(LevelReplayTest, HasItsFilesAndLeaderboard) {
    const CatalogueLevel& level = GetParam();
    Json file = ReadJson(kAssets / "levels" / (level.scene + ".json"));
    ASSERT_TRUE(file.is_object()) << level.scene << ".json does not parse";
    EXPECT_EQ(file["scene"], level.scene);
    const float length = file["finish"]["pos"][0].get<float>() - file["playerStart"][0].get<float>();
    EXPECT_GE(length, 170.0f);
    EXPECT_LE(length, 420.0f);
    EXPECT_TRUE(fs::exists(kAssets / "replays" / (level.scene + ".replay")));
    if (level.tutorial) return;
    bool listed = false;
    for (const Json& board : ReadJson(kAssets / "TavrinConfig.json").value("leaderboards", Json::array()))
        listed = listed || board.value("localIdentifier", "") == level.leaderboard;
    EXPECT_TRUE(listed) << "no leaderboard " << level.leaderboard << " in TavrinConfig.json";
}

// The third objective, a finish without the colour switch, can be earned on every level that
// scores: in the attempt after a finish with every coin and crystal (the shipped replay), the
// level's locks are open and its no-switch replay finishes without a switch or a death.
TEST_P(LevelReplayTest, FinishesWithoutTheSwitchOnceItsCoinsAndCrystalsAreWon) {
    const CatalogueLevel& level = GetParam();
    if (level.tutorial) return;
    const fs::path replay = kAssets / "replays" / (level.scene + ".noswitch.replay");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    std::string pattern = (fs::temp_directory_path() / "quillibar-noswitch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string dataDir = " --data-dir \"" + folder.string() + "\"";
    SimRun won = RunSim(ReplayArgs(level) + dataDir);
    SimRun run = RunSim("--level \"" + (kAssets / "levels" / (level.scene + ".json")).string() +
                        "\" --replay \"" + replay.string() + "\"" + dataDir);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(won.status, 0) << won.err;
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    Json result = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(result.is_object()) << run.out;
    EXPECT_EQ(result["result"], "finished") << run.out;
    EXPECT_EQ(result["deaths"], 0) << run.out;
    EXPECT_EQ(result["colorSwitchUsed"], false) << run.out;
    EXPECT_EQ(result["coins"][0], 0) << "the won coins are hidden: " << run.out;
}

// A checkpoint must never lead into a dead end: what goes once (falling platforms, speed-up
// pickups) is spent after a death, and the runner comes back at the checkpoint before it. For
// every checkpoint with such pieces before the next one, a shipped replay dies once after
// passing them all and still finishes from that checkpoint. Locks are not among them: a lock is
// open or shut from the start of an attempt to its end, so the runner meets it again as it was.
struct CheckpointSection {
    int number = 0;        // the level's checkpoints counted from 1 by x
    bool oneShot = false;  // with one-shot pieces before the next checkpoint
    float passedX = 0.0f;  // right edge of the last of them, else the checkpoint
    float nextX = 0.0f;    // the next checkpoint, or the finish
};

std::vector<CheckpointSection> CheckpointSections(const Json& level) {
    std::vector<float> checkpoints;
    for (const Json& object : level["objects"])
        if (object["type"] == "checkpoint") checkpoints.push_back(object["pos"][0].get<float>());
    std::sort(checkpoints.begin(), checkpoints.end());
    std::vector<CheckpointSection> sections;
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        const float from = checkpoints[i];
        const float to =
            i + 1 < checkpoints.size() ? checkpoints[i + 1] : level["finish"]["pos"][0].get<float>();
        float passed = -1e9f;
        for (const Json& object : level["objects"]) {
            const std::string type = object["type"];
            if (type != "falling" && type != "speedUp") continue;
            const float x = object["pos"][0].get<float>();
            const float halfWidth = object.contains("size") ? object["size"][0].get<float>() * 0.5f : 0.3f;
            if (x > from && x < to) passed = std::max(passed, x + halfWidth);
        }
        const bool oneShot = passed > -1e9f;
        sections.push_back({static_cast<int>(i) + 1, oneShot, oneShot ? passed : from, to});
    }
    return sections;
}

TEST_P(LevelReplayTest, EveryCheckpointBeforeOneShotPiecesStillLeadsToTheFinish) {
    const CatalogueLevel& level = GetParam();
    const fs::path levelFile = kAssets / "levels" / (level.scene + ".json");
    Json file = ReadJson(levelFile);
    ASSERT_TRUE(file.is_object());
    for (const CheckpointSection& section : CheckpointSections(file)) {
        const std::string name = level.scene + ".checkpoint-" + std::to_string(section.number) + ".replay";
        SCOPED_TRACE(name);
        const fs::path replay = kAssets / "replays" / name;
        // Other stretches need none, but one that ships is held to the same.
        if (!section.oneShot && !fs::exists(replay)) continue;
        ASSERT_TRUE(fs::exists(replay)) << "made by tools/checkpoint_runs.py";
        SimRun run = RunSim("--level \"" + levelFile.string() + "\" --replay \"" + replay.string() + "\"");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        Json result = Json::parse(run.out, nullptr, false);
        ASSERT_TRUE(result.is_object()) << run.out;
        EXPECT_EQ(result["result"], "finished") << run.out;
        ASSERT_EQ(result["deaths"], 1) << run.out;
        EXPECT_EQ(result["respawns"], 1) << run.out;
        const float deathX = result["deathsAt"][0].get<float>();
        EXPECT_GT(deathX, section.passedX) << "the death comes after every one-shot piece of the stretch";
        EXPECT_LT(deathX, section.nextX)
            << "and before the next checkpoint, so the runner comes back at this one";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelReplayTest, testing::ValuesIn(ReadCatalogue()),
                         [](const testing::TestParamInfo<CatalogueLevel>& info) { return info.param.scene; });

// An empty catalogue would make the checks above pass by having nothing to check: four worlds,
// the ocean with at least 13 levels, the jungle with at least 12, Halloween with 4 and the special
// world, open from the start, with 5.
TEST(LevelCatalogueTest, HoldsTheFourWorlds) {
    Json catalogue = ReadJson(kAssets / "GameStaticData.json");
    ASSERT_TRUE(catalogue.is_object());
    const Json& worlds = catalogue["worlds"];
    ASSERT_EQ(worlds.size(), 4u);
    EXPECT_GE(worlds[0]["levels"].size(), 13u);
    EXPECT_GE(worlds[1]["levels"].size(), 12u);
    EXPECT_EQ(worlds[2]["levels"].size(), 4u);
    EXPECT_EQ(worlds[3]["levels"].size(), 5u);
    const char* names[] = {"Ocean", "Jungle", "Halloween", "Tavrin"};
    for (std::size_t w = 0; w < 4; ++w) {
        EXPECT_EQ(worlds[w].value("name", ""), names[w]);
        EXPECT_EQ(worlds[w].value("isSpecialAndAlwaysUnlock", false), w == 3) << names[w];
        for (const Json& level : worlds[w]["levels"]) {
            Json file = ReadJson(kAssets / "levels" / (level.value("sceneName", "") + ".json"));
            ASSERT_TRUE(file.is_object()) << level.value("sceneName", "");
            EXPECT_EQ(file.value("environment", ""), names[w]) << "every level of a world has its look";
        }
    }
}

// Every world's levels come in the order of their difficulty as the table in
// assets/levels/README.md measures it, presses (a jump or a switch) per 10 s of the replay: the
// tutorials first, then the levels that score, each at least as hard as the one before.
TEST(LevelCatalogueTest, EveryWorldRisesInPressesPerTenSecondsAfterItsTutorials) {
    Json catalogue = ReadJson(kAssets / "GameStaticData.json");
    ASSERT_TRUE(catalogue.is_object());
    for (const Json& world : catalogue["worlds"]) {
        SCOPED_TRACE(world.value("name", ""));
        float previous = 0.0f;
        bool scored = false;
        for (const Json& level : world["levels"]) {
            const std::string scene = level.value("sceneName", "");
            if (level.value("isTutorial", false)) {
                EXPECT_FALSE(scored) << scene << ": a tutorial comes before the levels that score";
                continue;
            }
            scored = true;
            std::ifstream replay(kAssets / "replays" / (scene + ".replay"));
            int presses = 0;
            for (std::string line; std::getline(replay, line);)
                if (line.find("jump down") != std::string::npos || line.find("switch") != std::string::npos)
                    ++presses;
            CatalogueLevel played;
            played.scene = scene;
            SimRun run = RunSim(ReplayArgs(played));
            Json result = Json::parse(run.out, nullptr, false);
            ASSERT_TRUE(result.is_object()) << scene << ": " << run.err;
            const float perTenSeconds = presses * 10.0f / result["time"].get<float>();
            EXPECT_GE(perTenSeconds, previous) << scene;
            previous = perTenSeconds;
        }
    }
}

}  // namespace
