/*
 * Checks the reader of level JSON and the replay parser on texts held right here, so no level or
 * replay file is needed. Both return a result that carries either the parsed value or an error
 * text, and the level reader adds warnings about levels it still accepts. The good cases look at
 * values, defaults and, for replays, the way back through ToText. The bad cases run through tables
 * and compare the beginning of the message.
 */
#include <gtest/gtest.h>

#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"

using game::LevelFileReader;
using game::Replay;

namespace {

// Optional fields are missing where the test reads defaults: the checkpoint names no color, and
// "testing" sets one flag and leaves out the other.
constexpr const char* kGood = R"({
  "format": 1, "scene": "W0L03", "environment": "Ocean",
  "playerStart": [0, 1], "playerStartColor": "Red",
  "finish": { "pos": [140, 2], "size": [1, 6] },
  "runner": { "force": 40, "startVelocity": [6, 0] },
  "testing": { "unlockAllPlatforms": true },
  "objects": [
    { "type": "ground", "tag": "BlueGround", "pos": [10, 0.5], "size": [20, 1] },
    { "type": "ground", "tag": "Deadly", "pos": [30, 1.25], "size": [1, 0.5], "rotation": 45 },
    { "type": "checkpoint", "pos": [40, 2] },
    { "type": "speedUp", "kind": "Bolt", "pos": [50, 2], "objectivesToUnlock": 2 },
    { "type": "area", "mask": ["NoGravity", "NoFriction"], "force": [0, 5], "pos": [60, 3], "size": [4, 4] }
  ]
})";

TEST(LevelFileReaderTest, ReadsAGoodFileWithDefaults) {
    auto result = LevelFileReader::ReadText(kGood, "W0L03.json");
    ASSERT_TRUE(result.level) << result.error;
    const auto& level = *result.level;
    EXPECT_EQ(level.scene, "W0L03");
    EXPECT_EQ(level.playerStartColor, "Red");
    EXPECT_FLOAT_EQ(*level.runnerForce, 40.0f);
    EXPECT_TRUE(level.unlockAllPlatforms);
    EXPECT_FALSE(level.hideAllObjectivePickups);
    ASSERT_EQ(level.objects.size(), 5u);
    EXPECT_EQ(level.objects[2].color, "Blue");
    EXPECT_EQ(level.objects[3].objectivesToUnlock, 2);
    EXPECT_EQ(level.objects[4].mask.size(), 2u);
    // The blue ground spans x 0 to 20 and the deadly piece sits around x 30, so the warning about
    // touching pieces of different tags stays away.
    EXPECT_TRUE(result.warnings.empty());
}

