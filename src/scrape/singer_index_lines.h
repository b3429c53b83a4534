#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace cadenzo {

// One line of the singer index "歌手ID.txt": ID----name, any further fields
// ignored. Both views point into the line.
struct IndexEntry {
  std::string_view singerId;
  std::string_view singerName;
};

// The lines of the index text, split at CR LF only; a final CR LF adds no empty
// line.
std::vector<std::string_view> SplitIndexLines(std::string_view text);

// The first line of `text`, which then holds the rest: line by line, what
// SplitIndexLines gives. Call only while `text` is not empty.
std::string_view TakeIndexLine(std::string_view& text);

// The ID is the text before the first "----" and the name the text up to the
// next one; nullopt for a line without a non-empty part after its first "----".
std::optional<IndexEntry> ParseIndexLine(std::string_view line);

// The line's entry when its singer's name holds `keyword`: an exact search that
// steps over double-byte characters, so a match never starts inside one.
std::optional<IndexEntry> MatchingIndexEntry(std::string_view line, std::string_view keyword);

}  // namespace cadenzo
