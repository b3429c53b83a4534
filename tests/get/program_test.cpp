// cadenzo-get run as a user runs it, against the catalogue site served from
// this process on a port of its own, its files read by the programs they are
// for: aria2c downloads what an aria2 file lists, Python's csv module reads a
// CSV back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "awkward_singers.h"
#include "get/archive.h"
#include "get/utf8_text.h"
#include "program_run.h"
#include "scrape/duplicate_passes.h"
#include "site/catalogue_routes.h"
#include "site/expected_rows.h"
#include "site/singer_index.h"
#include "site/site_server.h"
#include "site/song_tag.h"
#include "site/test_routes.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ProgramRun;
using testing::ScratchFolder;
using testing::Utf8;

// Every download page's request target begins with this path; DownloadTargets keeps only those.
constexpr std::string_view kDownloadPages = "/download/download.php";

// Splits text at each end marker, keeping empty lines between markers but adding none after a
// final one, so "a\nb\n" and "a\nb" both give two lines and "" gives none.
std::vector<std::string> Lines(std::string_view text, std::string_view end = "\n") {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t at = text.find(end);
    lines.emplace_back(text.substr(0, at));
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + end.size());
  }
  return lines;
}

// A song the window keeps of a singer's list: its running number and what the
// catalogue says of it.
struct Kept {
  // 1-based place in the singer's full list, so numbers skip the rows taken out as duplicates.
  int number;
  site::ExpectedRow row;
};

// Takes the catalogue's expected rows for the singer, asks DuplicateRowsToDelete which indexes to
// drop by title, and keeps the rest with their numbers; binary_search relies on those indexes
// coming back sorted.
std::vector<Kept> WindowKeeps(const site::Catalogue& catalogue, const std::string& singerId) {
  const std::vector<site::ExpectedRow> rows = site::ExpectedSongRows(catalogue, singerId);
  std::vector<Text> titles;
  for (const site::ExpectedRow& row : rows) titles.push_back(row.title);
  const std::vector<int> removed = DuplicateRowsToDelete(titles);
  std::vector<Kept> kept;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!std::binary_search(removed.begin(), removed.end(), static_cast<int>(i))) {
      kept.push_back({static_cast<int>(i) + 1, rows[i]});
    }
  }
  return kept;
}

class ProgramTest : public ::testing::Test {
 protected:
  // Routes and server settings go in before Start, and the singer index is written to the scratch
  // folder that Index points into.
  ProgramTest() {
    catalogue_.AddLargeSinger();
    testing::AddAwkwardSingers(catalogue_);
    site::AddCatalogueRoutes(server_.Http(), catalogue_);
    server_.ServeOneRequestPerConnection();
    server_.Start();
    site::WriteSingerIndex(catalogue_, scratch_.Path());
  }

  // Runs the program in the test's own folder, with the catalogue's index.
  ProgramRun Run(std::vector<std::string> arguments,
                 const testing::RunSurroundings& surroundings = {}) {
    // Album commands take no index; every other command gets "--index" and its path after the
    // command word, e.g. {"songs", "1001"} becomes {"songs", "--index", path, "1001"}.
    if (arguments.front() != "album") {
      arguments.insert(arguments.begin() + 1, {"--index", Index().string()});
    }
    return testing::RunCadenzoGet(server_.Root(), arguments, folder_, surroundings);
  }
  fs::path Index() const { return scratch_ / u8"歌手ID.txt"; }
  std::string Link(const std::string& address) const { return server_.Root() + address; }
  std::vector<std::string> DownloadTargets() const {
    // Targets are kept in the order the server received them.
    std::vector<std::string> targets = server_.Targets();
    std::erase_if(targets, [](const std::string& t) { return !t.starts_with(kDownloadPages); });
    return targets;
  }

  // Members are built in declaration order: faultRoutes_ needs server_, folder_ needs scratch_,
  // and made_ creates the work folder before the constructor body runs.
  site::Catalogue catalogue_ = site::Catalogue::Demo();
  site::SiteServer server_;
  site::TestRoutes faultRoutes_{server_.Http()};
  ScratchFolder scratch_{"cadenzo-get-program"};
  const fs::path folder_ = scratch_ / "work";
  const bool made_ = fs::create_directory(folder_);
};

