#pragma once

#include <optional>
#include <string>
#include <vector>

#include "get/song_format.h"

namespace cadenzo {

enum class GetCommand { kSearch, kSongs, kAlbums, kAlbum };

// What cadenzo-get was asked to do. Texts are as the command line gave them,
// UTF-8.
struct GetOptions {
  GetCommand command = GetCommand::kSearch;
  // The keyword, the singers, or the album IDs.
  std::vector<std::string> arguments;
  std::optional<std::string> fromFile;
  std::optional<std::string> indexFile;
  std::optional<std::string> archiveFile;
  // "-" is standard output.
  std::optional<std::string> output;
  SongFormat format = SongFormat::kHtml;
  bool quiet = false;
};

// What came of reading the command line: the options, or a status to exit
// with at once after writing `out` (help, the version) to standard output and
// `err` to standard error.
struct CommandLine {
  std::optional<GetOptions> options;
  int status = 0;
  std::string out;
  std::string err;
};

inline constexpr int kStatusDone = 0;
inline constexpr int kStatusPagesFailed = 1;
inline constexpr int kStatusWrongCommand = 2;

// `arguments` without the program's name. Status 0 after --help or
// --version, 2 for a command line that is wrong.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// An option as it is written: its names ("-f, --format") and the name of the
// value that follows it, "" for a flag.
struct OptionSpelling {
  std::string names;
  std::string value;
  bool operator<(const OptionSpelling& other) const {
    return names != other.names ? names < other.names : value < other.value;
  }
  bool operator==(const OptionSpelling&) const = default;
};

// Every option the parser takes, with any command, and the commands' names.
std::vector<OptionSpelling> OptionSpellings();
std::vector<std::string> CommandNames();

}  // namespace cadenzo
