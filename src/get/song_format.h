#pragma once

#include <optional>
#include <string_view>

namespace cadenzo {

// The kinds of file cadenzo-get writes a song list as.
enum class SongFormat {
  kHtml,   // the window's export, GBK, written whole
  kUrls,   // one link a line
  kAria2,  // aria2's input file: a link, then "  out=" and a file name
  kCsv,    // RFC 4180 with a byte order mark
  kM3u8,   // an extended M3U playlist
  kJsonl,  // one JSON object a line
};

struct SongFormatName {
  std::string_view name;  // as --format takes it
  SongFormat format;
  std::string_view extension;  // of the files named after a list
};

inline constexpr SongFormatName kSongFormats[] = {
    {"html", SongFormat::kHtml, ".html"},        {"urls", SongFormat::kUrls, ".txt"},
    {"aria2", SongFormat::kAria2, ".aria2.txt"}, {"csv", SongFormat::kCsv, ".csv"},
    {"m3u8", SongFormat::kM3u8, ".m3u8"},        {"jsonl", SongFormat::kJsonl, ".jsonl"},
};

// nullopt for a name --format does not take.
std::optional<SongFormat> SongFormatNamed(std::string_view name);
std::string_view ExtensionOf(SongFormat format);

}  // namespace cadenzo
