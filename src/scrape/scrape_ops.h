#pragma once

#include "app/app_state.h"
#include "app/flow_host.h"
#include "app/task.h"
#include "scrape/site_patterns.h"
#include "web/transfer_driver.h"

namespace cadenzo {

// What every flow works with: the program's state, the program that runs it
// (the window, or the console program), the transfers of that program's event
// loop, and the site to scrape (SiteEndpoints::Built() in the programs). Each
// must outlive the flows given it.
struct FlowContext {
  AppState& state;
  FlowHost& host;
  TransferDriver& transfers;
  SiteEndpoints site;
};

// The operations on the catalogue site. Each is a coroutine on the flows'
// thread that awaits its pages, the host's answers and its worker, so the
// program's events run between its steps, in its one event loop. A flow reads
// the singer or album it works for once, when it starts, and tells the host
// what it lists (flow_host.h). Run by FlowSlots in the window, a flow is ended
// where it waits when a newer one takes its list or the window closes, and
// takes no further step.

// "取歌手所有歌曲": every song of the singer in `singerId`, each with its
// download address, as kSingerSongs, named after the singer; songs with
// repeated titles removed, before their download pages are fetched or at the
// end, as the host wants.
Task<> FetchSingerSongs(FlowContext flow);

// Probes the first song list page of `singerId`: names kSingerSongs after the
// singer ("" when the page is no song list) and gives the page count, which
// it also leaves in `pageCount` (emptied when the page is no song list).
Task<Text> ReadSongListInfo(FlowContext flow, Text singerId);

// "取歌手所有专辑": every album of the singer in `singerId`, as kSingerAlbums.
Task<> FetchSingerAlbums(FlowContext flow);

// Probes the first album list page of `singerId` for the page count into
// `pageCount`, which is emptied when the page is no album list, and gives it.
Task<Text> ReadAlbumListInfo(FlowContext flow, Text singerId);

// "获取单张专辑地址": the songs of album `albumId` (in the window, the one
// right-clicked), each with its download address, as kAlbumSongs, named
// after `albumName`.
Task<> FetchAlbumSongs(FlowContext flow, Text albumId, Text albumName);

// The download address of song `songId`: the last download link of its
// download page, "" when the page has none. Each link found is left in
// `addressText` as it is found; the caller uses the result, not
// `addressText`, since a flow on another list may have put another song's
// address there meanwhile.
Task<Text> ResolveDownloadAddress(FlowContext flow, Text songId);

}  // namespace cadenzo
