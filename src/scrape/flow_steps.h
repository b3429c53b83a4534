#pragma once

#include <string_view>
#include <vector>

#include "scrape/flow_progress.h"
#include "scrape/pattern_search.h"
#include "scrape/scrape_ops.h"

namespace cadenzo {

// Steps the list flows share. Every page they fetch is told to the host.

// The first page of a list, fetched with WebRequest and turned into GBK; told
// as failed when it holds no `marker`, being then no list.
Task<Text> FetchProbeText(FlowContext flow, Text url, std::string_view marker);

// A page fetched with FetchPage.
Task<Bytes> FetchToldPage(FlowContext flow, Text url);

// Compiles `pattern` into `sharedRegex` and returns every match in `text`.
std::vector<MatchTexts> SearchPage(AppState& state, std::string_view pattern,
                                   std::string_view text);

// Page `page` of the list at `listUrl`, fetched, turned into GBK and searched
// for `pattern`.
Task<std::vector<MatchTexts>> FetchListPage(FlowContext flow, Text listUrl, int page, Text pattern);

// The entry a match names: title or name from group 3, ID from group 1.
ListedRow EntryRow(int number, const MatchTexts& match);

// The songs of one list as the host wants them, numbered in the order they
// are found, each with its own download address and counted in `progress`:
// listed and resolved one by one as they come, or, for a host that lists
// before resolving, held until the whole list is in, then, without repeated
// titles where `removesRepeats`, resolved.
class SongRows {
 public:
  SongRows(FlowContext flow, Listing listing, FlowProgress& progress, bool removesRepeats);

  // The songs of one page.
  Task<> Take(std::vector<MatchTexts> matches);
  // The songs held, once the last page is in.
  Task<> ResolveHeld();

 private:
  Task<> Resolve(ListedRow row);

  FlowContext flow_;
  const Listing listing_;
  FlowProgress& progress_;
  const bool removesRepeats_;
  const bool holds_;
  int found_ = 0;
  std::vector<ListedRow> held_;
};

}  // namespace cadenzo
