#include "scrape/singer_index_lines.h"

#include "text/text_primitives.h"

namespace cadenzo {
namespace {

// GBK trail bytes start at 0x40 and four-byte forms hold only high bytes and
// digits, so neither separator can hide inside a character and a plain byte
// search is safe.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kFieldSeparator = "----";

}  // namespace

std::vector<std::string_view> SplitIndexLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) lines.push_back(TakeIndexLine(text));
  return lines;
}

std::string_view TakeIndexLine(std::string_view& text) {
  const std::size_t end = text.find(kLineBreak);
  const std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + kLineBreak.size());
  return line;
}

std::optional<IndexEntry> ParseIndexLine(std::string_view line) {
  const std::size_t idEnd = line.find(kFieldSeparator);
  if (idEnd == std::string_view::npos) return std::nullopt;
  const std::string_view rest = line.substr(idEnd + kFieldSeparator.size());
  if (rest.empty()) return std::nullopt;
  return IndexEntry{line.substr(0, idEnd), rest.substr(0, rest.find(kFieldSeparator))};
}

std::optional<IndexEntry> MatchingIndexEntry(std::string_view line, std::string_view keyword) {
  std::optional<IndexEntry> entry = ParseIndexLine(line);
  if (entry && FindText(entry->singerName, keyword) == -1) entry.reset();
  return entry;
}

}  // namespace cadenzo
