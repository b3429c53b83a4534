#pragma once

#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "scrape/site_patterns.h"
#include "shell/loop/qt_transfer_loop.h"
#include "site/catalogue.h"
#include "site/site_server.h"
#include "site/test_routes.h"
#include "window_fixture.h"

namespace cadenzo::testing {

// What the window showed while a flow ran: every caption it took, and what a
// timer that fires in every turn of the event loop saw of its buttons.
struct FlowWatch {
  QStringList captions;
  bool exportButtonEnabled = false;
};

// The main window over a program directory that holds the catalogue's singer
// index and is the working directory, its menu items and export buttons bound
// to the catalogue site served on a free port of 127.0.0.1. With the hostile
// singers, the site also serves the fault routes they lead to.
class CatalogueWindow {
 public:
  explicit CatalogueWindow(std::chrono::milliseconds latency = {}, bool hostileSingers = false);
  ~CatalogueWindow();

  WindowFixture& Fixture() { return window_; }
  MainWindow& Window() { return window_.Window(); }
  site::SiteServer& Server() { return server_; }
  const site::Catalogue& Catalogue() const { return catalogue_; }
  const SiteEndpoints& Site() const { return site_; }
  const FlowWatch& Watched() const { return watched_; }
  // The transfers the window's flows fetch with.
  TransferDriver& Transfers() { return transfers_.Transfers(); }

  // Runs in every turn of the event loop while AwaitFlow waits.
  std::function<void()> duringFlow;

  // Right-clicks a row of a list, chooses `item` in the menu that opens, and
  // returns once the item's flow, and any started meanwhile, have ended.
  bool Choose(const char16_t* listName, int row, const QString& item);
  // Does what starts a flow and returns once a flow has run to its end and
  // none runs any more.
  bool AwaitFlow(const std::function<void()>& start);
  void ClickExport(const char16_t* buttonName);
  // The texts of the message boxes answered so far, from the `first`.
  QStringList BoxTexts(qsizetype first = 0);
  bool ButtonEnabled(const char16_t* buttonName);

 private:
  void Watch();

  bool FlowsRunning();

  site::Catalogue catalogue_ = site::Catalogue::Demo();
  site::SiteServer server_;
  std::optional<site::TestRoutes> faultRoutes_;  // goes before the server
  SiteEndpoints site_;
  // Before the window: its flows use these transfers to their end.
  QtTransferLoop transfers_;
  WindowFixture window_;
  QString previousDirectory_;
  QTimer watch_;
  FlowWatch watched_;
  int flowsFinished_ = 0;
};

}  // namespace cadenzo::testing
