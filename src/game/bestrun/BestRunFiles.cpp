/*
 * Keeps a level's run as two files, a text replay and a binary track, which count only as a pair.
 * Save hands both to the background writer. Load reads them back, parses them and checks that they
 * belong to the level and to each other. Its result holds a run, an error, or neither when nothing
 * was kept.
 */
#include "game/bestrun/BestRunFiles.h"

#include "game/level/LevelFileReader.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"

namespace game::BestRunFiles {

namespace {

std::string PathFor(std::string_view level, const char* extension) {
    // The name becomes part of a file path; a refused one gives an empty path, which Load and Save
    // test for.
    if (!Replay::IsPlainLevelName(level)) return {};
    return platform::DataPaths::PersistentDataPath() + "/" + kFilePrefix + std::string(level) + extension;
}

// Without a slash the search gives npos, and adding 1 wraps to 0, so the whole string is returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The file's bytes; none when it is missing (no error) or cannot be read or is too large (error).
std::optional<std::vector<uint8_t>> ReadCapped(const std::string& path, std::size_t cap, std::string& error) {
    // A write from Save may still be waiting; it has to land before the file is read.
    platform::BackgroundWriter::FlushBeforeReading(path);
    std::string reason;
    std::optional<std::vector<uint8_t>> bytes = platform::AtomicFile::Read(path, &reason);
    if (!bytes) {
        // The reason stays empty for a missing file, which lets Load tell missing from unreadable.
        error = reason;
        return std::nullopt;
    }
    if (bytes->size() > cap) {
        error = FileName(path) + ": larger than " + std::to_string(cap >> 10) + " KiB";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::string ReplayPath(std::string_view level) { return PathFor(level, ".replay"); }
std::string TrackPath(std::string_view level) { return PathFor(level, ".track"); }

// Hashes the level's text as it is now. Load does not make this comparison, so a run kept on a
// different text of the level still loads.
std::optional<uint64_t> CurrentLevelHash(std::string_view level) {
    if (!Replay::IsPlainLevelName(level)) return std::nullopt;
    std::optional<std::string> text = platform::Resources::LoadText("levels/" + std::string(level));
    if (!text) return std::nullopt;
    return LevelFileReader::LevelFileHash(*text);
}

LoadResult Load(std::string_view level) {
    LoadResult result;
    const std::string replayPath = ReplayPath(level), trackPath = TrackPath(level);
    if (replayPath.empty()) return result;
    std::string replayError, trackError;
    std::optional<std::vector<uint8_t>> replayBytes = ReadCapped(replayPath, kMaxReplayBytes, replayError);
    std::optional<std::vector<uint8_t>> trackBytes = ReadCapped(trackPath, kMaxTrackBytes, trackError);
    // Both files missing without an error is the normal state of a level with no kept run.
    if (!replayBytes && !trackBytes && replayError.empty() && trackError.empty()) return result;
    if (!replayBytes || !trackBytes) {
        const std::string& error = !replayBytes ? replayError : trackError;
        const std::string& path = !replayBytes ? replayPath : trackPath;
        result.error = error.empty() ? FileName(path) + ": missing, while its pair is there" : error;
        return result;
    }
    Replay::ParseResult replay = Replay::Parse(
        std::string_view(reinterpret_cast<const char*>(replayBytes->data()), replayBytes->size()),
        FileName(replayPath));
    if (!replay.replay) {
        result.error = replay.error;
        return result;
    }
    RunTrack::ReadResult track = RunTrack::FromBytes(*trackBytes, FileName(trackPath));
    if (!track.track) {
        result.error = track.error;
        return result;
    }
    const std::optional<Replay::KeptRun>& kept = replay.replay->kept;
    // Catches a replay that carries no kept run, or one under another level's file name.
    if (!kept || kept->level != level) {
        result.error = FileName(replayPath) + ": not the kept run of " + std::string(level);
        return result;
    }
    // The files are written separately, so a new one can end up beside an old one; level hash and
    // time must both agree.
    if (kept->levelHash != track.track->levelHash || kept->time != track.track->time) {
        result.error = FileName(replayPath) + " and " + FileName(trackPath) + " are of different runs";
        return result;
    }
    result.run = KeptRun{std::move(*replay.replay), std::move(*track.track)};
    return result;
}

bool Save(const KeptRun& run) {
    if (!run.replay.kept) return false;
    const std::string replayPath = ReplayPath(run.replay.kept->level);
    const std::string trackPath = TrackPath(run.replay.kept->level);
    if (replayPath.empty()) return false;
    platform::BackgroundWriter& writer = platform::BackgroundWriter::Current();
    writer.WriteText(replayPath, run.replay.ToText());
    writer.Write(trackPath, run.track.ToBytes());
    // Says that the writes were handed over, not that they have reached the disk.
    return true;
}

}  // namespace game::BestRunFiles
