#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

namespace cadenzo {

// Tells a dead-slow transfer: one that has received fewer than kStallBytes in
// the last kStallPeriod, counted from its start. A server that sends nothing,
// or a byte now and then, is then given up instead of waited on for ever.
class StallWatch {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr std::uint64_t kStallBytes = 1024;
  static constexpr std::chrono::seconds kStallPeriod{30};

  // `received` is the transfer's running count of bytes, read at each look.
  explicit StallWatch(const std::uint64_t& received, Clock::time_point start = Clock::now());

  // Looks at the count now; true once the transfer has stalled.
  bool Stalled(Clock::time_point now = Clock::now());

 private:
  struct Sample {
    Clock::time_point at;
    std::uint64_t received;
  };

  const std::uint64_t& received_;
  // One sample a second at most, none older than needed: a short, bounded queue.
  std::deque<Sample> samples_;
};

}  // namespace cadenzo
