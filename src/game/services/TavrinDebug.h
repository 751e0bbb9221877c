#pragma once

#include <string>
#include <string_view>

namespace game {

/// The service framework's module tags, for its diagnostic lines.
enum class DebugTag {
    Analytics = 0,
    Ads = 1,
    Store = 2,
    Verification = 3,
    PostProcessing = 4,
    GDPR = 5,
    Social = 6,
    Achievements = 7,
    Leaderboards = 8,
    Review = 9,
    CloudSave = 10,
    PlayGames = 11,
    GameCenter = 12,
};

/// The service framework's diagnostic lines: "[TAVRIN] [SOCIAL] (from TavrinSocial) message".
/// The caller names its module and its class, since C++ cannot find them by itself.
namespace TavrinDebug {

inline constexpr const char* ScriptDefineSymbol = "TAVRIN_DEBUG";
inline constexpr const char* MainDebugTag = "[TAVRIN]";

/// "SOCIAL", "CLOUDSAVE", "GDPR", ...
const char* TagName(DebugTag tag);
/// The whole line: "[TAVRIN]" + " [TAG]" + " (from Class)" (none for an empty class) + " " + message.
std::string Format(DebugTag tag, std::string_view fromClass, std::string_view message);

void Log(DebugTag tag, std::string_view fromClass, std::string_view message);
void LogWarning(DebugTag tag, std::string_view fromClass, std::string_view message);
void LogError(DebugTag tag, std::string_view fromClass, std::string_view message);
/// Success: "<operation> succeeded."; failure (a warning): "<operation> failed." followed directly
/// by "Reason: <reason>" when there is one.
void LogResult(DebugTag tag, std::string_view fromClass, bool success, std::string_view operationName,
               std::string_view errorReason);

}  // namespace TavrinDebug

}  // namespace game
