/*
 * Tests FetchSingerSongs and ResolveDownloadAddress against a fake catalogue site, run through
 * FlowHarness with a FakeUi in place of the window. Each test registers pages by target, runs a
 * flow, then checks the targets asked for in order, the rows of the song list, the name box, the
 * button states, the messages and the progress text. SongFlowTest sets singerId "S1" so that the
 * flow's first request is kProbe. The third test also ends flows while they wait and checks that
 * they take no further step.
 */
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
// The first target the flow asks for. The pager on this page sets how many numbered pages are
// walked after it.
const std::string kProbe = CatalogueFixture::SongListTarget("S1");

// Numbered pages start at 1, as Page(1) is the first walked.
std::string Page(int page) {
  return CatalogueFixture::PageTarget(kProbe, page);
}

std::string Download(const Text& songId) {
  return CatalogueFixture::DownloadTarget(songId);
}

class SongFlowTest : public ::testing::Test {
 protected:
  // kProbe is built from "S1", so the flow asks for the pages registered below only when singerId
  // matches.
  SongFlowTest() { state.singerId = "S1"; }

  Text Root() const { return catalogue.Site().root; }
  // A failing ASSERT inside this helper returns only from Run, and the calling test goes on.
  void Run() { ASSERT_TRUE(run.Run(FetchSingerSongs(run.Context()))); }

  CatalogueFixture catalogue;
  // This is declared after catalogue, so catalogue.Site() exists when run is built; state and ui
  // then refer into run.
  FlowHarness run{catalogue.Site()};
  AppState& state = run.state;
  FakeUi& ui = run.ui;
};

TEST_F(SongFlowTest, ListsEverySongWithItsAddressThenRemovesRepeatedTitles) {
  // Pager "2" makes the flow walk Page(1) and Page(2). The probe lists no songs itself.
  catalogue.AddPage(kProbe, SongListPage("林晓", Pager("2"), ""));
  catalogue.AddPage(Page(1), SongListPage("林晓", Pager("2"),
                                          SongEntry(Root(), "12", "半夏", "半\r\n夏") + "\r\n" +
                                              SongEntry(Root(), "11", "月光")));
  catalogue.AddPage(Page(2), SongListPage("林晓", Pager("2"),
                                          testing::InCapitals(SongEntry(Root(), "13", "月光")) +
                                              SongEntry(Root(), "14", "晚风")));
  // Song 12's page has no link, so its row ends with an empty address.
  catalogue.AddRawPage(Download("12"), "<html>no link here</html>");
  catalogue.AddDownloadPage("11", "/down/11.mp3");
  catalogue.AddDownloadPage("13", "/down/13.mp3");
  catalogue.AddDownloadPage("14", "/down/14.mp3");
  state.addressText = "<html>an earlier export</html>";
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, true);
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
  // A leftover row. The expected result holds only the flow's rows, so the flow clears the list
  // first.
  ui.List(kSongs).AppendRow();
  std::set<int> rowCountsSeen;
  bool buttonsOffWhileRunning = true;
  run.loop.duringRun = [&] {
    rowCountsSeen.insert(ui.List(kSongs).RowCount());
    // Once a message box is shown the flow is closing, and the buttons may change, so only the
    // earlier turns are checked.
    if (!ui.Messages().empty()) return;
    buttonsOffWhileRunning &=
        !ui.ButtonEnabled(ButtonId::按钮所有歌曲) && !ui.ButtonEnabled(ButtonId::按钮专辑歌曲);
  };

  Run();

  // Each song's download page is asked for right after its list page and in list order, before the
  // next page.
  EXPECT_EQ(catalogue.Targets(),
            (std::vector<std::string>{kProbe, Page(1), Download("12"), Download("11"), Page(2),
                                      Download("13"), Download("14")}));
  // Song 13 repeats the title 月光 (in capitals in the markup) and is removed. The running numbers
  // are not renumbered, so 晚风 keeps 4.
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
  // Row counts 1 to 4 were each seen: rows are added one at a time, and all four exist before the
  // repeat goes.
  const std::set<int> everyRow{1, 2, 3, 4};
  EXPECT_TRUE(
      std::includes(rowCountsSeen.begin(), rowCountsSeen.end(), everyRow.begin(), everyRow.end()));
  // Notices prefixes any box that is not an information box titled 提示, so this also checks the
  // style and title of both boxes.
  EXPECT_EQ(Notices(ui), (std::vector<Text>{"获取完成!正在去掉重复歌曲，点击确定后请勿操作！！",
                                            "去重复完成!"}));
  // The flow's last progress report clears the text.
  EXPECT_EQ(ui.Progress().back(), "");
}

