#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cadenzo::site {

// The command line of cadenzo-site.
struct SiteOptions {
  std::string host = "127.0.0.1";
  int port = 8377;
  int latencyMs = 0;
  std::optional<std::filesystem::path> indexDir;  // where to write "歌手ID.txt"
  // Write it where the program beside this one reads it (--index-for-program).
  bool indexForProgram = false;
  bool largeSinger = false;
  bool hostileSingers = false;
};

// An option as it is written: its name, and the name of the value that follows
// it, empty for an option that takes none.
struct SiteOptionSpelling {
  std::string_view name;
  std::string_view value;
};

// Every option cadenzo-site takes, and the only ones: the parser refuses any
// other, and the usage and the manual page name each of them.
inline constexpr SiteOptionSpelling kSiteOptionSpellings[] = {
    {"--host", "ADDRESS"},     {"--port", "PORT"},          {"--latency-ms", "MS"},
    {"--index-dir", "DIR"},    {"--index-for-program", ""}, {"--large-singer", ""},
    {"--hostile-singers", ""},
};

// Nothing for an unknown option, a missing value, a port or latency that is
// not a whole number in range, or both --index-dir and --index-for-program.
std::optional<SiteOptions> ParseSiteOptions(int argc, const char* const* argv);

// "usage: cadenzo-site [--host ADDRESS] ...", ending in a line break.
std::string SiteUsage();

}  // namespace cadenzo::site
