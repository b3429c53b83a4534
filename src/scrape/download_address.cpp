#include "app/ui_waits.h"
#include "scrape/flow_steps.h"
#include "web/fetchers.h"

namespace cadenzo {

Task<Text> ResolveDownloadAddress(FlowContext flow, ListId list) {
  const ReportList& rows = flow.ui.List(list);
  const Text songId = rows.GetCell(rows.RowCount() - 1, 2);
  if (!XmlHttpClientReady()) {
    co_await ShowMessage(flow.ui, "创建对象失败！", kStyleInformation, Text("错误"));
  }
  const Text page = co_await XmlHttpGet(flow.transfers, flow.site.DownloadPageUrl() + songId);
  const std::vector<MatchTexts> links = SearchPage(flow.state, kDownloadLinkPattern, page);
  // The last link is the address. A song without one has none: what the field
  // held before belongs to another song, or is a whole exported document.
  const Text address = links.empty() ? Text() : links.back()[1];
  flow.state.addressText = address;
  co_return address;
}

}  // namespace cadenzo
