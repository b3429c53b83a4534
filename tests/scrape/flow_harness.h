#pragma once

#include <QTimer>
#include <functional>

#include "app/flow_slots.h"
#include "scrape/scrape_ops.h"
#include "scrape/ui_flow_host.h"
#include "support/fake_ui.h"
#include "support/test_loop.h"

namespace cadenzo::testing {

// A flow's surroundings in a test: the event loop with its transfers, the
// program's state and a window without widgets, which the flows reach as the
// window's. `site` is where the flows go.
class FlowHarness {
 public:
  explicit FlowHarness(SiteEndpoints site = {}) : site_(std::move(site)) {
    CreateSharedRegex(state);
  }

  FlowContext Context() { return {state, host, loop.Transfers(), site_}; }
  void SetSite(const SiteEndpoints& site) { site_ = site; }

  // Runs a flow to its end.
  bool Run(Task<> flow) { return loop.RunToEnd(std::move(flow)); }

  // Runs a flow as the window does, on `list` of `flows`, until it has ended or
  // been ended; `meanwhile` runs in every turn of the loop, as the window's
  // other events would.
  void RunOn(ListId list, Task<> flow, const std::function<void()>& meanwhile) {
    flows.Start(list, std::move(flow));
    QEventLoop wait;
    QTimer turns;
    turns.callOnTimeout([&] {
      meanwhile();
      if (!flows.Running(ListId::超级列表框1) && !flows.Running(ListId::超级列表框2) &&
          !flows.Running(ListId::超级列表框3)) {
        wait.quit();
      }
    });
    turns.start(0);
    QTimer::singleShot(std::chrono::seconds(30), &wait, &QEventLoop::quit);
    wait.exec();
  }

  TestLoop loop;
  AppState state;
  FakeUi ui;
  UiFlowHost host{state, ui};
  FlowSlots flows;

 private:
  SiteEndpoints site_;
};

}  // namespace cadenzo::testing
