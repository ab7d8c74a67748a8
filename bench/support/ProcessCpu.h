#pragma once
// CPU seconds used so far by the whole process (every thread), for benchmarks
// that report simulated seconds per CPU second beside the wall figure.
#include <ctime>

namespace benchsupport {

inline double processCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace benchsupport
