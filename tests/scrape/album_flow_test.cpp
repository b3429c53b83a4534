#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "flow_harness.h"
#include "scrape/scrape_ops.h"
#include "ui_checks.h"

namespace cadenzo {
namespace {

using testing::AlbumEntry;
using testing::AlbumListPage;
using testing::AlbumSongEntry;
using testing::CatalogueFixture;
using testing::FakeUi;
using testing::FlowHarness;
using testing::Notices;
using testing::Pager;
using testing::Rows;

constexpr ListId kUpper = ListId::超级列表框2;
constexpr ListId kLower = ListId::超级列表框3;
const std::string kProbe = CatalogueFixture::AlbumListTarget("S1");

std::string Page(int page) {
  return CatalogueFixture::PageTarget(kProbe, page);
}

Text Albums(int first, int count) {
  Text entries;
  for (int id = first; id < first + count; ++id) {
    entries += AlbumEntry("A" + std::to_string(id), "专辑" + std::to_string(id)) + "\r\n";
  }
  return entries;
}

class AlbumFlowTest : public ::testing::Test {
 protected:
  AlbumFlowTest() {
    state.singerId = "S1";
    ui.SetEditText(EditBoxId::编辑框2, "林晓");
  }

  CatalogueFixture catalogue;
  FlowHarness run{catalogue.Site()};
  AppState& state = run.state;
  FakeUi& ui = run.ui;
};

TEST_F(AlbumFlowTest, ListsEveryAlbumNumberedAcrossPages) {
  catalogue.AddPage(kProbe, AlbumListPage(Pager("2"), ""));
  catalogue.AddPage(Page(1), AlbumListPage(Pager("2"), Albums(1, 20)));
  catalogue.AddPage(Page(2), AlbumListPage(Pager("2"), Albums(21, 6) + AlbumEntry("A3", "")));
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, true);
  ui.List(kUpper).AppendRow();
  bool buttonsOffWhileRunning = true;
  run.loop.duringRun = [&] {
    if (!ui.Messages().empty()) return;
    buttonsOffWhileRunning &=
        !ui.ButtonEnabled(ButtonId::按钮所有歌曲) && !ui.ButtonEnabled(ButtonId::按钮专辑歌曲);
  };

  ASSERT_TRUE(run.Run(FetchSingerAlbums(run.Context())));

