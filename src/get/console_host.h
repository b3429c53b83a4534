#pragma once

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/flow_host.h"
#include "get/archive.h"
#include "get/console_stream.h"
#include "get/poll_loop.h"
#include "get/run_report.h"
#include "get/song_outputs.h"

namespace cadenzo {

// The console program's side of the flows. A song list is taken whole before
// any download page is fetched, so that repeated titles, and the songs the
// archive holds, cost no request; then each song goes into its output as its
// address comes, and into the archive once it is in an output. Singers and
// albums are listed on standard output as "ID<TAB>name" lines. Every failed
// page and output is told on standard error, and counts against the run.
class ConsoleHost : public FlowHost {
 public:
  ConsoleHost(PollLoop& loop, RunReport& report, ConsoleStream& out)
      : loop_(loop), report_(report), out_(out) {}

  // What song lists go into, and the archive, when the run keeps one.
  void WriteSongsTo(SongOutputs* outputs, Archive* archive) {
    outputs_ = outputs;
    archive_ = archive;
  }
  void SetKeyword(Text keyword) { keyword_ = std::move(keyword); }
  // Whom the next list is for, as the run's messages name it.
  void Expect(std::string who) { who_ = std::move(who); }
  // True once a page or an output has failed.
  bool Failed() const { return failed_; }
  // Winds the flows down: the page on its way is used, no further one is
  // fetched, and the list under way is left as far as it was written.
  void WindDown() { windingDown_ = true; }

  Text Keyword() const override { return keyword_; }
  void Begin(Listing listing) override;
  void Name(Listing listing, const Text& name) override;
  void Counted(Listing listing, int pages) override;
  void Clear(Listing) override {}
  void Add(Listing listing, const ListedRow& row) override;
  void SetAddress(Listing listing, int number, const Text& address) override;
  void Finish(Listing listing) override;
  Task<> Tell(Text text, int style, std::optional<Text> title) override;
  void ShowProgress(const Text&) override {}
  void PageCame(const PageOutcome& outcome) override;
  bool ListsBeforeResolving() const override { return true; }
  Task<> RemoveRepeatedTitles(Listing) override { co_return; }
  bool Wants(const Text& songId) const override;
  bool KeepsFetching() const override { return !windingDown_; }
  void Post(std::function<void()> call) override { loop_.Post(std::move(call)); }

 private:
  using Clock = std::chrono::steady_clock;

  // The song list under way.
  struct SongList {
    Listing listing = Listing::kSingerSongs;
    Text name;
    bool broken = false;  // it has no output, or its output failed
    int pages = 0;
    int pagesCame = 0;
    int listed = 0;
    int resolved = 0;
    int written = 0;
    int withoutAddress = 0;
    mutable int archived = 0;
    std::map<int, ListedRow> waiting;
    // Collected for html, in the archive once the list is written.
    std::vector<std::pair<Text, Text>> collected;
    Clock::time_point start = Clock::now();
  };

  static bool IsSongList(Listing listing) {
    return listing == Listing::kSingerSongs || listing == Listing::kAlbumSongs;
  }
  void ListOnOutput(const ListedRow& row);
  void WriteSong(const SongRecord& song);
  void AddToArchive(const Text& songId, const Text& title);
  void ShowListProgress();
  void Fail(const std::string& problem);

  PollLoop& loop_;
  RunReport& report_;
  ConsoleStream& out_;
  SongOutputs* outputs_ = nullptr;
  Archive* archive_ = nullptr;
  Text keyword_;
  std::string who_;
  SongList list_;
  bool failed_ = false;
  bool windingDown_ = false;
  // The archive cannot be added to: nothing more is written.
  bool archiveBroken_ = false;
  bool outputBroken_ = false;
};

}  // namespace cadenzo
