#include <gtest/gtest.h>

#include <set>

#include "catalogue_fixture.h"
#include "flow_harness.h"
#include "scrape/scrape_ops.h"
#include "ui_checks.h"

namespace cadenzo {
namespace {

using testing::CatalogueFixture;
using testing::FakeUi;
using testing::FlowHarness;
using testing::Notices;
using testing::Pager;
using testing::Rows;
using testing::SongEntry;
using testing::SongListPage;

constexpr ListId kSongs = ListId::超级列表框2;
const std::string kProbe = CatalogueFixture::SongListTarget("S1");

std::string Page(int page) {
  return CatalogueFixture::PageTarget(kProbe, page);
}

std::string Download(const Text& songId) {
  return CatalogueFixture::DownloadTarget(songId);
}

class SongFlowTest : public ::testing::Test {
 protected:
  SongFlowTest() { state.singerId = "S1"; }

  Text Root() const { return catalogue.Site().root; }
  void Run() { ASSERT_TRUE(run.Run(FetchSingerSongs(run.Context()))); }

  CatalogueFixture catalogue;
  FlowHarness run{catalogue.Site()};
  AppState& state = run.state;
  FakeUi& ui = run.ui;
};

TEST_F(SongFlowTest, ListsEverySongWithItsAddressThenRemovesRepeatedTitles) {
  catalogue.AddPage(kProbe, SongListPage("林晓", Pager("2"), ""));
  catalogue.AddPage(Page(1), SongListPage("林晓", Pager("2"),
                                          SongEntry(Root(), "12", "半夏", "半\r\n夏") + "\r\n" +
                                              SongEntry(Root(), "11", "月光")));
  catalogue.AddPage(Page(2), SongListPage("林晓", Pager("2"),
                                          testing::InCapitals(SongEntry(Root(), "13", "月光")) +
                                              SongEntry(Root(), "14", "晚风")));
  catalogue.AddRawPage(Download("12"), "<html>no link here</html>");
  catalogue.AddDownloadPage("11", "/down/11.mp3");
  catalogue.AddDownloadPage("13", "/down/13.mp3");
  catalogue.AddDownloadPage("14", "/down/14.mp3");
  state.addressText = "<html>an earlier export</html>";
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, true);
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
  ui.List(kSongs).AppendRow();
  std::set<int> rowCountsSeen;
  bool buttonsOffWhileRunning = true;
  run.loop.duringRun = [&] {
    rowCountsSeen.insert(ui.List(kSongs).RowCount());
    if (!ui.Messages().empty()) return;
    buttonsOffWhileRunning &=
        !ui.ButtonEnabled(ButtonId::按钮所有歌曲) && !ui.ButtonEnabled(ButtonId::按钮专辑歌曲);
  };

  Run();

