#include "app/ui_waits.h"
#include "scrape/flow_steps.h"
#include "text/code_pages.h"
#include "web/fetchers.h"

namespace cadenzo {

Task<> FetchAlbumSongs(FlowContext flow, Text albumId, Text albumName) {
  UiFacilities& ui = flow.ui;
  FlowProgress progress(ui, "首");
  const Text album = "专辑《" + albumName + "》";
  ui.SetEditText(EditBoxId::编辑框2, albumName);
  ui.List(ListId::超级列表框3).DeleteAllRows();
  progress.Show("读取" + album);
  const Bytes page = co_await FetchPage(flow.transfers, flow.site.AlbumPageUrl(albumId));
  std::vector<MatchTexts> songs =
      SearchPage(flow.state, flow.site.AlbumSongPattern(), Utf8BytesToGbk(page));
  progress.BeginStep(album);
  co_await AppendSongRows(flow, ListId::超级列表框3, std::move(songs), progress);
  co_await ShowMessage(ui, "单张专辑地址获取完成，请保存地址！", kStyleInformation, Text("提示"));
}

}  // namespace cadenzo
