#include "scrape/singer_lookup.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui_waits.h"
#include "scrape/singer_index_lines.h"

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

}  // namespace

std::filesystem::path SingerIndexFile(const std::filesystem::path& folder) {
  return folder / u8"歌手ID.txt";
}

Task<> SearchSingers(FlowHost& host, std::filesystem::path index) {
  host.Begin(Listing::kSingers);
  Text keyword = host.Keyword();
  if (keyword.empty() || keyword == kSearchPlaceholder) {
    co_await host.Tell(kKeywordMissingMessage, kStyleError, Text(kPromptTitle));
    co_return;
  }
  // Read aside: an index of a million lines takes a while to come off a disk.
  WorkerWait<Text> reading(host, [path = std::move(index)](std::stop_token stop) {
    return AsText(ReadWholeFile(path, stop));
  });
  const Text text = co_await reading;
  keyword = host.Keyword();
  host.Clear(Listing::kSingers);
  int found = 0;
  Clock::time_point turnEnds = Clock::now() + kTurn;
  for (std::string_view rest = text; !rest.empty();) {
    if (Clock::now() >= turnEnds) {
      co_await NextTurn(host);
      // Only the events of the turn just given can have changed the keyword.
      keyword = host.Keyword();
      turnEnds = Clock::now() + kTurn;
    }
    if (const std::optional<IndexEntry> entry = MatchingIndexEntry(TakeIndexLine(rest), keyword)) {
      host.Add(Listing::kSingers, {++found, Text(entry->singerName), Text(entry->singerId)});
    }
  }
  host.Finish(Listing::kSingers);
}

}  // namespace cadenzo
