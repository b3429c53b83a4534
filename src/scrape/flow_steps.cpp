#include "scrape/flow_steps.h"

#include <string>

#include "scrape/flow_hooks.h"
#include "text/code_pages.h"
#include "text/text_primitives.h"
#include "web/fetchers.h"
#include "web/web_request.h"

namespace cadenzo {

Text FetchProbeText(Text url, UiFacilities& ui, const FlowClaim& flow) {
  return Utf8BytesToGbk(WebRequest(url, {}, ProbeHooks(ui, flow)));
}

std::vector<MatchTexts> SearchPage(AppState& state, std::string_view pattern,
                                   std::string_view text) {
  CompilePattern(*state.sharedRegex, pattern);
  return FindAllMatches(*state.sharedRegex, text);
}

bool WalkListPages(AppState& state, UiFacilities& ui, const FlowClaim& flow, FlowProgress& progress,
                   const Text& listUrl, int pages, std::string_view pattern,
                   const RowAdder& addRows) {
  for (int page = 1; page <= pages; ++page) {
    progress.BeginStep(PageStep(page, pages));
    const Text text = Utf8BytesToGbk(FetchPage(listUrl + PagesParam(page), PageHooks(ui, flow)));
    if (flow.Ended() || !addRows(SearchPage(state, pattern, text))) return false;
    ui.PumpEventsHoldingInput();
    if (flow.Ended()) return false;
  }
  return true;
}

int AppendEntryRow(ReportList& list, const MatchTexts& match) {
  const int row = list.AppendRow();
  list.SetCell(row, 0, std::to_string(row + 1));
  list.SetCell(row, 1, match[3]);
  list.SetCell(row, 2, match[1]);
  return row;
}

bool AppendSongRows(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                    const FlowClaim& flow, const std::vector<MatchTexts>& matches,
                    FlowProgress& progress) {
  ReportList& list = ui.List(flow.List());
  for (const MatchTexts& match : matches) {
    const int row = AppendEntryRow(list, match);
    const Text address = ResolveDownloadAddress(state, ui, site, flow);
    if (flow.Ended()) return false;
    list.SetCell(row, 3, address);
    progress.AddRow();
    ui.PumpEvents();
    if (flow.Ended()) return false;
  }
  return true;
}

}  // namespace cadenzo
