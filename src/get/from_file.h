#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadenzo {

// The entries of a file given to --from: one a line, UTF-8, in file order.
// Blank lines and lines whose first character that is no blank is "#" are
// left out, and so are the blanks around an entry, a byte order mark and the
// CR of a CR LF.
std::vector<std::string> FromFileEntries(std::string_view bytes);

// An album as `albums` lists it: its ID, a tab and its name; or its ID alone.
struct AlbumEntry {
  std::string id;
  std::optional<std::string> name;
};
AlbumEntry AlbumEntryOf(std::string_view entry);

// The largest --from file read.
inline constexpr std::uint64_t kLargestFromFileBytes = 16ull << 20;

}  // namespace cadenzo
