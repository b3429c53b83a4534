#pragma once

#include <optional>

#include "app/call_poster.h"
#include "app/message_styles.h"
#include "app/task.h"
#include "text/text.h"

namespace cadenzo {

// The lists the flows fill: the singers a search finds, a singer's songs or
// albums, and the songs of one album.
enum class Listing { kSingers, kSingerSongs, kSingerAlbums, kAlbumSongs };

// One entry a flow lists: its running number (its place in what the flow
// found, from 1), its title or name, and its ID.
struct ListedRow {
  int number = 0;
  Text title;
  Text id;
};

// What came of one page a flow requested.
struct PageOutcome {
  Text url;
  // Why the page is no use, in a few words: the transfer failed or was cut
  // short, the server answered with an error, or a list's first page is no
  // list. "" for a page that came whole.
  Text failure;
};

// The seam between the flows and the program that runs them: what a flow
// tells of its course and asks for, in its own terms. The window shows it in
// its lists, boxes and caption, and waits for the user to close its boxes;
// the console program writes the songs out as they come and answers at once.
// A flow knows nothing of either beyond this. Everything but Post is called
// on the flows' thread.
class FlowHost : public CallPoster {
 public:
  // The keyword of a search, read again between its turns.
  virtual Text Keyword() const = 0;

  // A flow starts on `listing`, which holds what it held until Clear.
  virtual void Begin(Listing listing) = 0;
  // What a song list goes by, and so its export: the singer's or the album's
  // name; "" when the singer's first page named none.
  virtual void Name(Listing listing, const Text& name) = 0;
  // How many list pages the flow fetches for `listing`, once its first page
  // has told it.
  virtual void Counted(Listing listing, int pages) = 0;
  // Empties `listing` for the rows to come.
  virtual void Clear(Listing listing) = 0;
  virtual void Add(Listing listing, const ListedRow& row) = 0;
  // The download address of the song added as `number`; "" when its download
  // page gave none.
  virtual void SetAddress(Listing listing, int number, const Text& address) = 0;
  // The flow has run to its end; one that was ended gets no Finish.
  virtual void Finish(Listing listing) = 0;

  // Tells the user `text` in a style of message_styles.h, and comes back once
  // they have taken it in.
  virtual Task<> Tell(Text text, int style, std::optional<Text> title) = 0;
  // What the running flow is doing, in a few words; "" once it rests.
  virtual void ShowProgress(const Text& detail) = 0;
  // Told of every page a flow requests, once it has come or failed.
  virtual void PageCame(const PageOutcome& outcome) = 0;

  // True when a song list is to be taken whole before any song's download
  // page is fetched: repeated titles go first, where the flow removes them,
  // and only the songs that stay are fetched. False: each song's page is
  // fetched as it is listed, and repeats go at the end.
  virtual bool ListsBeforeResolving() const = 0;
  // Removes the songs whose titles repeat from a singer's song list at the
  // end of the flow; nothing to do when they went before resolving.
  virtual Task<> RemoveRepeatedTitles(Listing listing) = 0;
  // False for a song that is not wanted, already had from an earlier run: it
  // is left out and its download page is not fetched.
  virtual bool Wants(const Text& songId) const = 0;
  // False once the program would have its flows wind down: the page on its
  // way still comes and is used, but no further list or download page is
  // requested, and the flow runs to its end without them.
  virtual bool KeepsFetching() const = 0;
};

}  // namespace cadenzo
