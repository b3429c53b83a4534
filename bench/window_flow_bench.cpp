// "取歌手所有歌曲" through the real window, from the click on the menu item to
// its closing message once every page is fetched, for a singer of 1,000 songs
// on 20 pages, beside a bare libcurl loop over the same 1,021 URLs, against
// cadenzo-site in a process of its own with 0 and 20 ms of latency. The
// window is on the offscreen platform, or on the display when there is one.
// flow_cpu_ms is the CPU time of the whole program process during the flow.
// Beside it, what the window does while a page takes 2 s to come: how much of
// a core its thread uses, and how soon a right-click opens its menu.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>

#include "app/app_state.h"
#include "plain_curl_loop.h"
#include "shell/driving/modal_watcher.h"
#include "shell/driving/window_driving.h"
#include "shell/loop/qt_transfer_loop.h"
#include "shell/main_window.h"
#include "shell/scraping_actions.h"
#include "site/catalogue.h"
#include "site/expected_requests.h"
#include "site_process.h"

namespace cadenzo {
namespace {

constexpr int kLatencies[] = {0, 20};
constexpr int kSlowLatencyMs = 2000;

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
  static std::map<int, std::unique_ptr<LargeSite>> sites;
  std::unique_ptr<LargeSite>& site = sites[latencyMs];
  if (!site) site = std::make_unique<LargeSite>(latencyMs);
  return *site;
}

// The program's window over the site's index, with the large singer found.
class WindowOnSite {
 public:
  explicit WindowOnSite(LargeSite& site) : window_(state_, site.indexDir.path().toStdString()) {
    CreateSharedRegex(state_);
    window_.SetActions(ScrapingActions(
        {state_, window_.Host(), transfers_.Transfers(), SiteEndpoints{site.process.Root()}},
        window_, window_.Flows()));
    window_.Flows().onFinished = [this](ListId) { flowEnded_.quit(); };
    window_.show();
    EnterText(*window_.findChild<QLineEdit*>(QStringLiteral("编辑框1")), QStringLiteral("万曲生"));
    if (window_.Flows().Running(ListId::超级列表框1)) flowEnded_.exec();
  }
  ~WindowOnSite() { ExitCleanup(state_); }

  // Chooses the menu item on the singer and returns once the flow has ended,
  // with the time its closing message came up, once every page was fetched.
  Clock::time_point FetchSingerSongs() {
    Clock::time_point pagesFetched;
    watcher_->OnShown([&](QWidget& shown) {
      auto* box = qobject_cast<QMessageBox*>(&shown);
      if (box != nullptr && box->text().startsWith(QStringLiteral("获取完成"))) {
        pagesFetched = Clock::now();
      }
    });
    StartSongs();
    flowEnded_.exec();
    return pagesFetched;
  }

  // Chooses the menu item on the singer and returns; the flow runs on.
  void StartSongs() {
    watcher_->ChooseNext(QStringLiteral("取歌手所有歌曲"));
    RightClickRows(Singers(), RowCentre(Singers(), 0));
  }
  // Nothing answers boxes and menus any more: the watcher looks for them every
  // few milliseconds, which would weigh on a measure of the window's thread.
  void StopAnswering() { watcher_.reset(); }

  QTableView& Singers() { return *window_.findChild<QTableView*>(QStringLiteral("超级列表框1")); }
  MainWindow& Window() { return window_; }
  int Rows() { return window_.List(ListId::超级列表框2).RowCount(); }

 private:
  AppState state_;
  std::unique_ptr<ModalWatcher> watcher_ = std::make_unique<ModalWatcher>();
  QtTransferLoop transfers_;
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

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One look at a page wait of 2 s: the window's thread's share of a core over
// 1.5 s of it, then how long a right-click on the singer takes to open its
// menu. Everything happens in timers of the window's own event loop, so that
// the measuring never waits inside the flow it measures.
class PageWaitLook : public QObject {
 public:
  PageWaitLook(WindowOnSite& window, QEventLoop& done) : window_(window), done_(done) {
    QCoreApplication::instance()->installEventFilter(this);
    look_.callOnTimeout([this] { Look(); });
    look_.start(1);
    QTimer::singleShot(20000, &done_, &QEventLoop::quit);
  }

  double cpuSharePercent = -1;
  double menuMs = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (event->type() == QEvent::Show && menu != nullptr && clicked_.isValid() && menuMs < 0) {
      menuMs = static_cast<double>(clicked_.nsecsElapsed()) / 1e6;
      // The user closes the menu, then the window, which ends the flow.
      QTimer::singleShot(0, menu, &QMenu::close);
      QTimer::singleShot(0, &window_.Window(), &QWidget::close);
      QTimer::singleShot(0, &done_, &QEventLoop::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Looks for the page wait every millisecond until it begins; from then on
  // nothing of the measuring runs but two single timers.
  void Look() {
    if (!window_.Window().windowTitle().contains(QStringLiteral("第1/20页"))) return;
    look_.stop();
    window_.StopAnswering();
    QTimer::singleShot(100, this, [this] {
      cpuBefore_ = ThreadCpuMs();
      measuring_.start();
    });
    QTimer::singleShot(1600, this, [this] {
      cpuSharePercent =
          100 * (ThreadCpuMs() - cpuBefore_) / static_cast<double>(measuring_.elapsed());
      clicked_.start();
      PostRightClickOnRow(window_.Singers(), 0);
    });
  }

  WindowOnSite& window_;
  QEventLoop& done_;
  QTimer look_;
  QElapsedTimer measuring_;
  QElapsedTimer clicked_;
  double cpuBefore_ = 0;
};

// "取歌手所有歌曲" on a site that takes 2 s over every page, looked at while the
// first list page comes.
void BM_WindowWhileAPageTakesTwoSeconds(benchmark::State& state) {
  LargeSite& site = SiteWithLatency(kSlowLatencyMs);
  double cpuShare = 0;
  double menuMs = 0;
  for (auto _ : state) {
    WindowOnSite window(site);
    QEventLoop done;
    PageWaitLook look(window, done);
    window.StartSongs();
    done.exec();
    cpuShare += look.cpuSharePercent;
    menuMs += look.menuMs;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["cpu_share_percent"] = cpuShare / iterations;
  state.counters["right_click_menu_ms"] = menuMs / iterations;
}

BENCHMARK(BM_WindowWhileAPageTakesTwoSeconds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace cadenzo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
