#pragma once

#include <httplib.h>

#include <memory>

#include "site/route_hold.h"

namespace cadenzo::site {

// The fault routes of a site that misbehaves, all under /test/; `hold` wakes
// the ones that pace or never end:
//   /test/large?bytes=N&rate=R   N bytes of letters, at R bytes a second (as
//                                fast as the client reads when R is 0 or absent)
//   /test/drip?ms=N              a body that never ends, one byte every N ms
//   /test/gzip-bomb?bytes=N      "Transfer-Encoding: gzip" the client never asked
//                                for, inflating to N bytes of letters
//   /test/pager?pages=N&name-bytes=M
//                                a list probe page of both kinds (song list and
//                                album list) whose pager says N pages, for a
//                                singer whose name is M bytes long (a short name
//                                when M is absent)
//   /test/giant-title?bytes=N    a song list page whose one song entry has a
//                                title of N bytes, and a short title attribute
void AddHostileRoutes(httplib::Server& http, const std::shared_ptr<RouteHold>& hold);

}  // namespace cadenzo::site
