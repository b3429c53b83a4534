#pragma once

#include <map>
#include <string>
#include <vector>

namespace cadenzo::bench {

// What a child process printed and what it cost.
struct ChildOutcome {
  std::map<std::string, long long> reported;  // its "key value" lines
  long long exitedNs = 0;                     // steady clock, when it was reaped
  long peakKiB = 0;                           // its peak resident memory
  int status = 0;
};

// Runs `program` with `arguments` and waits for it to end.
ChildOutcome RunMeasured(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace cadenzo::bench
