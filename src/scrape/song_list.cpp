#include "scrape/flow_steps.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {

void ReadSongListInfo(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                      const Text& singerId, const FlowClaim& flow) {
  const Text page = FetchProbeText(site.SongListUrl() + singerId, ui, flow);
  if (flow.Ended()) return;
  Text singerName;
  if (FindText(page, kSongListMarker) != -1) {
    singerName = TextBetween(page, kSingerNameOpen, kSingerNameClose);
    state.pageCount = TextBetween(page, kPageCountOpen, kPageCountClose);
  } else {
    // The count left by an earlier probe belongs to another singer's list.
    state.pageCount.clear();
  }
  ui.SetEditText(EditBoxId::编辑框2, singerName);
}

void FetchSingerSongs(AppState& state, UiFacilities& ui, const SiteEndpoints& site) {
  const FlowClaim flow(ui, ListId::超级列表框2);
  // A right-click made while this flow runs picks the singer of the next one.
  const Text singerId = state.singerId;
  FlowProgress progress(ui, "首");
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, false);
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, false);
  progress.Show("读取歌曲列表");
  ReadSongListInfo(state, ui, site, singerId, flow);
  if (flow.Ended()) return;
  const int pages = TextToInteger(state.pageCount);
  ui.List(ListId::超级列表框2).DeleteAllRows();
  const bool goesOn =
      WalkListPages(state, ui, flow, progress, site.SongListUrl() + singerId, pages,
                    site.SongRowPattern(), [&](const std::vector<MatchTexts>& songs) {
                      return AppendSongRows(state, ui, site, flow, songs, progress);
                    });
  if (!goesOn) return;
  ui.ShowMessage("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！", kStyleInformation,
                 Text("提示"));
  if (flow.Ended()) return;
  progress.Show("正在去掉重复歌曲");
  RemoveDuplicateSongs(state, ui, flow);
  if (flow.Ended()) return;
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, true);
}

}  // namespace cadenzo
