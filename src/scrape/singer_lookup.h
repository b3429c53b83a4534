#pragma once

#include <cstdint>
#include <filesystem>

#include "app/flow_host.h"
#include "app/task.h"

namespace cadenzo {

// What the empty search box shows; a box holding exactly this counts as empty.
inline constexpr char kSearchPlaceholder[] = "输入歌手名字";
inline constexpr char kKeywordMissingMessage[] = "请输入歌手关键字!";
inline constexpr char kPromptTitle[] = "提示";
// The largest singer index read: far above any real one (a million singers
// take about 30 MB). A larger file counts as unreadable.
inline constexpr std::uintmax_t kIndexLimitBytes = 256u << 20;

// The singer index "歌手ID.txt" in `folder`.
std::filesystem::path SingerIndexFile(const std::filesystem::path& folder);

// Lists as kSingers the singers of the index file `index` whose name holds the
// host's keyword; a missing or unreadable index file, or one past
// kIndexLimitBytes, gives an empty list, and lines without an ID field and a
// name field are skipped. A long index is read in turns of a few
// milliseconds, between which the program's events run; the keyword is read
// again after each, so text typed meanwhile is the keyword for the lines
// still to come.
Task<> SearchSingers(FlowHost& host, std::filesystem::path index);

}  // namespace cadenzo
