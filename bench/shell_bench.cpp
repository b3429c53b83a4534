#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/app_state.h"
#include "removal_workload.h"
#include "scrape/duplicate_removal.h"
#include "scrape/singer_lookup.h"
#include "shell/main_window.h"

namespace cadenzo {
namespace {

constexpr int kIndexLines = 100000;

// Every tenth singer has 王 in the name; the others share no character with it.
void WriteIndex(const std::filesystem::path& dir) {
  std::ofstream index(dir / u8"歌手ID.txt", std::ios::binary);
  for (int line = 0; line < kIndexLines; ++line) {
    index << 100000 + line << "----" << (line % 10 == 0 ? "王" : "张") << "歌手" << line << "\r\n";
  }
}

// The real window on the offscreen platform, pumping its events after every
// line of the index as the search does for the user.
void BM_SearchSingers(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path programDir = dir.path().toStdString();
  WriteIndex(programDir);
  AppState appState;
  MainWindow window(appState, programDir);
  window.show();
  window.DelayWithEvents(50);
  window.SetEditText(EditBoxId::编辑框1, "王");
  for (auto _ : state) SearchSingers(window, programDir);
  state.counters["rows"] = window.List(ListId::超级列表框1).RowCount();
}
BENCHMARK(BM_SearchSingers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The duplicate removal through the real window's marshalling onto its thread,
// with the rows shown in its list: a worker asks, the window's thread answers
// while it waits in DelayWithEvents.
void RemovalThroughWindow(benchmark::State& state, RemovalRoutine removal) {
  QTemporaryDir dir;
  AppState appState;
  MainWindow window(appState, dir.path().toStdString());
  window.show();
  const std::vector<Text> titles = HalfRepeated(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FillTitles(window.List(ListId::超级列表框2), titles);
    window.DelayWithEvents(50);
    state.ResumeTiming();
    RemoveOnWorker(window, removal);
  }
  state.counters["rows_left"] = window.List(ListId::超级列表框2).RowCount();
}

void BM_RemoveDuplicateRowsInWindow(benchmark::State& state) {
  RemovalThroughWindow(state, RemoveDuplicateRows);
}
void BM_RemovePerOperationInWindow(benchmark::State& state) {
  RemovalThroughWindow(state, RemovePerOperation);
}
BENCHMARK(BM_RemoveDuplicateRowsInWindow)
    ->Arg(300)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RemovePerOperationInWindow)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Lets the window run its events for `milliseconds`, sleeping while none come,
// as it does while a flow waits on the network.
void WaitRunningEvents(int milliseconds) {
  QEventLoop wait;
  QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
  wait.exec();
}

// Runs `rows` steps as a flow runs them, one every `spacingMs` (0: in a
// burst), each letting the window run its events; `addRow` does a step's own
// work. Returns the CPU time of this thread, painting included.
double ThreadCpuMsOfSteps(MainWindow& window, int rows, int spacingMs,
                          const std::function<void(int row)>& addRow) {
  WaitRunningEvents(50);
  const double cpuBefore = ThreadCpuMs();
  for (int row = 0; row < rows; ++row) {
    addRow(row);
    window.PumpEvents();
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
    rowsMs += ThreadCpuMsOfSteps(window, kRows, spacingMs, [&](int) {
      const int row = list.AppendRow();
      list.SetCell(row, 0, std::to_string(row + 1));
      list.SetCell(row, 1, "晨光的歌" + std::to_string(row));
      list.SetCell(row, 2, std::to_string(900001 + row));
      list.SetCell(row, 3, "/mp3/9001/" + std::to_string(900001 + row) + ".mp3");
      window.ShowProgress("第1/20页 已取" + std::to_string(row + 1) + "首");
    });
    stepsMs += ThreadCpuMsOfSteps(window, kRows, spacingMs, [](int) {});
  }
  const double rows = static_cast<double>(state.iterations() * kRows);
  state.counters["cpu_ms_per_row"] = (rowsMs - stepsMs) / rows;
}
BENCHMARK(BM_RowArrivingInWindow)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's thread while it waits with nothing to do, as a share of the
// wall time: its waits must sleep, not run through its events in a loop.
void ReportCpuShare(benchmark::State& state, double cpuMs, double wallMs) {
  state.counters["cpu_share_percent"] = 100 * cpuMs / wallMs;
  state.counters["cpu_ms"] = cpuMs;
}

// A 2 s DelayWithEvents of the real window, shown, with no event coming.
void BM_DelayWithEventsIdle(benchmark::State& state) {
  QTemporaryDir dir;
  AppState appState;
  MainWindow window(appState, dir.path().toStdString());
  window.show();
  window.DelayWithEvents(100);
  for (auto _ : state) {
    const double cpuBefore = ThreadCpuMs();
    const auto wallBefore = std::chrono::steady_clock::now();
    window.DelayWithEvents(2000);
    const std::chrono::duration<double, std::milli> wall =
        std::chrono::steady_clock::now() - wallBefore;
    ReportCpuShare(state, ThreadCpuMs() - cpuBefore, wall.count());
  }
}
BENCHMARK(BM_DelayWithEventsIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The duplicate removal's wait (DelayWithEvents(10) until its worker is done)
// while the worker sleeps for 2 s before it starts on the rows: the window's
// thread should sleep too. The window is closed first, so no box ends it.
std::thread StartAfterTwoSeconds(std::function<void()> work) {
  return std::thread([work = std::move(work)] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    work();
  });
}

void BM_RemovalWaitOnSleepingWorker(benchmark::State& state) {
  QTemporaryDir dir;
  AppState appState;
  MainWindow window(appState, dir.path().toStdString());
  window.show();
  FillTitles(window.List(ListId::超级列表框2), HalfRepeated(300));
  window.DelayWithEvents(100);
  window.close();
  const FlowClaim flow(window, ListId::超级列表框2);
  for (auto _ : state) {
    const double cpuBefore = ThreadCpuMs();
    const auto wallBefore = std::chrono::steady_clock::now();
    RemoveDuplicateSongs(appState, window, flow, StartAfterTwoSeconds);
    const std::chrono::duration<double, std::milli> wall =
        std::chrono::steady_clock::now() - wallBefore;
    ReportCpuShare(state, ThreadCpuMs() - cpuBefore, wall.count());
  }
}
BENCHMARK(BM_RemovalWaitOnSleepingWorker)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace cadenzo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
