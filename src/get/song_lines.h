#pragma once

#include <string>

#include "get/song_file_names.h"
#include "get/song_format.h"
#include "text/text.h"

namespace cadenzo {

// A song as cadenzo-get writes it out.
struct SongRecord {
  int number = 0;  // its running number in the list, as the window numbers it
  Text title;      // as listed
  Text id;
  Text address;  // the download page's own bytes
  Text singer;   // "" for an album's songs
};

// The formats that hand each song to a download manager or a player, in which
// a song without a download address has no place.
bool NeedsAddress(SongFormat format);

// What a line format writes first into a file that holds nothing yet, or onto
// standard output: the byte order mark and the column names of CSV, the
// "#EXTM3U" of a playlist; "" for the others.
std::string FormatHeader(SongFormat format);

// A song in a line format (all but html), in UTF-8, ending in its line break:
// `link` is its link as the html export writes it; an aria2 file name comes
// from `names`. A CSV field that a spreadsheet would take for a formula (it
// starts with "=", "+", "-", "@", a tab or a CR) starts with "'" instead.
std::string SongLines(SongFormat format, const SongRecord& song, const std::string& link,
                      UniqueFileNames& names);

}  // namespace cadenzo
