/*
 * Reads and writes a text form of a recorded run: a header line, optional lines for a kept run, a
 * seed and a starting clock, then actions and frame lengths by frame number. `ReadFile` loads the
 * bytes and hands them to `Parse`, which goes line by line and gives either a whole `Replay` or
 * the first error with its line number. `ToText` writes the lines in an order that `Parse`
 * accepts, so a change to one side's grammar needs the same change on the other. `Parse` keeps
 * `frameTimes` in increasing frame order, which `FrameTimeAt` and the merge in `ToText` rely on.
 */
#include "game/level/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace game {

namespace {
// Dropping '\r' as well as blanks lets files with CRLF line ends parse, since `Parse` splits on
// '\n' alone.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Succeeds only if the number fills the whole text: "12x", "+5", an empty text and a value too
// large for `T` all fail.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Blank lines and lines starting with '#' are skipped but still counted, so the numbers in errors
// match the file. The first other line has to be a header.
Replay::ParseResult Replay::Parse(std::string_view text, const std::string& fileName) {
    Replay replay;
    bool headerSeen = false;
    bool withFrameTimes = false;
    int lineNumber = 0;
    // Captures `lineNumber` by reference, so the message names the line being read at the time of
    // the failure. What was read up to then is dropped.
    auto fail = [&](const std::string& what) {
        return ParseResult{std::nullopt, fileName + ": line " + std::to_string(lineNumber) + ": " + what};
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(start, end - start));
        // A last line without '\n' has `end` at the text's size, so `start` moves past it and the
        // loop can't run again.
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        if (!headerSeen) {
            if (line != kHeader && line != kHeaderWithFrameTimes)
                return fail("expected the header line \"" + std::string(kHeader) + "\" or \"" +
                            kHeaderWithFrameTimes + "\"");
            headerSeen = true;
            withFrameTimes = line == kHeaderWithFrameTimes;
        } else if (line.substr(0, 6) == "clock ") {
            if (!withFrameTimes)
                return fail("a clock needs the header \"" + std::string(kHeaderWithFrameTimes) + "\"");
            if (!replay.entries.empty() || !replay.frameTimes.empty())
                return fail("the clock must come before the first frame");
            StartClock clock;
            std::string_view rest = Trim(line.substr(6));
            bool ok = true;
            // Takes the next word off `rest` and parses it whole. `ok` stays false after one bad
            // word, so a single check after all six calls is enough. The calls must keep the order
            // in which `ToText` prints the fields.
            auto next = [&](auto& value) {
                const std::size_t space = rest.find(' ');
                const std::string_view word = rest.substr(0, space);
                auto [wordEnd, error] = std::from_chars(word.data(), word.data() + word.size(), value);
                ok = ok && !word.empty() && error == std::errc() && wordEnd == word.data() + word.size();
                rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space + 1));
            };
            next(clock.time);
            next(clock.fixedTime);
            next(clock.unscaledTime);
            next(clock.realtimeSinceStartup);
            next(clock.frameCount);
            next(clock.timeScale);
            // Text left in `rest` means a seventh word. The finite checks are needed because
            // `from_chars` also accepts "inf" and "nan".
            if (!ok || !rest.empty() || !std::isfinite(clock.time) || !std::isfinite(clock.fixedTime) ||
                !std::isfinite(clock.unscaledTime) || !std::isfinite(clock.realtimeSinceStartup) ||
                !std::isfinite(clock.timeScale) || clock.timeScale < 0.0f || clock.frameCount < 0)
                return fail("expected clock TIME FIXED-TIME REAL-TIME SINCE-STARTUP FRAMES TIME-SCALE");
            replay.startClock = clock;
        } else if (line.substr(0, 5) == "kept ") {
            if (!replay.entries.empty() || !replay.frameTimes.empty())
                return fail("the kept run's line must come before the first frame");
            std::string_view rest = Trim(line.substr(5));
            const std::size_t first = rest.find(' ');
            // Without a first space `second` becomes npos too, so one test covers both missing
            // separators. For "a-1 12.5 00ff", `first` is 3 and `second` 8, which gives the time
            // "12.5" and the hash "00ff".
            const std::size_t second = first == std::string_view::npos ? first : rest.find(' ', first + 1);
            KeptRun kept;
            bool ok = second != std::string_view::npos;
            if (ok) {
                kept.level = std::string(rest.substr(0, first));
                const std::string_view time = rest.substr(first + 1, second - first - 1);
                const std::string_view hash = Trim(rest.substr(second + 1));
                auto [timeEnd, timeError] =
                    std::from_chars(time.data(), time.data() + time.size(), kept.time);
                // Base 16 without a "0x" prefix, as `ToText` prints it.
                auto [hashEnd, hashError] =
                    std::from_chars(hash.data(), hash.data() + hash.size(), kept.levelHash, 16);
                ok = IsPlainLevelName(kept.level) && timeError == std::errc() &&
                     timeEnd == time.data() + time.size() && std::isfinite(kept.time) && kept.time >= 0.0f &&
                     !hash.empty() && hashError == std::errc() && hashEnd == hash.data() + hash.size();
            }
            if (!ok) return fail("expected kept LEVEL TIME HASH");
            replay.kept = std::move(kept);
        } else if (line.substr(0, 5) == "seed ") {
            // Only actions are checked here, so a seed may still follow frame times.
            if (!replay.entries.empty()) return fail("the seed must come before the first action");
            if (!ParseWhole(Trim(line.substr(5)), replay.seed)) return fail("the seed is not a whole number");
            replay.hasSeed = true;
        } else {
            std::size_t space = line.find(' ');
            if (space == std::string_view::npos) return fail("expected a frame and an action");
            Entry entry;
            if (!ParseWhole(line.substr(0, space), entry.frame) || entry.frame < 0)
                return fail("the frame is not a whole number");
            std::string_view action = Trim(line.substr(space + 1));
            if (action.substr(0, 5) == "time ") {
                if (!withFrameTimes)
                    return fail("frame times need the header \"" + std::string(kHeaderWithFrameTimes) + "\"");
                FrameTime time{entry.frame, 0.0};
                const std::string_view number = Trim(action.substr(5));
                auto [numberEnd, error] =
                    std::from_chars(number.data(), number.data() + number.size(), time.seconds);
                // Written as a negated range so that NaN, which fails every comparison, is refused
                // too.
                if (number.empty() || error != std::errc() || numberEnd != number.data() + number.size() ||
                    !(time.seconds > 0.0 && time.seconds <= kMaxFrameTime))
                    return fail("the frame time is not a number of seconds above 0 and at most " +
                                std::to_string(static_cast<int>(kMaxFrameTime)));
                // Strictly increasing, so a frame has at most one length. Against the actions, an
                // equal frame is fine: a time may stand before or after the actions of its own
                // frame.
                if (!replay.frameTimes.empty() && time.frame <= replay.frameTimes.back().frame)
                    return fail("frame times must be given for increasing frames");
                if (!replay.entries.empty() && time.frame < replay.entries.back().frame)
                    return fail("frames must not decrease");
                replay.frameTimes.push_back(time);
                if (end == text.size()) break;
                continue;
            }
            if (!replay.frameTimes.empty() && entry.frame < replay.frameTimes.back().frame)
                return fail("frames must not decrease");
            if (action == "jump down")
                entry.action = ActionEnum::JumpDown;
            else if (action == "jump up")
                entry.action = ActionEnum::JumpUp;
            else if (action == "switch")
                entry.action = ActionEnum::Switch;
            else
                return fail("unknown action \"" + std::string(action) + "\"");
            // Equal frames pass, so several actions can share a frame and keep their order in the
            // file.
            if (!replay.entries.empty() && entry.frame < replay.entries.back().frame)
                return fail("frames must not decrease");
            replay.entries.push_back(entry);
        }
        if (end == text.size()) break;
    }
    if (!headerSeen) {
        // The counter stands at the last line by now; the error should point to the top, where the
        // header belongs.
        lineNumber = 1;
        return fail("expected the header line \"" + std::string(kHeader) + "\"");
    }
    return {std::move(replay), {}};
}

