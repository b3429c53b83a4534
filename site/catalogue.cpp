/*
 * Builds the catalogue the site serves: a demo set of four singers and, on request, one large
 * generated singer. Songs and albums are stored by id, so adding one with an id already present
 * replaces it. Singers are searched in the order they were added. A singer's song and album pages
 * hold only ids, some with a Markup value, and these are looked up in the song and album maps.
 * Faults map a request target to a route and are looked up by exact target.
 */
#include "site/catalogue.h"

#include <array>
#include <string_view>

namespace cadenzo::site {
namespace {

// For example, singer "1001" and song "310001" give "/mp3/1001/310001.mp3".
std::string DownloadPathFor(const std::string& singerId, const std::string& songId) {
  return "/mp3/" + singerId + "/" + songId + ".mp3";
}

void AddSongs(Catalogue& catalogue, const std::string& singerId,
              std::initializer_list<std::pair<const char*, const char*>> idsAndTitles) {
  for (const auto& [id, title] : idsAndTitles) {
    catalogue.AddSong({id, title, DownloadPathFor(singerId, id)});
  }
}

void AddSingerWithManyPages(Catalogue& catalogue) {
  // Two titles (夜航船, 海边的信) each occur twice, and one title contains a line break.
  AddSongs(catalogue, "1001",
           {{"310001", "夜航船"},
            {"310002", "海边的信"},
            {"310003", "风吹过\n麦田"},
            {"310004", "旧城雨巷"},
            {"310005", "星河入梦"},
            {"310006", "纸飞机"},
            {"310007", "半夏"},
            {"310008", "山间晚风"},
            {"310009", "夜航船"},
            {"310010", "月光邮差"},
            {"310012", "青石板路"},
            {"310013", "海边的信"},
            {"310015", "雪落无声"}});
  // These two are added apart from the others because 310011 has an empty download path and 310014
  // carries Markup::kCapitals, and AddSongs can give neither.
  catalogue.AddSong({"310011", "未完成的歌", ""});
  catalogue.AddSong({"310014", "灯塔守望者", DownloadPathFor("1001", "310014"), Markup::kCapitals});

  catalogue.AddAlbum({"3101", "夜航船", {{"310001"}, {"310002"}, {"310003"}, {"310004"}}});
  catalogue.AddAlbum({"3102", "半夏", {{"310007"}, {"310008"}, {"310010"}}});
  catalogue.AddAlbum(
      {"3103", "灯塔", {{"310014", Markup::kCapitals}, {"310015"}, {"310011"}, {"310012"}}});
  catalogue.AddAlbum({"3104", "夜航·现场", {{"310009"}, {"310013"}}});

  // Song pages of 6, 6 and 3 ids, plus two album pages on which album 3103 appears twice.
  catalogue.AddSinger(
      {"1001",
       "沈星遥",
       {{{"310001"}, {"310002"}, {"310003"}, {"310004"}, {"310005", Markup::kCapitals}, {"310006"}},
        {{"310007"}, {"310008"}, {"310009"}, {"310010"}, {"310011"}, {"310012"}},
        {{"310013"}, {"310014"}, {"310015"}}},
       {{{"3101"}, {"3102", Markup::kCapitals}, {"3103"}}, {{"3103"}, {"3104"}}}});
}

void AddSingerWithOnePage(Catalogue& catalogue) {
  AddSongs(
      catalogue, "1002",
      {{"320001", "林间小径"}, {"320002", "听澜"}, {"320003", "秋千"}, {"320004", "蓝色邮筒"}});
  catalogue.AddAlbum({"3201", "听澜", {{"320001"}, {"320002"}, {"320003"}, {"320004"}}});
  catalogue.AddSinger(
      {"1002", "林听澜", {{{"320001"}, {"320002"}, {"320003"}, {"320004"}}}, {{{"3201"}}}});
}

// Names GBK cannot hold: Hangul, an emoji, a CJK character beyond the
// basic plane; digits stand beside them.
void AddSingerNamedInHangul(Catalogue& catalogue) {
  AddSongs(catalogue, "1004",
           {{"340001", "첫눈"}, {"340002", "밤하늘 2"}, {"340003", "달빛 🌙"}, {"340004", "𠮷日"}});
  catalogue.AddAlbum({"3401", "별의 노래", {{"340001"}, {"340003"}, {"340004"}}});
  catalogue.AddAlbum({"3402", "밤하늘", {{"340002"}}});
  catalogue.AddSinger(
      {"1004", "한별", {{{"340001"}, {"340002"}, {"340003"}, {"340004"}}}, {{{"3401"}, {"3402"}}}});
}

// There are 25 starts and 40 ends, which give 1000 pairs, one for each large song; the
// static_assert below checks this.
constexpr std::array<std::string_view, 25> kTitleStarts = {
    "晨光", "午后", "黄昏", "深夜", "春日", "夏夜", "秋风", "冬雪", "远山",
    "近水", "长街", "小巷", "旧梦", "新月", "北岛", "南城", "东窗", "西楼",
    "云端", "海底", "林间", "田野", "江畔", "湖心", "天边"};
constexpr std::array<std::string_view, 40> kTitleEnds = {
    "的歌", "的信", "的船", "的灯", "的雨", "的雪", "的风", "的云", "的花", "的树",
    "的鸟", "的鱼", "的桥", "的路", "的门", "的窗", "的钟", "的琴", "的酒", "的茶",
    "之约", "之歌", "之旅", "之影", "之声", "之光", "之梦", "之心", "之舞", "之诗",
    "漫步", "独白", "回响", "序曲", "组曲", "小调", "夜曲", "晨曲", "情书", "来信"};

constexpr int kLargeSongCount = 1000;
constexpr int kLargeSongsPerPage = 50;
constexpr int kLargeSongsPerAlbum = 10;
constexpr int kLargeAlbumsPerPage = 20;
constexpr int kLargeRepeatEvery = 20;
static_assert(kTitleStarts.size() * kTitleEnds.size() == kLargeSongCount);

std::string LargeSongId(int index) {
  return std::to_string(900001 + index);
}

std::string LargeSongTitle(int index) {
  // Every twentieth song repeats the title of the song before it. For example, index 19 uses named
  // 18, which gives kTitleStarts[0] + kTitleEnds[18] = "晨光的酒". This makes 50 repeats among the
  // 1000 songs.
  const int named = (index + 1) % kLargeRepeatEvery == 0 ? index - 1 : index;
  return std::string(kTitleStarts[named / kTitleEnds.size()]) +
         std::string(kTitleEnds[named % kTitleEnds.size()]);
}

}  // namespace

Catalogue Catalogue::Demo() {
  Catalogue catalogue;
  AddSingerWithManyPages(catalogue);
  AddSingerWithOnePage(catalogue);
  // A singer with no song pages and no album pages.
  catalogue.AddSinger({"1003", "林间鹿乐队", {}, {}});
  AddSingerNamedInHangul(catalogue);
  return catalogue;
}

void Catalogue::AddLargeSinger() {
  Singer singer{kLargeSingerId, "万曲生", {}, {}};
  for (int index = 0; index < kLargeSongCount; ++index) {
    const std::string id = LargeSongId(index);
    AddSong({id, LargeSongTitle(index), DownloadPathFor(kLargeSingerId, id)});
    // A new page starts at each multiple of 50, and index 0 is one, so back() always exists; this
    // gives 20 pages.
    if (index % kLargeSongsPerPage == 0) singer.songPages.emplace_back();
    singer.songPages.back().push_back({id});
  }
  // 100 albums with ids 9101 to 9200, each holding 10 consecutive songs and titled "万曲集第N辑". They
  // are spread over 5 album pages of 20 each.
  for (int album = 0; album < kLargeSongCount / kLargeSongsPerAlbum; ++album) {
    const std::string id = std::to_string(9101 + album);
    Album entry{id, "万曲集第" + std::to_string(album + 1) + "辑", {}};
    for (int song = 0; song < kLargeSongsPerAlbum; ++song) {
      entry.songs.push_back({LargeSongId(album * kLargeSongsPerAlbum + song)});
    }
    AddAlbum(std::move(entry));
    if (album % kLargeAlbumsPerPage == 0) singer.albumPages.emplace_back();
    singer.albumPages.back().push_back({id});
  }
  AddSinger(std::move(singer));
}

// Returns the first singer with the matching id, or null if none has it.
const Singer* Catalogue::FindSinger(const std::string& id) const {
  for (const Singer& singer : singers_) {
    if (singer.id == id) return &singer;
  }
  return nullptr;
}

const Album* Catalogue::FindAlbum(const std::string& id) const {
  const auto it = albums_.find(id);
  return it == albums_.end() ? nullptr : &it->second;
}

const Song* Catalogue::FindSong(const std::string& id) const {
  const auto it = songs_.find(id);
  return it == songs_.end() ? nullptr : &it->second;
}

void Catalogue::AddAlbum(Album album) {
  // The id is copied first because `album` is moved into the map in the same call.
  std::string id = album.id;
  albums_.insert_or_assign(std::move(id), std::move(album));
}

void Catalogue::AddSong(Song song) {
  std::string id = song.id;
  songs_.insert_or_assign(std::move(id), std::move(song));
}

// A second fault for the same target replaces the first one.
void Catalogue::AddFault(std::string target, std::string faultRoute) {
  faults_.insert_or_assign(std::move(target), std::move(faultRoute));
}

const std::string* Catalogue::FaultFor(const std::string& target) const {
  const auto it = faults_.find(target);
  return it == faults_.end() ? nullptr : &it->second;
}

}  // namespace cadenzo::site
