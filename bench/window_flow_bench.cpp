// "取歌手所有歌曲" through the real window, from the click on the menu item to
// its closing message once every page is fetched, for a singer of 1,000 songs
// on 20 pages, beside a bare libcurl loop over the same 1,021 URLs, against
// cadenzo-site in a process of its own with 0 and 20 ms of latency. The
// window is on the offscreen platform, or on the display when there is one.
// flow_cpu_ms is the CPU time of the whole program process during the flow.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "app/app_state.h"
#include "plain_curl_loop.h"
#include "shell/driving/modal_watcher.h"
#include "shell/driving/window_driving.h"
#include "shell/main_window.h"
#include "shell/scraping_actions.h"
#include "site/catalogue.h"
#include "site/expected_requests.h"
#include "site_process.h"

namespace cadenzo {
namespace {

constexpr int kLatencies[] = {0, 20};

using Clock = std::chrono::steady_clock;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The large singer's site at one latency, with its singer index.
struct LargeSite {
  explicit LargeSite(int latencyMs)
      : process({"--large-singer", "--latency-ms", std::to_string(latencyMs), "--index-dir",
                 indexDir.path().toStdString()}) {}

  QTemporaryDir indexDir;
  bench::SiteProcess process;
};

LargeSite& SiteWithLatency(int latencyMs) {
  static std::unique_ptr<LargeSite> sites[std::size(kLatencies)];
  const std::size_t index = latencyMs == 0 ? 0 : 1;
  if (!sites[index]) sites[index] = std::make_unique<LargeSite>(latencyMs);
  return *sites[index];
}

// The program's window over the site's index, with the large singer found.
class WindowOnSite {
 public:
  explicit WindowOnSite(LargeSite& site) : window_(state_, site.indexDir.path().toStdString()) {
    CreateSharedRegex(state_);
    ShellActions actions = ScrapingActions(state_, window_, SiteEndpoints{site.process.Root()});
    actions.fetchSingerSongs = [this, run = actions.fetchSingerSongs] {
      run();
      flowEnded_.quit();
    };
    window_.SetActions(actions);
    window_.show();
    EnterText(*window_.findChild<QLineEdit*>(QStringLiteral("编辑框1")), QStringLiteral("万曲生"));
  }
  ~WindowOnSite() { ExitCleanup(state_); }

  // Chooses the menu item on the singer and returns once the flow has ended,
  // with the time its closing message came up, once every page was fetched.
  Clock::time_point FetchSingerSongs() {
    auto& singers = *window_.findChild<QTableView*>(QStringLiteral("超级列表框1"));
    Clock::time_point pagesFetched;
    watcher_.OnShown([&](QWidget& shown) {
      auto* box = qobject_cast<QMessageBox*>(&shown);
      if (box != nullptr && box->text().startsWith(QStringLiteral("获取完成"))) {
        pagesFetched = Clock::now();
      }
    });
    watcher_.ChooseNext(QStringLiteral("取歌手所有歌曲"));
    RightClickRows(singers, RowCentre(singers, 0));
    flowEnded_.exec();
    return pagesFetched;
  }

  int Rows() { return window_.List(ListId::超级列表框2).RowCount(); }

 private:
  AppState state_;
  ModalWatcher watcher_;
  MainWindow window_;
  QEventLoop flowEnded_;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Each iteration runs the plain loop, then the flow, so that a machine busy
// with other work slows both alike. The flow's time is the plain loop's work:
// from the click to its closing message, once every page has been fetched;
// the duplicate removal after it is counted apart. The ratio is of the sums.
void BM_SongFlowBesidePlainLoop(benchmark::State& state) {
  LargeSite& site = SiteWithLatency(static_cast<int>(state.range(0)));
  site::Catalogue catalogue = site::Catalogue::Demo();
  catalogue.AddLargeSinger();
  const std::vector<std::string> targets =
      site::ExpectedSongListTargets(catalogue, site::Catalogue::kLargeSingerId);
  bench::PlainCurlLoop loop;
  WindowOnSite window(site);
  double fetchingSeconds = 0;
  double removalSeconds = 0;
  double loopSeconds = 0;
  double flowCpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Clock::time_point start = Clock::now();
    loop.FetchAll(site.process.Root(), targets);
    loopSeconds += Seconds(Clock::now() - start);
    state.ResumeTiming();
    start = Clock::now();
    const double cpuBefore = CpuSeconds();
    const Clock::time_point pagesFetched = window.FetchSingerSongs();
    flowCpuSeconds += CpuSeconds() - cpuBefore;
    fetchingSeconds += Seconds(pagesFetched - start);
    removalSeconds += Seconds(Clock::now() - pagesFetched);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["fetching_ms"] = fetchingSeconds / iterations * 1000;
  state.counters["plain_loop_ms"] = loopSeconds / iterations * 1000;
  state.counters["ratio"] = fetchingSeconds / loopSeconds;
  state.counters["removal_ms"] = removalSeconds / iterations * 1000;
  state.counters["flow_cpu_ms"] = flowCpuSeconds / iterations * 1000;
  state.counters["rows"] = window.Rows();
  state.counters["requests"] = static_cast<double>(targets.size());
  state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(BM_SongFlowBesidePlainLoop)
    ->ArgName("latency_ms")
    ->Arg(kLatencies[0])
    ->Arg(kLatencies[1])
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace cadenzo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
