#include "app/ui_waits.h"
#include "scrape/flow_steps.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {

Task<Text> ReadAlbumListInfo(FlowContext flow, Text singerId) {
  const Text page = co_await FetchProbeText(flow.transfers, flow.site.AlbumListUrl() + singerId);
  // Without the marker the page is no album list, and the count left by an
  // earlier probe belongs to another list.
  flow.state.pageCount = FindText(page, kAlbumListMarker) != -1
                             ? TextBetween(page, kPageCountOpen, kPageCountClose)
                             : Text();
  co_return flow.state.pageCount;
}

Task<> FetchSingerAlbums(FlowContext flow) {
  UiFacilities& ui = flow.ui;
  // A right-click made while this flow runs picks the singer of the next one.
  const Text singerId = flow.state.singerId;
  FlowProgress progress(ui, "张专辑");
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, false);
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, false);
  progress.Show("读取专辑列表");
  const int pages = TextToInteger(co_await ReadAlbumListInfo(flow, singerId));
  ui.List(ListId::超级列表框2).DeleteAllRows();
  for (int page = 1; page <= pages; ++page) {
    progress.BeginStep(PageStep(page, pages));
    const std::vector<MatchTexts> albums = co_await FetchListPage(
        flow, flow.site.AlbumListUrl() + singerId, page, Text(kAlbumRowPattern));
    for (const MatchTexts& album : albums) {
      AppendEntryRow(ui.List(ListId::超级列表框2), album);
      progress.AddRow();
    }
  }
  co_await ShowMessage(ui, "获取完成!", kStyleInformation, Text("提示"));
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
}

}  // namespace cadenzo