TEST_F(SongFlowTest, WalksAsManyPagesAsTheProbeCounts) {
  struct Case {
    const char* name;
    std::optional<Text> probe;  // none: the site answers 404
    std::vector<std::string> pagesWalked;
    Text nameBox;
  };
  // "2.9" walks 2 pages and full-width "２" walks 2 too. With no pager, or with no song list, no
  // page is walked.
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
    // A stale count of 3 shows the walk follows the probe: the "no pager" case still walks none.
    run.state.pageCount = "3";
    FakeUi& ui = run.ui;
    // The old name is replaced by the probe's name, or emptied when the probe is no song list or
    // missing.
    ui.SetEditText(EditBoxId::编辑框2, "上一位歌手");
    ui.List(kSongs).AppendRow();

    ASSERT_TRUE(run.Run(FetchSingerSongs(run.Context()))) << c.name;

    std::vector<std::string> expected{kProbe};
    expected.insert(expected.end(), c.pagesWalked.begin(), c.pagesWalked.end());
    EXPECT_EQ(site.Targets(), expected) << c.name;
    EXPECT_EQ(ui.EditText(EditBoxId::编辑框2), c.nameBox) << c.name;
    // The leftover row is gone in every case, even when nothing is listed.
    EXPECT_EQ(ui.List(kSongs).RowCount(), 0) << c.name;
    // Two messages are shown even when nothing was found.
    EXPECT_EQ(Notices(ui).size(), 2u) << c.name;
    EXPECT_TRUE(ui.ButtonEnabled(ButtonId::按钮所有歌曲)) << c.name;
  }
}

// Ended where it waits (the window closed, or a newer flow took the list),
// the flow takes no further step: its transfer is aborted, and once the page
// or the box it waited for has been let go and the loop has turned, it has
// added no row, set no address, shown no other message, removed no row and
// enabled no button.
TEST_F(SongFlowTest, EndedFlowTakesNoFurtherStep) {
  const std::vector<Text> earlier{"1", "旧歌", "9", "/d/9"};
  struct Case {
    const char* name;
    std::string endedAt;  // the page on its way when the flow is ended; "": its first box
    std::vector<std::string> targets;
    std::vector<std::vector<Text>> rows;
    Text nameBox;
    std::size_t boxes;
  };
  const Case cases[] = {
      // The list and the name box are changed only once the probe has come.
      {"during the probe", kProbe, {kProbe}, {earlier}, "上一位歌手", 0},
      {"while a song's download page comes",
       Download("2"),
       {kProbe, Page(1), Download("1"), Download("2")},
       {{"1", "一", "1", "/d/1"}, {"2", "二", "2", ""}},
       "甲",
       0},
      // The repeated title would go once the box is answered.
      {"while its closing message is open",
       "",
       {kProbe, Page(1), Download("1"), Download("2"), Download("1"), Page(2)},
       {{"1", "一", "1", "/d/1"}, {"2", "二", "2", "/d/2"}, {"3", "一", "1", "/d/1"}},
       "甲",
       1},
  };
  for (const Case& c : cases) {
    CatalogueFixture site;
    site.AddPage(kProbe, SongListPage("甲", Pager("2"), ""));
    const Text root = site.Site().root;
    site.AddPage(Page(1), SongListPage("甲", "",
                                       SongEntry(root, "1", "一") + SongEntry(root, "2", "二") +
                                           SongEntry(root, "1", "一")));
    site.AddDownloadPage("1", "/d/1");
    site.AddDownloadPage("2", "/d/2");
    // An empty endedAt holds no page. The flow is ended at its first message box instead, which
    // holdBoxes keeps open.
    if (!c.endedAt.empty()) site.Hold(c.endedAt);
    FlowHarness run(site.Site());
    run.state.singerId = "S1";
    // Boxes stay open until AnswerHeldBoxes, so the flow waits at its first box.
    run.ui.holdBoxes = true;
    ReportList& songs = run.ui.List(kSongs);
    const int row = songs.AppendRow();
    for (int column = 0; column < 4; ++column) songs.SetCell(row, column, earlier[column]);
    run.ui.SetEditText(EditBoxId::编辑框2, "上一位歌手");

    // The callback ends every flow once the last target asked for is the held one, or once a box
    // is open.
    ASSERT_TRUE(run.RunOn(kSongs, FetchSingerSongs(run.Context()), [&] {
      const std::vector<std::string> asked = site.Targets();
      if (c.endedAt.empty() ? !run.ui.Messages().empty()
                            : !asked.empty() && asked.back() == c.endedAt) {
        run.flows.EndAll();
      }
    })) << c.name;
    // The held page and box are let go only after the end. Any step the ended flow then took would
    // change the targets, rows, messages or buttons checked below.
    site.ReleaseHeld();
    run.ui.AnswerHeldBoxes();
    run.TurnTheLoop();

    EXPECT_EQ(site.Targets(), c.targets) << c.name;
    EXPECT_EQ(Rows(songs), c.rows) << c.name;
    EXPECT_EQ(run.ui.EditText(EditBoxId::编辑框2), c.nameBox) << c.name;
    EXPECT_EQ(run.ui.Messages().size(), c.boxes) << c.name;
    // The button stays off because an ended flow never reaches the step that enables it.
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
  // The address is kept untrimmed, with spaces and non-ASCII as written. With two links the last
  // wins, and with no link it is empty.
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
    // The result also overwrites state.addressText, even with an empty address.
    EXPECT_EQ(run.state.addressText, c.address) << c.name;
    // Only the song's own download page is asked for.
    EXPECT_EQ(site.Targets(), std::vector<std::string>{Download("7")}) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