// Allows 1 to 64 ASCII letters, digits, '_' and '-'. Having no spaces matters to the "kept" line,
// which is split at them.
bool Replay::IsPlainLevelName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// Errors carry only the part of the path after the last '/'. An empty file opens normally and then
// fails in `Parse` for lack of a header.
Replay::ParseResult Replay::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (!in) return {std::nullopt, name + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), name);
}

// A length holds until the next one given. With 0.02 at frame 0 and 0.05 at frame 10, frame 9 gets
// 0.02 and frame 10 gets 0.05. Frames before the first entry get `kFixedFrameTime`. The early stop
// needs `frameTimes` sorted by frame.
double Replay::FrameTimeAt(int frame) const {
    double seconds = kFixedFrameTime;
    for (const FrameTime& time : frameTimes) {
        if (time.frame > frame) break;
        seconds = time.seconds;
    }
    return seconds;
}

std::string Replay::ToText() const {
    const bool withFrameTimes = !frameTimes.empty();
    std::string text = std::string(withFrameTimes ? kHeaderWithFrameTimes : kHeader) + "\n";
    if (kept) {
        char line[160];
        // Nine significant digits bring a float back exactly, and 17, used below, a double. With a
        // 64-character name the line stays within the buffer; `snprintf` would cut off a longer
        // one.
        std::snprintf(line, sizeof line, "kept %s %.9g %016llx\n", kept->level.c_str(),
                      static_cast<double>(kept->time), static_cast<unsigned long long>(kept->levelHash));
        text += line;
    }
    if (hasSeed) text += "seed " + std::to_string(seed) + "\n";
    // `Parse` refuses a clock under the plain header, so the clock is written only along with
    // frame times.
    if (withFrameTimes && startClock) {
        char clock[200];
        std::snprintf(clock, sizeof clock, "clock %.17g %.17g %.17g %.17g %d %.9g\n", startClock->time,
                      startClock->fixedTime, startClock->unscaledTime, startClock->realtimeSinceStartup,
                      startClock->frameCount, static_cast<double>(startClock->timeScale));
        text += clock;
    }
    text += withFrameTimes
                ? "# frame action, or frame time SECONDS (that frame's length and those after it)\n"
                : "# frame action\n";
    auto actionLine = [&text](const Entry& entry) {
        const char* action = entry.action == ActionEnum::JumpDown ? "jump down"
                             : entry.action == ActionEnum::JumpUp ? "jump up"
                                                                  : "switch";
        text += std::to_string(entry.frame) + " " + action + "\n";
    };
    auto timeLine = [&text](const FrameTime& time) {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", time.seconds);
        text += std::to_string(time.frame) + " time " + number + "\n";
    };
    // A frame's time comes before its actions, both in frame order.
    std::size_t nextTime = 0;
    // Merges two sorted lists. Times at frames 0 and 5 with actions at 0, 3 and 5 come out as time
    // 0, action 0, action 3, time 5, action 5.
    for (const Entry& entry : entries) {
        for (; nextTime < frameTimes.size() && frameTimes[nextTime].frame <= entry.frame; ++nextTime)
            timeLine(frameTimes[nextTime]);
        actionLine(entry);
    }
    // Lengths that start after the last action, or all of them if there are no actions.
    for (; nextTime < frameTimes.size(); ++nextTime) timeLine(frameTimes[nextTime]);
    return text;
}

}  // namespace game