  EXPECT_EQ(catalogue.Targets(),
            (std::vector<std::string>{kProbe, Page(1), Download("12"), Download("11"), Page(2),
                                      Download("13"), Download("14")}));
  EXPECT_EQ(Rows(ui.List(kSongs)), (std::vector<std::vector<Text>>{
                                       {"1", "半\r\n夏", "12", ""},
                                       {"2", "月光", "11", "/down/11.mp3"},
                                       {"4", "晚风", "14", "/down/14.mp3"},
                                   }));
  EXPECT_EQ(ui.EditText(EditBoxId::编辑框2), "林晓");
  EXPECT_EQ(state.pageCount, "2");
  EXPECT_TRUE(ui.ButtonEnabled(ButtonId::按钮所有歌曲));
  EXPECT_FALSE(ui.ButtonEnabled(ButtonId::按钮专辑歌曲));
  EXPECT_TRUE(buttonsOffWhileRunning);
  const std::set<int> everyRow{1, 2, 3, 4};
  EXPECT_TRUE(
      std::includes(rowCountsSeen.begin(), rowCountsSeen.end(), everyRow.begin(), everyRow.end()));
  EXPECT_EQ(Notices(ui), (std::vector<Text>{"获取完成!正在去掉重复歌曲，点击确定后请勿操作！！",
                                            "去重复完成!"}));
  EXPECT_EQ(ui.Progress().back(), "");
}

TEST_F(SongFlowTest, WalksAsManyPagesAsTheProbeCounts) {
  struct Case {
    const char* name;
    std::optional<Text> probe;  // none: the site answers 404
    std::vector<std::string> pagesWalked;
    Text nameBox;
  };
  const Case cases[] = {
      {"three pages", SongListPage("甲", Pager("3"), ""), {Page(1), Page(2), Page(3)}, "甲"},
      {"two and nine tenths", SongListPage("甲", Pager("2.9"), ""), {Page(1), Page(2)}, "甲"},
      {"full-width digits", SongListPage("甲", Pager("２"), ""), {Page(1), Page(2)}, "甲"},
      {"no pager", SongListPage("甲", "", ""), {}, "甲"},
      {"a page that is no song list", Text("<html><title>出错了</title></html>"), {}, ""},
      {"no page at all", std::nullopt, {}, ""},
  };
  for (const Case& c : cases) {
    CatalogueFixture site;
    if (c.probe) site.AddPage(kProbe, *c.probe);
    FlowHarness run(site.Site());
    run.state.singerId = "S1";
    run.state.pageCount = "3";
    FakeUi& ui = run.ui;
    ui.SetEditText(EditBoxId::编辑框2, "上一位歌手");
    ui.List(kSongs).AppendRow();

    ASSERT_TRUE(run.Run(FetchSingerSongs(run.Context()))) << c.name;

    std::vector<std::string> expected{kProbe};
    expected.insert(expected.end(), c.pagesWalked.begin(), c.pagesWalked.end());
    EXPECT_EQ(site.Targets(), expected) << c.name;
    EXPECT_EQ(ui.EditText(EditBoxId::编辑框2), c.nameBox) << c.name;
    EXPECT_EQ(ui.List(kSongs).RowCount(), 0) << c.name;
    EXPECT_EQ(Notices(ui).size(), 2u) << c.name;
    EXPECT_TRUE(ui.ButtonEnabled(ButtonId::按钮所有歌曲)) << c.name;
  }
}

// Ended where it waits (the window closed, or a newer flow took the list),
// the flow takes no further step: its transfer is aborted, and it adds no
// row, sets no address, shows no message and enables no button.
TEST_F(SongFlowTest, EndedFlowTakesNoFurtherStep) {
  struct Case {
    const char* name;
    std::string endedAt;  // the page on its way when the flow is ended
    std::vector<std::string> targets;
    int rows;
  };
  const Case cases[] = {
      {"during the probe", kProbe, {kProbe}, 1},
      {"while a song's download page comes",
       Download("2"),
       {kProbe, Page(1), Download("1"), Download("2")},
       2},
  };
  for (const Case& c : cases) {
    CatalogueFixture site;
    site.AddPage(kProbe, SongListPage("甲", Pager("2"), ""));
    const Text root = site.Site().root;
    site.AddPage(Page(1),
                 SongListPage("甲", "", SongEntry(root, "1", "一") + SongEntry(root, "2", "二")));
    site.AddDownloadPage("1", "/d/1");
    site.AddDownloadPage("2", "/d/2");
    site.Hold(c.endedAt);
    FlowHarness run(site.Site());
    run.state.singerId = "S1";
    run.ui.List(kSongs).AppendRow();

    run.RunOn(kSongs, FetchSingerSongs(run.Context()), [&] {
      const std::vector<std::string> asked = site.Targets();
      if (!asked.empty() && asked.back() == c.endedAt) run.flows.EndAll();
    });
    site.ReleaseHeld();

    EXPECT_EQ(site.Targets(), c.targets) << c.name;
    EXPECT_EQ(run.ui.List(kSongs).RowCount(), c.rows) << c.name;
    EXPECT_EQ(run.ui.List(kSongs).GetCell(c.rows - 1, 3), "") << c.name;
    EXPECT_TRUE(run.ui.Messages().empty()) << c.name;
    EXPECT_FALSE(run.ui.ButtonEnabled(ButtonId::按钮所有歌曲)) << c.name;
    EXPECT_EQ(run.ui.Progress().back(), "") << c.name;
  }
}

TEST_F(SongFlowTest, ResolvesASongsAddressFromItsOwnPageOnly) {
  struct Case {
    const char* name;
    Bytes page;
    Text address;
  };
  const Case cases[] = {
      {"one link, kept as written", testing::DownloadLink(" /下载/a b.mp3"), " /下载/a b.mp3"},
      {"two links: the last", testing::DownloadLink("/1") + testing::DownloadLink("/2"), "/2"},
      {"link in capitals", testing::InCapitals(testing::DownloadLink("/x")), "/X"},
      {"no link", "<html></html>", ""},
  };
  for (const Case& c : cases) {
    CatalogueFixture site;
    site.AddRawPage(Download("7"), c.page);
    FlowHarness run(site.Site());
    run.state.addressText = "earlier";

    const Text address = run.loop.Await(ResolveDownloadAddress(run.Context(), "7"));

    EXPECT_EQ(address, c.address) << c.name;
    EXPECT_EQ(run.state.addressText, c.address) << c.name;
    EXPECT_EQ(site.Targets(), std::vector<std::string>{Download("7")}) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
