#include "scrape/flow_steps.h"
#include "web/fetchers.h"

namespace cadenzo {

Task<Text> ResolveDownloadAddress(FlowContext flow, Text songId) {
  if (!XmlHttpClientReady()) {
    co_await flow.host.Tell("创建对象失败！", kStyleInformation, Text("错误"));
  }
  const Text url = flow.site.DownloadPageUrl() + songId;
  XmlHttpFetch fetch = XmlHttpGet(flow.transfers, url);
  const Text page = co_await fetch;
  flow.host.PageCame({url, fetch.Failure()});
  const std::vector<MatchTexts> links = SearchPage(flow.state, kDownloadLinkPattern, page);
  // The last link is the address. A song without one has none: what the field
  // held before belongs to another song, or is a whole exported document.
  const Text address = links.empty() ? Text() : links.back()[1];
  flow.state.addressText = address;
  co_return address;
}

}  // namespace cadenzo
