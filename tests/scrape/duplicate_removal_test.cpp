#include "scrape/duplicate_removal.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <thread>

#include "app/ui_waits.h"
#include "flow_harness.h"
#include "scrape/duplicate_passes.h"
#include "ui_checks.h"

namespace cadenzo {
namespace {

using testing::Column;
using testing::FakeUi;
using testing::FlowHarness;
using testing::Notices;

constexpr ListId kSongs = ListId::超级列表框2;

void FillList(ReportList& list, const std::vector<Text>& titles) {
  for (const Text& title : titles) {
    const int row = list.AppendRow();
    list.SetCell(row, 0, std::to_string(row + 1));
    list.SetCell(row, 1, title);
  }
}

// The removal's passes, one list operation at a time: each position against
// every other, the other row deleted when the titles are equal, until a pass
// deletes nothing.
void StepByStepRemoval(ReportList& list, int column) {
  bool deleted = true;
  while (deleted) {
    deleted = false;
    for (int i = 1; i <= list.RowCount(); ++i) {
      for (int j = 1; i <= list.RowCount() && j <= list.RowCount(); ++j) {
        if (j == i) continue;
        if (list.GetCell(i - 1, column) == list.GetCell(j - 1, column)) {
          list.DeleteRow(j - 1);
          deleted = true;
        }
      }
    }
  }
}

struct SurvivorCase {
  const char* name;
  std::vector<Text> titles;
  std::vector<Text> survivors;  // running numbers
};

const SurvivorCase kSurvivorCases[] = {
    {"titles differing in letter case", {"A", "a"}, {"1", "2"}},
    {"titles differing in a blank", {"A", "A "}, {"1", "2"}},
    {"A A", {"A", "A"}, {"1"}},
    {"A A A", {"A", "A", "A"}, {"3"}},
    {"four A", std::vector<Text>(4, "A"), {"3"}},
    {"eight A", std::vector<Text>(8, "A"), {"3"}},
    {"nine A", std::vector<Text>(9, "A"), {"5"}},
    {"A A B A A", {"A", "A", "B", "A", "A"}, {"3", "5"}},
    {"B A A A", {"B", "A", "A", "A"}, {"1", "4"}},
    {"A A B", {"A", "A", "B"}, {"1", "3"}},
    {"A B A", {"A", "B", "A"}, {"1", "2"}},
    {"two empty titles", {"", ""}, {"1"}},
    {"one empty title", {""}, {"1"}},
    {"Chinese titles", {"月光", "半夏", "月光"}, {"1", "2"}},
    {"empty list", {}, {}},
};

TEST(DuplicateRemovalTest, KeepsTheRowsTheStepByStepPassesKeep) {
  FlowHarness run;
  FakeUi& ui = run.ui;
  for (const SurvivorCase& c : kSurvivorCases) {
    ui.List(kSongs).DeleteAllRows();
    FillList(ui.List(kSongs), c.titles);
    ASSERT_TRUE(run.Run(RemoveDuplicateRows(ui, kSongs, 1))) << c.name;
    EXPECT_EQ(Column(ui.List(kSongs), 0), c.survivors) << c.name;

    ReportList reference(4);
    FillList(reference, c.titles);
    StepByStepRemoval(reference, 1);
    EXPECT_EQ(Column(reference, 0), c.survivors) << c.name << " (step by step)";
  }
}

TEST(DuplicateRemovalTest, AgreesWithTheStepByStepPassesOnRandomLists) {
  std::mt19937 random(5);
  const Text alphabet[] = {"A", "B", "C", "", "a"};
  for (int round = 0; round < 3000; ++round) {
    std::vector<Text> titles(random() % 14);
    for (Text& title : titles) title = alphabet[random() % (1 + round % std::size(alphabet))];
    ReportList reference(4);
    FillList(reference, titles);
    StepByStepRemoval(reference, 1);

    std::vector<Text> survivors;
    const std::vector<int> deleted = DuplicateRowsToDelete(titles);
    for (std::size_t row = 0; row < titles.size(); ++row) {
      if (!std::binary_search(deleted.begin(), deleted.end(), static_cast<int>(row))) {
        survivors.push_back(std::to_string(row + 1));
      }
    }
    ASSERT_EQ(survivors, Column(reference, 0)) << ::testing::PrintToString(titles);
  }
}

// Records on which thread the list is changed.
class ThreadRecorder : public ReportListObserver {
 public:
  void RowsAboutToBeInserted(int, int) override {}
  void RowsInserted() override {}
  void RowsAboutToBeRemoved(int, int) override { threads.push_back(std::this_thread::get_id()); }
  void RowsRemoved() override {}
  void CellChanged(int, int) override {}
  void SelectionChanged(int) override {}
  std::vector<std::thread::id> threads;
};

TEST(DuplicateRemovalTest, WorkerChangesTheListOnlyOnTheUiThreadThenSaysSo) {
  FlowHarness run;
  FakeUi& ui = run.ui;
  FillList(ui.List(kSongs), {"A", "B", "A", "B", "C"});
  ThreadRecorder recorder;
  ui.List(kSongs).SetObserver(&recorder);

  ASSERT_TRUE(run.Run(RemoveDuplicateSongs(run.state, ui)));

  EXPECT_EQ(Column(ui.List(kSongs), 0), (std::vector<Text>{"1", "2", "5"}));
  EXPECT_EQ(recorder.threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
  EXPECT_TRUE(run.state.dedupeDone.load());
  EXPECT_EQ(Notices(ui), (std::vector<Text>{"去重复完成!"}));
}

TEST(DuplicateRemovalTest, AnEmptyListStillEndsWithItsMessage) {
  FlowHarness run;
  ASSERT_TRUE(run.Run(RemoveDuplicateSongs(run.state, run.ui)));
  EXPECT_EQ(run.ui.List(kSongs).RowCount(), 0);
  EXPECT_TRUE(run.state.dedupeDone.load());
  EXPECT_EQ(Notices(run.ui), std::vector<Text>{"去重复完成!"});
}

// A flow ended while its worker works (a newer flow took the list, or the
// window closed) asks the worker to stop and waits for it: nothing of the
// list changes afterwards, also once the loop has turned to whatever the
// worker may have posted, and no message comes.
TEST(DuplicateRemovalTest, AnEndedRemovalStopsItsWorkerAndLeavesTheList) {
  FlowHarness run;
  FakeUi& ui = run.ui;
  // Long enough that the worker is surely still working at the first turn.
  std::vector<Text> titles;
  for (int row = 0; row < 200000; ++row) titles.push_back(std::to_string(row % 1000));
  FillList(ui.List(kSongs), titles);
  ASSERT_TRUE(run.RunOn(kSongs, RemoveDuplicateSongs(run.state, ui), [&] { run.flows.EndAll(); }));
  run.TurnTheLoop();
  EXPECT_EQ(ui.List(kSongs).RowCount(), 200000);
  EXPECT_TRUE(ui.Messages().empty());
}

Task<> AwaitWorkerOutOfMemory(UiFacilities& ui, std::vector<int>& rows, bool& wentOn) {
  rows = co_await WorkerWait<std::vector<int>>(
      ui, [](std::stop_token) -> std::vector<int> { throw std::bad_alloc(); });
  wentOn = true;
}

// A worker that runs out of memory fails its step: the flow gets nothing from
// it and goes on, and the program with it.
TEST(DuplicateRemovalTest, AWorkerOutOfMemoryFailsItsStepOnly) {
  FlowHarness run;
  std::vector<int> rows{7};
  bool wentOn = false;
  ASSERT_TRUE(run.Run(AwaitWorkerOutOfMemory(run.ui, rows, wentOn)));
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(wentOn);
}

TEST(DuplicateRemovalTest, TheWorkerGivesUpWhenAskedToStop) {
  std::stop_source stop;
  stop.request_stop();
  EXPECT_TRUE(DuplicateRowsToDelete({"A", "A", "A"}, stop.get_token()).empty());
  EXPECT_EQ(DuplicateRowsToDelete({"A", "A", "A"}), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace cadenzo
