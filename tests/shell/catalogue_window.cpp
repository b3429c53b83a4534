/*
 * Builds the real main window over a local catalogue server and lets tests start a flow and wait
 * for it to end. The constructor adds the routes, starts the server, reads its root, writes the
 * singer index into the program directory, makes that directory the working directory, then binds
 * the window's actions to the site. The destructor restores the earlier working directory.
 * AwaitFlow starts a zero-interval timer whose Watch runs each turn of the loop: it records
 * whether an export button was enabled while any flow ran, and it calls duringFlow.
 */
#include "catalogue_window.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include "shell/scraping_actions.h"
#include "site/catalogue_routes.h"
#include "site/hostile_singers.h"
#include "site/singer_index.h"

namespace cadenzo::testing {
namespace {

// AwaitFlow gives up and returns false after this long.
constexpr int kFlowTimeoutMs = 20000;

}  // namespace

CatalogueWindow::CatalogueWindow(std::chrono::milliseconds latency, bool hostileSingers)
    : previousDirectory_(QDir::currentPath()) {
  if (hostileSingers) {
    site::AddHostileSingers(catalogue_);
    // The fault routes are registered before the catalogue routes and before Start.
    faultRoutes_.emplace(server_.Http());
  }
  site::AddCatalogueRoutes(server_.Http(), catalogue_);
  server_.ServeOneRequestPerConnection();
  server_.SetLatency(latency);
  server_.Start();
  // The root is read only after Start, once the server has its port.
  site_.root = server_.Root();
  site::WriteSingerIndex(catalogue_, window_.ProgramDir());
  QDir::setCurrent(QString::fromStdString(window_.ProgramDir().string()));
  Window().SetActions(
      ScrapingActions({window_.State(), Window().Host(), transfers_.Transfers(), site_}, Window(),
                      Window().Flows()));
  // AwaitFlow compares this count with a snapshot taken before it starts the flow.
  Window().Flows().onFinished = [this](ListId) { ++flowsFinished_; };
  watch_.callOnTimeout([this] { Watch(); });
  // A caption may change twice in one turn of the loop, so each change is seen.
  QObject::connect(&Window(), &QWidget::windowTitleChanged, &watch_,
                   [this](const QString& caption) {
                     // Captions are kept only while AwaitFlow watches.
                     if (watch_.isActive()) watched_.captions.append(caption);
                   });
}

CatalogueWindow::~CatalogueWindow() {
  QDir::setCurrent(previousDirectory_);
}

bool CatalogueWindow::Choose(const char16_t* listName, int row, const QString& item) {
  // The choice is queued before the click, so it is ready when the menu opens.
  window_.Watcher().ChooseNext(item);
  return AwaitFlow([&] { window_.RightClick(listName, window_.RowCentre(listName, row)); });
}

bool CatalogueWindow::AwaitFlow(const std::function<void()>& start) {
  // Requests and watch results are cleared so Targets and Watched cover only this flow.
  server_.ClearRequests();
  watched_ = {};
  const int finished = flowsFinished_;
  watch_.start(0);
  start();
  // A flow ends by running to its end, or, with every other, as the window closes.
  const bool ended = QTest::qWaitFor(
      [&] { return (flowsFinished_ > finished || !Window().isVisible()) && !FlowsRunning(); },
      kFlowTimeoutMs);
  watch_.stop();
  return ended;
}

bool CatalogueWindow::FlowsRunning() {
  const FlowSlots& flows = Window().Flows();
  return flows.Running(ListId::超级列表框1) || flows.Running(ListId::超级列表框2) ||
         flows.Running(ListId::超级列表框3);
}

void CatalogueWindow::ClickExport(const char16_t* buttonName) {
  QTest::mouseClick(window_.Find<QPushButton>(buttonName), Qt::LeftButton);
}

QStringList CatalogueWindow::BoxTexts(qsizetype first) {
  QStringList texts;
  // mid returns an empty list when first is past the end.
  for (const ModalWatcher::Box& box : window_.Watcher().Boxes().mid(first)) {
    texts.append(box.text);
  }
  return texts;
}

bool CatalogueWindow::ButtonEnabled(const char16_t* buttonName) {
  return window_.Find<QPushButton>(buttonName)->isEnabled();
}

void CatalogueWindow::Watch() {
  if (FlowsRunning()) {
    // Once set, the flag stays true for the rest of the watch.
    watched_.exportButtonEnabled |=
        ButtonEnabled(u"按钮所有歌曲") || ButtonEnabled(u"按钮专辑歌曲");
  }
  if (duringFlow) duringFlow();
}

}  // namespace cadenzo::testing
