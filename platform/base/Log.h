#pragma once
// The engine's log: plain lines, warnings and error lines. Every line is also kept in memory so that
// tests (and the exception report) can read back exactly what was written.
#include <string>
#include <string_view>
#include <vector>

namespace nook {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

void write(LogLevel level, std::string_view text);
inline void debug(std::string_view text) { write(LogLevel::Debug, text); }
inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warn(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

// Lines below this level are not printed (they are still captured).
void setConsoleLevel(LogLevel level);
LogLevel consoleLevel();
bool parseLevel(std::string_view name, LogLevel& out);

// Captured lines, oldest first (bounded; the oldest are dropped past the cap).
std::vector<LogLine> captured();
void clearCaptured();
bool contains(std::string_view text);                  // any level, exact line
bool contains(LogLevel level, std::string_view text);  // exact line at that level
size_t count(std::string_view text);                   // exact lines, any level

}  // namespace log
}  // namespace nook
