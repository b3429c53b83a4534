// The coroutine tasks the flows are written as, and the slots the window runs
// them in: results handed up, frames destroyed where they wait, one flow a
// list.
#include "app/flow_slots.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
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

Task<int> Ready(int value) {
  co_return value;
}

Task<> SumOfReady(int count, long long& sum) {
  for (int value = 0; value < count; ++value) sum += co_await Ready(value);
}

// A task that ends without waiting hands its result over with no frame left on
// the stack, whatever the compiler's optimisation: below -O2 GCC makes no tail
// call of a coroutine's hand-over, and a million such awaits in a row would
// overflow the stack of a sanitizer build.
TEST(TaskTest, AMillionAwaitsOfTasksThatNeverWaitKeepTheStackFlat) {
  long long sum = 0;
  const Task<> flow = SumOfReady(1'000'000, sum);
  flow.Start();
  EXPECT_TRUE(flow.Done());
  EXPECT_EQ(sum, 499'999'500'000LL);
}

[[maybe_unused]] Task<> Awaits(const Task<>& task) {
  co_await task;
}

[[maybe_unused]] Task<> Waits(Gate& gate) {
  co_await gate;
}

Task<> Nothing() {
  co_return;
}

// Misusing a task would be undefined behaviour; where assertions are on it
// stops the program and says what was done.
TEST(TaskDeathTest, MisuseIsStoppedWhereAssertionsAreOn) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  struct Case {
    const char* name;
    std::function<void()> misuse;
    const char* message;
  };
  const Case cases[] = {
      {"awaiting an empty task",
       [] {
         const Task<> empty;
         Awaits(empty).Start();
       },
       "an empty task"},
      {"awaiting a finished task",
       [] {
         const Task<> finished = Nothing();
         finished.Start();
         Awaits(finished).Start();
       },
       "has run already"},
      {"awaiting a task another awaits",
       [] {
         Gate gate;
         const Task<> waiting = Waits(gate);
         const Task<> first = Awaits(waiting);
         first.Start();
         Awaits(waiting).Start();
       },
       "has run already"},
      {"starting a task twice",
       [] {
         Gate gate;
         const Task<> waiting = Waits(gate);
         waiting.Start();
         waiting.Start();
       },
       "has run already"},
      {"starting an empty task", [] { Task<>().Start(); }, "an empty task"},
  };
  for (const Case& c : cases) EXPECT_DEATH(c.misuse(), c.message) << c.name;
#endif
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

// What a queue of singers does: each flow's end starts the next on its list,
// from onFinished, while the frame that tells of the end is still running.
// Flows that end without waiting end inside that call, and start the next
// there too; the last ends every flow.
TEST(FlowSlotsTest, FlowsStartedAtTheEndOfAnotherRunInTurn) {
  Gate gates[2];
  std::vector<std::string> log;
  FlowSlots flows;
  int started = 1;
  flows.onFinished = [&](ListId list) {
    log.push_back("finished " + std::to_string(started));
    switch (started++) {
      case 1:
        flows.Start(list, Flow(gates[1], log, "waits"));
        break;
      case 2:
        flows.Start(list, Nothing());
        break;
      case 3:
        flows.Start(ListId::超级列表框3, Flow(gates[0], log, "lower"));
        flows.Start(list, Nothing());
        break;
      default:
        flows.EndAll();
    }
  };

  flows.Start(ListId::超级列表框2, Flow(gates[0], log, "first"));
  gates[0].Open();
  EXPECT_TRUE(flows.Running(ListId::超级列表框2));
  gates[1].Open();

  EXPECT_FALSE(flows.Running(ListId::超级列表框2));
  EXPECT_FALSE(flows.Running(ListId::超级列表框3));
  EXPECT_EQ(log, (std::vector<std::string>{"counted", "count gone", "first got 7", "first gone",
                                           "finished 1", "counted", "count gone", "waits got 7",
                                           "waits gone", "finished 2", "finished 3", "finished 4",
                                           "count gone", "lower gone"}));
}

}  // namespace
}  // namespace cadenzo
