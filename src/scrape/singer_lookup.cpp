#include "scrape/singer_lookup.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "scrape/singer_index_lines.h"
#include "text/text_primitives.h"

namespace cadenzo {
namespace {

Bytes ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

void ListIfMatching(UiFacilities& ui, std::string_view line) {
  const std::optional<IndexEntry> entry = ParseIndexLine(line);
  if (!entry) return;
  const Text keyword = ui.EditText(EditBoxId::编辑框1);
  if (FindText(entry->singerName, keyword) == -1) return;
  ReportList& singers = ui.List(ListId::超级列表框1);
  const int row = singers.AppendRow();
  singers.SetCell(row, 0, std::to_string(row + 1));
  singers.SetCell(row, 1, Text(entry->singerName));
  singers.SetCell(row, 2, Text(entry->singerId));
}

}  // namespace

void SearchSingers(UiFacilities& ui, const std::filesystem::path& programDir) {
  const Text keyword = ui.EditText(EditBoxId::编辑框1);
  if (keyword.empty() || keyword == kSearchPlaceholder) {
    ui.ShowMessage(kKeywordMissingMessage, kStyleError, Text(kPromptTitle));
    return;
  }
  const Text index = AsText(ReadWholeFile(programDir / u8"歌手ID.txt"));
  ui.List(ListId::超级列表框1).DeleteAllRows();
  for (const std::string_view line : SplitIndexLines(index)) {
    if (ui.WindowGone()) return;
    ListIfMatching(ui, line);
    ui.PumpEvents();
  }
}

}  // namespace cadenzo
