// cadenzo-get's "songs" for the singer of 1,000 songs on 20 pages, every 20th
// title a repeat, against cadenzo-site in a process of its own with 0 and
// 20 ms of latency, beside a bare libcurl loop over the same requests: the
// probe, the 20 list pages and the download pages of the 950 songs that stay
// (the program fetches none for the 50 repeats). The program runs in this
// process, as its main would, writing into a scratch folder; flow_cpu_ms is
// this process's CPU time during the run.
// Beside it: the peak memory of a queue of twelve such singers against one,
// each in a process of its own; and a rerun whose archive holds every song,
// its requests counted by a site in this process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "get/get_run.h"
#include "plain_curl_loop.h"
#include "scrape/duplicate_passes.h"
#include "site/catalogue.h"
#include "site/catalogue_routes.h"
#include "site/expected_requests.h"
#include "site/expected_rows.h"
#include "site/site_server.h"
#include "site_process.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLatencies[] = {0, 20};
constexpr int kQueueLength = 12;
const std::string kDownloadPages = "/download/download.php";

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

site::Catalogue LargeCatalogue() {
  site::Catalogue catalogue = site::Catalogue::Demo();
  catalogue.AddLargeSinger();
  return catalogue;
}

// What the program asks of the site: the window's requests but the download
// pages of the songs whose titles repeat.
std::vector<std::string> ProgramTargets() {
  const site::Catalogue catalogue = LargeCatalogue();
  const std::string singer = site::Catalogue::kLargeSingerId;
  std::vector<Text> titles;
  std::vector<std::string> repeated;
  const std::vector<site::ExpectedRow> rows = site::ExpectedSongRows(catalogue, singer);
  for (const site::ExpectedRow& row : rows) titles.push_back(row.title);
  for (const int row : DuplicateRowsToDelete(titles)) {
    repeated.push_back(kDownloadPages + "?Productid=" + rows[static_cast<std::size_t>(row)].id);
  }
  std::vector<std::string> targets = site::ExpectedSongListTargets(catalogue, singer);
  std::erase_if(targets, [&](const std::string& target) {
    return std::find(repeated.begin(), repeated.end(), target) != repeated.end();
  });
  return targets;
}

bench::SiteProcess& SiteWithLatency(int latencyMs) {
  static std::map<int, std::unique_ptr<bench::SiteProcess>> sites;
  std::unique_ptr<bench::SiteProcess>& site = sites[latencyMs];
  if (!site) {
    site = std::make_unique<bench::SiteProcess>(
        std::vector<std::string>{"--large-singer", "--latency-ms", std::to_string(latencyMs)});
  }
  return *site;
}

// The program's songs of the large singer, `times` over, in `format`, into
// one file of the working folder.
GetOptions SongsOptions(int times, SongFormat format, const std::optional<std::string>& archive) {
  GetOptions options;
  options.command = GetCommand::kSongs;
  options.arguments.assign(static_cast<std::size_t>(times), site::Catalogue::kLargeSingerId);
  options.format = format;
  options.output = "songs";
  options.archiveFile = archive;
  options.quiet = true;
  return options;
}

// Runs the program and the plain loop in turns, so that a machine busy with
// other work slows both alike; the ratio is of the sums.
void BM_SongsBesidePlainLoop(benchmark::State& state) {
  bench::SiteProcess& site = SiteWithLatency(static_cast<int>(state.range(0)));
  const SongFormat format = static_cast<SongFormat>(state.range(1));
  const bool archived = state.range(2) != 0;
  const std::vector<std::string> targets = ProgramTargets();
  const testing::ScratchFolder folder("cadenzo-get-bench");
  fs::current_path(folder.Path());
  bench::PlainCurlLoop loop;
  double programSeconds = 0;
  double loopSeconds = 0;
  double cpuSeconds = 0;
  int status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(folder / "archive.txt");
    Clock::time_point start = Clock::now();
    loop.FetchAll(site.Root(), targets);
    loopSeconds += Seconds(Clock::now() - start);
    state.ResumeTiming();
    const double cpuBefore = CpuSeconds();
    start = Clock::now();
    status =
        RunGet(SongsOptions(1, format,
                            archived ? std::optional<std::string>("archive.txt") : std::nullopt),
               SiteEndpoints{site.Root()});
    programSeconds += Seconds(Clock::now() - start);
    cpuSeconds += CpuSeconds() - cpuBefore;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["program_ms"] = programSeconds / iterations * 1000;
  state.counters["plain_loop_ms"] = loopSeconds / iterations * 1000;
  state.counters["ratio"] = programSeconds / loopSeconds;
  state.counters["flow_cpu_ms"] = cpuSeconds / iterations * 1000;
  state.counters["requests"] = static_cast<double>(targets.size());
  state.counters["status"] = status;
}

