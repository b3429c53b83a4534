/*
 * Splits a --from file into trimmed entries, and splits an album entry at its first tab into an ID
 * and an optional name.
 */
#include "get/from_file.h"

namespace cadenzo {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  // A line of blanks alone gives the empty view, which the caller skips.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

}  // namespace

std::vector<std::string> FromFileEntries(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> entries;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without a newline is taken as well, and the loop ends after it.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Everything from a NUL byte on is dropped before trimming, so "  ab\0cd \r" becomes "ab".
    line = Trimmed(line.substr(0, line.find('\0')));
    if (line.empty() || line.front() == '#') continue;
    entries.emplace_back(line);
  }
  return entries;
}

AlbumEntry AlbumEntryOf(std::string_view entry) {
  const std::size_t tab = entry.find('\t');
  if (tab == std::string_view::npos) return {std::string(entry), std::nullopt};
  const std::string_view name = Trimmed(entry.substr(tab + 1));
  AlbumEntry album{std::string(Trimmed(entry.substr(0, tab))), std::nullopt};
  // "123\t  " gives the ID "123" and no name.
  if (!name.empty()) album.name = std::string(name);
  return album;
}

}  // namespace cadenzo
