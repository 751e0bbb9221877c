/*
 * Builds the framework's tagged diagnostic lines and sends them to the platform log. The three
 * logging functions differ only in severity and share Format, which takes the bracketed name from
 * TagName; LogResult words the outcome of an operation and passes it on to one of them. No state
 * is kept between calls.
 */
#include "game/services/TavrinDebug.h"

#include "platform/core/Log.h"

namespace game::TavrinDebug {

const char* TagName(DebugTag tag) {
    switch (tag) {
        case DebugTag::Analytics:
            return "ANALYTICS";
        case DebugTag::Ads:
            return "ADS";
        case DebugTag::Store:
            return "STORE";
        case DebugTag::Verification:
            return "VERIFICATION";
        case DebugTag::PostProcessing:
            return "POSTPROCESSING";
        case DebugTag::GDPR:
            return "GDPR";
        case DebugTag::Social:
            return "SOCIAL";
        case DebugTag::Achievements:
            return "ACHIEVEMENTS";
        case DebugTag::Leaderboards:
            return "LEADERBOARDS";
        case DebugTag::Review:
            return "REVIEW";
        case DebugTag::CloudSave:
            return "CLOUDSAVE";
        case DebugTag::PlayGames:
            return "PLAYGAMES";
        case DebugTag::GameCenter:
            return "GAMECENTER";
    }
    // Reached only for a value outside the enum, such as a cast integer; Format then prints empty
    // brackets. The switch has no default, so a new tag needs its own case.
    return "";
}

std::string Format(DebugTag tag, std::string_view fromClass, std::string_view message) {
    std::string line = MainDebugTag;
    line += " [";
    line += TagName(tag);
    line += "]";
    // An empty class drops the whole parenthesis, giving "[TAVRIN] [ADS] ready" rather than
    // "[TAVRIN] [ADS] (from ) ready".
    if (!fromClass.empty()) {
        line += " (from ";
        line += fromClass;
        line += ")";
    }
    line += " ";
    line += message;
    return line;
}

void Log(DebugTag tag, std::string_view fromClass, std::string_view message) {
    platform::Log::Info(Format(tag, fromClass, message));
}
void LogWarning(DebugTag tag, std::string_view fromClass, std::string_view message) {
    platform::Log::Warning(Format(tag, fromClass, message));
}
void LogError(DebugTag tag, std::string_view fromClass, std::string_view message) {
    platform::Log::Error(Format(tag, fromClass, message));
}

void LogResult(DebugTag tag, std::string_view fromClass, bool success, std::string_view operationName,
               std::string_view errorReason) {
    // A success goes out at info level; a failure continues below and ends as a warning, not an
    // error.
    if (success) return Log(tag, fromClass, std::string(operationName) + " succeeded.");
    std::string message = std::string(operationName) + " failed.";
    if (!errorReason.empty()) message += "Reason: " + std::string(errorReason);
    LogWarning(tag, fromClass, message);
}

}  // namespace game::TavrinDebug
