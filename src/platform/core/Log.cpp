/*
 * Routes each logged line to the current application's log book, or straight to standard error
 * when there is no application. The book keeps a bounded history and echoes lines that reach its
 * minimum severity. Searches and counts scan only what is still kept, so dropped lines no longer
 * show up.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Application.h"

namespace platform {

namespace {
const char* SeverityLabel(LogSeverityEnum severity) {
    switch (severity) {
        case LogSeverityEnum::Info:
            return "info";
        case LogSeverityEnum::Warning:
            return "warning";
        case LogSeverityEnum::Error:
            return "error";
    }
    return "";
}

void Echo(LogSeverityEnum severity, std::string_view message) {
    // A string view need not end in a zero byte, so its length is passed as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "%s: %.*s\n", SeverityLabel(severity), static_cast<int>(message.size()),
                 message.data());
}
}  // namespace

void LogBook::Add(LogSeverityEnum severity, std::string_view message) {
    // At 4096 entries the oldest 1024 go in one erase, leaving 3072 before the new line is added.
    // Dropping a quarter at a time avoids shifting the whole vector on every later call.
    if (_entries.size() >= kLimit) _entries.erase(_entries.begin(), _entries.begin() + kLimit / 4);
    _entries.push_back({severity, std::string(message)});
    // The comparison relies on the enumerators being declared in rising order of severity.
    if (_echo && severity >= _echoMinimum) Echo(severity, message);
}

bool LogBook::Contains(std::string_view text, LogSeverityEnum severity) const {
    for (const LogEntry& entry : _entries)
        if (entry.severity == severity && entry.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogBook::Contains(std::string_view text) const {
    for (const LogEntry& entry : _entries)
        if (entry.message.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogBook::Count(LogSeverityEnum severity) const {
    std::size_t count = 0;
    for (const LogEntry& entry : _entries) count += entry.severity == severity;
    return count;
}

namespace Log {
void Write(LogSeverityEnum severity, std::string_view message) {
    if (Application* app = Application::CurrentOrNull())
        app->GetLog().Add(severity, message);
    else
        Echo(severity, message);
}
void Info(std::string_view message) { Write(LogSeverityEnum::Info, message); }
void Warning(std::string_view message) { Write(LogSeverityEnum::Warning, message); }
void Error(std::string_view message) { Write(LogSeverityEnum::Error, message); }
}  // namespace Log

}  // namespace platform
