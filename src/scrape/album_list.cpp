#include "scrape/flow_steps.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {

void ReadAlbumListInfo(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                       const Text& singerId, const FlowClaim& flow) {
  const Text page = FetchProbeText(site.AlbumListUrl() + singerId, ui, flow);
  if (flow.Ended()) return;
  // Without the marker the page is no album list, and the count left by an
  // earlier probe belongs to another list.
  state.pageCount = FindText(page, kAlbumListMarker) != -1
                        ? TextBetween(page, kPageCountOpen, kPageCountClose)
                        : Text();
}

void FetchSingerAlbums(AppState& state, UiFacilities& ui, const SiteEndpoints& site) {
  const FlowClaim flow(ui, ListId::超级列表框2);
  // A right-click made while this flow runs picks the singer of the next one.
  const Text singerId = state.singerId;
  FlowProgress progress(ui, "张专辑");
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, false);
  ui.SetButtonEnabled(ButtonId::按钮所有歌曲, false);
  progress.Show("读取专辑列表");
  ReadAlbumListInfo(state, ui, site, singerId, flow);
  if (flow.Ended()) return;
  const int pages = TextToInteger(state.pageCount);
  ReportList& albums = ui.List(ListId::超级列表框2);
  albums.DeleteAllRows();
  const bool goesOn =
      WalkListPages(state, ui, flow, progress, site.AlbumListUrl() + singerId, pages,
                    kAlbumRowPattern, [&](const std::vector<MatchTexts>& entries) {
                      for (const MatchTexts& entry : entries) {
                        AppendEntryRow(albums, entry);
                        progress.AddRow();
                        ui.PumpEvents();
                        if (flow.Ended()) return false;
                      }
                      return true;
                    });
  if (!goesOn) return;
  ui.ShowMessage("获取完成!", kStyleInformation, Text("提示"));
  if (flow.Ended()) return;
  ui.SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
}

}  // namespace cadenzo
