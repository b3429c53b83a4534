#pragma once

#include "text/text.h"
#include "web/transfer_wait.h"

namespace cadenzo {

// The plain fetchers, awaited: `co_await FetchPage(transfers, url)`. A body
// past kBodyLimitBytes, a server that sends fewer than 1,024 bytes in 30 s, or
// a page that takes longer than 5 minutes in all (the driver's PageLimits)
// make the fetch fail.

class [[nodiscard]] PageFetch : public TransferWait {
 public:
  PageFetch(TransferDriver& transfers, const Text& url);
  Bytes await_resume();
};

class [[nodiscard]] XmlHttpFetch : public TransferWait {
 public:
  XmlHttpFetch(TransferDriver& transfers, const Text& url);
  Text await_resume();
};

// A plain GET (HTTP/1.0, "Accept: */*", never from a cache, redirects followed)
// on the connections the driver keeps. Empty when nothing could be read or the
// fetch failed; a broken connection midway leaves the bytes read before it.
inline PageFetch FetchPage(TransferDriver& transfers, const Text& url) {
  return PageFetch(transfers, url);
}

// A plain GET whose body is returned as text up to its first zero byte, whatever
// the status code; "" when the exchange fails or XmlHttpClientReady is false.
inline XmlHttpFetch XmlHttpGet(TransferDriver& transfers, const Text& url) {
  return XmlHttpFetch(transfers, url);
}

// False when the HTTP client of XmlHttpGet cannot be created; a later call
// tries again.
bool XmlHttpClientReady();

}  // namespace cadenzo
