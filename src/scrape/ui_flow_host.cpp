#include "scrape/ui_flow_host.h"

#include <string>

#include "app/message_wait.h"
#include "scrape/duplicate_removal.h"

namespace cadenzo {
namespace {

constexpr int kNumberColumn = 0;
constexpr int kTitleColumn = 1;
constexpr int kIdColumn = 2;
constexpr int kAddressColumn = 3;

bool FillsUpperList(Listing listing) {
  return listing == Listing::kSingerSongs || listing == Listing::kSingerAlbums;
}

}  // namespace

ReportList& UiFlowHost::List(Listing listing) {
  switch (listing) {
    case Listing::kSingers:
      return ui_.List(ListId::超级列表框1);
    case Listing::kSingerSongs:
    case Listing::kSingerAlbums:
      return ui_.List(ListId::超级列表框2);
    case Listing::kAlbumSongs:
      break;
  }
  return ui_.List(ListId::超级列表框3);
}

// Neither list may be exported while the upper one fills: the lower export
// button is the album list's until a singer's songs replace it.
void UiFlowHost::Begin(Listing listing) {
  if (!FillsUpperList(listing)) return;
  ui_.SetButtonEnabled(ButtonId::按钮所有歌曲, false);
  ui_.SetButtonEnabled(ButtonId::按钮专辑歌曲, false);
}

void UiFlowHost::Name(Listing, const Text& name) {
  ui_.SetEditText(EditBoxId::编辑框2, name);
}

void UiFlowHost::Add(Listing listing, const ListedRow& row) {
  ReportList& list = List(listing);
  const int added = list.AppendRow();
  list.SetCell(added, kNumberColumn, std::to_string(row.number));
  list.SetCell(added, kTitleColumn, row.title);
  list.SetCell(added, kIdColumn, row.id);
}

// The list is the flow's own while it runs: a flow that would change it ends
// this one first, so the song's row is still where it was added, the last
// one in the window's order of fetching.
void UiFlowHost::SetAddress(Listing listing, int number, const Text& address) {
  ReportList& list = List(listing);
  const Text numberText = std::to_string(number);
  for (int row = list.RowCount() - 1; row >= 0; --row) {
    if (list.GetCell(row, kNumberColumn) != numberText) continue;
    list.SetCell(row, kAddressColumn, address);
    return;
  }
}

// A singer's songs are exported with the upper button; the album list leaves
// the lower one on, for the album songs to come.
void UiFlowHost::Finish(Listing listing) {
  if (listing == Listing::kSingerSongs) ui_.SetButtonEnabled(ButtonId::按钮所有歌曲, true);
  if (listing == Listing::kSingerAlbums) ui_.SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
}

Task<> UiFlowHost::Tell(Text text, int style, std::optional<Text> title) {
  co_await ShowMessage(ui_, text, style, title);
}

Task<> UiFlowHost::RemoveRepeatedTitles(Listing) {
  return RemoveDuplicateSongs(state_, ui_);
}

}  // namespace cadenzo
