#include "measured_child.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "steady_ns.h"

extern char** environ;

namespace cadenzo::bench {
namespace {

std::map<std::string, long long> ParseReport(const std::string& text) {
  std::map<std::string, long long> reported;
  std::istringstream lines(text);
  std::string key;
  long long value = 0;
  while (lines >> key >> value) reported[key] = value;
  return reported;
}

}  // namespace

ChildOutcome RunMeasured(const std::string& program, const std::vector<std::string>& arguments) {
  ChildOutcome outcome;
  int output[2];
  if (pipe(output) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(output[0]);
  if (spawned != 0) return outcome;
  rusage usage{};
  wait4(pid, &outcome.status, 0, &usage);
  outcome.exitedNs = SteadyNs();
  outcome.peakKiB = usage.ru_maxrss;
  outcome.reported = ParseReport(text);
  return outcome;
}

}  // namespace cadenzo::bench
