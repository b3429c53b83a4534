#include "site/hostile_singers.h"

namespace cadenzo::site {
namespace {

constexpr int kSongPages = 3;
constexpr int kSongsPerPage = 2;

std::string SongId(const std::string& singerId, int index) {
  return singerId + "0" + std::to_string(index + 1);
}

std::string AlbumId(const std::string& singerId) {
  return singerId + "9";
}

}  // namespace

std::string FaultedTarget(const HostileSinger& singer) {
  switch (singer.request) {
    case FaultedRequest::kSongProbe:
      return "/artist/songs.php?singerid=" + singer.id;
    case FaultedRequest::kSongPage1:
      return "/artist/songs.php?singerid=" + singer.id + "&pages=1";
    case FaultedRequest::kSongPage2:
      return "/artist/songs.php?singerid=" + singer.id + "&pages=2";
    case FaultedRequest::kDownloadPage:
      return "/download/download.php?Productid=" + SongId(singer.id, kSongsPerPage);
    case FaultedRequest::kAlbumPage:
      return "/album/index-" + AlbumId(singer.id) + ".shtml";
  }
  return {};
}

namespace {

void AddPagesOf(Catalogue& catalogue, const HostileSinger& hostile) {
  Singer singer{hostile.id, hostile.name, {}, {}};
  Album album{AlbumId(hostile.id), hostile.name + "的专辑", {}};
  for (int index = 0; index < kSongPages * kSongsPerPage; ++index) {
    const std::string id = SongId(hostile.id, index);
    catalogue.AddSong({id, hostile.name + "之歌" + std::to_string(index + 1),
                       "/mp3/" + hostile.id + "/" + id + ".mp3"});
    if (index % kSongsPerPage == 0) singer.songPages.emplace_back();
    singer.songPages.back().push_back({id});
    if (index < 2) album.songs.push_back({id});
  }
  singer.albumPages.push_back({{album.id}});
  catalogue.AddAlbum(std::move(album));
  catalogue.AddSinger(std::move(singer));
}

}  // namespace

const std::vector<HostileSinger>& HostileSingers() {
  using enum FaultedRequest;
  constexpr const char* kHuge = "/test/large?bytes=500000000";
  constexpr const char* kDrip = "/test/drip?ms=500";
  constexpr const char* kBomb = "/test/gzip-bomb?bytes=1000000000";
  static const std::vector<HostileSinger> singers = {
      {"8101", "故障列表页过大", kSongPage2, kHuge},
      {"8102", "故障列表页限速", kSongPage2, "/test/large?bytes=500000000&rate=10000000"},
      {"8103", "故障列表页滴漏", kSongPage2, kDrip},
      {"8104", "故障列表页无应答", kSongPage2, "/test/silent?ms=3600000"},
      {"8105", "故障列表页慢滴", kSongPage2, "/test/drip?ms=2000"},
      {"8106", "故障列表页压缩炸弹", kSongPage2, kBomb},
      {"8107", "故障下载页过大", kDownloadPage, kHuge},
      {"8108", "故障下载页滴漏", kDownloadPage, kDrip},
      {"8109", "故障下载页压缩炸弹", kDownloadPage, kBomb},
      {"8110", "故障探测页过大", kSongProbe, kHuge},
      {"8111", "故障探测页压缩炸弹", kSongProbe, kBomb},
      {"8112", "故障探测页滴漏", kSongProbe, kDrip},
      {"8113", "故障无尽空页", kSongProbe, "/test/pager?pages=999999999"},
      {"8114", "故障超长歌手名", kSongProbe, "/test/pager?pages=1&name-bytes=15000000"},
      {"8115", "故障专辑页过大", kAlbumPage, kHuge},
      {"8116", "故障专辑页滴漏", kAlbumPage, kDrip},
      {"8117", "故障超长歌名", kSongPage1, "/test/giant-title?bytes=16776000"},
      {"8118", "故障巨长歌名", kSongPage1, "/test/giant-title?bytes=50000000"},
  };
  return singers;
}

void AddHostileSingers(Catalogue& catalogue) {
  for (const HostileSinger& singer : HostileSingers()) {
    AddPagesOf(catalogue, singer);
    catalogue.AddFault(FaultedTarget(singer), singer.faultRoute);
  }
}

}  // namespace cadenzo::site
