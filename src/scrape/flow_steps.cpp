#include "scrape/flow_steps.h"

#include <utility>

#include "scrape/duplicate_passes.h"
#include "text/code_pages.h"
#include "text/text_primitives.h"
#include "web/fetchers.h"
#include "web/web_request.h"

namespace cadenzo {
namespace {

// The songs of `rows` that the step-by-step removal of repeated titles keeps,
// in their order.
std::vector<ListedRow> WithoutRepeatedTitles(std::vector<ListedRow> rows) {
  std::vector<Text> titles;
  titles.reserve(rows.size());
  for (const ListedRow& row : rows) titles.push_back(row.title);
  const std::vector<int> doomed = DuplicateRowsToDelete(titles);
  for (auto row = doomed.rbegin(); row != doomed.rend(); ++row) {
    rows.erase(rows.begin() + *row);
  }
  return rows;
}

}  // namespace

Task<Text> FetchProbeText(FlowContext flow, Text url, std::string_view marker) {
  WebRequestWait request = WebRequest(flow.transfers, url);
  const Text page = Utf8BytesToGbk(co_await request);
  Text failure = request.Failure();
  if (failure.empty() && FindText(page, marker) == -1) failure = "the page is no list";
  flow.host.PageCame({url, failure});
  co_return page;
}

Task<Bytes> FetchToldPage(FlowContext flow, Text url) {
  PageFetch fetch = FetchPage(flow.transfers, url);
  Bytes bytes = co_await fetch;
  flow.host.PageCame({url, fetch.Failure()});
  co_return bytes;
}

std::vector<MatchTexts> SearchPage(AppState& state, std::string_view pattern,
                                   std::string_view text) {
  CompilePattern(*state.sharedRegex, pattern);
  return FindAllMatches(*state.sharedRegex, text);
}

Task<std::vector<MatchTexts>> FetchListPage(FlowContext flow, Text listUrl, int page,
                                            Text pattern) {
  const Bytes bytes = co_await FetchToldPage(flow, listUrl + PagesParam(page));
  co_return SearchPage(flow.state, pattern, Utf8BytesToGbk(bytes));
}

ListedRow EntryRow(int number, const MatchTexts& match) {
  return {number, match[3], match[1]};
}

SongRows::SongRows(FlowContext flow, Listing listing, FlowProgress& progress, bool removesRepeats)
    : flow_(flow),
      listing_(listing),
      progress_(progress),
      removesRepeats_(removesRepeats),
      holds_(flow.host.ListsBeforeResolving()) {}

Task<> SongRows::Take(std::vector<MatchTexts> matches) {
  for (const MatchTexts& match : matches) {
    ListedRow row = EntryRow(++found_, match);
    if (holds_) {
      held_.push_back(std::move(row));
    } else if (flow_.host.Wants(row.id)) {
      flow_.host.Add(listing_, row);
      co_await Resolve(std::move(row));
    }
  }
}

// Titles alone decide which repeated songs go, so they go before any of
// their download pages is fetched; the songs that stay are those the removal
// at the end would keep.
Task<> SongRows::ResolveHeld() {
  std::vector<ListedRow> rows = std::exchange(held_, {});
  if (removesRepeats_) rows = WithoutRepeatedTitles(std::move(rows));
  std::erase_if(rows, [this](const ListedRow& row) { return !flow_.host.Wants(row.id); });
  for (const ListedRow& row : rows) flow_.host.Add(listing_, row);
  for (ListedRow& row : rows) co_await Resolve(std::move(row));
}

Task<> SongRows::Resolve(ListedRow row) {
  if (!flow_.host.KeepsFetching()) co_return;
  const Text address = co_await ResolveDownloadAddress(flow_, row.id);
  flow_.host.SetAddress(listing_, row.number, address);
  progress_.AddRow();
}

}  // namespace cadenzo
