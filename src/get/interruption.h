#pragma once

#include <functional>

#include "get/poll_loop.h"

namespace cadenzo {

// What may end a run from outside: Ctrl+C, a closed terminal, a request to
// end. The first winds the run down: `windDown` runs on the loop's thread, so
// that the page on its way is used and no further one is asked for, and
// nothing the site has answered is lost. A second stops the loop at once,
// ending the flows where they wait. Either way everything written stays
// whole. A pipe whose reader has gone ends no run: its write fails instead.
class Interruption {
 public:
  Interruption(PollLoop& loop, std::function<void()> windDown);
  ~Interruption();
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // The status to exit with, as a shell gives it: 128 and the signal's
  // number, 130 for Ctrl+C; 0 while nothing has interrupted.
  int Status() const;

  // One interruption, with the status it gives: the first winds the run
  // down, a later one stops the loop. On the loop's thread, or on Windows the
  // console handler's.
  void Interrupted(int status);

 private:
  PollLoop& loop_;
  const std::function<void()> windDown_;
#ifndef _WIN32
  int signals_ = -1;
  int status_ = 0;
#endif
};

}  // namespace cadenzo
