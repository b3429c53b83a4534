#include "scrape/flow_steps.h"

#include <string>

#include "text/code_pages.h"
#include "web/fetchers.h"
#include "web/web_request.h"

namespace cadenzo {

Task<Text> FetchProbeText(TransferDriver& transfers, Text url) {
  co_return Utf8BytesToGbk(co_await WebRequest(transfers, url));
}

std::vector<MatchTexts> SearchPage(AppState& state, std::string_view pattern,
                                   std::string_view text) {
  CompilePattern(*state.sharedRegex, pattern);
  return FindAllMatches(*state.sharedRegex, text);
}

Task<std::vector<MatchTexts>> FetchListPage(FlowContext flow, Text listUrl, int page,
                                            Text pattern) {
  const Bytes bytes = co_await FetchPage(flow.transfers, listUrl + PagesParam(page));
  co_return SearchPage(flow.state, pattern, Utf8BytesToGbk(bytes));
}

int AppendEntryRow(ReportList& list, const MatchTexts& match) {
  const int row = list.AppendRow();
  list.SetCell(row, 0, std::to_string(row + 1));
  list.SetCell(row, 1, match[3]);
  list.SetCell(row, 2, match[1]);
  return row;
}

// The list is the flow's own while it runs: a flow that would change it ends
// this one first, so the row appended is still where it was after the wait.
Task<> AppendSongRows(FlowContext flow, ListId list, std::vector<MatchTexts> matches,
                      FlowProgress& progress) {
  for (const MatchTexts& match : matches) {
    const int row = AppendEntryRow(flow.ui.List(list), match);
    const Text address = co_await ResolveDownloadAddress(flow, list);
    flow.ui.List(list).SetCell(row, 3, address);
    progress.AddRow();
  }
}

}  // namespace cadenzo
