// Drives the real window through every way a hostile site, file or name can
// misbehave, each case in a process of its own, and prints a table of how long
// each took or how soon the program ended once closed, the longest time the
// window ran no event, and the peak memory of the process.
//
//   hostile_site_bench [SUBSTRING]   runs the cases whose name holds SUBSTRING
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "hostile_cases.h"
#include "measured_child.h"
#include "window_run.h"

extern char** environ;

namespace cadenzo::bench {
namespace {

int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected =
      connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(client);
  return connected;
}

// The site with its hostile singers, writing its index into `dir`.
pid_t StartSite(int port, const std::string& dir) {
  const std::string portText = std::to_string(port);
  const char* argv[] = {
      CADENZO_SITE_PROGRAM, "--port", portText.c_str(), "--index-dir", dir.c_str(),
      "--hostile-singers",  nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, CADENZO_SITE_PROGRAM, nullptr, nullptr, const_cast<char**>(argv),
                  environ) != 0) {
    return 0;
  }
  for (int tries = 0; tries < 500 && !Accepts(port); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pid;
}

double Seconds(long long ns) {
  return static_cast<double>(ns) / 1e9;
}

void PrintRow(const HostileCase& hostileCase, const ChildOutcome& outcome) {
  const auto value = [&](const char* key) {
    const auto it = outcome.reported.find(key);
    return it == outcome.reported.end() ? -1 : it->second;
  };
  std::string result;
  char text[160];
  if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0) {
    result = "the program failed";
  } else if (hostileCase.closeAfterMs > 0 && value("ended-ns") < 0) {
    std::snprintf(text, sizeof text, "closed mid-transfer: ended %.0f ms after the close",
                  (outcome.exitedNs - value("closed-ns")) / 1e6);
    result = text;
  } else {
    std::snprintf(text, sizeof text, "ended in %.2f s",
                  Seconds(value("ended-ns") - value("started-ns")));
    result = text;
    if (value("rows") >= 0) result += ", " + std::to_string(value("rows")) + " rows";
  }
  std::printf("| %s | %s | %lld ms | %ld MB |\n", hostileCase.name.c_str(), result.c_str(),
              value("longest-stall-ms"), outcome.peakKiB / 1024);
  std::fflush(stdout);
}

int MeasureAll(const char* filter) {
  QTemporaryDir dir;
  const int port = FreePort();
  const pid_t site = StartSite(port, dir.path().toStdString());
  if (site == 0) {
    std::fputs("hostile_site_bench: cannot start the site\n", stderr);
    return 1;
  }
  const std::string root = "http://127.0.0.1:" + std::to_string(port);
  std::printf(
      "| What the site, file or name did | What happened | Longest stall | Peak memory |\n");
  std::printf("|---|---|---|---|\n");
  const std::vector<HostileCase>& cases = HostileCases();
  for (std::size_t index = 0; index < cases.size(); ++index) {
    if (filter != nullptr && cases[index].name.find(filter) == std::string::npos) continue;
    const ChildOutcome outcome = RunMeasured(
        "/proc/self/exe", {"--case", std::to_string(index), root, dir.path().toStdString()});
    PrintRow(cases[index], outcome);
  }
  kill(site, SIGTERM);
  waitpid(site, nullptr, 0);
  return 0;
}

}  // namespace
}  // namespace cadenzo::bench

int main(int argc, char** argv) {
  using namespace cadenzo::bench;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 5 && std::string(argv[1]) == "--case") {
    return RunCaseInWindow(HostileCases().at(std::stoul(argv[2])), argv[3], argv[4], 1, argv);
  }
  return MeasureAll(argc > 1 ? argv[1] : nullptr);
}
