/*
 * Keeps a bounded in-memory history of log lines and echoes those at or above a chosen level to
 * stderr. The history and the console level are shared by all threads under one mutex, which every
 * function touching them holds for its whole run. The lookups scan the history linearly and
 * compare whole lines.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace nook::log {
namespace {
constexpr size_t kCap = 20000;
// Not recursive: a function that holds it must not call another one here that locks it, or the
// thread would block itself.
std::mutex g_mutex;
std::deque<LogLine> g_lines;
LogLevel g_console = LogLevel::Info;

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug: ";
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}
}  // namespace

void write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  if (g_lines.size() >= kCap) g_lines.pop_front();
  g_lines.push_back({level, std::string(text)});
  // The second test matters for a line written at level Off, which would otherwise pass the
  // comparison when the console is off too.
  if (level >= g_console && g_console != LogLevel::Off) {
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void setConsoleLevel(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_console = level;
}

LogLevel consoleLevel() {
  std::lock_guard lock(g_mutex);
  return g_console;
}

// Matches lower-case names exactly; for an unknown name out keeps its value.
bool parseLevel(std::string_view name, LogLevel& out) {
  if (name == "debug")
    out = LogLevel::Debug;
  else if (name == "info")
    out = LogLevel::Info;
  else if (name == "warning" || name == "warn")
    out = LogLevel::Warning;
  else if (name == "error")
    out = LogLevel::Error;
  else if (name == "off")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

std::vector<LogLine> captured() {
  std::lock_guard lock(g_mutex);
  // Returns a copy, so the caller can walk it without the lock while other threads go on writing.
  return {g_lines.begin(), g_lines.end()};
}

void clearCaptured() {
  std::lock_guard lock(g_mutex);
  g_lines.clear();
}

bool contains(std::string_view text) {
  std::lock_guard lock(g_mutex);
  for (auto& l : g_lines)
    if (l.text == text) return true;
  return false;
}

bool contains(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  for (auto& l : g_lines)
    if (l.level == level && l.text == text) return true;
  return false;
}

size_t count(std::string_view text) {
  std::lock_guard lock(g_mutex);
  size_t n = 0;
  for (auto& l : g_lines)
    if (l.text == text) ++n;
  return n;
}

}  // namespace nook::log
