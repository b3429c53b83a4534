#pragma once

#include <chrono>

namespace cadenzo::bench {

// The steady clock in nanoseconds, comparable between the processes of one
// machine.
inline long long SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace cadenzo::bench
