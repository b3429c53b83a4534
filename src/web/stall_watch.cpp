#include "web/stall_watch.h"

#include <algorithm>

namespace cadenzo {

StallWatch::Clock::duration StallWatch::SampleEvery(std::chrono::milliseconds period) {
  return std::max<Clock::duration>(period / 30, std::chrono::milliseconds(1));
}

StallWatch::StallWatch(const std::uint64_t& received, std::uint64_t bytes,
                       std::chrono::milliseconds period, Clock::time_point start)
    : received_(received), bytes_(bytes), period_(period) {
  samples_.push_back({start, received});
}

bool StallWatch::Stalled(Clock::time_point now) {
  if (now - samples_.back().at >= SampleEvery(period_)) samples_.push_back({now, received_});
  const Clock::time_point periodStart = now - period_;
  // Keep the newest sample at or before the period's start, as its baseline.
  while (samples_.size() > 1 && samples_[1].at <= periodStart) samples_.pop_front();
  const Sample& baseline = samples_.front();
  return baseline.at <= periodStart && received_ - baseline.received < bytes_;
}

}  // namespace cadenzo
