#include "scrape/singer_lookup.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui_waits.h"
#include "scrape/singer_index_lines.h"
#include "text/text_primitives.h"

namespace cadenzo {
namespace {

using Clock = std::chrono::steady_clock;

// Long enough that a turn costs little, short enough that the window paints
// and takes input as if nothing ran.
constexpr std::chrono::milliseconds kTurn{4};

// The whole file, read a piece at a time so that a search ended meanwhile
// need not wait for the rest of a large one. A file past kIndexLimitBytes,
// or one that grows past it while it is read, is unreadable: nothing.
Bytes ReadWholeFile(const std::filesystem::path& path, const std::stop_token& stop) {
  constexpr std::size_t kPiece = 1 << 20;
  std::error_code error;
  if (std::filesystem::file_size(path, error) > kIndexLimitBytes && !error) return Bytes();
  std::ifstream file(path, std::ios::binary);
  Bytes bytes;
  while (file && !stop.stop_requested()) {
    const std::size_t had = bytes.size();
    if (had > kIndexLimitBytes) return Bytes();
    bytes.resize(had + kPiece);
    file.read(bytes.data() + had, static_cast<std::streamsize>(kPiece));
    bytes.resize(had + static_cast<std::size_t>(file.gcount()));
  }
  return bytes.size() > kIndexLimitBytes ? Bytes() : bytes;
}

void ListIfMatching(ReportList& singers, std::string_view line, const Text& keyword) {
  const std::optional<IndexEntry> entry = ParseIndexLine(line);
  if (!entry || FindText(entry->singerName, keyword) == -1) return;
  const int row = singers.AppendRow();
  singers.SetCell(row, 0, std::to_string(row + 1));
  singers.SetCell(row, 1, Text(entry->singerName));
  singers.SetCell(row, 2, Text(entry->singerId));
}

}  // namespace

Task<> SearchSingers(UiFacilities& ui, std::filesystem::path programDir) {
  Text keyword = ui.EditText(EditBoxId::编辑框1);
  if (keyword.empty() || keyword == kSearchPlaceholder) {
    co_await ShowMessage(ui, kKeywordMissingMessage, kStyleError, Text(kPromptTitle));
    co_return;
  }
  // Read aside: an index of a million lines takes a while to come off a disk.
  WorkerWait<Text> reading(ui, [path = programDir / u8"歌手ID.txt"](std::stop_token stop) {
    return AsText(ReadWholeFile(path, stop));
  });
  const Text index = co_await reading;
  keyword = ui.EditText(EditBoxId::编辑框1);
  ui.List(ListId::超级列表框1).DeleteAllRows();
  Clock::time_point turnEnds = Clock::now() + kTurn;
  for (std::string_view rest = index; !rest.empty();) {
    if (Clock::now() >= turnEnds) {
      co_await NextTurn(ui);
      // Only the events of the turn just given can have changed the box.
      keyword = ui.EditText(EditBoxId::编辑框1);
      turnEnds = Clock::now() + kTurn;
    }
    ListIfMatching(ui.List(ListId::超级列表框1), TakeIndexLine(rest), keyword);
  }
}

}  // namespace cadenzo
