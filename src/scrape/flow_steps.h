#pragma once

#include <string_view>
#include <vector>

#include "scrape/flow_progress.h"
#include "scrape/pattern_search.h"
#include "scrape/scrape_ops.h"

namespace cadenzo {

// Steps the list flows share.

// The first page of a list, fetched with WebRequest and turned into GBK.
Task<Text> FetchProbeText(TransferDriver& transfers, Text url);

// Compiles `pattern` into `sharedRegex` and returns every match in `text`.
std::vector<MatchTexts> SearchPage(AppState& state, std::string_view pattern,
                                   std::string_view text);

// Page `page` of the list at `listUrl`, fetched, turned into GBK and searched
// for `pattern`.
Task<std::vector<MatchTexts>> FetchListPage(FlowContext flow, Text listUrl, int page, Text pattern);

// Appends a row of running number, title (group 3) and ID (group 1); returns
// its index.
int AppendEntryRow(ReportList& list, const MatchTexts& match);

// One row per match in `list`, each with its own download address and counted
// in `progress`.
Task<> AppendSongRows(FlowContext flow, ListId list, std::vector<MatchTexts> matches,
                      FlowProgress& progress);

}  // namespace cadenzo
