#pragma once

#include <functional>

namespace cadenzo {

// Hands calls to the thread that runs the flows, to run in the turns of its
// one event loop: the window's, or the console program's.
class CallPoster {
 public:
  virtual ~CallPoster() = default;

  // Any thread: runs `call` on the flows' thread after the events already
  // waiting there, never inside this call. Dropped once the loop is gone.
  virtual void Post(std::function<void()> call) = 0;
};

}  // namespace cadenzo
