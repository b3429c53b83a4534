#include "scrape/flow_steps.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {

Task<Text> ReadSongListInfo(FlowContext flow, Text singerId) {
  const Text page =
      co_await FetchProbeText(flow, flow.site.SongListUrl() + singerId, kSongListMarker);
  Text singerName;
  if (FindText(page, kSongListMarker) != -1) {
    singerName = TextBetween(page, kSingerNameOpen, kSingerNameClose);
    flow.state.pageCount = TextBetween(page, kPageCountOpen, kPageCountClose);
  } else {
    // The count left by an earlier probe belongs to another singer's list.
    flow.state.pageCount.clear();
  }
  flow.host.Name(Listing::kSingerSongs, singerName);
  co_return flow.state.pageCount;
}

Task<> FetchSingerSongs(FlowContext flow) {
  FlowHost& host = flow.host;
  // A right-click made while this flow runs picks the singer of the next one.
  const Text singerId = flow.state.singerId;
  FlowProgress progress(host, "首");
  host.Begin(Listing::kSingerSongs);
  progress.Show("读取歌曲列表");
  const int pages = TextToInteger(co_await ReadSongListInfo(flow, singerId));
  host.Counted(Listing::kSingerSongs, pages);
  host.Clear(Listing::kSingerSongs);
  SongRows songs(flow, Listing::kSingerSongs, progress, true);
  for (int page = 1; page <= pages && host.KeepsFetching(); ++page) {
    progress.BeginStep(PageStep(page, pages));
    co_await songs.Take(co_await FetchListPage(flow, flow.site.SongListUrl() + singerId, page,
                                               flow.site.SongRowPattern()));
  }
  co_await songs.ResolveHeld();
  co_await host.Tell("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！", kStyleInformation,
                     Text("提示"));
  progress.Show("正在去掉重复歌曲");
  co_await host.RemoveRepeatedTitles(Listing::kSingerSongs);
  host.Finish(Listing::kSingerSongs);
}

}  // namespace cadenzo
