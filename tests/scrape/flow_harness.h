#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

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

  // Runs a flow to its end; false when it had not ended in 30 s.
  [[nodiscard]] bool Run(Task<> flow) { return loop.RunToEnd(std::move(flow)); }

  // Runs a flow as the window does, on `list` of `flows`, until it has ended or
  // been ended; `meanwhile` runs in every turn of the loop, as the window's
  // other events would. False when flows still ran after 30 s.
  [[nodiscard]] bool RunOn(ListId list, Task<> flow, const std::function<void()>& meanwhile) {
    flows.Start(list, std::move(flow));
    const std::function<void()> before = std::exchange(loop.duringRun, meanwhile);
    const bool ended = loop.RunUntil([this] { return !AnyRunning(); });
    loop.duringRun = before;
    return ended;
  }

  // Runs the loop a while with nothing else to do: long enough for a page
  // released on this machine to come and a posted call to run, should an
  // ended flow still wait on either.
  void TurnTheLoop(std::chrono::milliseconds span = std::chrono::milliseconds(200)) {
    const auto until = std::chrono::steady_clock::now() + span;
    if (!loop.RunUntil([&] { return std::chrono::steady_clock::now() >= until; })) {
      ADD_FAILURE() << "the loop stood still";
    }
  }

  bool AnyRunning() const {
    return flows.Running(ListId::超级列表框1) || flows.Running(ListId::超级列表框2) ||
           flows.Running(ListId::超级列表框3);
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
