#pragma once

#include <string>
#include <utility>
#include <vector>

#include "site/catalogue.h"
#include "utf8_literals.h"

namespace cadenzo::testing {

// Singers for the console program's runs, beside the demo catalogue's:
// 1009, whose titles trouble one output or another (markup, a lone blank,
// Hangul, a device's name, the characters Windows keeps for paths, two titles
// only letter case tells apart, and a repeated title); 1010, whose second
// song's download page fails; 1011, whose name no file can have.
inline constexpr char kAwkwardSinger[] = "1009";
inline constexpr char kFailingPageSinger[] = "1010";
inline constexpr char kUnnameableSinger[] = "1011";
inline constexpr char kFailingDownloadTarget[] = "/download/download.php?Productid=391002";

inline void AddSingerOfSongs(site::Catalogue& catalogue, const std::string& singerId,
                             const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& songs) {
  std::vector<site::Listed> page;
  for (const auto& [id, title] : songs) {
    catalogue.AddSong({id, title, "/mp3/" + singerId + "/" + id + ".mp3"});
    page.push_back({id});
  }
  catalogue.AddSinger({singerId, name, {page}, {}});
}

inline void AddAwkwardSingers(site::Catalogue& catalogue) {
  AddSingerOfSongs(catalogue, kAwkwardSinger, Utf8(u8"怪题歌手"),
                   {{"390001", Utf8(u8"<b>夜曲</b> & 序")},
                    {"390002", " "},
                    {"390003", Utf8(u8"별빛 노래")},
                    {"390004", "CON"},
                    {"390005", "a/b:c?"},
                    {"390006", "Night"},
                    {"390007", "NIGHT"},
                    {"390008", Utf8(u8"<b>夜曲</b> & 序")}});
  AddSingerOfSongs(catalogue, kFailingPageSinger, Utf8(u8"坏页歌手"),
                   {{"391001", Utf8(u8"好歌")}, {"391002", Utf8(u8"坏歌")}});
  catalogue.AddFault(kFailingDownloadTarget, "/test/status?code=500");
  AddSingerOfSongs(catalogue, kUnnameableSinger, Utf8(u8"斜/杠"), {{"392001", Utf8(u8"歌")}});
}

}  // namespace cadenzo::testing
