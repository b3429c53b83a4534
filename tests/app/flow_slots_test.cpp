// The coroutine tasks the flows are written as, and the slots the window runs
// them in: results handed up, frames destroyed where they wait, one flow a
// list.
#include "app/flow_slots.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <string>
#include <vector>

namespace cadenzo {
namespace {

// A wait the test ends by hand; destroyed unended, it says so.
class Gate {
 public:
  struct Wait {
    Gate& gate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) { gate.waiting_ = awaiting; }
    void await_resume() const noexcept {}
  };

  Wait operator co_await() { return Wait{*this}; }
  bool Waited() const { return static_cast<bool>(waiting_); }
  void Open() {
    const std::coroutine_handle<> waiting = std::exchange(waiting_, {});
    if (waiting) waiting.resume();
  }

 private:
  std::coroutine_handle<> waiting_;
};

// Says when it goes: what a flow's local, its transfer or its box would do.
struct Goes {
  std::vector<std::string>& log;
  std::string name;
  ~Goes() { log.push_back(name + " gone"); }
};

Task<int> Count(Gate& gate, std::vector<std::string>& log, int value) {
  const Goes goes{log, "count"};
  co_await gate;
  log.push_back("counted");
  co_return value;
}

Task<> Flow(Gate& gate, std::vector<std::string>& log, std::string name) {
  const Goes goes{log, name};
  const int counted = co_await Count(gate, log, 7);
  log.push_back(name + " got " + std::to_string(counted));
}

TEST(TaskTest, RunsWhenStartedAndHandsItsResultUp) {
  Gate gate;
  std::vector<std::string> log;
  const Task<> flow = Flow(gate, log, "flow");
  EXPECT_TRUE(log.empty()) << "a task waits until it is started";
  flow.Start();
  EXPECT_TRUE(gate.Waited());
  EXPECT_FALSE(flow.Done());
  gate.Open();
  EXPECT_TRUE(flow.Done());
  EXPECT_EQ(log, (std::vector<std::string>{"counted", "count gone", "flow got 7", "flow gone"}));
}

TEST(TaskTest, DestroyedWhereItWaitsItGoesNoFurther) {
  Gate gate;
  std::vector<std::string> log;
  {
    const Task<> flow = Flow(gate, log, "flow");
    flow.Start();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"count gone", "flow gone"}));
}

TEST(FlowSlotsTest, ANewFlowOnAListEndsTheOldOneOnlyThere) {
  Gate first;
  Gate second;
  Gate other;
  std::vector<std::string> log;
  std::vector<ListId> finished;
  FlowSlots flows;
  flows.onFinished = [&finished](ListId list) { finished.push_back(list); };

  flows.Start(ListId::超级列表框2, Flow(first, log, "first"));
  flows.Start(ListId::超级列表框3, Flow(other, log, "other"));
  flows.Start(ListId::超级列表框2, Flow(second, log, "second"));

  EXPECT_EQ(log, (std::vector<std::string>{"count gone", "first gone"}));
  EXPECT_TRUE(flows.Running(ListId::超级列表框2));
  EXPECT_TRUE(flows.Running(ListId::超级列表框3));
  second.Open();
  other.Open();
  EXPECT_FALSE(flows.Running(ListId::超级列表框2));
  EXPECT_FALSE(flows.Running(ListId::超级列表框3));
  EXPECT_EQ(finished, (std::vector<ListId>{ListId::超级列表框2, ListId::超级列表框3}));
}

TEST(FlowSlotsTest, EndAllEndsEveryFlowWhereItWaits) {
  Gate upper;
  Gate lower;
  std::vector<std::string> log;
  bool finished = false;
  FlowSlots flows;
  flows.onFinished = [&finished](ListId) { finished = true; };
  flows.Start(ListId::超级列表框2, Flow(upper, log, "upper"));
  flows.Start(ListId::超级列表框3, Flow(lower, log, "lower"));

  flows.EndAll();

  EXPECT_EQ(log,
            (std::vector<std::string>{"count gone", "upper gone", "count gone", "lower gone"}));
  EXPECT_FALSE(flows.Running(ListId::超级列表框2));
  EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace cadenzo
