/*
 * Renders one song record as the lines of each list format, with FormatHeader giving the text a
 * file starts with. SongLines dispatches by format and gives the HTML format no lines. Aria2
 * entries take their names from the UniqueFileNames passed in, so one instance must serve a whole
 * list for its names to stay distinct.
 */
#include "get/song_lines.h"

#include <nlohmann/json.hpp>

#include "get/utf8_text.h"

namespace cadenzo {
namespace {

std::string CsvField(std::string field) {
  // A field starting with one of these gets an apostrophe in front, so that a spreadsheet reads it
  // as text and not a formula: "=1+1" is written '=1+1.
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (!field.empty() && kFormulaStarts.find(field.front()) != std::string_view::npos) {
    field.insert(0, "'");
  }
  // A field holding a comma, quote or line break is wrapped in quotes with each quote doubled, so
  // a"b becomes "a""b".
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvLine(const SongRecord& song, const std::string& link) {
  const std::string fields[] = {std::to_string(song.number),
                                ShownUtf8(song.title),
                                ShownUtf8(song.id),
                                AddressUtf8(song.address),
                                link,
                                ShownUtf8(song.singer)};
  std::string line;
  // Commas go only between fields, because line is empty just before the first.
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + CsvField(field);
  return line + "\r\n";
}

std::string JsonLine(const SongRecord& song, const std::string& link) {
  nlohmann::ordered_json object;
  object["index"] = song.number;
  object["title"] = ShownUtf8(song.title);
  object["id"] = ShownUtf8(song.id);
  object["address"] = AddressUtf8(song.address);
  object["link"] = link;
  object["singer"] = ShownUtf8(song.singer);
  // error_handler_t::replace puts U+FFFD in place of invalid UTF-8 instead of throwing, so a bad
  // byte never ends the line.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PlaylistEntry(const SongRecord& song, const std::string& link) {
  const std::string title = ShownUtf8(song.title);
  // Without a singer the entry shows the title alone; otherwise it shows "singer - title".
  const std::string shown = song.singer.empty() ? title : ShownUtf8(song.singer) + " - " + title;
  return "#EXTINF:-1," + OnOneLine(shown) + "\n" + link + "\n";
}

std::string Aria2Entry(const SongRecord& song, const std::string& link, UniqueFileNames& names) {
  const FileName name = SongFileName(ShownUtf8(song.title), song.address, ShownUtf8(song.id));
  return link + "\n  out=" + names.Take(name) + "\n";
}

}  // namespace

bool NeedsAddress(SongFormat format) {
  return format == SongFormat::kUrls || format == SongFormat::kAria2 || format == SongFormat::kM3u8;
}

std::string FormatHeader(SongFormat format) {
  switch (format) {
    case SongFormat::kCsv:
      // The mark tells a spreadsheet on a Chinese Windows that this is UTF-8,
      // which it would otherwise read in the ANSI code page.
      return "\xEF\xBB\xBFindex,title,id,address,link,singer\r\n";
    case SongFormat::kM3u8:
      return "#EXTM3U\n";
    default:
      return {};
  }
}

std::string SongLines(SongFormat format, const SongRecord& song, const std::string& link,
                      UniqueFileNames& names) {
  switch (format) {
    case SongFormat::kUrls:
      return link + "\n";
    case SongFormat::kAria2:
      return Aria2Entry(song, link, names);
    case SongFormat::kCsv:
      return CsvLine(song, link);
    case SongFormat::kM3u8:
      return PlaylistEntry(song, link);
    case SongFormat::kJsonl:
      return JsonLine(song, link);
    case SongFormat::kHtml:
      break;
  }
  return {};
}

}  // namespace cadenzo