BENCHMARK(BM_SongsBesidePlainLoop)
    ->ArgNames({"latency_ms", "format", "archive"})
    ->Args({kLatencies[0], static_cast<int>(SongFormat::kHtml), 0})
    ->Args({kLatencies[0], static_cast<int>(SongFormat::kCsv), 1})
    ->Args({kLatencies[1], static_cast<int>(SongFormat::kHtml), 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// The peak memory of a run in a process of its own, in MB.
double PeakMegabytesOfRun(const GetOptions& options, const SiteEndpoints& site) {
  const pid_t child = fork();
  if (child == 0) _exit(RunGet(options, site));
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Twelve singers of 1,000 songs one after another take no more memory than
// one: each list's songs go as they are written (here the same singer twelve
// times over, into one file that grows).
void BM_QueueOfTwelveSingersMemory(benchmark::State& state) {
  bench::SiteProcess& site = SiteWithLatency(kLatencies[0]);
  const SongFormat format = static_cast<SongFormat>(state.range(0));
  const testing::ScratchFolder folder("cadenzo-get-bench");
  fs::current_path(folder.Path());
  double one = 0;
  double twelve = 0;
  for (auto _ : state) {
    one = PeakMegabytesOfRun(SongsOptions(1, format, std::nullopt), SiteEndpoints{site.Root()});
    twelve = PeakMegabytesOfRun(SongsOptions(kQueueLength, format, std::nullopt),
                                SiteEndpoints{site.Root()});
  }
  state.counters["peak_MB_one_singer"] = one;
  state.counters["peak_MB_twelve_singers"] = twelve;
}

BENCHMARK(BM_QueueOfTwelveSingersMemory)
    ->ArgName("format")
    ->Arg(static_cast<int>(SongFormat::kHtml))
    ->Arg(static_cast<int>(SongFormat::kCsv))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A rerun with an archive that holds every song of the singer: the requests
// the site sees, download pages among them, beside the first run's.
void BM_RerunWithFullArchive(benchmark::State& state) {
  const site::Catalogue catalogue = LargeCatalogue();
  site::SiteServer server;
  site::AddCatalogueRoutes(server.Http(), catalogue);
  server.Start();
  const testing::ScratchFolder folder("cadenzo-get-bench");
  fs::current_path(folder.Path());
  const GetOptions options = SongsOptions(1, SongFormat::kCsv, "archive.txt");
  const Clock::time_point firstStart = Clock::now();
  RunGet(options, SiteEndpoints{server.Root()});
  const double firstSeconds = Seconds(Clock::now() - firstStart);
  const std::size_t firstRequests = server.Targets().size();
  std::size_t requests = 0;
  std::size_t downloadPages = 0;
  for (auto _ : state) {
    server.ClearRequests();
    RunGet(options, SiteEndpoints{server.Root()});
    const std::vector<std::string> targets = server.Targets();
    requests = targets.size();
    downloadPages = static_cast<std::size_t>(std::count_if(
        targets.begin(), targets.end(),
        [](const std::string& target) { return target.starts_with(kDownloadPages); }));
  }
  state.counters["first_run_ms"] = firstSeconds * 1000;
  state.counters["first_run_requests"] = static_cast<double>(firstRequests);
  state.counters["rerun_requests"] = static_cast<double>(requests);
  state.counters["rerun_download_pages"] = static_cast<double>(downloadPages);
}

BENCHMARK(BM_RerunWithFullArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace cadenzo

BENCHMARK_MAIN();
