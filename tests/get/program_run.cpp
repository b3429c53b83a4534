/*
 * Runs the console program as a child process and collects its exit status and what it wrote.
 * RunCadenzoGet writes the given input to a file, forks, and in the child redirects the three
 * standard streams to files in a scratch folder, changes to the working folder, applies any
 * file-size limit and execs the test build that takes the site root first. The parent polls
 * waitpid every two milliseconds, sending SIGINT first when the caller's condition holds and then
 * each 100 ms up to the count asked for, and SIGKILL once two minutes pass. FileBytes then reads
 * the captured output back.
 */
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "support/scratch_folder.h"

namespace cadenzo::testing {

ProgramRun RunCadenzoGet(const std::string& root, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder, const RunSurroundings& surroundings) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::seconds kLimit(120);
  constexpr std::chrono::milliseconds kBetweenInterruptions(100);
  const ScratchFolder streams("cadenzo-get-streams");
  const std::string inPath = (streams / "in").string();
  const std::string outPath = (streams / "out").string();
  const std::string errPath = (streams / "err").string();
  std::ofstream(inPath, std::ios::binary) << surroundings.input;
  // argv is the program, the site root, then the caller's arguments; its pointers stay valid
  // because words is not changed afterwards.
  std::vector<std::string> words{CADENZO_GET_ON_SITE, root};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string workingFolder = folder.string();
  // Soft and hard limits are both set, and the limit is applied only when it is nonzero.
  const rlimit fileSize{surroundings.fileSizeLimit, surroundings.fileSizeLimit};

  // Between fork and exec the child calls only what is safe in a process
  // that has other threads.
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Any failure before exec ends the child with status 127, which the parent reports like any
    // other exit status.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
        ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
        ::chdir(workingFolder.c_str()) != 0 ||
        (fileSize.rlim_cur != 0 && ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)) {
      ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  if (child < 0) return run;
  const Clock::time_point deadline = Clock::now() + kLimit;
  int interrupted = 0;
  Clock::time_point lastInterruption;
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child is still running, so the loop polls instead of
  // blocking.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    const Clock::time_point now = Clock::now();
    // The first SIGINT waits for interruptWhen, and an empty interruptWhen never sends one; each
    // later one only needs 100 ms to pass since the last.
    const bool due = interrupted == 0 ? surroundings.interruptWhen && surroundings.interruptWhen()
                                      : now - lastInterruption >= kBetweenInterruptions;
    if (interrupted < surroundings.interruptions && due) {
      ++interrupted;
      lastInterruption = now;
      ::kill(child, SIGINT);
    }
    // Past the deadline SIGKILL is sent on each pass until the child is reaped, and the run then
    // reports -1.
    if (now > deadline) ::kill(child, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = FileBytes(outPath);
  run.err = FileBytes(errPath);
  return run;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace cadenzo::testing
