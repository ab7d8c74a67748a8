#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace engine {
namespace {
struct Sinks {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int next = 1;
  LogLevel console = LogLevel::Info;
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

void Log::write(LogLevel level, std::string_view message) {
  auto& s = sinks();
  std::map<int, Sink> copy;
  LogLevel console;
  {
    std::lock_guard lock(s.mutex);
    copy = s.sinks;
    console = s.console;
  }
  std::string text(message);
  if (level >= console) std::fprintf(stderr, "[%s] %s\n", prefix(level), text.c_str());
  for (auto& [id, sink] : copy) sink(level, text);
}

int Log::addSink(Sink sink) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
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
