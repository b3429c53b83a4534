#pragma once

#include "app/app_state.h"
#include "app/ui_facilities.h"
#include "scrape/flow_claim.h"
#include "scrape/site_patterns.h"

namespace cadenzo {

// The operations the user starts on the catalogue site. Each runs to its end on
// the user-interface thread and lets window events run after every row it adds,
// so other handlers, flows among them, can run inside it. A flow reads the
// singer or album it works for once, when it starts, and claims the list it
// fills (FlowClaim); it ends at its next step once the window is gone or a flow
// started inside it has claimed the same list. `site` is the site to scrape:
// SiteEndpoints::Built() in the program.

// "取歌手所有歌曲": every song of the singer in `singerId`, with its download
// address, into 超级列表框2; the singer's name into 编辑框2 as the export name;
// then rows with repeated titles removed, and 按钮所有歌曲 enabled.
void FetchSingerSongs(AppState& state, UiFacilities& ui, const SiteEndpoints& site);

// Probes the first song list page of `singerId`: the singer's name into 编辑框2
// (empty when the page is no song list) and the page count into `pageCount`
// (emptied then). Neither is touched once `flow` has ended.
void ReadSongListInfo(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                      const Text& singerId, const FlowClaim& flow);

// "取歌手所有专辑": every album of the singer in `singerId` into 超级列表框2, its
// 地址 left empty; 编辑框2 untouched; then 按钮专辑歌曲 enabled.
void FetchSingerAlbums(AppState& state, UiFacilities& ui, const SiteEndpoints& site);

// Probes the first album list page of `singerId` for the page count into
// `pageCount`, which is emptied when the page is no album list, and left alone
// once `flow` has ended.
void ReadAlbumListInfo(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                       const Text& singerId, const FlowClaim& flow);

// "获取单张专辑地址": the songs of the album selected in 超级列表框2, with their
// download addresses, into 超级列表框3; the album name into 编辑框2.
void FetchAlbumSongs(AppState& state, UiFacilities& ui, const SiteEndpoints& site);

// The download address of the song in the last row of `flow`'s list: the last
// download link of its download page, "" when the page has none. Each link
// found is left in `addressText` as it is found; the caller writes the result,
// not `addressText`, into the row, since a handler run meanwhile may have put
// another song's address there.
Text ResolveDownloadAddress(AppState& state, UiFacilities& ui, const SiteEndpoints& site,
                            const FlowClaim& flow);

// Deletes the rows of `songsFlow`'s list (超级列表框2) whose titles repeat, on a
// worker thread while this thread keeps the window's events running; then
// "去重复完成!". Once a flow started meanwhile has taken the list, the removal
// deletes nothing and says nothing.
void RemoveDuplicateSongs(AppState& state, UiFacilities& ui, const FlowClaim& songsFlow);

// The worker's routine: the removal on `songsFlow`'s list, then `dedupeDone` set.
void DuplicateRemovalWorker(AppState& state, UiFacilities& ui, const FlowClaim& songsFlow);

// Deletes the rows whose text in `column` repeats another row's, keeping the
// rows the step-by-step passes keep. May run on any thread: its list
// operations are carried out on the user-interface thread.
void RemoveDuplicateRows(UiFacilities& ui, ListId list, int column);

}  // namespace cadenzo
