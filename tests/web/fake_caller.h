#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "web/caller_hooks.h"

namespace cadenzo::testing {

// The thread that waits on the web layer, as the web layer sees it through its
// hooks: it counts each look at its window, stops an exchange when told to,
// and sleeps in waitForEvents until woken or the time is up.
class FakeCaller {
 public:
  CallerHooks Hooks() {
    return {
        .lookAtWindow =
            [this] {
              ++looks_;
              if (onLook) onLook();
            },
        .stop = [this] { return stopped.load(); },
        .waitForEvents = [this](std::chrono::milliseconds timeout) { Sleep(timeout); },
        .wakeUp = [this] { WakeUp(); },
    };
  }

  void WakeUp() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    wake_.notify_all();
  }
  int Looks() const { return looks_; }

  // Runs in every look, on the waiting thread: what a window's events may do.
  std::function<void()> onLook;
  std::atomic<bool> stopped = false;

 private:
  void Sleep(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, timeout, [this] { return woken_; });
    woken_ = false;
  }

  std::atomic<int> looks_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
};

}  // namespace cadenzo::testing
