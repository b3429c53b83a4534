#include "command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cadenzo::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Reads what the child writes until it closes its end, the deadline passes
// or `enough` holds; true when it closed its end by itself.
bool ReadUntilClosed(int from, Clock::time_point deadline,
                     const std::function<bool(std::string_view)>& enough, std::string& output) {
  char chunk[4096];
  while (!(enough && enough(output))) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{from, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = ::read(from, chunk, sizeof chunk);
    if (got <= 0) return true;
    output.append(chunk, static_cast<std::size_t>(got));
  }
  return false;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::seconds limit,
                         const std::function<bool(std::string_view)>& enough) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t child = -1;
  const int spawned =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  CommandResult result;
  if (spawned != 0) {
    ::close(pipe[0]);
    result.output = "cannot start " + argv[0];
    return result;
  }
  const bool closed = ReadUntilClosed(pipe[0], Clock::now() + limit, enough, result.output);
  ::close(pipe[0]);
  if (!closed) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (closed && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace cadenzo::testing
