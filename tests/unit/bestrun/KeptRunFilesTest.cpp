/*
 * Checks how a kept run, a replay and its track, is stored as a pair of files per level and read
 * back. The first test stays in memory and covers the "kept" line of the replay text. The fixture
 * then points the persistent data path at a temporary folder, where Save hands the pair to a
 * background writer and Load either returns both halves or an error. Load accepts a pair only when
 * its halves belong to the same run and to the level asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/bestrun/BestRunFiles.h"
#include "platform/core/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "support/TempFolder.h"

using game::KeptRun;
using game::Replay;
using game::RunTrack;
namespace BestRunFiles = game::BestRunFiles;
namespace fs = std::filesystem;

namespace {

TEST(KeptReplayTest, TheKeptLineReadsBackAndBadOnesAreRefused) {
    Replay replay;
    replay.seed = 77;
    replay.hasSeed = true;
    replay.kept = Replay::KeptRun{"W0L06", 26.3400002f, 0x5a8619c4aa2a946bull};
    replay.entries = {{193, Replay::ActionEnum::JumpDown}, {200, Replay::ActionEnum::JumpUp}};
    const Replay::ParseResult read = Replay::Parse(replay.ToText(), "kept.replay");
    ASSERT_TRUE(read.replay) << read.error;
    ASSERT_TRUE(read.replay->kept);
    EXPECT_EQ(read.replay->kept->level, "W0L06");
    // Compared exactly, not nearly: the time has to survive the trip through text without losing a
    // bit of the float.
    EXPECT_EQ(read.replay->kept->time, 26.3400002f);
    EXPECT_EQ(read.replay->kept->levelHash, 0x5a8619c4aa2a946bull);
    EXPECT_EQ(read.replay->entries.size(), 2u);

    // In turn: the hash is missing, the level holds a path, the time is no number, the hash is not
    // hexadecimal, the time is negative, and a word is left over.
    for (const char* line : {"kept W0L06 26.34", "kept ../W0L06 26.34 5a86", "kept W0L06 fast 5a86",
                             "kept W0L06 26.34 nothex", "kept W0L06 -1 5a86", "kept W0L06 26.34 5a86 more"}) {
        SCOPED_TRACE(line);
        const Replay::ParseResult bad =
            Replay::Parse(std::string("quillibar-replay 1\n") + line + "\n", "k.replay");
        EXPECT_FALSE(bad.replay);
        EXPECT_NE(bad.error.find("kept LEVEL TIME HASH"), std::string::npos) << bad.error;
    }
    // The line itself is well formed here; it is refused because it comes after the first action.
    const Replay::ParseResult late =
        Replay::Parse("quillibar-replay 1\n10 switch\nkept W0L06 26.34 5a86\n", "k.replay");
    EXPECT_FALSE(late.replay);
}

class KeptRunFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _app.emplace(platform::ApplicationConfig{.echoLog = false});
        _folder = testsupport::MakeTempFolder("quillibar-keptrun");
        platform::DataPaths::SetPersistentDataPath(_folder.string());
    }
    void TearDown() override {
        // The application goes before the folder, so nothing it owns is still alive when the files
        // are deleted.
        _app.reset();
        fs::remove_all(_folder);
    }

    // Builds a matching pair: the replay's kept line and the track carry the same time and the
    // same hash, 42. Cases that need a mismatch call it again with another time or level and use
    // only one of the halves.
    static KeptRun Run(const char* level, float time) {
        KeptRun run;
        run.replay.hasSeed = true;
        run.replay.seed = 5;
        run.replay.kept = Replay::KeptRun{level, time, 42};
        run.replay.entries = {{3, Replay::ActionEnum::Switch}};
        run.track.levelHash = 42;
        run.track.time = time;
        run.track.samples = {{{0, 1}, 2}, {{0.14f, 1}, 2}};
        return run;
    }

    std::optional<platform::Application> _app;
    fs::path _folder;
};

TEST_F(KeptRunFilesTest, APairIsWrittenBesideTheProgressAndReadBack) {
    EXPECT_FALSE(BestRunFiles::Load("W0L06").run);
    // An empty error tells "no run kept yet" apart from a broken pair, which has no run either but
    // gives a reason.
    EXPECT_EQ(BestRunFiles::Load("W0L06").error, "");

    ASSERT_TRUE(BestRunFiles::Save(Run("W0L06", 26.5f)));
    // Reading waits for the writer: the pair is there as soon as it is asked for.
    const BestRunFiles::LoadResult loaded = BestRunFiles::Load("W0L06");
    ASSERT_TRUE(loaded.run) << loaded.error;
    EXPECT_EQ(loaded.run->replay.seed, 5u);
    EXPECT_EQ(loaded.run->track.samples.size(), 2u);
    EXPECT_TRUE(fs::exists(_folder / "BestRun-W0L06.replay"));
    EXPECT_TRUE(fs::exists(_folder / "BestRun-W0L06.track"));

    // A name that could leave the folder has no pair at all.
    EXPECT_EQ(BestRunFiles::ReplayPath("../W0L06"), "");
    EXPECT_FALSE(BestRunFiles::Save(Run("a/b", 1.0f)));
    EXPECT_FALSE(BestRunFiles::Load("../W0L06").run);
}

TEST_F(KeptRunFilesTest, BrokenPairsSayWhyAndKeepTheFiles) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they can still
        // call Run, which is static.
        void (*spoil)(const fs::path& folder);
        const char* reason;
    };
    const Case cases[] = {
        {"the track is missing", [](const fs::path& f) { fs::remove(f / "BestRun-W0L06.track"); },
         "missing, while its pair is there"},
        {"the track is damaged",
         [](const fs::path& f) {
             platform::AtomicFile::WriteText((f / "BestRun-W0L06.track").string(), "junk");
         },
         "not a run track"},
        {"the replay is damaged",
         [](const fs::path& f) {
             platform::AtomicFile::WriteText((f / "BestRun-W0L06.replay").string(), "junk");
         },
         "expected the header line"},
        {"the track is of another run",
         [](const fs::path& f) {
             // The track is intact and has the same hash, so only its time, 30 against 26.5, shows
             // that it is from another run.
             platform::AtomicFile::Write((f / "BestRun-W0L06.track").string(),
                                         Run("W0L06", 30.0f).track.ToBytes());
         },
         "are of different runs"},
        {"the replay is of another level",
         [](const fs::path& f) {
             // Time and hash agree with the track here, which leaves the level name inside the
             // replay as the only difference.
             platform::AtomicFile::WriteText((f / "BestRun-W0L06.replay").string(),
                                             Run("W0L07", 26.5f).replay.ToText());
         },
         "not the kept run of W0L06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saving anew replaces both files, so the damage from the case before does not carry over.
        ASSERT_TRUE(BestRunFiles::Save(Run("W0L06", 26.5f)));
        // The save may still be queued. Without the flush the writer could put the good file back
        // over the damage, and the load would succeed.
        platform::BackgroundWriter::Current().Flush();
        c.spoil(_folder);
        const BestRunFiles::LoadResult loaded = BestRunFiles::Load("W0L06");
        EXPECT_FALSE(loaded.run);
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
    }
}

}  // namespace
