#include "window_run.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/app_state.h"
#include "shell/driving/modal_watcher.h"
#include "shell/driving/window_driving.h"
#include "shell/loop/qt_transfer_loop.h"
#include "shell/main_window.h"
#include "shell/scraping_actions.h"
#include "steady_ns.h"

namespace cadenzo::bench {
namespace {

void Report(const char* key, long long value) {
  std::printf("%s %lld\n", key, value);
  std::fflush(stdout);
}

template <typename Widget>
Widget& Find(MainWindow& window, const char16_t* name) {
  return *window.findChild<Widget*>(QString::fromUtf16(name));
}

// Closes the window as its close button does: the window system asks the
// window to close.
void AskToClose(MainWindow& window) {
  Report("closed-ns", SteadyNs());
  QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent());
}

// An index whose first singer has a name of kGiantNameBytes that ends in the
// keyword "故障", so the search reads all of it and lists it.
void WriteGiantIndex(const std::filesystem::path& dir) {
  std::ofstream index(dir / u8"歌手ID.txt", std::ios::binary);
  index << "8001----";
  const std::string character = "长";
  for (std::size_t bytes = 0; bytes + 2 * character.size() < kGiantNameBytes;
       bytes += character.size()) {
    index << character;
  }
  index << "故障\r\n8002----故障短名\r\n";
}

// Measures the longest time no event ran, from a timer that ticks whenever
// the window runs its events.
class StallClock {
 public:
  StallClock() {
    tick_.callOnTimeout([this] { Tick(); });
    tick_.start(20);
    sinceTick_.start();
  }
  ~StallClock() { Report("longest-stall-ms", longestMs_); }

 private:
  void Tick() { longestMs_ = std::max(longestMs_, sinceTick_.restart()); }

  QTimer tick_;
  QElapsedTimer sinceTick_;
  qint64 longestMs_ = 0;
};

// Drives the flow of a case: the search, the singer's menu item, then, when the
// case asks for it, the album's songs; closes the window when the case is over.
class FlowDriver {
 public:
  FlowDriver(const HostileCase& hostileCase, MainWindow& window, ModalWatcher& watcher)
      : case_(hostileCase), window_(window), watcher_(watcher) {
    window_.Flows().onFinished = [this](ListId list) { Finished(list); };
  }

  // Each flow's menu item, noting when the first one starts.
  ShellActions Wrap(ShellActions actions) {
    for (auto* flow :
         {&actions.fetchSingerSongs, &actions.fetchSingerAlbums, &actions.fetchAlbumSongs}) {
      *flow = [this, run = *flow] {
        Started();
        run();
      };
    }
    return actions;
  }

  void Start() {
    EnterText(Find<QLineEdit>(window_, u"编辑框1"), QString::fromStdU16String(case_.singer));
  }

 private:
  void Choose(const char16_t* listName, const QString& item) {
    auto& list = Find<QTableView>(window_, listName);
    watcher_.ChooseNext(item);
    RightClickRows(list, RowCentre(list, 0));
  }

  void Started() {
    if (++flowsStarted_ > 1) return;
    Report("started-ns", SteadyNs());
    if (case_.closeAfterMs > 0) {
      QTimer::singleShot(case_.closeAfterMs, &window_, [this] { AskToClose(window_); });
    }
  }

  // A flow that was ended, by the close, never comes here.
  void Finished(ListId list) {
    if (list == ListId::超级列表框1) {
      Choose(u"超级列表框1", QString::fromStdU16String(case_.item));
      return;
    }
    if (case_.albumSongs && list == ListId::超级列表框2) {
      Choose(u"超级列表框2", QStringLiteral("获取单张专辑地址"));
      return;
    }
    Report("ended-ns", SteadyNs());
    Report("rows", window_.List(list).RowCount());
    QTimer::singleShot(0, &window_, [this] { AskToClose(window_); });
  }

  const HostileCase& case_;
  MainWindow& window_;
  ModalWatcher& watcher_;
  int flowsStarted_ = 0;
};

// The search of a giant index, from Enter to its end, then the close.
void RunSearch(MainWindow& window) {
  window.Flows().onFinished = [&window](ListId) {
    Report("ended-ns", SteadyNs());
    Report("rows", window.List(ListId::超级列表框1).RowCount());
    AskToClose(window);
  };
  Report("started-ns", SteadyNs());
  EnterText(Find<QLineEdit>(window, u"编辑框1"), QStringLiteral("故障"));
}

void RunExport(MainWindow& window) {
  window.SetEditText(EditBoxId::编辑框2, Text(kGiantNameBytes, 'n'));
  Report("started-ns", SteadyNs());
  Find<QPushButton>(window, u"按钮专辑歌曲").setEnabled(true);
  Find<QPushButton>(window, u"按钮专辑歌曲").click();
  Report("ended-ns", SteadyNs());
  AskToClose(window);
}

}  // namespace

int RunCaseInWindow(const HostileCase& hostileCase, const std::string& siteRoot,
                    const std::filesystem::path& indexDir, int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir ownDir;
  std::filesystem::path programDir = indexDir;
  if (hostileCase.kind != HostileCase::Kind::kFlow) {
    programDir = ownDir.path().toStdString();
    WriteGiantIndex(programDir);
  }
  QDir::setCurrent(QString::fromStdString(programDir.string()));

  AppState state;
  CreateSharedRegex(state);
  {
    ModalWatcher watcher;
    QtTransferLoop transfers;
    MainWindow window(state, programDir);
    FlowDriver driver(hostileCase, window, watcher);
    window.SetActions(driver.Wrap(
        ScrapingActions({state, window.Host(), transfers.Transfers(), SiteEndpoints{siteRoot}},
                        window, window.Flows())));
    window.show();
    StallClock stalls;
    QTimer::singleShot(std::chrono::seconds(kCaseLimitSeconds), [] {
      Report("hung", 1);
      std::_Exit(3);
    });
    QTimer::singleShot(100, &window, [&] {
      switch (hostileCase.kind) {
        case HostileCase::Kind::kFlow:
          return driver.Start();
        case HostileCase::Kind::kSearch:
          return RunSearch(window);
        case HostileCase::Kind::kExport:
          return RunExport(window);
      }
    });
    QApplication::exec();
  }
  ExitCleanup(state);
  return 0;
}

}  // namespace cadenzo::bench
