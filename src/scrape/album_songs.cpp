#include "scrape/flow_steps.h"
#include "text/code_pages.h"

namespace cadenzo {

Task<> FetchAlbumSongs(FlowContext flow, Text albumId, Text albumName) {
  FlowHost& host = flow.host;
  FlowProgress progress(host, "首");
  const Text album = "专辑《" + albumName + "》";
  host.Begin(Listing::kAlbumSongs);
  host.Name(Listing::kAlbumSongs, albumName);
  host.Counted(Listing::kAlbumSongs, 1);
  host.Clear(Listing::kAlbumSongs);
  progress.Show("读取" + album);
  const Bytes page = co_await FetchToldPage(flow, flow.site.AlbumPageUrl(albumId));
  progress.BeginStep(album);
  SongRows songs(flow, Listing::kAlbumSongs, progress, false);
  co_await songs.Take(SearchPage(flow.state, flow.site.AlbumSongPattern(), Utf8BytesToGbk(page)));
  co_await songs.ResolveHeld();
  co_await host.Tell("单张专辑地址获取完成，请保存地址！", kStyleInformation, Text("提示"));
  host.Finish(Listing::kAlbumSongs);
}

}  // namespace cadenzo
