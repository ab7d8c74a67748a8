#pragma once
// What the two board games' golden traces share: the hash a move's steps fold
// into, a look at a random stream's next draw that leaves the stream as it is,
// the sound log drained into a move's line, and the comparison with the trace
// kept in the source tree (GOLDEN_TRACE_RECORD=1 rewrites the kept file, only
// when a change of a game's behaviour is meant).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "board/BoardRandom.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Random.h"

namespace goldentrace {

// Folds text into a 64-bit FNV-1a hash.
struct Fnv {
  unsigned long long h = 1469598103934665603ull;
  void add(const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
  }
  std::string hex() const {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", h);
    return buf;
  }
};

// The next value of a stream, drawn from a copy so the game's draws are untouched.
inline unsigned peek(engine::Random& r) {
  engine::Random copy = r;
  return copy.next();
}

// Writes " step:clip" for every sound played since the last call, and empties the log.
inline void drainSounds(std::ostringstream& out, long long step) {
  auto& plays = engine::AudioLog::plays();
  for (auto& p : plays) out << ' ' << step << ':' << p.clip;
  plays.clear();
}

// What one move's fixed steps leave in the trace: how many there were, how often the board
// changed, a hash of every change and of both streams' next draws after each step, and the
// sounds with the step they played on.
class MoveLog {
 public:
  long long steps() const { return steps_; }
  // After a fixed step: `board` (null while there is none) is folded in when it changed.
  void step(const std::string* board) {
    ++steps_;
    if (board && *board != last_) {
      ++edits_;
      hash_.add(std::to_string(steps_));
      hash_.add(*board);
      last_ = *board;
    }
    hash_.add(std::to_string(peek(BoardRandom::logic())));
    hash_.add(std::to_string(peek(BoardRandom::effects())));
    drainSounds(sounds_, steps_);
  }
  // Writes the move's closing fields (the streams, the edits, the hash and the sounds) and
  // starts the next move.
  void close(std::ostream& out) {
    drainSounds(sounds_, steps_);
    out << " logic=" << peek(BoardRandom::logic()) << " fx=" << peek(BoardRandom::effects()) << " edits=" << edits_
        << " hash=" << hash_.hex() << "\n  sounds:" << sounds_.str();
    steps_ = 0;
    edits_ = 0;
    hash_ = Fnv{};
    sounds_.str("");
  }

 private:
  long long steps_ = 0;
  long long edits_ = 0;
  Fnv hash_;
  std::string last_;
  std::ostringstream sounds_;
};

// True when GOLDEN_TRACE_RECORD=1 asked for the trace to be kept: it is then written to `path`.
inline bool recordInstead(const std::string& trace, const char* path) {
  const char* rec = std::getenv("GOLDEN_TRACE_RECORD");
  if (!rec || std::string(rec) != "1") return false;
  std::ofstream(path) << trace;
  return true;
}

// Compares `trace` with the one kept at `path`, line by line, so that a difference names its move.
inline void expectEqualToKept(const std::string& trace, const char* path) {
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << "no trace at " << path;
  std::stringstream kept;
  kept << in.rdbuf();
  std::istringstream a(kept.str()), b(trace);
  std::string la, lb;
  int line = 0;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool gb = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!ga && !gb) break;
    ASSERT_EQ(la, lb) << "trace differs at line " << line;
  }
}

}  // namespace goldentrace
