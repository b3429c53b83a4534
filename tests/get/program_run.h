#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cadenzo::testing {

// What a run of the console program came to.
struct ProgramRun {
  int status = -1;  // its exit status, -1 when a signal ended it
  std::string out;  // what it wrote to standard output
  std::string err;  // and to standard error
};

// What a run meets besides its arguments.
struct RunSurroundings {
  // Asked every few milliseconds while the program runs; once it holds, the
  // program gets SIGINT, as from Ctrl-C, `interruptions` times a tenth of a
  // second apart.
  std::function<bool()> interruptWhen = {};
  int interruptions = 1;
  // The largest file it may write, in bytes, as on a full disk; 0: no limit.
  std::uint64_t fileSizeLimit = 0;
  // What it reads on standard input.
  std::string input = {};
};

// Runs cadenzo-get (the build of it that takes the site's root first) against
// the site at `root`, with `arguments`, in `folder`. A run past two minutes
// is killed.
ProgramRun RunCadenzoGet(const std::string& root, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder,
                         const RunSurroundings& surroundings = {});

// The bytes of a file, "" when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

}  // namespace cadenzo::testing
