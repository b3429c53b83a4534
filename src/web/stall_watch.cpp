#include "web/stall_watch.h"

namespace cadenzo {
namespace {

constexpr std::chrono::seconds kSampleEvery{1};

}  // namespace

StallWatch::StallWatch(const std::uint64_t& received, Clock::time_point start)
    : received_(received) {
  samples_.push_back({start, received});
}

bool StallWatch::Stalled(Clock::time_point now) {
  if (now - samples_.back().at >= kSampleEvery) samples_.push_back({now, received_});
  const Clock::time_point periodStart = now - kStallPeriod;
  // Keep the newest sample at or before the period's start, as its baseline.
  while (samples_.size() > 1 && samples_[1].at <= periodStart) samples_.pop_front();
  const Sample& baseline = samples_.front();
  return baseline.at <= periodStart && received_ - baseline.received < kStallBytes;
}

}  // namespace cadenzo
