// The captions the three flows show while they run: each step, the rows listed
// so far, and the caption at rest once the flow ends, however it ends.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue_fixture.h"
#include "flow_harness.h"
#include "scrape/scrape_ops.h"

namespace cadenzo {
namespace {

using testing::AlbumEntry;
using testing::AlbumListPage;
using testing::AlbumSongEntry;
using testing::CatalogueFixture;
using testing::FlowHarness;
using testing::Pager;
using testing::SongEntry;
using testing::SongListPage;

struct FlowRun {
  CatalogueFixture site;
  FlowHarness harness{site.Site()};
  AppState& state = harness.state;
  testing::FakeUi& ui = harness.ui;
};

void SongsOnTwoPages(FlowRun& run) {
  const std::string probe = CatalogueFixture::SongListTarget("S1");
  const Text root = run.site.Site().root;
  run.site.AddPage(probe, SongListPage("林晓", Pager("2"), ""));
  run.site.AddPage(CatalogueFixture::PageTarget(probe, 1),
                   SongListPage("林晓", Pager("2"),
                                SongEntry(root, "11", "月光") + SongEntry(root, "12", "半夏")));
  run.site.AddPage(CatalogueFixture::PageTarget(probe, 2),
                   SongListPage("林晓", Pager("2"), SongEntry(root, "13", "晚风")));
  ASSERT_TRUE(run.harness.Run(FetchSingerSongs(run.harness.Context())));
}

void SongsUntilTheWindowCloses(FlowRun& run) {
  const std::string probe = CatalogueFixture::SongListTarget("S1");
  run.site.AddPage(probe, SongListPage("林晓", Pager("2"), ""));
  run.site.Hold(CatalogueFixture::PageTarget(probe, 1));
  ASSERT_TRUE(
      run.harness.RunOn(ListId::超级列表框2, FetchSingerSongs(run.harness.Context()), [&run] {
        if (run.site.Targets().size() == 2) run.harness.flows.EndAll();
      }));
  run.site.ReleaseHeld();
  run.harness.TurnTheLoop();
}

void AlbumsOnTwoPages(FlowRun& run) {
  const std::string probe = CatalogueFixture::AlbumListTarget("S1");
  run.site.AddPage(probe, AlbumListPage(Pager("2"), ""));
  run.site.AddPage(CatalogueFixture::PageTarget(probe, 1),
                   AlbumListPage(Pager("2"), AlbumEntry("A1", "夜航")));
  run.site.AddPage(CatalogueFixture::PageTarget(probe, 2),
                   AlbumListPage(Pager("2"), AlbumEntry("A2", "半夏") + AlbumEntry("A3", "灯塔")));
  ASSERT_TRUE(run.harness.Run(FetchSingerAlbums(run.harness.Context())));
}

void AlbumSongs(FlowRun& run) {
  const Text root = run.site.Site().root;
  run.site.AddPage(
      CatalogueFixture::AlbumTarget("A2"),
      "<ul>" + AlbumSongEntry(root, "21", "歌1") + AlbumSongEntry(root, "22", "歌2") + "</ul>");
  ASSERT_TRUE(run.harness.Run(FetchAlbumSongs(run.harness.Context(), "A2", "专辑<A2>&")));
}

TEST(FlowProgressTest, CaptionsFollowEachStepAndEachRowThenRest) {
  struct Case {
    const char* name;
    std::function<void(FlowRun&)> flow;
    std::vector<Text> captions;
  };
  const Case cases[] = {
      {"songs on two pages",
       SongsOnTwoPages,
       {"读取歌曲列表", "第1/2页 已取0首", "第1/2页 已取1首", "第1/2页 已取2首", "第2/2页 已取2首",
        "第2/2页 已取3首", "正在去掉重复歌曲", ""}},
      {"songs, the window closed while the first page comes",
       SongsUntilTheWindowCloses,
       {"读取歌曲列表", "第1/2页 已取0首", ""}},
      {"albums on two pages",
       AlbumsOnTwoPages,
       {"读取专辑列表", "第1/2页 已取0张专辑", "第1/2页 已取1张专辑", "第2/2页 已取1张专辑",
        "第2/2页 已取2张专辑", "第2/2页 已取3张专辑", ""}},
      {"an album's songs",
       AlbumSongs,
       {"读取专辑《专辑<A2>&》", "专辑《专辑<A2>&》 已取0首", "专辑《专辑<A2>&》 已取1首",
        "专辑《专辑<A2>&》 已取2首", ""}},
  };
  for (const Case& c : cases) {
    FlowRun run;
    run.state.singerId = "S1";
    c.flow(run);
    EXPECT_EQ(run.ui.Progress(), c.captions) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
