#include "app/ui_waits.h"
#include "scrape/flow_steps.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {

Task<Text> ReadSongListInfo(FlowContext flow, Text singerId) {
  const Text page = co_await FetchProbeText(flow.transfers, flow.site.SongListUrl() + singerId);
  Text singerName;
  if (FindText(page, kSongListMarker) != -1) {
    singerName = TextBetween(page, kSingerNameOpen, kSingerNameClose);
    flow.state.pageCount = TextBetween(page, kPageCountOpen, kPageCountClose);
  } else {
    // The count left by an earlier probe belongs to another singer's list.
    flow.state.pageCount.clear();
  }
  flow.ui.SetEditText(EditBoxId::编辑框2, singerName);
  co_return flow.state.pageCount;
}

Task<> FetchSingerSongs(FlowContext flow) {
  UiFacilities& ui = flow.ui;
  // A right-click made while this flow runs picks the singer of the next one.
  const Text singerId = flow.state.singerId;
  FlowProgress progress(ui, "首");
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, false);
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, false);
  progress.Show("读取歌曲列表");
  const int pages = TextToInteger(co_await ReadSongListInfo(flow, singerId));
  ui.List(ListId::超级列表框2).DeleteAllRows();
  for (int page = 1; page <= pages; ++page) {
    progress.BeginStep(PageStep(page, pages));
    std::vector<MatchTexts> songs = co_await FetchListPage(flow, flow.site.SongListUrl() + singerId,
                                                           page, flow.site.SongRowPattern());
    co_await AppendSongRows(flow, ListId::超级列表框2, std::move(songs), progress);
  }
  co_await ShowMessage(ui, "获取完成!正在去掉重复歌曲，点击确定后请勿操作！！", kStyleInformation,
                       Text("提示"));
  progress.Show("正在去掉重复歌曲");
  co_await RemoveDuplicateSongs(flow.state, ui);
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, true);
}

}  // namespace cadenzo
