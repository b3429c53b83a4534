#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cadenzo::site {

// Lets route handlers sleep until their time is up or the routes go away, so
// that a server can stop at once instead of waiting on answers held back.
class RouteHold {
 public:
  // False once released: the caller should answer, or give up, at once.
  bool Sleep(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !released_.wait_for(lock, duration, [this] { return isReleased_; });
  }
  bool Released() {
    std::lock_guard lock(mutex_);
    return isReleased_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    isReleased_ = true;
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool isReleased_ = false;
};

}  // namespace cadenzo::site
