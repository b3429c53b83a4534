#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/report_list.h"

namespace cadenzo {

// The duplicate removal's work, shared by the benchmarks that run it on a
// window without widgets and in the real window.

// `rows` titles, every title twice, in shuffled order.
inline std::vector<Text> HalfRepeated(int rows) {
  std::vector<Text> titles;
  for (int i = 0; i < rows; ++i) titles.push_back("歌曲" + std::to_string(i / 2));
  std::shuffle(titles.begin(), titles.end(), std::mt19937(rows));
  return titles;
}

inline void FillTitles(ReportList& list, const std::vector<Text>& titles) {
  list.DeleteAllRows();
  for (const Text& title : titles) list.SetCell(list.AppendRow(), 1, title);
}

}  // namespace cadenzo
