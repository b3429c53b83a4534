/*
 * Drives a console run of the listing flows. ConsoleHost takes a list's name, page count, rows and
 * their download addresses, then writes each song to the outputs, records it in the archive, and
 * reports progress and problems. A row waits in list_.waiting from Add until SetAddress matches
 * its number. For outputs that write a list whole, archive lines wait in list_.collected until
 * EndList succeeds. Every failure goes through Fail, and failures that leave nothing more to write
 * also stop the loop.
 */
#include "get/console_host.h"

#include <algorithm>

#include "get/utf8_text.h"

namespace cadenzo {
namespace {

std::string Duration(std::chrono::seconds seconds) {
  const long long total = seconds.count();
  const long long minutes = total / 60;
  const long long rest = total % 60;
  // Example: 125 seconds gives "2:05"; minutes are never wrapped into hours.
  return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string Songs(int count) {
  return std::to_string(count) + (count == 1 ? " song" : " songs");
}

}  // namespace

void ConsoleHost::Begin(Listing listing) {
  // Each list starts from a fresh SongList, so counts and waiting rows never carry over from one
  // list to the next.
  list_ = SongList();
  list_.listing = listing;
}

void ConsoleHost::Name(Listing listing, const Text& name) {
  // A listing that is no song list only prints rows, so its name begins no output list.
  if (!IsSongList(listing)) return;
  list_.name = name;
  if (outputs_ == nullptr) return;
  if (const std::string why = outputs_->BeginList(name); !why.empty()) {
    // A broken list writes none of its songs, because SetAddress, Wants and Finish all check this
    // flag.
    list_.broken = true;
    Fail("nothing is written for " + who_ + ": " + why);
  }
}

void ConsoleHost::Counted(Listing listing, int pages) {
  list_.pages = pages;
  if (IsSongList(listing) && !report_.Redraws()) {
    report_.Note(who_ + ": " + std::to_string(pages) + (pages == 1 ? " list page" : " list pages"));
  }
  ShowListProgress();
}

void ConsoleHost::Add(Listing listing, const ListedRow& row) {
  // Rows of other listings go straight to standard output and are never awaited by SetAddress.
  if (!IsSongList(listing)) {
    ListOnOutput(row);
    return;
  }
  list_.waiting[row.number] = row;
  ++list_.listed;
}

void ConsoleHost::ListOnOutput(const ListedRow& row) {
  const std::string line = OnOneLine(ShownUtf8(row.id)) + "\t" + OnOneLine(ShownUtf8(row.title));
  // After the first failure, later rows fail quietly, so the problem is reported and the loop
  // stopped only once.
  if (out_.Write(line + "\n") || outputBroken_) return;
  outputBroken_ = true;
  Fail("standard output cannot be written");
  loop_.Stop();
}

void ConsoleHost::SetAddress(Listing listing, int number, const Text& address) {
  const auto waiting = list_.waiting.find(number);
  // An address for a number that is not waiting, such as one already resolved, is ignored, so a
  // repeated address writes nothing twice.
  if (!IsSongList(listing) || waiting == list_.waiting.end()) return;
  const ListedRow row = std::move(waiting->second);
  list_.waiting.erase(waiting);
  ++list_.resolved;
  ShowListProgress();
  if (list_.broken || outputs_ == nullptr) return;
  const SongRecord song{row.number, row.title, row.id, address,
                        listing == Listing::kSingerSongs ? list_.name : Text()};
  // Only formats that need an address drop the song; others write it with an empty address. A
  // dropped song stays out of the archive.
  if (address.empty() && NeedsAddress(outputs_->Format())) {
    ++list_.withoutAddress;
    report_.Problem("no download address for \"" + ForMessage(ShownUtf8(row.title)) + "\" (" +
                    ForMessage(ShownUtf8(row.id)) +
                    "): left out, to be looked for again next time");
    return;
  }
  WriteSong(song);
}

void ConsoleHost::WriteSong(const SongRecord& song) {
  if (const std::string why = outputs_->Write(song); !why.empty()) {
    list_.broken = true;
    Fail(why);
    // Nothing more of the run could be written.
    if (outputs_->OneForAll()) loop_.Stop();
    return;
  }
  ++list_.written;
  // Songs for an output that writes the list whole are archived only at Finish; other outputs
  // archive each song as soon as it is written.
  if (outputs_->WritesWhole()) {
    list_.collected.emplace_back(song.id, song.title);
  } else {
    AddToArchive(song.id, song.title);
  }
}

void ConsoleHost::AddToArchive(const Text& songId, const Text& title) {
  // After one archive failure nothing more is tried, so the problem is reported once.
  if (archive_ == nullptr || archiveBroken_) return;
  if (const std::string why = archive_->Add(songId, title); !why.empty()) {
    // Without its archive a rerun would write the songs from here on again.
    archiveBroken_ = true;
    Fail("the archive cannot be added to (" + why + "): the run stops");
    loop_.Stop();
  }
}

void ConsoleHost::Finish(Listing listing) {
  if (!IsSongList(listing) || outputs_ == nullptr) return;
  report_.EndProgress();
  // A list wound down is not whole: html writes none of it.
  if (list_.broken || windingDown_) return;
  if (const std::string why = outputs_->EndList(); !why.empty()) {
    Fail(why);
    return;
  }
  // Songs are archived only after EndList succeeded, so a list that failed to be written is looked
  // for again on the next run.
  for (const auto& [songId, title] : list_.collected) AddToArchive(songId, title);
  std::string summary = who_ + ": " + Songs(list_.written) + " written to " + outputs_->Where();
  if (list_.archived > 0) summary += ", " + Songs(list_.archived) + " already in the archive";
  if (list_.withoutAddress > 0) summary += ", " + Songs(list_.withoutAddress) + " without address";
  report_.Note(summary);
}

Task<> ConsoleHost::Tell(Text text, int style, std::optional<Text> title) {
  // The notes that close a flow in the window ask nothing of a console user.
  if (style == kStyleError || title == Text("错误")) Fail(ForMessage(ShownUtf8(text)));
  co_return;
}

void ConsoleHost::PageCame(const PageOutcome& outcome) {
  ++list_.pagesCame;
  if (!outcome.failure.empty()) {
    Fail(ForMessage(ShownUtf8(outcome.url)) + ": " + ForMessage(ShownUtf8(outcome.failure)));
  }
  ShowListProgress();
}

bool ConsoleHost::Wants(const Text& songId) const {
  if (list_.broken || archiveBroken_) return false;
  if (archive_ == nullptr || !archive_->Has(songId)) return true;
  // Each call for an archived song adds one more to the summary's count.
  ++list_.archived;
  return false;
}

void ConsoleHost::ShowListProgress() {
  if (!report_.Redraws()) return;
  // Example: with 10 pages and 4 pages come, the line shows 3/10; before any page has come, it
  // shows 0/10.
  const int listPages = std::clamp(list_.pagesCame - 1, 0, list_.pages);
  std::string line =
      who_ + ": list page " + std::to_string(listPages) + "/" + std::to_string(list_.pages);
  if (IsSongList(list_.listing)) {
    line += ", " + std::to_string(list_.resolved) + "/" + std::to_string(list_.listed) + " songs";
  }
  // Each list page left and each song still waiting for its address counts as one page's worth of
  // time. Example: 10 pages with 3 shown, and 40 songs listed with 25 resolved, gives 7 + 15 = 22,
  // which at 2 seconds a page shows "0:44 left".
  const int pagesLeft = (list_.pages - listPages) + (list_.listed - list_.resolved);
  if (list_.pagesCame > 0) {
    // The average is taken over every page that has come since list_.start.
    const auto perPage = (Clock::now() - list_.start) / list_.pagesCame;
    line += ", " + Duration(std::chrono::duration_cast<std::chrono::seconds>(perPage * pagesLeft)) +
            " left";
  }
  report_.Progress(line);
}

void ConsoleHost::Fail(const std::string& problem) {
  // failed_ stays set however many problems follow.
  failed_ = true;
  report_.Problem(problem);
}

}  // namespace cadenzo
