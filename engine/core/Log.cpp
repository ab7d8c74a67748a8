/*
 * Passes each logged line through a repeat filter and sends what comes out to stderr and the
 * registered sinks. One process-wide state under a mutex holds the filter, the sinks and the
 * console level. The lines are chosen and the sinks copied under that mutex, but delivery happens
 * after it is released, so a sink can log or change the sinks without deadlock. LogCapture is such
 * a sink and guards its collected lines with a mutex of its own.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

using Line = std::pair<LogLevel, std::string>;

// The last different lines written, most recent first, with how often each came again.
class Repeats {
 public:
  // The lines to write for one logged line: the line itself, a summary of it, or nothing.
  void take(LogLevel level, std::string text, std::vector<Line>& out) {
    // The level digit leads the key, so the same text at two levels counts separately: a warning
    // "low" becomes "1low".
    std::string key = std::to_string(static_cast<int>(level)) + text;
    if (auto it = index_.find(key); it != index_.end()) {
      // Splicing moves the list node without invalidating iterators, so the one stored in index_
      // stays right.
      recent_.splice(recent_.begin(), recent_, it->second);
      Entry& e = *it->second;
      // The first line sets seen to 1, so copies 2 to 10 pass. The 11th makes suppressed 1, and
      // the 110th makes it 100 and yields the first summary.
      if (++e.seen <= Log::kRepeatBurst) {
        out.emplace_back(level, std::move(text));
      } else if (isMilestone(++e.suppressed)) {
        out.push_back(summary(e));
        e.reported = e.suppressed;
      }
      return;
    }
    recent_.push_front({level, text, 1, 0, 0});
    index_.emplace(std::move(key), recent_.begin());
    out.emplace_back(level, std::move(text));
    // The 65th different line pushes out the least recently used one. Its unreported count is
    // written first, and its key is erased before pop_back because `old` refers to the list node.
    if (recent_.size() > Log::kRepeatWindow) {
      const Entry& old = recent_.back();
      if (old.suppressed > old.reported) out.push_back(summary(old));
      index_.erase(std::to_string(static_cast<int>(old.level)) + old.text);
      recent_.pop_back();
    }
  }

  void flush(std::vector<Line>& out) {
    // Walks from the oldest entry to the newest, so summaries come out in order of last use.
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it)
      if (it->suppressed > it->reported) out.push_back(summary(*it));
    index_.clear();
    recent_.clear();
  }

 private:
  struct Entry {
    LogLevel level;
    std::string text;
    std::uint64_t seen;
    std::uint64_t suppressed;
    std::uint64_t reported;
  };
  static bool isMilestone(std::uint64_t n) {
    // Trailing zeros are stripped and only a power of ten leaves 1: 1,000 passes, while 1,100 ends
    // at 11.
    if (n < 100) return false;
    while (n % 10 == 0) n /= 10;
    return n == 1;
  }
  static Line summary(const Entry& e) {
    return {e.level, "(repeated " + std::to_string(e.suppressed) + " more times) " + e.text};
  }

  std::list<Entry> recent_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

struct Sinks {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int next = 1;
  LogLevel console = LogLevel::Info;
  Repeats repeats;
  // An unset variable, or a value other than the two compared here, leaves the level at Info.
  Sinks() {
    if (const char* v = std::getenv("GAME_LOG_LEVEL")) {
      if (std::strcmp(v, "warning") == 0) console = LogLevel::Warning;
      if (std::strcmp(v, "error") == 0) console = LogLevel::Error;
    }
  }
};
Sinks& sinks() {
  static Sinks s;
  return s;
}
const char* prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

namespace {

void emit(const std::vector<Line>& lines, const std::map<int, Log::Sink>& sinks, LogLevel console) {
  for (const auto& [level, text] : lines) {
    // The console level limits stderr only; sinks get lines of every level.
    if (level >= console) std::fprintf(stderr, "[%s] %s\n", prefix(level), text.c_str());
    for (auto& [id, sink] : sinks) sink(level, text);
  }
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
  auto& s = sinks();
  std::map<int, Sink> copy;
  LogLevel console;
  std::vector<Line> lines;
  {
    std::lock_guard lock(s.mutex);
    s.repeats.take(level, std::string(message), lines);
    // A suppressed repeat ends here, before the cost of copying the sinks.
    if (lines.empty()) return;
    copy = s.sinks;
    console = s.console;
  }
  emit(lines, copy, console);
}

void Log::flushRepeats() {
  auto& s = sinks();
  std::map<int, Sink> copy;
  LogLevel console;
  std::vector<Line> lines;
  {
    std::lock_guard lock(s.mutex);
    s.repeats.flush(lines);
    if (lines.empty()) return;
    copy = s.sinks;
    console = s.console;
  }
  emit(lines, copy, console);
}

int Log::addSink(Sink sink) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  // Ids start at 1 and count upwards, so a removed sink's id is not handed to the next one.
  int id = s.next++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Log::setConsoleLevel(LogLevel level) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  s.console = level;
}

LogCapture::LogCapture() {
  id_ = Log::addSink([this](LogLevel l, const std::string& t) {
    std::lock_guard lock(mutex_);
    lines_.push_back({l, t});
  });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(std::string_view part, LogLevel level) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.level >= level && l.text.find(part) != std::string::npos) return true;
  return false;
}

// Counts exactly this level, whereas contains() also accepts higher ones.
int LogCapture::count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
