#include "web/stall_watch.h"

#include <gtest/gtest.h>

#include <functional>

namespace cadenzo {
namespace {

using std::chrono::milliseconds;
using Clock = StallWatch::Clock;

// Looks at the watch every 100 ms, as a waiting fetch does, with the byte count
// the case gives for each moment; the moment it first says stalled, or -1.
int FirstStalledMs(const std::function<std::uint64_t(int ms)>& receivedAt, int untilMs) {
  const Clock::time_point start{};
  std::uint64_t received = 0;
  StallWatch watch(received, start);
  for (int ms = 0; ms <= untilMs; ms += 100) {
    received = receivedAt(ms);
    if (watch.Stalled(start + milliseconds(ms))) return ms;
  }
  return -1;
}

TEST(StallWatchTest, GivesUpBelow1024BytesIn30Seconds) {
  struct Case {
    const char* name;
    std::function<std::uint64_t(int ms)> receivedAt;
    int expectedMs;
  } cases[] = {
      {"nothing at all", [](int) { return 0; }, 30000},
      {"1023 bytes at once", [](int) { return 1023; }, 30000},
      {"1024 bytes at once, then nothing", [](int ms) { return ms >= 100 ? 1024 : 0; }, 31000},
      {"a byte every 2 s", [](int ms) { return ms / 2000; }, 30000},
      {"40 bytes a second", [](int ms) { return 40ull * ms / 1000; }, -1},
      {"a burst, then silence", [](int ms) { return ms >= 5000 ? 100000 : 0; }, 35000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstStalledMs(c.receivedAt, 100000), c.expectedMs) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
