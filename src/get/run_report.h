#pragma once

#include <chrono>
#include <string>

#include "get/console_stream.h"

namespace cadenzo {

// What a run tells on standard error: its problems always, on lines of their
// own; its progress unless asked to be quiet, as one line redrawn in place on
// a terminal, and as a few plain lines elsewhere.
class RunReport {
 public:
  RunReport(ConsoleStream& err, bool quiet) : err_(err), quiet_(quiet) {}

  void Problem(const std::string& utf8);
  // A line of its own, unless quiet.
  void Note(const std::string& utf8);
  // True when progress is drawn as a line redrawn in place.
  bool Redraws() const { return !quiet_ && err_.Terminal(); }
  // The progress line, on a terminal: drawn at most every tenth of a second
  // unless `now`.
  void Progress(const std::string& utf8, bool now = false);
  // Takes the progress line away.
  void EndProgress();

 private:
  using Clock = std::chrono::steady_clock;

  void Draw(const std::string& utf8);

  ConsoleStream& err_;
  const bool quiet_;
  bool lineShown_ = false;
  Clock::time_point drawn_;
};

}  // namespace cadenzo
