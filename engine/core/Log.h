#pragma once
// The engine's logger: info, warning and error lines to every sink (stderr by
// default). Tests add a LogCapture to read what was logged.
//
// Repeated lines are summarised, so that no input can fill a disk through the
// log: a line whose exact text (at the same level) is among the last
// kRepeatWindow different lines is a repeat; its first kRepeatBurst copies are
// written, the rest are counted, and "(repeated N more times) <line>" is
// written when the count reaches 100, 1,000, 10,000 and so on, when the text
// leaves the window and at flushRepeats().
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void write(LogLevel level, std::string_view message);
  template <typename... A>
  static void info(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void warning(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void error(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }
  static void info(std::string_view m) { write(LogLevel::Info, m); }
  static void warning(std::string_view m) { write(LogLevel::Warning, m); }
  static void error(std::string_view m) { write(LogLevel::Error, m); }

  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // Lowest level written to stderr (Info by default; GAME_LOG_LEVEL=warning|error raises it).
  static void setConsoleLevel(LogLevel level);

  static constexpr std::size_t kRepeatWindow = 64;
  static constexpr std::uint64_t kRepeatBurst = 10;
  // Writes the count of every repeat not yet summarised and forgets the recent lines.
  static void flushRepeats();
};

// Collects log lines while alive.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const;
  // True when some line (of at least `level`) contains `part`.
  bool contains(std::string_view part, LogLevel level = LogLevel::Info) const;
  int count(LogLevel level) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_;
};

}  // namespace engine
