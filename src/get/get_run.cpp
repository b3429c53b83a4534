#include "get/get_run.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>

#include "app/app_state.h"
#include "get/archive.h"
#include "get/console_host.h"
#include "get/from_file.h"
#include "get/interruption.h"
#include "get/program_paths.h"
#include "get/singer_choice.h"
#include "get/utf8_text.h"
#include "scrape/scrape_ops.h"
#include "scrape/singer_lookup.h"

namespace cadenzo {
namespace {

// The largest singer index a run reads to choose its singers.
constexpr std::uint64_t kLargestIndexBytes = 256ull << 20;

// What every command works with.
struct Run {
  Run(const GetOptions& options, const SiteEndpoints& site)
      : options(options),
        report(err, options.quiet),
        host(loop, report, out),
        interruption(loop, [this] { host.WindDown(); }),
        context{state, host, loop.Transfers(), site} {
    CreateSharedRegex(state);
  }

  const GetOptions& options;
  ConsoleStream out{ConsoleStream::Which::kOut};
  ConsoleStream err{ConsoleStream::Which::kErr};
  RunReport report;
  PollLoop loop;
  ConsoleHost host;
  // After the loop, which its signals stop.
  Interruption interruption;
  AppState state;
  FlowContext context;
};

Task<> ThenMark(Task<> flow, bool& ended) {
  co_await flow;
  ended = true;
}

// Runs `flow` to its end in the run's loop; false when the run was stopped,
// which ends the flow where it waits.
bool RunFlow(Run& run, Task<> flow) {
  bool ended = false;
  const Task<> watched = ThenMark(std::move(flow), ended);
  watched.Start();
  return run.loop.RunUntil([&ended] { return ended; });
}

std::optional<Bytes> ReadFile(const std::filesystem::path& path, std::uint64_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > limit) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The index to read: --index, or the one in the window's folder; nullopt,
// with the problem told, when there is none to read.
std::optional<std::filesystem::path> IndexPath(Run& run) {
  if (run.options.indexFile) return PathFromUtf8(*run.options.indexFile);
  std::string why;
  if (const std::optional<std::filesystem::path> folder = ProgramWorkFolder(why)) {
    return SingerIndexFile(*folder);
  }
  run.report.Problem("the program's folder cannot be used: " + why);
  return std::nullopt;
}

std::optional<Text> IndexText(Run& run) {
  const std::optional<std::filesystem::path> path = IndexPath(run);
  if (!path) return std::nullopt;
  std::optional<Bytes> bytes = ReadFile(*path, kLargestIndexBytes);
  if (!bytes) {
    // A singer named by its ID needs none.
    if (run.options.indexFile) run.report.Problem(PathText(*path) + " cannot be read");
    return std::nullopt;
  }
  return AsText(*bytes);
}

// The command line's entries, then those of --from; nullopt, with the
// problem told, when that file cannot be read.
// Standard input, as a pipe from another command gives it.
std::optional<Bytes> ReadStandardInput(std::uint64_t limit) {
  Bytes bytes;
  char piece[1 << 16];
  while (std::cin.read(piece, sizeof piece) || std::cin.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(std::cin.gcount()));
    if (bytes.size() > limit) return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<std::string>> Entries(Run& run) {
  std::vector<std::string> entries = run.options.arguments;
  if (!run.options.fromFile) return entries;
  const bool fromInput = *run.options.fromFile == "-";
  const std::filesystem::path path = PathFromUtf8(*run.options.fromFile);
  const std::optional<Bytes> bytes =
      fromInput ? ReadStandardInput(kLargestFromFileBytes) : ReadFile(path, kLargestFromFileBytes);
  if (!bytes) {
    run.report.Problem((fromInput ? std::string("standard input") : PathText(path)) +
                       " cannot be read, or is larger than 16 MiB");
    return std::nullopt;
  }
  for (std::string& entry : FromFileEntries(*bytes)) entries.push_back(std::move(entry));
  return entries;
}

std::optional<std::vector<ChosenSinger>> Singers(Run& run, const std::vector<std::string>& wanted) {
  const std::optional<Text> index = IndexText(run);
  // An index named on the command line is meant to be read.
  if (!index && run.options.indexFile) return std::nullopt;
  const SingerChoice choice = ChooseSingers(wanted, index);
  for (const std::string& problem : choice.problems) run.report.Problem(problem);
  if (!choice.problems.empty()) return std::nullopt;
  return choice.singers;
}

int Status(Run& run) {
  if (const int interrupted = run.interruption.Status()) {
    run.report.Problem("interrupted; every song written so far is whole");
    return interrupted;
  }
  return run.host.Failed() ? kStatusPagesFailed : kStatusDone;
}

int Search(Run& run) {
  const std::optional<std::filesystem::path> index = IndexPath(run);
  std::error_code error;
  if (!index || !std::filesystem::is_regular_file(*index, error)) {
    if (index) run.report.Problem("there is no singer index at " + PathText(*index));
    return kStatusWrongCommand;
  }
  run.host.SetKeyword(GbkFromUtf8(run.options.arguments.front()));
  RunFlow(run, SearchSingers(run.host, *index));
  return Status(run);
}

int Albums(Run& run) {
  const std::optional<std::vector<ChosenSinger>> singers = Singers(run, run.options.arguments);
  if (!singers) return kStatusWrongCommand;
  run.state.singerId = singers->front().id;
  run.host.Expect(SingerShown(singers->front()));
  RunFlow(run, FetchSingerAlbums(run.context));
  return Status(run);
}

SongOutputs::Plan OutputPlan(const GetOptions& options) {
  SongOutputs::Plan plan;
  plan.format = options.format;
  plan.toStandardOutput = options.output == "-";
  if (options.output && !plan.toStandardOutput) plan.file = PathFromUtf8(*options.output);
  plan.addToExisting = options.archiveFile.has_value();
  return plan;
}

// Opens the archive when the run keeps one; false, with the problem told,
// when it cannot be used.
bool OpenArchive(Run& run, std::optional<Archive>& archive) {
  if (!run.options.archiveFile) return true;
  const std::filesystem::path path = PathFromUtf8(*run.options.archiveFile);
  archive.emplace();
  const Archive::Opening opening = archive->Open(path);
  if (opening.outcome == Archive::Opened::kOpen) return true;
  run.report.Problem(opening.outcome == Archive::Opened::kInUse
                         ? "the archive " + PathText(path) + " is in use by another run"
                         : "the archive " + PathText(path) + " cannot be used: " + opening.why);
  return false;
}

// Runs `flows` one after another, each one request at a time, with the
// outputs and archive the options ask for, until all have run or the run is
// stopped.
int WriteSongLists(Run& run,
                   const std::vector<std::pair<std::string, std::function<Task<>()>>>& flows) {
  std::optional<Archive> archive;
  if (!OpenArchive(run, archive)) return kStatusWrongCommand;
  SongOutputs outputs(OutputPlan(run.options), run.context.site, run.out);
  run.host.WriteSongsTo(&outputs, archive ? &*archive : nullptr);
  for (const auto& [who, flow] : flows) {
    run.host.Expect(who);
    if (!RunFlow(run, flow()) || run.interruption.Status() != 0) break;
  }
  return Status(run);
}

int Songs(Run& run) {
  const std::optional<std::vector<std::string>> wanted = Entries(run);
  if (!wanted) return kStatusWrongCommand;
  const std::optional<std::vector<ChosenSinger>> singers = Singers(run, *wanted);
  if (!singers) return kStatusWrongCommand;
  std::vector<std::pair<std::string, std::function<Task<>()>>> flows;
  for (const ChosenSinger& singer : *singers) {
    flows.emplace_back(SingerShown(singer), [&run, id = singer.id] {
      run.state.singerId = id;
      return FetchSingerSongs(run.context);
    });
  }
  return WriteSongLists(run, flows);
}

int AlbumSongs(Run& run) {
  const std::optional<std::vector<std::string>> entries = Entries(run);
  if (!entries) return kStatusWrongCommand;
  std::vector<std::pair<std::string, std::function<Task<>()>>> flows;
  for (const std::string& entry : *entries) {
    const AlbumEntry album = AlbumEntryOf(entry);
    // Without the name the album list gives, its ID names its file.
    const std::string name = album.name.value_or(album.id);
    flows.emplace_back("album " + ForMessage(album.id) + (album.name ? " " + ForMessage(name) : ""),
                       [&run, id = GbkFromUtf8(album.id), name = GbkFromUtf8(name)] {
                         return FetchAlbumSongs(run.context, id, name);
                       });
  }
  return WriteSongLists(run, flows);
}

}  // namespace

int RunGet(const GetOptions& options, const SiteEndpoints& site) {
  Run run(options, site);
  switch (options.command) {
    case GetCommand::kSearch:
      return Search(run);
    case GetCommand::kAlbums:
      return Albums(run);
    case GetCommand::kSongs:
      return Songs(run);
    case GetCommand::kAlbum:
      return AlbumSongs(run);
  }
  return kStatusWrongCommand;
}

int CadenzoGet(const std::vector<std::string>& arguments, const SiteEndpoints& site) {
  const CommandLine line = ParseCommandLine(arguments);
  ConsoleStream(ConsoleStream::Which::kOut).Write(line.out);
  ConsoleStream(ConsoleStream::Which::kErr).Write(line.err);
  if (!line.options) return line.status;
  return RunGet(*line.options, site);
}

}  // namespace cadenzo
