#pragma once

#include <string>
#include <vector>

#include "site/catalogue.h"

namespace cadenzo::site {

// Which request of a singer's flows misbehaves.
enum class FaultedRequest {
  kSongProbe,     // the first song list page, fetched as the probe
  kSongPage1,     // numbered song list page 1
  kSongPage2,     // numbered song list page 2
  kDownloadPage,  // the download page of the first song of page 2
  kAlbumPage,     // the page of the singer's album
};

// A singer whose pages are ordinary but for one request, which the site answers
// with a fault route (hostile_routes.h).
struct HostileSinger {
  std::string id;
  std::string name;  // UTF-8, every one beginning with "故障"
  FaultedRequest request;
  std::string faultRoute;
};

// Every hostile singer: for each way a site can misbehave, a singer whose flow
// meets it (bodies past any sane size sent fast or paced, bodies that drip or
// never come, an unasked-for gzip transfer encoding, a pager of a billion
// empty pages, a giant singer name, a song title as long as a page may be).
const std::vector<HostileSinger>& HostileSingers();

// The request target (path with query) whose answer is the singer's fault, as
// the program sends it.
std::string FaultedTarget(const HostileSinger& singer);

// Adds the hostile singers, their songs and albums and their faults. Each has
// three song pages of two songs, and one album page listing one album of two
// songs.
void AddHostileSingers(Catalogue& catalogue);

}  // namespace cadenzo::site
