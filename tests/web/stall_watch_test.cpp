#include "web/stall_watch.h"

#include <gtest/gtest.h>

#include <functional>

namespace cadenzo {
namespace {

using std::chrono::milliseconds;
using Clock = StallWatch::Clock;

// Looks at the watch every `stepMs`, as a waiting fetch does, with the byte
// count the case gives for each moment; the moment it first says stalled, or -1.
int FirstStalledMs(const std::function<std::uint64_t(int ms)>& receivedAt, int untilMs,
                   std::uint64_t bytes = 1024, milliseconds period = std::chrono::seconds(30),
                   int stepMs = 100) {
  const Clock::time_point start{};
  std::uint64_t received = 0;
  StallWatch watch(received, bytes, period, start);
  for (int ms = 0; ms <= untilMs; ms += stepMs) {
    received = receivedAt(ms);
    if (watch.Stalled(start + milliseconds(ms))) return ms;
  }
  return -1;
}

// A page's rule, fewer than 1,024 bytes in 30 s, looked at every 100 ms; and
// the same rule over a window a test sets, fewer than 8 bytes in 600 ms,
// looked at every 10 ms.
TEST(StallWatchTest, GivesUpBelowItsBytesInItsPeriod) {
  struct Case {
    const char* name;
    bool shortWindow;
    std::function<std::uint64_t(int ms)> receivedAt;
    int expectedMs;
  } cases[] = {
      {"nothing at all", false, [](int) { return 0; }, 30000},
      {"1023 bytes at once", false, [](int) { return 1023; }, 30000},
      {"1024 bytes at once, then nothing", false, [](int ms) { return ms >= 100 ? 1024 : 0; },
       31000},
      {"a byte every 2 s", false, [](int ms) { return ms / 2000; }, 30000},
      {"40 bytes a second", false, [](int ms) { return 40ull * ms / 1000; }, -1},
      {"a burst, then silence", false, [](int ms) { return ms >= 5000 ? 100000 : 0; }, 35000},
      {"short: nothing at all", true, [](int) { return 0; }, 600},
      {"short: 7 bytes at once", true, [](int) { return 7; }, 600},
      {"short: 8 bytes at once, then nothing", true, [](int ms) { return ms >= 10 ? 8 : 0; }, 620},
      {"short: a byte every 100 ms", true, [](int ms) { return ms / 100; }, 600},
      {"short: 20 bytes a second", true, [](int ms) { return 20ull * ms / 1000; }, -1},
  };
  for (const Case& c : cases) {
    const int stalledMs = c.shortWindow
                              ? FirstStalledMs(c.receivedAt, 5000, 8, milliseconds(600), 10)
                              : FirstStalledMs(c.receivedAt, 100000);
    EXPECT_EQ(stalledMs, c.expectedMs) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