  EXPECT_EQ(catalogue.Targets(), (std::vector<std::string>{kProbe, Page(1), Page(2)}));
  const ReportList& albums = ui.List(kUpper);
  ASSERT_EQ(albums.RowCount(), 27);
  for (int row = 0; row < 27; ++row) {
    EXPECT_EQ(albums.GetCell(row, 0), std::to_string(row + 1));
    EXPECT_EQ(albums.GetCell(row, 3), "");
  }
  EXPECT_EQ(Rows(albums)[0], (std::vector<Text>{"1", "专辑1", "A1", ""}));
  EXPECT_EQ(Rows(albums)[26], (std::vector<Text>{"27", "", "A3", ""}));
  EXPECT_EQ(ui.EditText(EditBoxId::编辑框2), "林晓");
  EXPECT_EQ(state.pageCount, "2");
  EXPECT_TRUE(buttonsOffWhileRunning);
  EXPECT_TRUE(ui.ButtonEnabled(ButtonId::按钮专辑歌曲));
  EXPECT_FALSE(ui.ButtonEnabled(ButtonId::按钮所有歌曲));
  EXPECT_EQ(Notices(ui), (std::vector<Text>{"获取完成!"}));
  EXPECT_EQ(ui.Progress().back(), "");
}

TEST_F(AlbumFlowTest, WalksNoPageWithoutAnAlbumListOrAPageCount) {
  struct Case {
    const char* name;
    std::optional<Text> probe;  // none: the site answers 404
    std::vector<std::string> targets;
  };
  const Case cases[] = {
      {"one page, listing an album twice", AlbumListPage(Pager("1"), ""), {kProbe, Page(1)}},
      {"no pager", AlbumListPage("", ""), {kProbe}},
      {"a pager of no number", AlbumListPage(Pager("几"), ""), {kProbe}},
      {"a page that is no album list", Text("<html>" + Pager("3") + "</html>"), {kProbe}},
      {"no page at all", std::nullopt, {kProbe}},
  };
  for (const Case& c : cases) {
    CatalogueFixture site;
    if (c.probe) site.AddPage(kProbe, *c.probe);
    site.AddPage(Page(1), AlbumListPage("", Albums(1, 1) + Albums(1, 1)));
    FlowHarness run(site.Site());
    run.state.singerId = "S1";
    run.state.pageCount = "3";
    FakeUi& ui = run.ui;

    ASSERT_TRUE(run.Run(FetchSingerAlbums(run.Context()))) << c.name;

    EXPECT_EQ(site.Targets(), c.targets) << c.name;
    EXPECT_EQ(ui.List(kUpper).RowCount(), static_cast<int>(2 * (c.targets.size() - 1))) << c.name;
    EXPECT_EQ(Notices(ui), std::vector<Text>{"获取完成!"}) << c.name;
    EXPECT_TRUE(ui.ButtonEnabled(ButtonId::按钮专辑歌曲)) << c.name;
  }
}

TEST_F(AlbumFlowTest, EndedWhileAPageComesListsNoMore) {
  catalogue.AddPage(kProbe, AlbumListPage(Pager("2"), ""));
  catalogue.AddPage(Page(1), AlbumListPage(Pager("2"), Albums(1, 3)));
  catalogue.AddPage(Page(2), AlbumListPage(Pager("2"), Albums(4, 3)));
  catalogue.Hold(Page(2));

  ASSERT_TRUE(run.RunOn(kUpper, FetchSingerAlbums(run.Context()), [&] {
    if (catalogue.Targets().size() == 3) run.flows.EndAll();
  }));
  catalogue.ReleaseHeld();
  run.TurnTheLoop();

  EXPECT_EQ(catalogue.Targets(), (std::vector<std::string>{kProbe, Page(1), Page(2)}));
  EXPECT_EQ(ui.List(kUpper).RowCount(), 3);
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_FALSE(ui.ButtonEnabled(ButtonId::按钮专辑歌曲));
  EXPECT_EQ(ui.Progress().back(), "");
}

// The album given is the one right-clicked; whatever is selected by the time
// the flow runs is not looked at.
TEST_F(AlbumFlowTest, ListsTheGivenAlbumsSongsWithAddresses) {
  const Text root = catalogue.Site().root;
  ReportList& albums = ui.List(kUpper);
  for (const char* id : {"A1", "A2"}) {
    const int row = albums.AppendRow();
    albums.SetCell(row, 1, Text("专辑<") + id + ">&");
    albums.SetCell(row, 2, id);
  }
  albums.SelectRow(0);
  const auto upperBefore = Rows(albums);
  Text entries;
  for (int song = 1; song <= 12; ++song) {
    const Text id = std::to_string(100 + song);
    entries += AlbumSongEntry(root, id, "歌" + std::to_string(song)) + "\r\n";
    catalogue.AddDownloadPage(id, "/down/" + id + ".mp3");
  }
  catalogue.AddPage(CatalogueFixture::AlbumTarget("A2"), "<html><ul>" + entries + "</ul></html>");
  ui.List(kLower).AppendRow();
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, true);

  ASSERT_TRUE(run.Run(FetchAlbumSongs(run.Context(), "A2", "专辑<A2>&")));

  std::vector<std::string> targets{CatalogueFixture::AlbumTarget("A2")};
  for (int song = 1; song <= 12; ++song) {
    targets.push_back(CatalogueFixture::DownloadTarget(std::to_string(100 + song)));
  }
  EXPECT_EQ(catalogue.Targets(), targets);
  const ReportList& songs = ui.List(kLower);
  ASSERT_EQ(songs.RowCount(), 12);
  EXPECT_EQ(Rows(songs)[0], (std::vector<Text>{"1", "歌1", "101", "/down/101.mp3"}));
  EXPECT_EQ(Rows(songs)[11], (std::vector<Text>{"12", "歌12", "112", "/down/112.mp3"}));
  EXPECT_EQ(ui.EditText(EditBoxId::编辑框2), "专辑<A2>&");
  EXPECT_EQ(Rows(albums), upperBefore);
  EXPECT_TRUE(ui.ButtonEnabled(ButtonId::按钮专辑歌曲));
  EXPECT_FALSE(ui.ButtonEnabled(ButtonId::按钮所有歌曲));
  EXPECT_EQ(Notices(ui), (std::vector<Text>{"单张专辑地址获取完成，请保存地址！"}));
  EXPECT_EQ(ui.Progress().back(), "");
}

TEST_F(AlbumFlowTest, AnAlbumPageWithoutSongsEmptiesTheLowerList) {
  ui.List(kLower).AppendRow();

  ASSERT_TRUE(run.Run(FetchAlbumSongs(run.Context(), "A9", "")));

  EXPECT_EQ(catalogue.Targets(), std::vector<std::string>{CatalogueFixture::AlbumTarget("A9")});
  EXPECT_EQ(ui.List(kLower).RowCount(), 0);
  EXPECT_EQ(ui.EditText(EditBoxId::编辑框2), "");
  EXPECT_EQ(Notices(ui), (std::vector<Text>{"单张专辑地址获取完成，请保存地址！"}));
}

}  // namespace
}  // namespace cadenzo