TEST_F(ProgramTest, Aria2DownloadsEverySongUnderTheNameWritten) {
  // Skipped when aria2c cannot be run.
  if (std::system("aria2c --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no aria2c";
  const ProgramRun run =
      Run({"songs", testing::kAwkwardSinger, "1001", "-f", "aria2", "-o", "songs.txt"});
  ASSERT_EQ(run.status, 0) << run.err;

  // aria2c downloads one file at a time into "music" without renaming or overwriting, so two links
  // written under the same name make it fail.
  const std::string command = "cd '" + folder_.string() +
                              "' && aria2c -q -i songs.txt -d music --auto-file-renaming=false "
                              "--allow-overwrite=false --max-concurrent-downloads=1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> lines = Lines(FileBytes(folder_ / "songs.txt"));
  // Each entry is a link line followed by an "  out=" line, so the count of lines is even.
  ASSERT_EQ(lines.size() % 2, 0u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const std::string name = lines[i + 1].substr(std::string_view("  out=").size());
    names.insert(name);
    // Links have the form "/mp3/<singer>/<song>.mp3", e.g. "/mp3/1009/390001.mp3": four characters
    // of singer ID from offset 5 and six of song ID from offset 10.
    const std::string path = lines[i].substr(server_.Root().size());
    const std::string singerId = path.substr(5, 4);
    const std::string songId = path.substr(10, 6);
    // Each file's bytes must be the tag of the song whose link it was written under, which catches
    // a name paired with the wrong address.
    EXPECT_EQ(
        FileBytes(folder_ / "music" / std::u8string(name.begin(), name.end())),
        site::SongTag(catalogue_.FindSong(songId)->title, catalogue_.FindSinger(singerId)->name))
        << name;
  }
  // Markup and path characters become look-alikes, the lone blank falls back to the song ID, CON
  // gets an underscore, and NIGHT, which only letter case tells from Night, gets " (2)"; the
  // repeated title 390008 adds no entry.
  const std::set<std::string> awkward = {Utf8(u8"＜b＞夜曲＜⧸b＞ & 序.mp3"),
                                         "390002.mp3",
                                         Utf8(u8"별빛 노래.mp3"),
                                         "CON_.mp3",
                                         Utf8(u8"a⧸b：c？.mp3"),
                                         "Night.mp3",
                                         "NIGHT (2).mp3"};
  // std::includes needs both ranges sorted, which std::set gives.
  EXPECT_TRUE(std::includes(names.begin(), names.end(), awkward.begin(), awkward.end()));
  // 1001 keeps thirteen songs, one of them without an address to hand over.
  EXPECT_EQ(names.size(), awkward.size() + 12);
  EXPECT_NE(run.err.find(Utf8(u8"no download address for \"未完成的歌\" (310011)")),
            std::string::npos);
  std::size_t downloaded = 0;
  // Every name listed must have become exactly one file in the folder.
  for ([[maybe_unused]] const fs::directory_entry& file :
       fs::directory_iterator(folder_ / "music")) {
    ++downloaded;
  }
  EXPECT_EQ(downloaded, names.size());
}

// The rows as Python's csv module reads them back, a JSON array of arrays.
nlohmann::json ReadByPython(const fs::path& csvFile) {
  const ScratchFolder scratch("cadenzo-get-python");
  const fs::path rows = scratch / "rows.json";
  // "utf-8-sig" drops the byte-order mark the CSV starts with, and newline="" leaves the CRLF row
  // ends to the csv module.
  const std::string command =
      "python3 -c 'import csv, json, sys\n"
      "with open(sys.argv[1], encoding=\"utf-8-sig\", newline=\"\") as f:\n"
      "    json.dump(list(csv.reader(f)), open(sys.argv[2], \"w\", encoding=\"utf-8\"))' '" +
      csvFile.string() + "' '" + rows.string() + "'";
  // A failed Python run gives null, and parse without exceptions gives a discarded value on bad
  // JSON; either way the comparison with the expected rows fails.
  if (std::system(command.c_str()) != 0) return nullptr;
  return nlohmann::json::parse(FileBytes(rows), nullptr, false);
}

TEST_F(ProgramTest, PythonReadsTheCsvBack) {
  // Without -o each singer gets a file of their own, named after the singer with ".csv" added.
  const ProgramRun run = Run({"songs", testing::kAwkwardSinger, "1004", "-f", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;

  for (const char* singerId : {testing::kAwkwardSinger, "1004"}) {
    const std::string singer = catalogue_.FindSinger(singerId)->name;
    nlohmann::json expected = nlohmann::json::array();
    // Header row; each kept song then gives its number as text, the title as ShownUtf8 shows it,
    // the ID, the relative address, the full link and the singer's name.
    expected.push_back({"index", "title", "id", "address", "link", "singer"});
    for (const Kept& kept : WindowKeeps(catalogue_, singerId)) {
      expected.push_back({std::to_string(kept.number), ShownUtf8(kept.row.title), kept.row.id,
                          kept.row.address, Link(kept.row.address), singer});
    }
    // += on a path appends ".csv" to the file name itself, with no separator.
    EXPECT_EQ(ReadByPython(folder_ / std::u8string(singer.begin(), singer.end()) += ".csv"),
              expected)
        << singerId;
  }
}

TEST_F(ProgramTest, KeepsTheWindowsSongsAndFetchesOnlyTheirDownloadPages) {
  // With -o - and -q the rows go to standard output and standard error stays empty.
  const ProgramRun run = Run({"songs", "1001", "-f", "jsonl", "-o", "-", "-q"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  std::vector<std::string> downloads;
  const std::vector<std::string> lines = Lines(run.out);
  const std::vector<Kept> kept = WindowKeeps(catalogue_, "1001");
  ASSERT_EQ(lines.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const nlohmann::json song = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(song["index"], kept[i].number);
    EXPECT_EQ(song["title"], ShownUtf8(kept[i].row.title));
    EXPECT_EQ(song["id"], kept[i].row.id);
    EXPECT_EQ(song["address"], kept[i].row.address);
    EXPECT_EQ(song["singer"], Utf8(u8"沈星遥"));
    downloads.push_back(std::string(kDownloadPages) + "?Productid=" + kept[i].row.id);
  }
  // A download page is fetched for each kept song, in list order, and never for a song dropped as
  // a duplicate.
  EXPECT_EQ(DownloadTargets(), downloads);
  // Besides the download pages the run makes exactly four other requests.
  EXPECT_EQ(server_.Targets().size(), 4 + downloads.size());
}

TEST_F(ProgramTest, AnInterruptedRunAndItsRerunHoldOneFullRun) {
  // A 2 ms delay on each response keeps the run slow enough to interrupt partway through.
  server_.SetLatency(std::chrono::milliseconds(2));
  const fs::path archive = folder_ / "done.txt";
  const std::vector<std::string> songs = {
      "songs", site::Catalogue::kLargeSingerId, "-f", "csv", "--archive", archive.string(), "-o"};
  auto with = [&songs](const std::string& output) {
    std::vector<std::string> arguments = songs;
    arguments.push_back(output);
    return arguments;
  };

  // The first run is interrupted once the archive holds at least 100 lines, and must end with
  // status 130.
  const ProgramRun first =
      Run(with("first.csv"), {[&] { return Lines(FileBytes(archive)).size() >= 100; }});
  ASSERT_EQ(first.status, 130) << first.err;
  const ProgramRun second = Run(with("second.csv"));
  ASSERT_EQ(second.status, 0) << second.err;

  std::vector<std::string> ids;
  for (const char* file : {"first.csv", "second.csv"}) {
    const std::string bytes = FileBytes(folder_ / file);
    // Every CSV row ends in CRLF, the last one too, even in the file of the interrupted run.
    EXPECT_TRUE(bytes.ends_with("\r\n")) << file;
    const std::vector<std::string> rows = Lines(bytes, "\r\n");
    // Row 0 is the header; field 2 is the ID, as in "index,title,id,...".
    for (std::size_t row = 1; row < rows.size(); ++row) ids.push_back(Lines(rows[row], ",")[2]);
  }
  std::vector<std::string> full;
  for (const Kept& kept : WindowKeeps(catalogue_, site::Catalogue::kLargeSingerId)) {
    full.push_back(kept.row.id);
  }
  std::sort(ids.begin(), ids.end());
  std::sort(full.begin(), full.end());
  // Together the two runs wrote every kept song exactly once: none lost, none repeated.
  EXPECT_EQ(ids, full);
  std::vector<std::string> downloads = DownloadTargets();
  EXPECT_EQ(downloads.size(), full.size());
  std::sort(downloads.begin(), downloads.end());
  // No download page was fetched twice across the two runs, so the second skipped every ID the
  // first had archived.
  EXPECT_EQ(std::adjacent_find(downloads.begin(), downloads.end()), downloads.end());
  EXPECT_EQ(Lines(FileBytes(archive)).size(), full.size());

  // A third run finds every song archived: it fetches no download page and writes only the header
  // row.
  server_.ClearRequests();
  const ProgramRun third = Run(with("third.csv"));
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(DownloadTargets(), std::vector<std::string>());
  EXPECT_EQ(Lines(FileBytes(folder_ / "third.csv"), "\r\n").size(), 1u);
}

// The first Ctrl-C lets the page on its way come and be used; a second ends
// the run at once. Either way the run fetches nothing more.
TEST_F(ProgramTest, ASecondCtrlCStopsWithoutThePageOnItsWay) {
  // With a one-second delay the first list page is still on its way when SIGINT arrives.
  server_.SetLatency(std::chrono::milliseconds(1000));
  for (const int interruptions : {1, 2}) {
    server_.ClearRequests();
    const ProgramRun run = Run({"songs", "1001", "-f", "urls"},
                               {[this] { return !server_.Targets().empty(); }, interruptions});
    EXPECT_EQ(run.status, 130) << interruptions;
    // Either way the first list page is the only request the run makes.
    EXPECT_EQ(server_.Targets(), std::vector<std::string>{"/artist/songs.php?singerid=1001"})
        << interruptions;
    // With one Ctrl-C the page arrives and its count of list pages is reported; with two the run
    // ends before it is used.
    const bool probeUsed = run.err.find(Utf8(u8"沈星遥 (1001): 3 list pages")) != std::string::npos;
    EXPECT_EQ(probeUsed, interruptions == 1) << run.err;
  }
}

// With an archive, an html export of an earlier run is gone on from, and a
// file of that name that is no export is left alone.
TEST_F(ProgramTest, AddsToAnArchivedExportAndLeavesOtherFilesAlone) {
  const fs::path archive = scratch_ / "archive.txt";
  const std::vector<std::string> songs = {"songs", "1001", "--archive", archive.string()};
  ASSERT_EQ(Run(songs).status, 0);
  const std::string exported = FileBytes(folder_ / u8"沈星遥.html");
  // An html export begins with this header text, which is how the next run can tell its own export
  // from other files.
  ASSERT_TRUE(exported.starts_with("歌曲下载地址:"));
  const ProgramRun again = Run(songs);
  EXPECT_EQ(again.status, 0) << again.err;
  // The second run adds nothing and leaves the export unchanged byte for byte.
  EXPECT_EQ(FileBytes(folder_ / u8"沈星遥.html"), exported);
  EXPECT_NE(
      again.err.find(Utf8(u8"0 songs written to 沈星遥.html, 13 songs already in the archive")),
      std::string::npos)
      << again.err;

  // A file under the name 1002's export would take, with other content.
  std::ofstream(folder_ / u8"林听澜.html") << "a page of someone else's";
  const ProgramRun other = Run({"songs", "1002", "--archive", archive.string()});
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.err.find("holds no list of links; it is left as it is"), std::string::npos)
      << other.err;
  EXPECT_EQ(FileBytes(folder_ / u8"林听澜.html"), "a page of someone else's");
  // The rejected file's singer got nothing archived: the archive still holds only 1001's 13 lines.
  EXPECT_EQ(Lines(FileBytes(archive)).size(), 13u);
}

// A file that can take no more, as on a full disk, keeps the songs written
// to it whole, and the archive holds just those; the next singer's file is
// its own.
TEST_F(ProgramTest, AFullFileKeepsItsWholeSongsAndTheNextListItsOwn) {
  const fs::path archive = scratch_ / "archive.txt";
  // Room for nine of 沈星遥's twelve links, all four of 林听澜's, and the
  // archive's lines for them.
  testing::RunSurroundings fullDisk;
  // The limit holds for every file the child writes, the archive included.
  fullDisk.fileSizeLimit = 400;
  const ProgramRun run =
      Run({"songs", "1001", "1002", "-f", "urls", "--archive", archive.string()}, fullDisk);
  EXPECT_EQ(run.status, 1);
  // The message names the file and the system's text for a write past the size limit.
  EXPECT_NE(run.err.find(Utf8(u8"沈星遥.txt: File too large")), std::string::npos) << run.err;
  const std::string full = FileBytes(folder_ / u8"沈星遥.txt");
  // The file ends in a line break, so no link was left half-written.
  EXPECT_TRUE(full.ends_with("\n"));
  const std::vector<std::string> written = Lines(full);
  EXPECT_GT(written.size(), 0u);
  // Some links were written, but fewer than all twelve.
  EXPECT_LT(written.size(), 12u);
  EXPECT_EQ(Lines(FileBytes(folder_ / u8"林听澜.txt")).size(), 4u);
  // The archive holds exactly the links written to the full file plus 林听澜's four.
  EXPECT_EQ(Lines(FileBytes(archive)).size(), written.size() + 4);
}

TEST_F(ProgramTest, TellsWhatWentWrongByItsStatus) {
  Archive held;
  // Holding held.txt open here makes the program find that archive in use.
  ASSERT_EQ(held.Open(scratch_ / "held.txt").outcome, Archive::Opened::kOpen);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;  // standard output, whole
    std::string err;  // a part of standard error
    std::string input = {};
  } cases[] = {
      {"a search", {"search", Utf8(u8"林")}, 0, Utf8(u8"1002\t林听澜\n1003\t林间鹿乐队\n"), ""},
      {"an album list", {"albums", "1004"}, 0, Utf8(u8"3401\t별의 노래\n3402\t밤하늘\n"), ""},
      {"a keyword several names hold",
       {"songs", Utf8(u8"林")},
       2,
       "",
       Utf8(u8"matches 2 singers; name one by its ID:\n  1002\t林听澜\n  1003\t林间鹿乐队")},
      {"a name nobody has", {"songs", Utf8(u8"王")}, 2, "", Utf8(u8"no singer of the index")},
      {"an index that is not there",
       {"songs", "1001", "--index", (scratch_ / "none.txt").string()},
       2,
       "",
       "none.txt cannot be read"},
      {"an archive in use",
       {"songs", "1002", "--archive", (scratch_ / "held.txt").string()},
       2,
       "",
       "is in use by another run"},
      {"a failed download page",
       {"songs", testing::kFailingPageSinger, "-f", "urls", "-o", "-", "-q"},
       1,
       "",
       server_.Root() + testing::kFailingDownloadTarget + ": HTTP status 500"},
      {"a name no file can have",
       {"songs", testing::kUnnameableSinger, "1002", "-f", "urls", "-q"},
       1,
       "",
       Utf8(u8"no file can be named \"斜/杠.txt\"")},
      {"album IDs piped in",
       {"album", "--from", "-", "-f", "urls", "-o", "-", "-q"},
       0,
       Link("/mp3/1004/340001.mp3") + "\n" + Link("/mp3/1004/340003.mp3") + "\n" +
           Link("/mp3/1004/340004.mp3") + "\n",
       "",
       Utf8(u8"3401\t별의 노래\n")},
      {"an album page the site lacks",
       {"album", "3999", "-f", "csv", "-o", "-", "-q"},
       1,
       "\xEF\xBB\xBFindex,title,id,address,link,singer\r\n",
       "/album/index-3999.shtml: HTTP status 404"},
  };
  // Each case reads its input on standard input; out is compared whole only when a value is
  // expected, and err must contain the given part, which "" always does.
  for (const Case& c : cases) {
    testing::RunSurroundings piped;
    piped.input = c.input;
    const ProgramRun run = Run(c.arguments, piped);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    if (!c.out.empty()) {
      EXPECT_EQ(run.out, c.out) << c.name;
    }
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << "\n" << run.err;
  }
  // The singer after the one whose list had no file was written all the same.
  EXPECT_EQ(Lines(FileBytes(folder_ / u8"林听澜.txt")).size(), 4u);
}

}  // namespace
}  // namespace cadenzo
