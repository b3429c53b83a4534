#pragma once

#include <cstdint>
#include <filesystem>

#include "app/task.h"
#include "app/ui_facilities.h"

namespace cadenzo {

// What the empty search box shows; a box holding exactly this counts as empty.
inline constexpr char kSearchPlaceholder[] = "输入歌手名字";
inline constexpr char kKeywordMissingMessage[] = "请输入歌手关键字!";
inline constexpr char kPromptTitle[] = "提示";
// The largest singer index read: far above any real one (a million singers
// take about 30 MB). A larger file counts as unreadable.
inline constexpr std::uintmax_t kIndexLimitBytes = 256u << 20;

// Lists in 超级列表框1 the singers of "歌手ID.txt" in `programDir` whose name
// holds the keyword of 编辑框1; a missing or unreadable index file, or one
// past kIndexLimitBytes, gives an empty list, and lines without an ID field
// and a name field are skipped. A long index is read in turns of a few
// milliseconds, between which the window's events run; the keyword is read
// again after each, so text typed meanwhile is the keyword for the lines
// still to come.
Task<> SearchSingers(UiFacilities& ui, std::filesystem::path programDir);

}  // namespace cadenzo