TEST(LevelFileReaderTest, RefusesBadFilesWithOneLineNamingFileEntryAndField) {
    struct Case {
        const char* text;
        // Just the start of the message: "beyond" for the coin at 200000, for instance, leaves the
        // limit itself out.
        const char* expected;
    };
    // Messages name an entry by its index from 0 and add the type once it is known, so the unknown
    // "spikes" appears without a type in parentheses. The hangPoint rows show two checks on
    // target: index 1 with one object names nothing, while with two objects it finds a plain
    // ground, which is the wrong sort of piece. A field inside a nested block, such as endRotation
    // in tiltByDistance, is reported by its own name.
    const Case cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {R"({"format": 2, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]}, "objects": []})",
         "bad.json: field \"format\": must be 1, not 2"},
        {R"({"format": 1, "playerStart": [0,0], "finish": {"pos": [5,0]}, "objects": []})",
         "bad.json: field \"scene\": missing"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "spikes", "pos": [0,0]}]})",
         "bad.json: objects[0]: field \"type\": unknown value \"spikes\""},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "ground", "tag": "RedGround", "pos": [0,0], "size": [0, 1]}]})",
         "bad.json: objects[0] (ground): field \"size\": must be greater than 0"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "ground", "pos": [0,0], "size": [1, 1]}]})",
         "bad.json: objects[0] (ground): field \"tag\": missing"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "coin", "pos": [200000, 0]}]})",
         "bad.json: objects[0] (coin): field \"pos\": beyond"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "checkpoint", "pos": [1, 1], "color": "Green"}]})",
         "bad.json: objects[0] (checkpoint): field \"color\": unknown value \"Green\""},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "spring", "tag": "RedGround", "pos": [1, 1], "size": [2, 1],
                          "anchors": [[0, 0]], "coilRings": 1}]})",
         "bad.json: objects[0] (spring): field \"coilRings\": must be 0 (no coil) or 2 to 32"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "sinMoveBody", "tag": "NeutralGround", "lockedTag": "", "pos": [1, 1],
                          "size": [2, 1], "offset": [0, 1]}]})",
         "bad.json: objects[0] (sinMoveBody): field \"lockedTag\": must not be empty"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "randomColor", "tag": 3, "pos": [1, 1], "size": [2, 1]}]})",
         "bad.json: objects[0] (randomColor): field \"tag\": must be a text"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "hangPoint", "pos": [1, 5], "target": 1}]})",
         "bad.json: objects[0] (hangPoint): field \"target\": names no entry of objects"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "hangPoint", "pos": [1, 5], "target": 1},
                         {"type": "ground", "tag": "RedGround", "pos": [1, 1], "size": [2, 1]}]})",
         "bad.json: objects[0] (hangPoint): field \"target\": must be a falling, moving or spring platform"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "decoration", "pos": [1, 5], "size": [1, 1],
                          "tiltBySpeed": {}, "tiltByDistance": {"endRotation": [0, 0, 9]}}]})",
         "bad.json: objects[0] (decoration): field \"tiltByDistance\": cannot be given with tiltBySpeed"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "decoration", "pos": [1, 5], "size": [1, 1], "tiltByDistance": {}}]})",
         "bad.json: objects[0] (decoration): field \"endRotation\": missing"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "objects": [{"type": "tutorialRegion", "x": 1}]})",
         "bad.json: objects[0] (tutorialRegion): a tutorial region needs the level's \"tutorial\""},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]}, "tutorial": {},
             "objects": [{"type": "tutorialRegion", "x": 1, "timeScale": 0}]})",
         "bad.json: objects[0] (tutorialRegion): field \"timeScale\": must be greater than 0 and at most 1"},
        {R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [5,0]},
             "tutorial": {"kind": "Outro"}, "objects": []})",
         "bad.json: tutorial: field \"kind\": unknown value \"Outro\""},
    };
    for (const Case& c : cases) {
        auto result = LevelFileReader::ReadText(c.text, "bad.json");
        EXPECT_FALSE(result.level) << c.text;
        // With position 0, rfind can match at the very start only, so this is a starts-with check.
        EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

// A tutorial level: the intro shows hints unless told otherwise, the others only when told; a
// region takes the defaults of what it leaves out.
TEST(LevelFileReaderTest, ReadsTheTutorialAndItsRegions) {
    // Puts the given tutorial JSON into a level with two regions. If reading fails, the test is
    // marked failed and a default description comes back, so the checks below do not dereference a
    // missing level.
    auto read = [](const char* tutorial) {
        std::string text = std::string(R"({"format": 1, "scene": "a", "playerStart": [0,0], "finish": {"pos": [50,0]},
          "tutorial": )") + tutorial + R"(, "objects": [{"type": "tutorialRegion", "x": 4},
          {"type": "tutorialRegion", "x": 9, "width": 3, "id": "TapToJump", "timeScale": 0.4, "key": "K"}]})";
        auto result = LevelFileReader::ReadText(text, "t.json");
        EXPECT_TRUE(result.level) << result.error;
        return result.level ? *result.level->tutorial : game::TutorialDescription{};
    };
    EXPECT_EQ(read("{}").kind, "Intro");
    EXPECT_TRUE(read("{}").showControls);
    EXPECT_FALSE(read(R"({"kind": "Tutorial1"})").showControls);
    EXPECT_TRUE(read(R"({"kind": "Tutorial2", "showControls": true})").showControls);
    EXPECT_FALSE(read(R"({"showControls": false})").showControls);

    // The empty tutorial block is needed, since a region in a level without one is refused. The
    // region gives x alone, so the rest must be defaults: width 1 and timeScale 1, the highest
    // value allowed.
    auto result = LevelFileReader::ReadText(R"({"format": 1, "scene": "a", "playerStart": [0,0],
      "finish": {"pos": [50,0]}, "tutorial": {}, "objects": [{"type": "tutorialRegion", "x": 4}]})", "t.json");
    ASSERT_TRUE(result.level) << result.error;
    const auto& region = result.level->objects[0];
    EXPECT_EQ(region.id, "");
    EXPECT_FLOAT_EQ(region.x, 4.0f);
    EXPECT_FLOAT_EQ(region.width, 1.0f);
    EXPECT_FLOAT_EQ(region.timeScale, 1.0f);
    EXPECT_EQ(region.key, "");
}

// Positions are centres, so the pieces span x 0 to 10, 10 to 20, 20 to 30 and 30.5 to 31.5. The
// first two meet at x 10 with different tags and give the one warning; the second and third meet
// with the same tag, and the last is 0.5 away from its neighbour.
TEST(LevelFileReaderTest, WarnsAboutTouchingPiecesOfDifferentTags) {
    auto result = LevelFileReader::ReadText(
        R"({"format": 1, "scene": "a", "playerStart": [0,1], "finish": {"pos": [50,0]},
      "objects": [
        {"type": "ground", "tag": "RedGround", "pos": [5, 0.5], "size": [10, 1]},
        {"type": "ground", "tag": "BlueGround", "pos": [15, 0.5], "size": [10, 1]},
        {"type": "ground", "tag": "BlueGround", "pos": [25, 0.5], "size": [10, 1]},
        {"type": "ground", "tag": "RedGround", "pos": [31, 0.5], "size": [1, 1]}
      ]})",
        "t.json");
    ASSERT_TRUE(result.level) << result.error;
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("objects[0] (RedGround) touches objects[1] (BlueGround)"),
              std::string::npos);
}

