#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "get/appending_file.h"
#include "text/text.h"

namespace cadenzo {

// The archive of the songs written out, kept from run to run: a UTF-8 text
// file of one line a song, its ID, a tab, and its title for people to read.
// An ID is written with every byte that is no printable ASCII character, and
// with "%" and "#", as "%" and two hex digits, so that any ID fits on a line
// and reads back as it was. A line that starts with "#" is a comment.

// The archive's line for a song, ending in a line feed; the title on one
// line, cut to a few hundred bytes.
std::string ArchiveLine(std::string_view songId, std::string_view titleGbk);

// The IDs of the songs `bytes` lists. A line that is no archive line gives an
// ID no song has, or none.
std::unordered_set<Text> ArchivedIds(std::string_view bytes);

// The archive of a run, locked while it is open.
class Archive {
 public:
  enum class Opened { kOpen, kInUse, kUnusable };
  struct Opening {
    Opened outcome;
    std::string why;  // for kUnusable
  };

  // The largest archive read: a few million songs.
  static constexpr std::uint64_t kLargestBytes = 64ull << 20;

  // Opens the archive at `path`, making it when missing, locks it against
  // other runs and reads the songs it holds.
  Opening Open(const std::filesystem::path& path);
  bool Has(const Text& songId) const { return ids_.count(songId) != 0; }
  // Adds a song at the archive's end, once it is in an output; "" or why it
  // could not, and then nothing of its line was written.
  std::string Add(const Text& songId, const Text& titleGbk);

 private:
  AppendingFile file_;
  std::unordered_set<Text> ids_;
};

}  // namespace cadenzo
