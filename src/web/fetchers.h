#pragma once

#include "text/text.h"
#include "web/caller_hooks.h"

namespace cadenzo {

// The plain fetchers. Each blocks its caller until the exchange is over, and
// meanwhile calls `hooks.lookAtWindow` every 10 ms. A body past
// kBodyLimitBytes, a server that sends fewer than 1,024 bytes in 30 s, or a
// `hooks.stop` that says so (the transfer is then stopped at once) make the
// fetch fail.

// A plain GET (HTTP/1.0, "Accept: */*", never from a cache, redirects followed)
// on one session kept for the life of the process. Empty when nothing could be
// read or the fetch failed; a broken connection midway leaves the bytes read
// before it.
Bytes FetchPage(const Text& url, const CallerHooks& hooks = {});

// A plain GET whose body is returned as text up to its first zero byte, whatever
// the status code; "" when the exchange fails or XmlHttpClientReady is false.
Text XmlHttpGet(const Text& url, const CallerHooks& hooks = {});

// False when the HTTP client of XmlHttpGet cannot be created; a later call
// tries again.
bool XmlHttpClientReady();

}  // namespace cadenzo
