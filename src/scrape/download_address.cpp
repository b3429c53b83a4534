#include "scrape/flow_hooks.h"
#include "scrape/flow_steps.h"
#include "web/fetchers.h"

namespace cadenzo {

Text ResolveDownloadAddress(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                            const FlowClaim& flow) {
  const ReportList& rows = ui.List(flow.List());
  const Text songId = rows.GetCell(rows.RowCount() - 1, 2);
  if (!XmlHttpClientReady()) {
    ui.ShowMessage("创建对象失败！", kStyleInformation, Text("错误"));
  }
  const Text page = XmlHttpGet(site.DownloadPageUrl() + songId, PageHooks(ui, flow));
  const std::vector<MatchTexts> links = SearchPage(state, kDownloadLinkPattern, page);
  // A song without a link has no address; what the field held before belongs
  // to another song, or is a whole exported document.
  if (links.empty()) state.addressText.clear();
  for (const MatchTexts& link : links) {
    state.addressText = link[1];
    ui.PumpEvents();
    if (flow.Ended()) break;
  }
  return links.empty() ? Text() : links.back()[1];
}

}  // namespace cadenzo