TEST(ReplayTest, ParsesAndRefuses) {
    // The comment and the blank line are skipped and the seed line is no entry, which leaves three
    // entries.
    auto good = Replay::Parse(
        "quillibar-replay 1\n# frame action\nseed 42\n\n12 jump down\n20 jump up\n31 switch\n", "r.replay");
    ASSERT_TRUE(good.replay) << good.error;
    EXPECT_EQ(good.replay->seed, 42u);
    ASSERT_EQ(good.replay->entries.size(), 3u);
    EXPECT_EQ(good.replay->entries[2].action, Replay::ActionEnum::Switch);
    auto again = Replay::Parse(good.replay->ToText(), "r.replay");
    ASSERT_TRUE(again.replay);
    EXPECT_EQ(again.replay->entries.size(), 3u);

    // In order: no header, an unknown action, a frame that is no whole number, frames that go
    // backwards, and an empty text. Even the empty text gets an error that names a line.
    for (const char* bad :
         {"12 jump down\n", "quillibar-replay 1\n12 hop\n", "quillibar-replay 1\n1.5 switch\n",
          "quillibar-replay 1\n5 switch\n4 switch\n", ""}) {
        auto result = Replay::Parse(bad, "r.replay");
        EXPECT_FALSE(result.replay) << bad;
        EXPECT_EQ(result.error.rfind("r.replay: line ", 0), 0u) << result.error;
    }
}

TEST(ReplayTest, FrameTimesOfVersionTwoReadBackExactlyAndAreChecked) {
    Replay replay;
    replay.seed = 7;
    replay.hasSeed = true;
    replay.entries = {{3, Replay::ActionEnum::JumpDown}, {9, Replay::ActionEnum::JumpUp}};
    // 1/144, 1/60 and 0.1/3 have no exact decimal form, so the round trip works only if ToText
    // writes enough digits. It must also merge times and actions by frame: with the actions
    // written first, the time at 4 would follow the action at 9, and Parse refuses a time that
    // goes back.
    replay.frameTimes = {{0, 1.0 / 144.0}, {3, 1.0 / 60.0}, {4, 0.1 / 3.0}, {12, 0.004}};
    const std::string text = replay.ToText();
    // Frame times raise the header to version 2, since Parse refuses them under version 1.
    EXPECT_EQ(text.rfind("quillibar-replay 2\n", 0), 0u) << text;
    auto read = Replay::Parse(text, "r.replay");
    ASSERT_TRUE(read.replay) << read.error;
    ASSERT_EQ(read.replay->frameTimes.size(), 4u);
    // Compared without a tolerance: a single rounding step in the text would fail here.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(read.replay->frameTimes[i].seconds, replay.frameTimes[i].seconds);
    EXPECT_EQ(read.replay->entries.size(), 2u);
    // A time holds until the next listed frame: frame 2 still uses the entry at 0, frame 3 its
    // own, frame 11 the one at 4, and frame 500 the last one, at 12.
    EXPECT_EQ(read.replay->FrameTimeAt(2), 1.0 / 144.0);
    EXPECT_EQ(read.replay->FrameTimeAt(3), 1.0 / 60.0);
    EXPECT_EQ(read.replay->FrameTimeAt(11), 0.1 / 3.0);
    EXPECT_EQ(read.replay->FrameTimeAt(500), 0.004);
    EXPECT_EQ(Replay().FrameTimeAt(5), Replay::kFixedFrameTime) << "version 1 runs on the fixed frame time";

    // Refused in order: a time under version 1, a time of 0, one that is no number, one of 11
    // seconds, two times for one frame, a time that lies before the preceding action, and an
    // unknown version. The nan row matters because comparisons with nan are false, so a plain "too
    // small or too large" test would let it through.
    for (const char* bad : {"quillibar-replay 1\n0 time 0.01\n", "quillibar-replay 2\n0 time 0\n",
                            "quillibar-replay 2\n0 time nan\n", "quillibar-replay 2\n0 time 11\n",
                            "quillibar-replay 2\n4 time 0.01\n4 time 0.02\n",
                            "quillibar-replay 2\n5 switch\n4 time 0.01\n", "quillibar-replay 3\n"}) {
        auto result = Replay::Parse(bad, "r.replay");
        EXPECT_FALSE(result.replay) << bad;
        EXPECT_EQ(result.error.rfind("r.replay: line ", 0), 0u) << result.error;
    }
}

}  // namespace
