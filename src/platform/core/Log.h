#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogSeverityEnum { Info, Warning, Error };

struct LogEntry {
    LogSeverityEnum severity = LogSeverityEnum::Info;
    std::string message;
};

/// The lines logged while an application runs. Kept in memory (the newest kLimit lines) so that
/// tests and tools can read them, and echoed to standard error unless muted.
class LogBook {
public:
    static constexpr std::size_t kLimit = 4096;

    void Add(LogSeverityEnum severity, std::string_view message);
    const std::vector<LogEntry>& Entries() const { return _entries; }
    /// Whether any line of the given severity contains `text`.
    bool Contains(std::string_view text, LogSeverityEnum severity) const;
    /// Whether any line of any severity contains `text`.
    bool Contains(std::string_view text) const;
    std::size_t Count(LogSeverityEnum severity) const;
    void Clear() { _entries.clear(); }
    void SetEcho(bool echo) { _echo = echo; }
    /// Lower bound of what is echoed; everything is still kept.
    void SetEchoSeverity(LogSeverityEnum minimum) { _echoMinimum = minimum; }

private:
    std::vector<LogEntry> _entries;
    bool _echo = true;
    LogSeverityEnum _echoMinimum = LogSeverityEnum::Info;
};

/// Logs into the current application's log book (or only to standard error when none runs).
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogSeverityEnum severity, std::string_view message);
}  // namespace Log

}  // namespace platform
