#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "get/appending_file.h"
#include "get/console_stream.h"
#include "get/song_lines.h"
#include "scrape/site_patterns.h"

namespace cadenzo {

// Where the songs of a run's lists go, one list at a time. A line format
// writes each song as it comes; html keeps the list and writes it whole at
// its end, beside the old file and renamed over it, as the window's export
// does. A file that this run has written before, or that is there already
// when the run keeps an archive, is added to, since the archive holds the
// songs that file has; any other is written anew.
class SongOutputs {
 public:
  struct Plan {
    SongFormat format = SongFormat::kHtml;
    // One file for every list (-o FILE); none: a file named after each list.
    std::optional<std::filesystem::path> file;
    bool toStandardOutput = false;  // -o -, a line format
    bool addToExisting = false;     // the run keeps an archive
  };

  SongOutputs(Plan plan, const SiteEndpoints& site, ConsoleStream& out);

  // Starts the list named `name`: "" or why it has no output, which leaves
  // it none.
  std::string BeginList(const Text& name);
  // Where the list goes, for messages: a file's name, or "standard output".
  std::string Where() const;
  // "" once `song` is in the output (for html, in the list to be written), or
  // why it could not be put there.
  std::string Write(const SongRecord& song);
  // The list is whole: html writes it now, and a line format makes its file
  // if no song did. "" or why not.
  std::string EndList();
  // True for html, whose songs are in the output only after EndList.
  bool WritesWhole() const { return plan_.format == SongFormat::kHtml; }
  SongFormat Format() const { return plan_.format; }
  // True when every list goes to one output, which a failure ends for all.
  bool OneForAll() const { return plan_.toStandardOutput || plan_.file.has_value(); }

 private:
  std::string OpenLineFile();
  std::string LoadDocument();
  UniqueFileNames& NamesOf(const std::filesystem::path& path);

  const Plan plan_;
  const SiteEndpoints site_;
  ConsoleStream& out_;
  // The files this run has written to.
  std::set<std::filesystem::path> written_;
  // The aria2 names handed out in each file, while the run writes to it.
  std::map<std::filesystem::path, UniqueFileNames> names_;
  bool outputStarted_ = false;

  // The list under way.
  std::optional<std::filesystem::path> path_;
  AppendingFile file_;
  Text document_;
  std::string broken_;
};

}  // namespace cadenzo
