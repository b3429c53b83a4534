#pragma once

#include "app/ui_facilities.h"
#include "text/text.h"

namespace cadenzo {

// The plain fetchers. Each blocks its caller until the exchange is over; given
// `ui`, the window meanwhile keeps painting and can be closed, while user input
// waits for the next PumpEvents. A body past kBodyLimitBytes, a server that
// sends fewer than 1,024 bytes in 30 s, or a window closed meanwhile (the
// transfer is then stopped at once) make the fetch fail.

// A plain GET (HTTP/1.0, "Accept: */*", never from a cache, redirects followed)
// on one session kept for the life of the process. Empty when nothing could be
// read or the fetch failed; a broken connection midway leaves the bytes read
// before it.
Bytes FetchPage(const Text& url, UiFacilities* ui = nullptr);

// A plain GET whose body is returned as text up to its first zero byte, whatever
// the status code; "" when the exchange fails. `ui` also shows the message when
// the HTTP client cannot be created.
Text XmlHttpGet(const Text& url, UiFacilities* ui = nullptr);

}  // namespace cadenzo
