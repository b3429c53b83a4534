#include "scrape/flow_steps.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {

Task<Text> ReadAlbumListInfo(FlowContext flow, Text singerId) {
  const Text page =
      co_await FetchProbeText(flow, flow.site.AlbumListUrl() + singerId, kAlbumListMarker);
  // Without the marker the page is no album list, and the count left by an
  // earlier probe belongs to another list.
  flow.state.pageCount = FindText(page, kAlbumListMarker) != -1
                             ? TextBetween(page, kPageCountOpen, kPageCountClose)
                             : Text();
  co_return flow.state.pageCount;
}

Task<> FetchSingerAlbums(FlowContext flow) {
  FlowHost& host = flow.host;
  // A right-click made while this flow runs picks the singer of the next one.
  const Text singerId = flow.state.singerId;
  FlowProgress progress(host, "张专辑");
  host.Begin(Listing::kSingerAlbums);
  progress.Show("读取专辑列表");
  const int pages = TextToInteger(co_await ReadAlbumListInfo(flow, singerId));
  host.Counted(Listing::kSingerAlbums, pages);
  host.Clear(Listing::kSingerAlbums);
  int found = 0;
  for (int page = 1; page <= pages && host.KeepsFetching(); ++page) {
    progress.BeginStep(PageStep(page, pages));
    const std::vector<MatchTexts> albums = co_await FetchListPage(
        flow, flow.site.AlbumListUrl() + singerId, page, Text(kAlbumRowPattern));
    for (const MatchTexts& album : albums) {
      host.Add(Listing::kSingerAlbums, EntryRow(++found, album));
      progress.AddRow();
    }
  }
  co_await host.Tell("获取完成!", kStyleInformation, Text("提示"));
  host.Finish(Listing::kSingerAlbums);
}

}  // namespace cadenzo
