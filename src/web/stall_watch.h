#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

namespace cadenzo {

// Tells a dead-slow transfer: one that has received fewer than `bytes` in the
// last `period`, counted from its start (1,024 bytes in 30 s for a page). A
// server that sends nothing, or a byte now and then, is then given up instead
// of waited on for ever.
class StallWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // How often a count is kept: a stall is told within this of its period.
  static Clock::duration SampleEvery(std::chrono::milliseconds period);

  // `received` is the transfer's running count of bytes, read at each look.
  StallWatch(const std::uint64_t& received, std::uint64_t bytes, std::chrono::milliseconds period,
             Clock::time_point start = Clock::now());

  // Looks at the count now; true once the transfer has stalled.
  bool Stalled(Clock::time_point now = Clock::now());

 private:
  struct Sample {
    Clock::time_point at;
    std::uint64_t received;
  };

  const std::uint64_t& received_;
  const std::uint64_t bytes_;
  const std::chrono::milliseconds period_;
  // One sample a thirtieth of the period at most, none older than needed: a short, bounded queue.
  std::deque<Sample> samples_;
};

}  // namespace cadenzo
