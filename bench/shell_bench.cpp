#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/app_state.h"
#include "removal_workload.h"
#include "scrape/duplicate_removal.h"
#include "scrape/singer_lookup.h"
#include "shell/main_window.h"

namespace cadenzo {
namespace {

// Every tenth singer has 王 in the name; the others share no character with it.
void WriteIndex(const std::filesystem::path& dir, int lines) {
  std::ofstream index(dir / u8"歌手ID.txt", std::ios::binary);
  for (int line = 0; line < lines; ++line) {
    index << 100000 + line << "----" << (line % 10 == 0 ? "王" : "张") << "歌手" << line << "\r\n";
  }
}

// Lets the window run its events for `milliseconds`, sleeping while none come.
void WaitRunningEvents(int milliseconds) {
  QEventLoop wait;
  QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
  wait.exec();
}

// Runs the window's events until its flow on `list` has ended.
void RunFlow(MainWindow& window, ListId list, Task<> flow) {
  QEventLoop ended;
  window.Flows().onFinished = [&ended](ListId) { ended.quit(); };
  window.Flows().Start(list, std::move(flow));
  if (window.Flows().Running(list)) ended.exec();
  window.Flows().onFinished = {};
}

// The longest time between two ticks of a timer due every millisecond, while
// it runs: how long the window went without running its events.
class LongestGap {
 public:
  LongestGap() {
    tick_.callOnTimeout([this] { longestMs_ = std::max(longestMs_, sinceTick_.restart()); });
    tick_.start(1);
    sinceTick_.start();
  }
  qint64 Ms() const { return longestMs_; }

 private:
  QTimer tick_;
  QElapsedTimer sinceTick_;
  qint64 longestMs_ = 0;
};

// The real window on the offscreen platform, the search reading the index in
// turns between which the window runs its events; `arg` lines.
void BM_SearchSingers(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path programDir = dir.path().toStdString();
  WriteIndex(programDir, static_cast<int>(state.range(0)));
  AppState appState;
  MainWindow window(appState, programDir);
  window.show();
  WaitRunningEvents(50);
  window.SetEditText(EditBoxId::编辑框1, "王");
  qint64 longestGapMs = 0;
  for (auto _ : state) {
    const LongestGap gap;
    RunFlow(window, ListId::超级列表框1, SearchSingers(window.Host(), SingerIndexFile(programDir)));
    longestGapMs = std::max(longestGapMs, gap.Ms());
  }
  state.counters["rows"] = window.List(ListId::超级列表框1).RowCount();
  state.counters["longest_gap_ms"] = static_cast<double>(longestGapMs);
}
BENCHMARK(BM_SearchSingers)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The duplicate removal in the real window, with the rows shown in its list: a
// worker works out which rows go, and the window's thread deletes them.
void BM_RemoveDuplicateRowsInWindow(benchmark::State& state) {
  QTemporaryDir dir;
  AppState appState;
  MainWindow window(appState, dir.path().toStdString());
  window.show();
  const std::vector<Text> titles = HalfRepeated(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FillTitles(window.List(ListId::超级列表框2), titles);
    WaitRunningEvents(50);
    state.ResumeTiming();
    RunFlow(window, ListId::超级列表框2, RemoveDuplicateRows(window, ListId::超级列表框2, 1));
  }
  state.counters["rows_left"] = window.List(ListId::超级列表框2).RowCount();
}
BENCHMARK(BM_RemoveDuplicateRowsInWindow)
    ->Arg(300)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs `rows` steps as a flow runs them, one every `spacingMs` (0: in a
// burst), each followed by the window's events; `addRow` does a step's own
// work. Returns the CPU time of this thread, painting included.
double ThreadCpuMsOfSteps(int rows, int spacingMs, const std::function<void(int row)>& addRow) {
  WaitRunningEvents(50);
  const double cpuBefore = ThreadCpuMs();
  for (int row = 0; row < rows; ++row) {
    addRow(row);
    QCoreApplication::processEvents();
    if (spacingMs > 0) WaitRunningEvents(spacingMs);
  }
  WaitRunningEvents(50);
  return ThreadCpuMs() - cpuBefore;
}

// What one row of a song list costs the user-interface thread, painting
// included, when rows arrive the way a site sends them: one every `arg` ms
// (0: in a burst). The rows are appended and shown as a flow does it, and the
// list soon holds more rows than it shows, as a real list does. The same steps
// without a row are measured alongside and taken off.
void BM_RowArrivingInWindow(benchmark::State& state) {
  constexpr int kRows = 100;
  const int spacingMs = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  AppState appState;
  MainWindow window(appState, dir.path().toStdString());
  window.show();
  ReportList& list = window.List(ListId::超级列表框2);
  double rowsMs = 0;
  double stepsMs = 0;
  for (auto _ : state) {
    list.DeleteAllRows();
    rowsMs += ThreadCpuMsOfSteps(kRows, spacingMs, [&](int) {
      const int row = list.AppendRow();
      list.SetCell(row, 0, std::to_string(row + 1));
      list.SetCell(row, 1, "晨光的歌" + std::to_string(row));
      list.SetCell(row, 2, std::to_string(900001 + row));
      list.SetCell(row, 3, "/mp3/9001/" + std::to_string(900001 + row) + ".mp3");
      window.ShowProgress("第1/20页 已取" + std::to_string(row + 1) + "首");
    });
    stepsMs += ThreadCpuMsOfSteps(kRows, spacingMs, [](int) {});
  }
  const double rows = static_cast<double>(state.iterations() * kRows);
  state.counters["cpu_ms_per_row"] = (rowsMs - stepsMs) / rows;
}
BENCHMARK(BM_RowArrivingInWindow)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cadenzo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
