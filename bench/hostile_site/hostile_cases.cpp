#include "hostile_cases.h"

namespace cadenzo::bench {
namespace {

constexpr const char16_t* kSongs = u"取歌手所有歌曲";
constexpr const char16_t* kAlbums = u"取歌手所有专辑";
constexpr int kCloseMs = 3000;

HostileCase Flow(std::string name, std::u16string singer, int closeAfterMs = 0) {
  return {std::move(name), HostileCase::Kind::kFlow, std::move(singer), kSongs, false,
          closeAfterMs};
}

HostileCase AlbumFlow(std::string name, std::u16string singer, int closeAfterMs = 0) {
  return {std::move(name), HostileCase::Kind::kFlow, std::move(singer), kAlbums, true,
          closeAfterMs};
}

}  // namespace

const std::vector<HostileCase>& HostileCases() {
  using Kind = HostileCase::Kind;
  static const std::vector<HostileCase> cases = {
      Flow("list page of 500 MB, full speed", u"故障列表页过大"),
      Flow("download page of 500 MB, full speed", u"故障下载页过大"),
      Flow("probe page of 500 MB, full speed", u"故障探测页过大"),
      AlbumFlow("album page of 500 MB, full speed", u"故障专辑页过大"),
      Flow("list page of 500 MB at 10 MB/s", u"故障列表页限速"),
      Flow("list page of 500 MB at 10 MB/s, closed at 1 s", u"故障列表页限速", 1000),
      Flow("list page at 2 B/s for ever", u"故障列表页滴漏"),
      Flow("list page at 2 B/s for ever, closed", u"故障列表页滴漏", kCloseMs),
      Flow("download page at 2 B/s for ever", u"故障下载页滴漏"),
      Flow("download page at 2 B/s for ever, closed", u"故障下载页滴漏", kCloseMs),
      AlbumFlow("album page at 2 B/s for ever, closed", u"故障专辑页滴漏", kCloseMs),
      Flow("probe page at 2 B/s for ever, closed", u"故障探测页滴漏", kCloseMs),
      Flow("list page that never answers", u"故障列表页无应答"),
      Flow("list page that never answers, closed", u"故障列表页无应答", kCloseMs),
      Flow("list page dripping a byte every 2 s", u"故障列表页慢滴"),
      Flow("gzip transfer encoding, 1 MB to 1 GB, list page", u"故障列表页压缩炸弹"),
      Flow("gzip transfer encoding, 1 MB to 1 GB, download page", u"故障下载页压缩炸弹"),
      Flow("gzip transfer encoding, 1 MB to 1 GB, probe page", u"故障探测页压缩炸弹"),
      Flow("999,999,999 empty pages, closed", u"故障无尽空页", kCloseMs),
      Flow("song title of 16 MB, as long as a page may be", u"故障超长歌名"),
      Flow("song title of 50 MB, on a page past the limit", u"故障巨长歌名"),
      Flow("singer name of 15 MB into the file-name box", u"故障超长歌手名"),
      {"singer index line of 20 MB, searched", Kind::kSearch, u"", u"", false, 0},
      {"name of 20 MB in the file-name box, exported", Kind::kExport, u"", u"", false, 0},
  };
  return cases;
}

}  // namespace cadenzo::bench
