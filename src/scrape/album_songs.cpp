#include "scrape/flow_hooks.h"
#include "scrape/flow_steps.h"
#include "text/code_pages.h"
#include "web/fetchers.h"

namespace cadenzo {

void FetchAlbumSongs(AppState& state, UiFacilities& ui, const SiteEndpoints& site) {
  const FlowClaim flow(ui, ListId::超级列表框3);
  FlowProgress progress(ui, "首");
  const ReportList& albums = ui.List(ListId::超级列表框2);
  const Text albumId = albums.GetCell(albums.SelectedRow(), 2);
  const Text albumName = albums.GetCell(albums.SelectedRow(), 1);
  const Text album = "专辑《" + albumName + "》";
  ui.SetEditText(EditBoxId::编辑框2, albumName);
  ui.List(ListId::超级列表框3).DeleteAllRows();
  progress.Show("读取" + album);
  const Text page = Utf8BytesToGbk(FetchPage(site.AlbumPageUrl(albumId), PageHooks(ui, flow)));
  if (flow.Ended()) return;
  const std::vector<MatchTexts> songs = SearchPage(state, site.AlbumSongPattern(), page);
  progress.BeginStep(album);
  if (!AppendSongRows(state, ui, site, flow, songs, progress)) return;
  ui.ShowMessage("单张专辑地址获取完成，请保存地址！", kStyleInformation, Text("提示"));
}

}  // namespace cadenzo
