// What the command line may say, and that the manual page tells of exactly
// the options and commands the parser takes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "get/get_options.h"

namespace cadenzo {

// gtest calls this to show an OptionSpelling in failure messages: the names, then a blank and the
// value when there is one, e.g. "-o, --output FILE".
void PrintTo(const OptionSpelling& spelling, std::ostream* out) {
  *out << spelling.names << (spelling.value.empty() ? "" : " ") << spelling.value;
}

namespace {

// Each case gives arguments, the status expected, and for status 0 the options expected; status 2
// marks a command line the parser rejects.
TEST(CommandLineTest, TakesEachCommandWithItsOptions) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    GetOptions options;  // looked at when the status is 0 and there are options
  } cases[] = {
      {"a search",
       {"search", "-q", "--index", "i.txt", "kw"},
       0,
       {GetCommand::kSearch, {"kw"}, {}, "i.txt", {}, {}, SongFormat::kHtml, true}},
      {"songs into one file, quiet before the command",
       {"-q", "songs", "1", "2", "-f", "csv", "-o", "all.csv", "--archive", "a.txt", "--from",
        "f.txt"},
       0,
       {GetCommand::kSongs, {"1", "2"}, "f.txt", {}, "a.txt", "all.csv", SongFormat::kCsv, true}},
      {"songs from a file alone",
       {"songs", "--from", "f.txt"},
       0,
       {GetCommand::kSongs, {}, "f.txt", {}, {}, {}, SongFormat::kHtml, false}},
      {"albums",
       {"albums", "沈星遥"},
       0,
       {GetCommand::kAlbums, {"沈星遥"}, {}, {}, {}, {}, SongFormat::kHtml, false}},
      {"album songs to standard output",
       {"album", "3101", "--format=aria2", "-o", "-"},
       0,
       {GetCommand::kAlbum, {"3101"}, {}, {}, {}, "-", SongFormat::kAria2, false}},
      {"no command", {}, 2, {}},
      {"an unknown command", {"videos", "1"}, 2, {}},
      {"songs of nobody", {"songs"}, 2, {}},
      {"an album list of two singers", {"albums", "1", "2"}, 2, {}},
      {"a format nobody reads", {"songs", "1", "-f", "pdf"}, 2, {}},
      {"html on standard output", {"songs", "1", "-o", "-"}, 2, {}},
      {"an option of another command", {"search", "kw", "--archive", "a.txt"}, 2, {}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.status, c.status) << c.name;
    // None of these cases asks for help or version, so options are present exactly when the status
    // is 0.
    EXPECT_EQ(line.options.has_value(), c.status == 0) << c.name;
    if (c.status != 0) {
      // Every rejected command line must carry a message in err.
      EXPECT_NE(line.err, "") << c.name;
      continue;
    }
    // EXPECT_EQ above does not end the test, so this guard keeps a missing options value from
    // being dereferenced.
    if (!line.options) continue;
    const GetOptions& options = *line.options;
    EXPECT_EQ(options.command, c.options.command) << c.name;
    EXPECT_EQ(options.arguments, c.options.arguments) << c.name;
    EXPECT_EQ(options.fromFile, c.options.fromFile) << c.name;
    EXPECT_EQ(options.indexFile, c.options.indexFile) << c.name;
    EXPECT_EQ(options.archiveFile, c.options.archiveFile) << c.name;
    EXPECT_EQ(options.output, c.options.output) << c.name;
    EXPECT_EQ(options.format, c.options.format) << c.name;
    EXPECT_EQ(options.quiet, c.options.quiet) << c.name;
  }
}

// Help and version are answered with status 0, no options and text on out, "--help" even after a
// command word.
TEST(CommandLineTest, AnswersHelpAndVersionOnStandardOutput) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"songs", "--help"}, {"--version"}}) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.status, 0) << arguments.front();
    EXPECT_FALSE(line.options) << arguments.front();
    EXPECT_NE(line.out, "") << arguments.front();
  }
  // CADENZO_VERSION is a string literal joined to the rest at compile time, so the expected line
  // is "cadenzo-get ", the version and a newline.
  EXPECT_EQ(ParseCommandLine({"-V"}).out, "cadenzo-get " CADENZO_VERSION "\n");
}

// The options and commands the page describes: each option stands at the
// start of a line of its own, its names in bold and its value in italics
// ("*-o*, *--output* _FILE_"), each command as "*search* _KEYWORD_".
struct ManualPage {
  // Each option as the names joined by ", " and its value, e.g. {"-o, --output", "FILE"}.
  std::set<OptionSpelling> options;
  // The names of the bold lines under the "# COMMANDS" heading.
  std::set<std::string> commands;
};

ManualPage ReadManualPage(const std::string& path) {
  ManualPage page;
  std::ifstream file(path);
  bool inCommands = false;
  for (std::string line; std::getline(file, line);) {
    // Every level-one heading switches command mode, and only "# COMMANDS" turns it on, so options
    // under later headings are counted again.
    if (line.starts_with("# ")) inCommands = line == "# COMMANDS";
    // Only lines that start with bold text are entries; prose lines are skipped.
    if (!line.starts_with("*")) continue;
    std::string value;
    // The value runs from the first " _" on, losing a closing "_" or "_..."; e.g. "*search*
    // _KEYWORD_..." gives the value "KEYWORD" and leaves the line as "*search*".
    if (const std::size_t italic = line.find(" _"); italic != std::string::npos) {
      value = line.substr(italic + 2);
      if (value.ends_with('_')) value.pop_back();
      if (value.ends_with("_...")) value.resize(value.size() - 4);
      line.resize(italic);
    }
    std::string names;
    // Each pair of asterisks encloses one name, joined with ", ", so "*-o*, *--output*" gives "-o,
    // --output"; an asterisk with no partner ends the scan.
    for (std::size_t start = line.find('*'); start != std::string::npos;) {
      const std::size_t end = line.find('*', start + 1);
      if (end == std::string::npos) break;
      names += (names.empty() ? "" : ", ") + line.substr(start + 1, end - start - 1);
      start = line.find('*', end + 1);
    }
    if (inCommands) {
      // Under COMMANDS the joined names form one command, e.g. "search".
      page.commands.insert(names);
    } else if (names.starts_with("-")) {
      page.options.insert({names, value});
    }
  }
  return page;
}

// The parser's own lists are compared with the page as sets, so order and repeats do not matter,
// but a name or value missing on either side fails.
TEST(ManualPageTest, DescribesEveryOptionAndCommandTheParserTakes) {
  const ManualPage page = ReadManualPage(CADENZO_GET_MANUAL);
  const std::vector<OptionSpelling> options = OptionSpellings();
  EXPECT_EQ(page.options, std::set<OptionSpelling>(options.begin(), options.end()))
      << CADENZO_GET_MANUAL;
  const std::vector<std::string> commands = CommandNames();
  EXPECT_EQ(page.commands, std::set<std::string>(commands.begin(), commands.end()));
}

}  // namespace
}  // namespace cadenzo
