#pragma once

#include <stop_token>
#include <vector>

#include "app/app_state.h"
#include "app/task.h"
#include "app/ui_facilities.h"
#include "scrape/site_patterns.h"
#include "web/transfer_driver.h"

namespace cadenzo {

// What every flow works with: the program's state, the window, the transfers
// of the window's event loop, and the site to scrape (SiteEndpoints::Built() in
// the program). Each must outlive the flows given it.
struct FlowContext {
  AppState& state;
  UiFacilities& ui;
  TransferDriver& transfers;
  SiteEndpoints site;
};

// The operations the user starts on the catalogue site. Each is a coroutine on
// the user-interface thread that awaits its pages, boxes and worker, so the
// window's events run between its steps, in its one event loop. A flow reads
// the singer or album it works for once, when it starts. Run by FlowSlots, a
// flow is ended where it waits when a newer one takes its list or the window
// closes, and takes no further step.

// "取歌手所有歌曲": every song of the singer in `singerId`, with its download
// address, into 超级列表框2; the singer's name into 编辑框2 as the export name;
// then rows with repeated titles removed, and 按钮所有歌曲 enabled.
Task<> FetchSingerSongs(FlowContext flow);

// Probes the first song list page of `singerId`: the singer's name into 编辑框2
// (empty when the page is no song list) and the page count into `pageCount`
// (emptied then), which it also gives.
Task<Text> ReadSongListInfo(FlowContext flow, Text singerId);

// "取歌手所有专辑": every album of the singer in `singerId` into 超级列表框2, its
// 地址 left empty; 编辑框2 untouched; then 按钮专辑歌曲 enabled.
Task<> FetchSingerAlbums(FlowContext flow);

// Probes the first album list page of `singerId` for the page count into
// `pageCount`, which is emptied when the page is no album list, and gives it.
Task<Text> ReadAlbumListInfo(FlowContext flow, Text singerId);

// "获取单张专辑地址": the songs of the album `albumId`, the one right-clicked in
// 超级列表框2, with their download addresses, into 超级列表框3; `albumName`
// into 编辑框2.
Task<> FetchAlbumSongs(FlowContext flow, Text albumId, Text albumName);

// The download address of the song in the last row of `list`: the last
// download link of its download page, "" when the page has none. Each link
// found is left in `addressText` as it is found; the caller writes the result,
// not `addressText`, into the row, since a flow on the other list may have put
// another song's address there meanwhile.
Task<Text> ResolveDownloadAddress(FlowContext flow, ListId list);

// Deletes the rows of 超级列表框2 whose titles repeat, then "去重复完成!".
// `dedupeDone` is false while its worker works out which rows go.
Task<> RemoveDuplicateSongs(AppState& state, UiFacilities& ui);

// The worker's routine: the rows whose titles repeat, then `dedupeDone` set.
// Gives up with no rows once `stop` is asked for.
std::vector<int> DuplicateRemovalWorker(AppState& state, const std::vector<Text>& titles,
                                        std::stop_token stop);

// Deletes the rows whose text in `column` repeats another row's, keeping the
// rows the step-by-step passes keep: a worker works them out, and this thread
// deletes them.
Task<> RemoveDuplicateRows(UiFacilities& ui, ListId list, int column);

}  // namespace cadenzo
