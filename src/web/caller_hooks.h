#pragma once

#include <chrono>
#include <functional>

namespace cadenzo {

// What the web layer asks of the thread that waits on it. The web layer knows
// no window: whatever that thread has to do while an exchange is under way, it
// does through these. Each may be left empty; all but `wakeUp` are called on
// the waiting thread.
struct CallerHooks {
  // Runs what the waiting thread has to do now (its window's events). The
  // fetchers call it every 10 ms while a page comes, WebRequest whenever its
  // wait wakes.
  std::function<void()> lookAtWindow;
  // True once the caller no longer wants the exchange (its window closed, its
  // flow ended): the transfer is stopped at once and counts as failed.
  std::function<bool()> stop;
  // WebRequest: sleeps until the waiting thread has something to do, `wakeUp`
  // is called or the time is up. Without it, WebRequest's wait only blocks.
  std::function<void(std::chrono::milliseconds timeout)> waitForEvents;
  // Any thread: ends a `waitForEvents` early.
  std::function<void()> wakeUp;
};

}  // namespace cadenzo
