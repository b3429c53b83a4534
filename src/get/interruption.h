#pragma once

#include "get/poll_loop.h"

namespace cadenzo {

// What may end a run from outside: Ctrl+C, a closed terminal, a request to
// end. Each stops the loop at the end of the turn under way, so that the
// run's flows are ended where they wait and everything written stays whole.
// A pipe whose reader has gone ends no run: its write fails instead.
class Interruption {
 public:
  explicit Interruption(PollLoop& loop);
  ~Interruption();
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // The status to exit with, as a shell gives it: 128 and the signal's
  // number, 130 for Ctrl+C; 0 while nothing has interrupted.
  int Status() const;

 private:
  PollLoop& loop_;
#ifndef _WIN32
  int signals_ = -1;
  int status_ = 0;
#endif
};

}  // namespace cadenzo
