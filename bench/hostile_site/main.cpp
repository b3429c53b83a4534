// Drives the real window through every way a hostile site, file or name can
// misbehave, each case in a process of its own, and prints a table of how long
// each took or how soon the program ended once closed, the longest time the
// window ran no event, and the peak memory of the process.
//
//   hostile_site_bench [SUBSTRING]   runs the cases whose name holds SUBSTRING
#include <sys/wait.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostile_cases.h"
#include "measured_child.h"
#include "site_process.h"
#include "window_run.h"

namespace cadenzo::bench {
namespace {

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
  const SiteProcess site({"--index-dir", dir.path().toStdString(), "--hostile-singers"});
  if (!site.Running()) {
    std::fputs("hostile_site_bench: cannot start the site\n", stderr);
    return 1;
  }
  const std::string root = site.Root();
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
