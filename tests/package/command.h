#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cadenzo::testing {

struct CommandResult {
  int exitCode = -1;   // -1 when it was killed or could not start
  std::string output;  // standard output and standard error, interleaved
};

// Runs `argv` (the program looked up in PATH) and gathers what it writes. It is
// killed once `limit` has passed, or as soon as `enough` holds for what it has
// written so far.
CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::seconds limit,
                         const std::function<bool(std::string_view)>& enough = {});

}  // namespace cadenzo::testing
