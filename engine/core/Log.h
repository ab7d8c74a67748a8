#pragma once
// The engine's logger: info, warning and error lines to every sink (stderr by
// default). Tests add a LogCapture to read what was logged.
#include <fmt/format.h>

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
