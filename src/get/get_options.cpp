/*
 * Builds the cadenzo-get command line with CLI11 and turns a parse into GetOptions, or into a
 * status with the text to print. Describe fills one Parsed from a fresh CLI::App, and
 * ParseCommandLine, OptionSpellings and CommandNames each build their own app through it, so all
 * three agree on every option and command. After a parse, the chosen subcommand picks the command
 * and the positional of search or albums moves into arguments. The format name then becomes a
 * SongFormat, and Inconsistency checks the rules the parser cannot express; breaking one gives
 * status 2 through Failed.
 */
#include "get/get_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <set>
#include <sstream>

namespace cadenzo {
namespace {

constexpr char kDescription[] =
    "Collects the download addresses of a music catalogue site's songs: a singer's, "
    "several singers' or an album's, into files that download managers read.";
constexpr char kFooter[] =
    "Exit status: 0 all done; 1 some pages failed, each named on standard error; 2 the "
    "command was wrong, a singer was unknown or matched several, or the archive was in use; "
    "130 interrupted.";

// Everything the parser fills in; the options are taken from it once it has
// parsed.
struct Parsed {
  GetOptions options;
  // A name rather than a SongFormat, so the --format check can compare it with FormatNames.
  std::string format = "html";
  // keyword is the single positional of search and singer that of albums; ParseCommandLine moves
  // the one in use into arguments.
  std::string keyword;
  std::string singer;
};

std::vector<std::string> FormatNames() {
  std::vector<std::string> names;
  for (const SongFormatName& known : kSongFormats) names.emplace_back(known.name);
  return names;
}

void AddIndexOption(CLI::App& command, Parsed& parsed) {
  command
      .add_option("--index", parsed.options.indexFile,
                  "the singer index to read instead of the one in the program's folder")
      ->type_name("FILE");
}

void AddFromOption(CLI::App& command, Parsed& parsed, const std::string& what) {
  command
      .add_option("--from", parsed.options.fromFile,
                  "take " + what +
                      " from FILE as well, one a line; lines starting with # "
                      "are comments")
      ->type_name("FILE");
}

// What the commands that write song lists share.
void AddListOptions(CLI::App& command, Parsed& parsed) {
  command
      .add_option("-f,--format", parsed.format,
                  "html (the default), urls, aria2, csv, m3u8 or jsonl")
      ->type_name("FORMAT")
      ->check(CLI::IsMember(FormatNames()));
  command
      .add_option("-o,--output", parsed.options.output,
                  "write every list into FILE, or to standard output for '-', instead of a "
                  "file named after each singer or album")
      ->type_name("FILE");
  command
      .add_option("--archive", parsed.options.archiveFile,
                  "leave out the songs FILE lists, and add each song written to it")
      ->type_name("FILE");
}

// The command line of cadenzo-get, filling `parsed`.
void Describe(CLI::App& app, Parsed& parsed) {
  app.description(kDescription);
  app.footer(kFooter);
  // As in most tools, an option given twice takes its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_version_flag("-V,--version", "cadenzo-get " CADENZO_VERSION);
  // Exactly one command: with none or more than one, parse throws and the status is 2.
  app.require_subcommand(1);
  // --quiet may stand after the command too.
  app.fallthrough();
  app.add_flag("-q,--quiet", parsed.options.quiet, "tell nothing of the progress");

  CLI::App& search = *app.add_subcommand(
      "search", "list the singers of the index whose name holds KEYWORD, as ID<TAB>name lines");
  search.add_option("KEYWORD", parsed.keyword, "part of a singer's name")->required();
  AddIndexOption(search, parsed);

  CLI::App& songs = *app.add_subcommand(
      "songs", "every song of each SINGER with its download address, one singer after another");
  // Not required, because --from may name every singer instead; Inconsistency checks that at least
  // one source is given.
  songs.add_option("SINGER", parsed.options.arguments,
                   "a singer's ID, or a keyword that matches one singer's name");
  AddFromOption(songs, parsed, "singers");
  AddIndexOption(songs, parsed);
  AddListOptions(songs, parsed);

  CLI::App& albums =
      *app.add_subcommand("albums", "list the albums of SINGER, as ID<TAB>name lines");
  albums.add_option("SINGER", parsed.singer, "a singer's ID, or a keyword that matches one")
      ->required();
  AddIndexOption(albums, parsed);

  CLI::App& album = *app.add_subcommand(
      "album", "every song of each album with its download address, one album after another");
  album.add_option("ALBUM-ID", parsed.options.arguments, "an album's ID");
  AddFromOption(album, parsed, "albums, as ID or ID<TAB>name lines");
  AddListOptions(album, parsed);
}

// Only the four names Describe adds can reach here, so anything else is the remaining one, search.
GetCommand CommandNamed(const std::string& name) {
  if (name == "songs") return GetCommand::kSongs;
  if (name == "albums") return GetCommand::kAlbums;
  if (name == "album") return GetCommand::kAlbum;
  return GetCommand::kSearch;
}

// The rules the parser has no words for; "" when the options keep them.
std::string Inconsistency(const GetOptions& options) {
  // Only songs and album may take their entries from --from alone, so only they may come with no
  // argument.
  const bool lists = options.command == GetCommand::kSongs || options.command == GetCommand::kAlbum;
  if (lists && options.arguments.empty() && !options.fromFile) {
    return "name at least one " +
           std::string(options.command == GetCommand::kSongs ? "singer" : "album") +
           ", or a file of them with --from";
  }
  // Checked after the format is set from its name, so the default html is caught too when -o - is
  // given alone.
  if (options.output == "-" && options.format == SongFormat::kHtml) {
    return "html is written whole into files: give a file to --output, or choose a line format "
           "for standard output";
  }
  return {};
}

// Status 2, with the reason on standard error after the program's name, and no options.
CommandLine Failed(const std::string& why) {
  CommandLine line;
  line.status = kStatusWrongCommand;
  line.err = "cadenzo-get: " + why + "\nRun with --help for more information.\n";
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CLI::App app("", "cadenzo-get");
  Parsed parsed;
  Describe(app, parsed);
  // CLI11's parse of a vector takes the arguments last first, so they are handed over reversed.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // app.exit writes the help or version text, or the error, into the streams and returns its
    // exit code: 0 for --help and --version, nonzero for a real error, which becomes 2 here.
    const int status = app.exit(error, out, err);
    if (status == 0) return {std::nullopt, kStatusDone, out.str(), err.str()};
    return {std::nullopt, kStatusWrongCommand, out.str(), err.str()};
  }
  GetOptions options = std::move(parsed.options);
  options.command = CommandNamed(app.get_subcommands().front()->get_name());
  if (options.command == GetCommand::kSearch) options.arguments = {parsed.keyword};
  if (options.command == GetCommand::kAlbums) options.arguments = {parsed.singer};
  // The --format check lets through only FormatNames entries; with no --format, the default html
  // stands.
  options.format = *SongFormatNamed(parsed.format);
  if (const std::string why = Inconsistency(options); !why.empty()) return Failed(why);
  return {std::move(options), kStatusDone, {}, {}};
}

std::vector<OptionSpelling> OptionSpellings() {
  CLI::App app("", "cadenzo-get");
  Parsed parsed;
  Describe(app, parsed);
  std::set<OptionSpelling> spellings;
  std::vector<const CLI::App*> commands{&app};
  // With a predicate, get_subcommands returns every subcommand, not just those a parse used, since
  // nothing has been parsed here.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    commands.push_back(command);
  }
  for (const CLI::App* command : commands) {
    for (const CLI::Option* option : command->get_options()) {
      if (!option->nonpositional()) continue;
      std::vector<std::string> names;
      for (const std::string& name : option->get_snames()) names.push_back("-" + name);
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
      std::string joined;
      for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
      // A flag such as --quiet expects no value, so its value name stays empty.
      const bool flag = option->get_expected_max() == 0;
      // The type name comes with the values a check allows: "FORMAT:{html,...}".
      const std::string value = option->get_type_name();
      // The set merges repeats, such as --index under three commands, and sorts by names and then
      // value; -f,--format gives "-f, --format" with "FORMAT".
      spellings.insert({joined, flag ? std::string() : value.substr(0, value.find(':'))});
    }
  }
  return {spellings.begin(), spellings.end()};
}

std::vector<std::string> CommandNames() {
  CLI::App app("", "cadenzo-get");
  Parsed parsed;
  Describe(app, parsed);
  std::vector<std::string> names;
  // In the order Describe adds them: search, songs, albums, album.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(command->get_name());
  }
  return names;
}

}  // namespace cadenzo
