// The flows against the project's own catalogue site, whose singers hold every
// awkward entry: the rows and requests must be the ones the catalogue implies.
#include <gtest/gtest.h>

#include "expected_list_rows.h"
#include "flow_harness.h"
#include "scrape/scrape_ops.h"
#include "site/catalogue_routes.h"
#include "site/expected_requests.h"
#include "site/expected_rows.h"
#include "site/site_server.h"
#include "ui_checks.h"

namespace cadenzo {
namespace {

using site::ExpectedRow;
using testing::FakeUi;
using testing::FlowHarness;
using testing::Numbered;
using testing::Rows;

class CatalogueFlowTest : public ::testing::Test {
 protected:
  CatalogueFlowTest() {
    site::AddCatalogueRoutes(server.Http(), catalogue);
    server.ServeOneRequestPerConnection();
    server.Start();
    site_.root = server.Root();
  }

  // A fresh run of the program: its state, its window and an empty request log.
  void Restart() {
    run = std::make_unique<FlowHarness>(site_);
    state = &run->state;
    ui = &run->ui;
    server.ClearRequests();
  }

  site::Catalogue catalogue = site::Catalogue::Demo();
  site::SiteServer server;
  SiteEndpoints site_;
  std::unique_ptr<FlowHarness> run;
  AppState* state = nullptr;
  FakeUi* ui = nullptr;
};

TEST_F(CatalogueFlowTest, ListsEverySingersSongs) {
  struct Case {
    const char* singerId;
    Text name;
    std::vector<std::vector<Text>> rows;
  } cases[] = {
      // Rows 9 and 13 repeat the titles of rows 1 and 2 and are removed; 11 has
      // no download link, 5 and 14 are written in capitals.
      {"1001",
       "沈星遥",
       {{"1", "夜航船", "310001", "/mp3/1001/310001.mp3"},
        {"2", "海边的信", "310002", "/mp3/1001/310002.mp3"},
        {"3", "风吹过\n麦田", "310003", "/mp3/1001/310003.mp3"},
        {"4", "旧城雨巷", "310004", "/mp3/1001/310004.mp3"},
        {"5", "星河入梦", "310005", "/mp3/1001/310005.mp3"},
        {"6", "纸飞机", "310006", "/mp3/1001/310006.mp3"},
        {"7", "半夏", "310007", "/mp3/1001/310007.mp3"},
        {"8", "山间晚风", "310008", "/mp3/1001/310008.mp3"},
        {"10", "月光邮差", "310010", "/mp3/1001/310010.mp3"},
        {"11", "未完成的歌", "310011", ""},
        {"12", "青石板路", "310012", "/mp3/1001/310012.mp3"},
        {"14", "灯塔守望者", "310014", "/mp3/1001/310014.mp3"},
        {"15", "雪落无声", "310015", "/mp3/1001/310015.mp3"}}},
      {"1002",
       "林听澜",
       {{"1", "林间小径", "320001", "/mp3/1002/320001.mp3"},
        {"2", "听澜", "320002", "/mp3/1002/320002.mp3"},
        {"3", "秋千", "320003", "/mp3/1002/320003.mp3"},
        {"4", "蓝色邮筒", "320004", "/mp3/1002/320004.mp3"}}},
      {"1003", "林间鹿乐队", {}},
  };
  for (const Case& c : cases) {
    Restart();
    state->singerId = c.singerId;

    ASSERT_TRUE(run->Run(FetchSingerSongs(run->Context()))) << c.singerId;

    EXPECT_EQ(Rows(ui->List(ListId::超级列表框2)), c.rows) << c.singerId;
    EXPECT_EQ(server.Targets(), site::ExpectedSongListTargets(catalogue, c.singerId)) << c.singerId;
    EXPECT_EQ(ui->EditText(EditBoxId::编辑框2), c.name) << c.singerId;
  }
}

TEST_F(CatalogueFlowTest, ListsEverySingersAlbumsAndTheirSongs) {
  for (const site::Singer& singer : catalogue.Singers()) {
    Restart();
    state->singerId = singer.id;

    ASSERT_TRUE(run->Run(FetchSingerAlbums(run->Context()))) << singer.id;

    const std::vector<ExpectedRow> albums = site::ExpectedAlbumRows(catalogue, singer.id);
    ReportList& albumList = ui->List(ListId::超级列表框2);
    EXPECT_EQ(Rows(albumList), Numbered(albums)) << singer.id;
    EXPECT_EQ(server.Targets(), site::ExpectedAlbumListTargets(catalogue, singer.id)) << singer.id;

    for (int row = 0; row < albumList.RowCount(); ++row) {
      server.ClearRequests();
      const Text albumId = albumList.GetCell(row, 2);

      ASSERT_TRUE(run->Run(FetchAlbumSongs(run->Context(), albumId, albumList.GetCell(row, 1))))
          << row;

      EXPECT_EQ(Rows(ui->List(ListId::超级列表框3)),
                Numbered(site::ExpectedAlbumSongRows(catalogue, albumId)))
          << albumId;
      EXPECT_EQ(server.Targets(), site::ExpectedAlbumSongTargets(catalogue, albumId)) << albumId;
      EXPECT_EQ(ui->EditText(EditBoxId::编辑框2), albumList.GetCell(row, 1));
    }
  }
}

}  // namespace
}  // namespace cadenzo
