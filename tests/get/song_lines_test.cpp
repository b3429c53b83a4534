// Every line format, and the html document, over one list of songs whose
// titles and addresses trouble one output or another.
#include "get/song_lines.h"

#include <gtest/gtest.h>

#include "get/song_file_names.h"
#include "scrape/address_export.h"
#include "text/code_pages.h"
#include "utf8_literals.h"

namespace cadenzo {
namespace {

using testing::Utf8;

const SiteEndpoints kSite{"http://music.example"};

// Markup split over a line break, a lone blank, Hangul (kept in its four-byte
// form), a device's name, a formula for a spreadsheet, and a name that only
// letter case tells from the device's; addresses with a blank and a quote,
// with UTF-8, without their leading "/", and none.
std::vector<SongRecord> AwkwardSongs() {
  return {
      {1, "<b>夜曲</b>,\r\n序", "380001", "/mp3/1009/380001.mp3", "怪题歌手"},
      {2, " ", "380002", "/down/a b\"c.mp3", "怪题歌手"},
      {3, Utf8TextToGbk(Utf8(u8"별빛 노래")), "380003", Utf8(u8"/mp3/夜.mp3"), "怪题歌手"},
      {4, "CON", "380004", "down/con.mp3", "怪题歌手"},
      {5, "=1+2", "380005", "", "怪题歌手"},
      {6, "con", "380006", "/mp3/c.MP3", ""},
  };
}

std::string Written(SongFormat format) {
  UniqueFileNames names;
  std::string text;
  for (const SongRecord& song : AwkwardSongs()) {
    text += SongLines(format, song, ExportLink(kSite, song.address), names);
  }
  return text;
}

TEST(SongLinesTest, WritesEachFormatWithTheExportsLinks) {
  struct Case {
    const char* name;
    SongFormat format;
    std::string expected;
  } cases[] = {
      {"urls", SongFormat::kUrls,
       "http://music.example/mp3/1009/380001.mp3\n"
       "http://music.example/down/a%20b%22c.mp3\n"
       "http://music.example/mp3/%E5%A4%9C.mp3\n"
       "http://music.example/down/con.mp3\n"
       "http://music.example\n"
       "http://music.example/mp3/c.MP3\n"},
      {"aria2", SongFormat::kAria2,
       Utf8(u8"http://music.example/mp3/1009/380001.mp3\n"
            u8"  out=＜b＞夜曲＜⧸b＞,  序.mp3\n"
            u8"http://music.example/down/a%20b%22c.mp3\n"
            u8"  out=380002.mp3\n"
            u8"http://music.example/mp3/%E5%A4%9C.mp3\n"
            u8"  out=별빛 노래.mp3\n"
            u8"http://music.example/down/con.mp3\n"
            u8"  out=CON_.mp3\n"
            u8"http://music.example\n"
            u8"  out==1+2\n"
            u8"http://music.example/mp3/c.MP3\n"
            u8"  out=con_ (2).MP3\n")},
      {"csv", SongFormat::kCsv,
       Utf8(u8"1,\"<b>夜曲</b>,\r\n序\",380001,/mp3/1009/380001.mp3,"
            u8"http://music.example/mp3/1009/380001.mp3,怪题歌手\r\n"
            u8"2, ,380002,\"/down/a "
            u8"b\"\"c.mp3\",http://music.example/down/a%20b%22c.mp3,怪题歌手\r\n"
            u8"3,별빛 노래,380003,/mp3/夜.mp3,http://music.example/mp3/%E5%A4%9C.mp3,怪题歌手\r\n"
            u8"4,CON,380004,down/con.mp3,http://music.example/down/con.mp3,怪题歌手\r\n"
            u8"5,'=1+2,380005,,http://music.example,怪题歌手\r\n"
            u8"6,con,380006,/mp3/c.MP3,http://music.example/mp3/c.MP3,\r\n")},
      {"m3u8", SongFormat::kM3u8,
       Utf8(u8"#EXTINF:-1,怪题歌手 - <b>夜曲</b>,  序\n"
            u8"http://music.example/mp3/1009/380001.mp3\n"
            u8"#EXTINF:-1,怪题歌手 -  \n"
            u8"http://music.example/down/a%20b%22c.mp3\n"
            u8"#EXTINF:-1,怪题歌手 - 별빛 노래\n"
            u8"http://music.example/mp3/%E5%A4%9C.mp3\n"
            u8"#EXTINF:-1,怪题歌手 - CON\n"
            u8"http://music.example/down/con.mp3\n"
            u8"#EXTINF:-1,怪题歌手 - =1+2\n"
            u8"http://music.example\n"
            u8"#EXTINF:-1,con\n"
            u8"http://music.example/mp3/c.MP3\n")},
      {"jsonl", SongFormat::kJsonl,
       Utf8(u8"{\"index\":1,\"title\":\"<b>夜曲</b>,\\r\\n序\",\"id\":\"380001\","
            u8"\"address\":\"/mp3/1009/380001.mp3\","
            u8"\"link\":\"http://music.example/mp3/1009/380001.mp3\",\"singer\":\"怪题歌手\"}\n"
            u8"{\"index\":2,\"title\":\" \",\"id\":\"380002\",\"address\":\"/down/a b\\\"c.mp3\","
            u8"\"link\":\"http://music.example/down/a%20b%22c.mp3\",\"singer\":\"怪题歌手\"}\n"
            u8"{\"index\":3,\"title\":\"별빛 노래\",\"id\":\"380003\",\"address\":\"/mp3/夜.mp3\","
            u8"\"link\":\"http://music.example/mp3/%E5%A4%9C.mp3\",\"singer\":\"怪题歌手\"}\n"
            u8"{\"index\":4,\"title\":\"CON\",\"id\":\"380004\",\"address\":\"down/con.mp3\","
            u8"\"link\":\"http://music.example/down/con.mp3\",\"singer\":\"怪题歌手\"}\n"
            u8"{\"index\":5,\"title\":\"=1+2\",\"id\":\"380005\",\"address\":\"\","
            u8"\"link\":\"http://music.example\",\"singer\":\"怪题歌手\"}\n"
            u8"{\"index\":6,\"title\":\"con\",\"id\":\"380006\",\"address\":\"/mp3/c.MP3\","
            u8"\"link\":\"http://music.example/mp3/c.MP3\",\"singer\":\"\"}\n")},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.format), c.expected) << c.name;
}

TEST(SongLinesTest, StartsAnEmptyFileAsItsFormatWants) {
  EXPECT_EQ(FormatHeader(SongFormat::kCsv),
            "\xEF\xBB\xBF"
            "index,title,id,address,link,singer\r\n");
  EXPECT_EQ(FormatHeader(SongFormat::kM3u8), "#EXTM3U\n");
  EXPECT_EQ(FormatHeader(SongFormat::kUrls), "");
}

TEST(SongLinesTest, HandsOnlySongsWithAnAddressToDownloadManagers) {
  EXPECT_TRUE(NeedsAddress(SongFormat::kUrls));
  EXPECT_TRUE(NeedsAddress(SongFormat::kAria2));
  EXPECT_TRUE(NeedsAddress(SongFormat::kM3u8));
  EXPECT_FALSE(NeedsAddress(SongFormat::kCsv));
  EXPECT_FALSE(NeedsAddress(SongFormat::kJsonl));
  EXPECT_FALSE(NeedsAddress(SongFormat::kHtml));
}

TEST(SongFileNamesTest, NamesFilesSafelyOnBothSystems) {
  struct Case {
    const char* name;
    std::string title;
    std::string address;
    std::string expected;
  } cases[] = {
      {"the extension of the address's last part", "a", "/x.y/b.Mp3?c=d.wav#e", "a.Mp3"},
      {"no extension in a query alone", "a", "/mp3/b?c=d.mp3", "a"},
      {"no extension past eight letters", "a", "/b.averylongone", "a"},
      {"characters kept for paths as their twins", "1<2>3:4\"5/6\\7|8?9*", "/x.mp3",
       Utf8(u8"1＜2＞3：4＂5⧸6⧹7｜8？9＊.mp3")},
      {"control characters as blanks", "a\tb\nc", "", "a b c"},
      {"no trailing dots or blanks", " a. . ", "/x.mp3", "a.mp3"},
      {"a device with a suffix", "Com1", "/x.mp3", "Com1_.mp3"},
      {"a device named with blanks", "nul ", "", "nul_"},
      {"an empty title gives the ID", "...", "/x.mp3", "380002.mp3"},
      {"a long title cut between characters",
       std::string(150, 'a') + Utf8(u8"夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜"), "/x.mp3",
       std::string(150, 'a') + Utf8(u8"夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜") + ".mp3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SongFileName(c.title, c.address, "380002").Whole(), c.expected) << c.name;
  }
}

TEST(SongFileNamesTest, KeepsNamesUniqueWhateverTheirCase) {
  UniqueFileNames names;
  names.Reserve("Song.mp3");
  EXPECT_EQ(names.Take({"song", ".mp3"}), "song (2).mp3");
  EXPECT_EQ(names.Take({"SONG", ".MP3"}), "SONG (3).MP3");
  EXPECT_EQ(names.Take({"song (2)", ".mp3"}), "song (2) (2).mp3");
  EXPECT_EQ(names.Take({"other", ""}), "other");
}

}  // namespace
}  // namespace cadenzo
